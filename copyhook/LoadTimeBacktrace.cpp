// glog's stack-trace code asks the unwinder for one backtrace while the module's globals
// are built, so that its later backtraces need not allocate. libgcc answers the first
// backtrace of a module by decoding and sorting every frame description of the module:
// a fifth of every load, for stack traces of glog's fatal errors, which the module never
// raises. The module is linked with --wrap=_Unwind_Backtrace: that first call is
// answered at once, and every later one goes to the unwinder.
#include <unwind.h>

extern "C" _Unwind_Reason_Code __real__Unwind_Backtrace(_Unwind_Trace_Fn trace, void* argument);

namespace {

bool loadTimeCallAnswered = false;  // the first call runs on the thread that loads the module

}  // namespace

extern "C" _Unwind_Reason_Code __wrap__Unwind_Backtrace(_Unwind_Trace_Fn trace, void* argument)
{
    if (!loadTimeCallAnswered) {
        loadTimeCallAnswered = true;
        return _URC_END_OF_STACK;
    }
    return __real__Unwind_Backtrace(trace, argument);
}
