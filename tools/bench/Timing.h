// Clock and medians of the benchmark.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Seconds on the performance counter.
inline double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / frequency;
}

// Seconds per call of work, over count calls.
inline double PerCall(const std::function<void()>& work, int count)
{
    const double start = Now();
    for (int i = 0; i < count; ++i)
        work();
    return (Now() - start) / count;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The hostile and large inputs: the logging set-up's module limits and brand replacement
// in a long text (InputCost.cpp). quick leaves out the cases that took seconds before the
// set-up checked its input.
void MeasureInputCosts(const std::wstring& dllPath, bool quick);

}  // namespace bench
