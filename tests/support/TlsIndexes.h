// The process's TLS indexes that TlsAlloc can still hand out: counted, or taken to see
// what a module does when few are left.
#pragma once

#include <windows.h>

#include <vector>

namespace testsupport {

// Takes every free TLS index but the given number, which stay free; frees the taken
// ones at destruction.
class TlsIndexesTaken {
public:
    explicit TlsIndexesTaken(size_t leaveFree);
    ~TlsIndexesTaken();
    TlsIndexesTaken(const TlsIndexesTaken&) = delete;
    TlsIndexesTaken& operator=(const TlsIndexesTaken&) = delete;

    size_t Count() const { return taken_.size(); }

private:
    std::vector<DWORD> taken_;
};

// How many TLS indexes are free now.
size_t FreeTlsIndexCount();

}  // namespace testsupport
