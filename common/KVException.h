// The common library's exception types and the boundary that turns the exception in
// flight into an HRESULT.
#pragma once

#include <windows.h>

#include <exception>
#include <limits>
#include <type_traits>

// An exception that carries an HRESULT.
class hresult_exception : public std::exception {
public:
    explicit hresult_exception(HRESULT hr) noexcept : hr(hr) {}
    const char* what() const noexcept override { return "hresult_exception"; }

    HRESULT hr;
};

namespace TandrelCommon {
namespace narrowcasts {

// Thrown by narrow when a value does not fit the target type.
struct narrowing_error : public std::exception {
    narrowing_error() noexcept = default;
    narrowing_error(const narrowing_error&) noexcept = default;
    // libstdc++'s base text is "std::exception"; keep the text callers expect.
    const char* what() const noexcept override { return "Unknown exception"; }
};

// value as T; throws narrowing_error when T cannot represent it.
template <typename T, typename U>
T narrow(U value)
{
    static_assert(std::is_integral<T>::value && std::is_integral<U>::value, "narrow converts integers");
    const T result = static_cast<T>(value);
    if (static_cast<U>(result) != value)
        throw narrowing_error();
    if (std::is_signed<T>::value != std::is_signed<U>::value && ((result < T{}) != (value < U{})))
        throw narrowing_error();
    return result;
}

}  // namespace narrowcasts
}  // namespace TandrelCommon

// Call only inside a catch block: logs the exception in flight as an error line at
// file:line, opened by function, and returns the HRESULT that stands for it.
HRESULT HandleInterfaceException(const char* function, const char* file, int line);
