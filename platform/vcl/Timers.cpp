/*
 * A QTimer with precise timing fires Tick, which hands OnTimer to Dispatch. Every change of state
 * goes through restart, which counts a start even while the process-wide switch keeps real
 * countdowns off.
 */
#include "vcl/Timers.h"

#include "vcl/Internal.h"

#include <QTimer>

using namespace vcl_internal;

namespace {
bool g_realTimers = true;
}

void TTimer::setRealTimers(bool on)
{
    g_realTimers = on;
}

bool vcl_internal::realTimers()
{
    return g_realTimers;
}

TTimer::TTimer(TComponent* owner)
    : TTimer(owner, 1000, true)
{
}

TTimer::TTimer(TComponent* owner, int interval, bool enabled)
    : TComponent(owner)
    , timer_(new QTimer)
    , enabled_(enabled)
    , interval_(interval)
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        benchCountTick(interval_);
        Tick();
    });
    restart();
}

TTimer::~TTimer()
{
    delete timer_;
}

void TTimer::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    restart();
}

void TTimer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void TTimer::restart()
{
    timer_->stop();
    // An interval of zero or less never runs; Running applies the same test, so it reports the
    // setting, not whether the QTimer is active.
    if (enabled_ && interval_ > 0) {
        ++starts_;
        if (g_realTimers)
            timer_->start(interval_);
    }
}

bool TTimer::Running() const
{
    return enabled_ && interval_ > 0;
}

void TTimer::Tick()
{
    if (OnTimer)
        Dispatch([this] { OnTimer(this); });
}
