// One critical section owned for the life of its holder, and the guard that holds it
// entered for a scope.
#pragma once

#include <windows.h>

class CriticalSection {
public:
    // InitializeCriticalSection, which cannot fail.
    CriticalSection() { InitializeCriticalSection(&section_); }
    // InitializeCriticalSectionAndSpinCount, whose failure Failed() reports; a section
    // that failed is never entered or deleted.
    explicit CriticalSection(DWORD spinCount)
        : made_(InitializeCriticalSectionAndSpinCount(&section_, spinCount) != FALSE)
    {
    }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection()
    {
        if (made_)
            DeleteCriticalSection(&section_);
    }

    bool Failed() const { return !made_; }
    CRITICAL_SECTION* get() { return &section_; }

private:
    CRITICAL_SECTION section_;
    bool made_ = true;
};

// Enters a critical section on construction; Unlock leaves it once.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CRITICAL_SECTION* section) : section_(section) { EnterCriticalSection(section_); }
    explicit CriticalSectionLock(CriticalSection& section) : CriticalSectionLock(section.get()) {}
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;
    ~CriticalSectionLock() { Unlock(); }

    void Unlock()
    {
        if (!released_)
            LeaveCriticalSection(section_);
        released_ = true;
    }

private:
    CRITICAL_SECTION* section_;
    bool released_ = false;
};
