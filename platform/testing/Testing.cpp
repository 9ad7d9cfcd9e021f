/*
 * Test support for the platform layer, shared by the programs' tests. ResetApplication and
 * ClearApplication put the global application back to a known state between tests. ScriptedBoxHost
 * installs itself as the box host: each box pops the next scripted step, every box is recorded,
 * and any mismatch fails the running test through QTest::qFail. TestClock, RealTimers and the help
 * host are scope guards that install a source or setting and undo it on destruction. The click,
 * key and timer helpers first check that a user could reach the control, then go through the
 * control's Qt widget so the same signals fire as for real input.
 */
#include "testing/Testing.h"

#include "vcl/Internal.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace testing {

// Hosts are set to null here, so a test that installs none cannot be answered by a host an earlier
// test left behind.
void ResetApplication()
{
    if (!Application)
        new TApplication();
    ClearApplication();
    TTimer::setRealTimers(false);
    SetBoxHost(nullptr);
    SetHelpHost(nullptr);
}

void ClearApplication()
{
    VclAccess::reset(Application);
}

void RunFormCreation(TForm* form)
{
    VclAccess::runCreation(Application, form);
}

// The destructor sets the host to null even when a later host replaced this one, so hosts must end
// in reverse order of creation.
ScriptedBoxHost::ScriptedBoxHost()
{
    SetBoxHost(this);
}

ScriptedBoxHost::~ScriptedBoxHost()
{
    SetBoxHost(nullptr);
    // Unused steps fail the test here; for example, answer("Yes").answer("No") followed by a
    // single box reports 1.
    if (!script_.empty())
        QTest::qFail(("scripted answers left unused: " + std::to_string(script_.size())).c_str(), __FILE__, __LINE__);
}

// Steps queue first in, first out, and show consumes one step per box; each builder returns *this
// so calls can be chained.
ScriptedBoxHost& ScriptedBoxHost::answer(const AnsiString& button)
{
    script_.push_back({ Step::Button, button });
    return *this;
}

ScriptedBoxHost& ScriptedBoxHost::type(const AnsiString& text)
{
    script_.push_back({ Step::Text, text });
    return *this;
}

ScriptedBoxHost& ScriptedBoxHost::choose(const AnsiString& file)
{
    script_.push_back({ Step::File, file });
    return *this;
}

std::vector<AnsiString> ScriptedBoxHost::texts() const
{
    std::vector<AnsiString> t;
    for (const auto& r : boxes_)
        t.push_back(r.request.text);
    return t;
}

AnsiString ScriptedBoxHost::lastText() const
{
    return boxes_.empty() ? AnsiString() : boxes_.back().request.text;
}

// Dropping the script too keeps the destructor's leftover check from firing.
void ScriptedBoxHost::clear()
{
    boxes_.clear();
    script_.clear();
}

namespace {
// The match ignores case, so "yes" becomes "YES" and gives mrYes; any other name, "Cancel" or a
// misspelling alike, gives mrCancel.
int resultOf(const AnsiString& button)
{
    const AnsiString b = UpperCase(button);
    if (b == "OK")
        return mrOk;
    if (b == "YES")
        return mrYes;
    if (b == "NO")
        return mrNo;
    if (b == "ABORT")
        return mrAbort;
    if (b == "RETRY")
        return mrRetry;
    if (b == "IGNORE")
        return mrIgnore;
    return mrCancel;
}

TMsgDlgButtons flagOf(int result)
{
    switch (result) {
    case mrOk: return mbOK;
    case mrYes: return mbYes;
    case mrNo: return mbNo;
    case mrAbort: return mbAbort;
    case mrRetry: return mbRetry;
    case mrIgnore: return mbIgnore;
    default: return mbCancel;
    }
}
} // namespace

// whileOpen runs before the script is checked, so a test can look at an unexpected box too. With
// no step left, the box is recorded with an empty answer and gets Cancel, with its value left as
// it was.
BoxReply ScriptedBoxHost::show(const BoxRequest& request)
{
    Record rec { request, false, {} };
    if (whileOpen)
        whileOpen(request);
    if (script_.empty()) {
        boxes_.push_back(rec);
        QTest::qFail(("a box the script did not expect: " + request.text).c_str(), __FILE__, __LINE__);
        return { mrCancel, request.value };
    }
    const Step step = script_.front();
    script_.pop_front();
    rec.answer = step.value;
    boxes_.push_back(rec);
    const bool isInput = request.kind == BoxKind::Input;
    const bool isOpen = request.kind == BoxKind::Open;
    // A Text or File step given to the wrong kind of box still answers OK with its value; the
    // mismatch is only reported as a failure.
    if (step.kind == Step::Text) {
        if (!isInput)
            QTest::qFail(
                ("typed text given to a box that is no input box: " + request.text).c_str(), __FILE__, __LINE__);
        return { mrOk, step.value };
    }
    if (step.kind == Step::File) {
        if (!isOpen)
            QTest::qFail(("a file given to a box that is no open dialog: " + request.text).c_str(), __FILE__, __LINE__);
        return { mrOk, step.value };
    }
    // The button is checked against the box's flags: "Yes" on a box offering only OK fails, and a
    // box with no flags accepts only OK.
    const int result = resultOf(step.value);
    // Message boxes offer only their buttons; a plain box and an input box offer OK (and Cancel).
    if (!(request.buttons & flagOf(result)) && !(request.buttons == 0 && result == mrOk))
        QTest::qFail(("the box offers no button " + step.value + ": " + request.text).c_str(), __FILE__, __LINE__);
    // An input box answered with anything but OK hands back its own value, so "Cancel" leaves the
    // text untouched; every other button answer carries empty text.
    return { result, isInput && result != mrOk ? request.value : AnsiString() };
}

