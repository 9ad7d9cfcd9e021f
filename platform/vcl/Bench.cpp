#include "vcl/Internal.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <time.h>
#include <unistd.h>

// Measuring hooks for the benchmarks, switched on by environment variables only:
//   CLASSROOM_BENCH_FIRST_PAINT=1  the process ends right after the main window's first paint;
//   CLASSROOM_BENCH_RUN_MS=N       after N ms in the message loop it prints how many ticks each
//                                  timer interval got and the CPU time used in those N ms, and
//                                  ends. Ticks and CPU before the loop are not counted.
namespace vcl_internal {
namespace {
std::map<int, long>& tickCounts()
{
    static std::map<int, long> counts;
    return counts;
}

double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
} // namespace

bool benchExitOnFirstPaint()
{
    static const bool on = std::getenv("CLASSROOM_BENCH_FIRST_PAINT") != nullptr;
    return on;
}

void benchFirstPaintDone()
{
    std::fflush(stdout);
    ::_exit(0);
}

void benchCountTick(int interval)
{
    static const bool on = std::getenv("CLASSROOM_BENCH_RUN_MS") != nullptr;
    if (on)
        ++tickCounts()[interval];
}

void benchStartRunLimit()
{
    const char* ms = std::getenv("CLASSROOM_BENCH_RUN_MS");
    if (!ms)
        return;
    tickCounts().clear();
    const double cpuAtStart = cpuMs();
    QTimer::singleShot(std::atoi(ms), Qt::PreciseTimer, [cpuAtStart] {
        for (const auto& [interval, count] : tickCounts())
            std::printf("ticks interval=%d count=%ld\n", interval, count);
        std::printf("cpu ms=%.1f\n", cpuMs() - cpuAtStart);
        std::fflush(stdout);
        ::_exit(0);
    });
}
} // namespace vcl_internal
