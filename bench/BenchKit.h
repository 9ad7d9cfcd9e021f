#pragma once
// What the file-loading benchmarks share: a clock, medians, a box host that answers every box
// and counts them, and the growth check of a series of sizes.

#include "vcl/Vcl.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every box is closed at once with its first button, as a user clicking through would.
class AnsweringBoxHost : public BoxHost {
public:
    AnsweringBoxHost() { SetBoxHost(this); }
    ~AnsweringBoxHost() override { SetBoxHost(nullptr); }
    AnsweringBoxHost(const AnsweringBoxHost&) = delete;
    AnsweringBoxHost& operator=(const AnsweringBoxHost&) = delete;
    BoxReply show(const BoxRequest&) override
    {
        ++count;
        return { mrOk, {} };
    }
    int count = 0;
};

// The longest time between two runs of a 1 ms timer: how long the message loop went unserved.
class GapMeter {
public:
    GapMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            const double now = clock_.nsecsElapsed() / 1e6;
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void start()
    {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        timer_.start();
    }
    // The gap still open at the end counts too.
    double stop()
    {
        longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6 - last_);
        timer_.stop();
        return longest_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0, longest_ = 0;
};

// The sizes given on the command line, or the defaults.
inline std::vector<double> sizesFrom(int argc, char** argv, std::vector<double> defaults)
{
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atof(argv[i]));
    return sizes.empty() ? defaults : sizes;
}

// Runs offscreen unless told otherwise.
inline void useOffscreen()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

} // namespace bench
