#include "KVException.h"

#include <comdef.h>

#include "KVLog.h"

HRESULT HandleInterfaceException(const char* function, const char* file, int line)
{
    // hresult_exception is a std::exception: it must be caught first.
    HRESULT result = E_FAIL;
    try {
        throw;
    } catch (const hresult_exception& e) {
        KV_LOG_ERROR_AT(file, line) << function << ": Caught hresult_exception at interface - " << std::hex
                                    << static_cast<long>(e.hr) << " - " << e.what() << std::endl;
        result = e.hr;
    } catch (const std::exception& e) {
        KV_LOG_ERROR_AT(file, line) << function << ": Caught std::exception at interface - " << e.what() << std::endl;
        result = E_FAIL;
    } catch (HRESULT hr) {
        KV_LOG_ERROR_AT(file, line) << function << ": Caught HRESULT at interface - " << std::hex
                                    << static_cast<long>(hr) << std::endl;
        result = hr;
    } catch (const _com_error& e) {
        KV_LOG_ERROR_AT(file, line) << function << ": Caught _com_error at interface - " << std::hex
                                    << static_cast<long>(e.Error())
                                    << ", desc=" << static_cast<const wchar_t*>(e.Description())
                                    << " msg=" << static_cast<const wchar_t*>(e.ErrorMessage()) << std::endl;
        result = e.Error();
    } catch (...) {
        KV_LOG_ERROR_AT(file, line) << function << ": Caught unknown exception at interface - " << std::endl;
        result = E_FAIL;
    }
    return result;
}
