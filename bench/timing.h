// timing.h: the thread's own CPU time and percentiles, for the benchmarks that time moves.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <time.h>

namespace timing {

// The thinking thread's own time, beside the wall clock: on a shared machine the wall
// clock also counts the time the thread waited for a processor.
inline double threadCpuMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The value at fraction (0 to 1) of the sorted values, the nearest rank; values not empty.
inline double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace timing