// A box closed unseen takes no script step; it is only recorded, flagged unseen.
void ScriptedBoxHost::closedUnseen(const BoxRequest& request)
{
    boxes_.push_back({ request, true, {} });
}

RecordingHelpHost::RecordingHelpHost()
{
    SetHelpHost(this);
}
RecordingHelpHost::~RecordingHelpHost()
{
    SetHelpHost(nullptr);
}

// The lambda reads the fields through this, so set and advance show in every later clock reading;
// the destructor clears the source before the fields go.
TestClock::TestClock(int64_t utcMs, int32_t localOffsetMinutes)
    : utcMs_(utcMs)
    , offset_(localOffsetMinutes)
{
    rtl::SetClockSource([this] { return rtl::ClockReading { utcMs_, offset_ }; });
}

TestClock::~TestClock()
{
    rtl::SetClockSource(nullptr);
}

// The old setting is read before real timers are switched on, so nested guards each restore what
// they found.
RealTimers::RealTimers()
    : old_(vcl_internal::realTimers())
{
    TTimer::setRealTimers(true);
}

RealTimers::~RealTimers()
{
    TTimer::setRealTimers(old_);
}

// Any hidden ancestor makes the control unseen; a null control has no links to walk and counts as
// shown.
bool isShown(const TControl* control)
{
    for (const TControl* c = control; c; c = c->Parent())
        if (!c->Visible())
            return false;
    return true;
}

void click(TControl* control)
{
    // The widget check also catches a widget that Qt disables through a parent's state.
    if (!isShown(control) || !control->Enabled() || !control->widget()->isEnabled()) {
        QTest::qFail(("a click on a control the user cannot click: " + control->Name()).c_str(), __FILE__, __LINE__);
        return;
    }
    QWidget* w = control->widget();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->click(); // the same signal a mouse click gives
        return;
    }
    QWidget* target = w;
    // A scroll area is clicked on its viewport and a form on its container; the form check comes
    // second, so it wins for a form that is also a scroll area.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        target = area->viewport();
    if (auto* form = dynamic_cast<TForm*>(control))
        target = form->container();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

// Unlike click, only the control's own Enabled is checked, not its widget's.
void clickCell(TStringGrid* grid, int col, int row)
{
    if (!isShown(grid) || !grid->Enabled()) {
        QTest::qFail(("a click on a grid the user cannot click: " + grid->Name()).c_str(), __FILE__, __LINE__);
        return;
    }
    grid->clickCell(col, row);
}

void clickMenu(TMenuItem* item)
{
    if (!item->Enabled()) {
        QTest::qFail(("a click on a disabled menu item: " + item->Name()).c_str(), __FILE__, __LINE__);
        return;
    }
    item->action()->trigger();
}

namespace {
QWidget* keyTarget(TWinControl* control)
{
    return control->widget();
}

// Printable keys carry their lowercase character, so Qt::Key_A sends "a"; Return and Enter send
// "\r", and every other key sends no text. The event goes straight to the widget, whatever has the
// focus.
void sendKey(TWinControl* control, QEvent::Type type, Qt::Key key, bool autoRepeat)
{
    QString text;
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        text = QString(QChar(static_cast<char16_t>(key))).toLower();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    QKeyEvent e(type, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(keyTarget(control), &e);
}
} // namespace

void typeText(TWinControl* control, const QString& text)
{
    // The focus is set first, so the clicks go to the control itself.
    control->widget()->setFocus();
    QTest::keyClicks(control->widget(), text);
}

void pressKey(TWinControl* control, Qt::Key key)
{
    keyDown(control, key);
    keyUp(control, key);
}

void keyDown(TWinControl* control, Qt::Key key, bool autoRepeat)
{
    sendKey(control, QEvent::KeyPress, key, autoRepeat);
}
void keyUp(TWinControl* control, Qt::Key key, bool autoRepeat)
{
    sendKey(control, QEvent::KeyRelease, key, autoRepeat);
}

// A count of zero or less gives no ticks.
void fireTimer(TTimer* timer, int times)
{
    // Only a running timer ticks.
    for (int i = 0; i < times && timer->Running(); ++i)
        timer->Tick();
}

QString shownText(const TControl* control)
{
    QWidget* w = control->widget();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // A form's title is used only when the control is its own form; any other kind shows empty
    // text.
    if (control->ParentForm() == control)
        return w->windowTitle();
    return {};
}

void inspectBox(const std::function<void()>& show, const std::function<void(QWidget*)>& look)
{
    QWidget* seen = nullptr;
    QObject scope; // the timer goes with it should no box come up
    // The zero-delay shot is queued before show, so it runs inside the box's modal loop. If show
    // returns without a box, scope ends and takes the pending shot with it, and seen stays null.
    QTimer::singleShot(0, &scope, [&] {
        seen = QApplication::activeModalWidget();
        if (!seen)
            return;
        look(seen);
        if (seen->isVisible()) // unless what it did closed it
            QTest::keyClick(seen, Qt::Key_Escape);
    });
    show();
    QVERIFY2(seen, "no box came up");
}

} // namespace testing
