#pragma once
// The timer whose change of Enabled or Interval restarts its countdown.

#include "vcl/ControlBase.h"

class QTimer;

// Timer: a change of Enabled or Interval restarts the countdown; setting the value it already
// has changes nothing.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner); // enabled, with an interval of 1000 ms
    // Made with its design's interval and state: one countdown if enabled, none otherwise.
    TTimer(TComponent* owner, int interval, bool enabled);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    TNotifyEvent OnTimer;
    // One tick through the dispatcher, as the running timer gives it.
    void Tick();
    bool Running() const; // counting down now
    // Countdowns begun so far (each enable, each change of Interval while enabled), so tests
    // can see a restart without waiting for real time.
    int Starts() const { return starts_; }
    // Tests turn real countdowns off and fire ticks themselves.
    static void setRealTimers(bool on);

private:
    friend struct VclAccess;
    void restart();
    QTimer* timer_;
    bool enabled_;
    int interval_;
    int starts_ = 0;
};
