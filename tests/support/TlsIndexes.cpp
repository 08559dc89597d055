#include "TlsIndexes.h"

namespace testsupport {

TlsIndexesTaken::TlsIndexesTaken(size_t leaveFree)
{
    for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc())
        taken_.push_back(index);
    for (; leaveFree > 0 && !taken_.empty(); --leaveFree) {
        TlsFree(taken_.back());
        taken_.pop_back();
    }
}

TlsIndexesTaken::~TlsIndexesTaken()
{
    for (DWORD index : taken_)
        TlsFree(index);
}

size_t FreeTlsIndexCount()
{
    return TlsIndexesTaken(0).Count();
}

}  // namespace testsupport
