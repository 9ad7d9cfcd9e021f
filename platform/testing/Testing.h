#pragma once
// What the programs' tests need of the platform: a box host that answers from a script and
// records every box, a recording help host, a settable clock, and helpers that click, type and
// fire timers through the same paths as real events.

#include "vcl/Vcl.h"

#include <Qt>

#include <deque>
#include <functional>
#include <vector>

namespace testing {

// Makes the application object once, and gives every test a fresh one: not terminated, no
// title, no help file, no forms; real timer countdowns off (tests fire ticks themselves).
void ResetApplication();
// Only the application object's state: not terminated, no title, no help file, no forms; the
// hosts and timers are left as they are.
void ClearApplication();
// Runs a made form's creation (its OnCreate, and it becomes the main form if it is the first),
// as CreateForm does after making it.
void RunFormCreation(TForm* form);

class ScriptedBoxHost : public BoxHost {
public:
    ScriptedBoxHost(); // puts itself in as the box host
    ~ScriptedBoxHost() override;
    ScriptedBoxHost(const ScriptedBoxHost&) = delete;
    ScriptedBoxHost& operator=(const ScriptedBoxHost&) = delete;

    // The next box is answered with this button: "OK", "Yes", "No", "Cancel", "Abort",
    // "Retry", "Ignore".
    ScriptedBoxHost& answer(const AnsiString& button);
    // The next box is an input box: OK with this text.
    ScriptedBoxHost& type(const AnsiString& text);
    // The next box is an open dialog: this file is chosen.
    ScriptedBoxHost& choose(const AnsiString& file);

    struct Record {
        BoxRequest request;
        bool unseen = false; // closed at once after a terminate request
        AnsiString answer;
    };
    const std::vector<Record>& boxes() const { return boxes_; }
    std::vector<AnsiString> texts() const; // each box's text, in order
    AnsiString lastText() const;
    int pending() const { return static_cast<int>(script_.size()); }
    void clear();
    // Runs while each box is open, before it is answered: a test looks at the window then.
    std::function<void(const BoxRequest&)> whileOpen;

    BoxReply show(const BoxRequest& request) override;
    void closedUnseen(const BoxRequest& request) override;

private:
    struct Step {
        enum Kind { Button, Text, File } kind;
        AnsiString value;
    };
    std::deque<Step> script_;
    std::vector<Record> boxes_;
};

class RecordingHelpHost : public HelpHost {
public:
    RecordingHelpHost();
    ~RecordingHelpHost() override;
    void show(const HelpRequest& request) override { requests.push_back(request); }
    std::vector<HelpRequest> requests;
};

// The clock the run-time library reads, held still until the test moves it.
class TestClock {
public:
    explicit TestClock(int64_t utcMs = 1700000000000, int32_t localOffsetMinutes = 0);
    ~TestClock();
    void set(int64_t utcMs) { utcMs_ = utcMs; }
    void advance(int64_t ms) { utcMs_ += ms; }
    int64_t now() const { return utcMs_; }

private:
    int64_t utcMs_;
    int32_t offset_;
};

// Real countdowns for the scope: a timer started in it counts down in Qt's event loop, as in a
// program; the setting before comes back at its end.
class RealTimers {
public:
    RealTimers();
    ~RealTimers();
    RealTimers(const RealTimers&) = delete;
    RealTimers& operator=(const RealTimers&) = delete;

private:
    bool old_;
};

// A left click on a control as the user makes it; fails the test when the control is hidden
// or disabled, since a user could not click it.
void click(TControl* control);
void clickCell(TStringGrid* grid, int col, int row);
void clickMenu(TMenuItem* item);
void typeText(TWinControl* control, const QString& text);
void pressKey(TWinControl* control, Qt::Key key); // down and up
void keyDown(TWinControl* control, Qt::Key key, bool autoRepeat = false);
void keyUp(TWinControl* control, Qt::Key key, bool autoRepeat = false);
// Ticks as a running timer's countdown does, up to times, and no more once a tick stops it; a
// timer that does not run gets none, so whether a timer runs is asked of the timer itself.
void fireTimer(TTimer* timer, int times = 1);
// True when a user would see the control: it and every parent up to its window are shown.
bool isShown(const TControl* control);
// The text a control shows (caption or edit text), as the user reads it.
QString shownText(const TControl* control);
// Runs show, which opens a real Qt box; while the box is up, hands it to look, then closes it
// with Escape unless look has closed it. Fails the test when no box came up.
void inspectBox(const std::function<void()>& show, const std::function<void(QWidget*)>& look);

} // namespace testing
