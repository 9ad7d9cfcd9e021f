// Who hears a key in a form, and where the keyboard goes: the form's own keyboard holder, Tab
// from the form itself, the first control at start, a control hidden or disabled, and a scrolling
// form bringing the control that gets the keyboard into view. Letters that work a control are in
// Letters.cpp, Alt and F10 tapped and the menu bar's keys in MenuKeys.cpp.

#include "vcl/Keyboard.h"

#include "vcl/Internal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>
#include <vector>

using namespace vcl_internal;

namespace {
TShiftState shiftOf(Qt::KeyboardModifiers m)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

// The character a key press types, as OnKeyPress sees it; 0 for none.
char charOfKey(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    return CharFromUnicode(t.toUcs4().value(0));
}

// Turns a windowed control's key events into OnKeyDown, OnKeyPress and OnKeyUp. A key goes to the
// control that has the keyboard and to nobody else: what the control lets pass does not go on to
// a panel or form around it, as Qt would pass it. The form itself hears keys only while it holds
// the keyboard: on its holder, or on its window where nothing in it has the keyboard.
class ControlKeys : public QObject {
public:
    ControlKeys(TWinControl* control, QWidget* on)
        : QObject(on)
        , control_(control)
        , on_(on)
    {
        on->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hear(QKeyEvent* e); // true where the key is used up: the widget does not get it
    // The menu bar's watcher hears a key-up once it has been heard here (a key-down it hears in
    // hear(), after OnKeyDown): Alt or F10 let go may finish a tap, which gives the bar the keyboard.
    void tellMenuBarOfKeyUp(const QKeyEvent* e, bool usedUp);
    MenuKeys* menuKeys() const
    {
        const TForm* form = control_->ParentForm();
        return form ? VclAccess::menuKeys(form) : nullptr;
    }
    TWinControl* control_;
    QWidget* on_; // the control's widget, or the form's holder
};

bool ControlKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != on_)
        return false;
    TForm* form = control_->ParentForm();
    if (event->type() == QEvent::FocusIn) {
        // While the pointer is pressed the view must not move: a click lands on what was under it.
        if (form && form != control_)
            VclAccess::keyboardArrives(form, control_->widget(),
                static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason
                    && QGuiApplication::mouseButtons() == Qt::NoButton);
        return false;
    }
    // The platform's keys (see takeFromShortcuts) reach the holder before Qt's shortcuts see them.
    if (event->type() == QEvent::ShortcutOverride)
        return takeFromShortcuts(
            static_cast<QKeyEvent*>(event), on_->isWindow() ? ShortcutPlace::formWindow : ShortcutPlace::holder);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const bool keyUp = event->type() == QEvent::KeyRelease;
    // A held key gives repeated key-downs and one key-up: releases flagged as repeats are dropped.
    const bool repeatedRelease = keyUp && e->isAutoRepeat();
    QPointer<QObject> alive(watched); // a handler may close what heard the key
    if (form == control_) {
        // A key that reaches the window while a control of the form has the keyboard is not the
        // form's.
        if (repeatedRelease || !form->hasKeyboard())
            return false;
        // A key of the form's that is not used up goes on to its holder or window the usual way:
        // the holder passes nothing up (FormKeys::event), and the window has nothing around it.
        const bool used = hear(e);
        if (alive && keyUp)
            tellMenuBarOfKeyUp(e, used);
        return used;
    }
    // A control's key that is not used up is delivered here, to the control alone, and marked
    // taken, so that what the control lets pass goes to no panel or form around it, as Qt would
    // pass it on; the menu bar hears a key-up only once the control has had it.
    const bool used = !repeatedRelease && hear(e);
    if (!used && alive)
        watched->event(event);
    event->accept();
    if (alive && keyUp && !repeatedRelease)
        tellMenuBarOfKeyUp(e, used);
    return true;
}

// A key going down, in this order:
//  1. OnKeyDown hears it. A key it sets to 0 is used up: nothing below happens, and it is no tap.
//  2. Alt or F10 alone may begin a tap, which gives the menu bar the keyboard once let go; any
//     other key ends one.
//  3. A character with Alt is never text: its letter works the button or radio button that
//     underlines it, else the command or drop-down of the menu bar that does.
//  4. A letter or digit, bare or with Shift, on a control that takes no text (or on the form)
//     works the button or radio button that underlines it.
//  5. OnKeyPress hears the character it types. Set to 0, the key is used up; changed, in an edit
//     the new character is typed instead.
//  6. The control itself gets what is left.
// A key going up:
//  1. OnKeyUp hears it; set to 0, it is used up.
//  2. The control gets it, unless used up.
//  3. Then, where it ends a tap of Alt or F10 and was not used up, the menu bar has the keyboard.
bool ControlKeys::hear(QKeyEvent* e)
{
    QWidget* holder = control_->widget();
    const bool down = e->type() == QEvent::KeyPress;
    uint16_t key = VirtualKeyFromQt(e->key(), e->text());
    const TShiftState shift = shiftOf(e->modifiers());
    TKeyEvent& handler = down ? control_->OnKeyDown : control_->OnKeyUp;
    if (handler) {
        QPointer<QWidget> alive(holder);
        Dispatch([&] { handler(control_, key, shift); });
        if (!alive)
            return true;
    }
    if (!down)
        return key == 0;
    keyHeard(menuKeys(), holder, e, key == 0);
    if (key == 0)
        return true;
    if (isAltCharacter(e)) {
        const QChar letter = letterOfKey(e);
        if (!letter.isNull() && !workControlOfLetter(holder->window(), letter))
            workMenuLetter(menuKeys(), letter);
        return true;
    }
    if (!takesText(holder) && isPlainLetter(e) && workControlOfLetter(holder->window(), letterOfKey(e)))
        return true;
    if (control_->OnKeyPress) {
        char ch = charOfKey(e);
        if (ch != 0) {
            const char before = ch;
            Dispatch([&] { control_->OnKeyPress(control_, ch); });
            if (ch == 0)
                return true;
            if (ch != before) {
                if (auto* edit = qobject_cast<QLineEdit*>(holder)) {
                    edit->insert(ToQ(AnsiString(1, ch)));
                    return true;
                }
            }
        }
    }
    return false;
}

void ControlKeys::tellMenuBarOfKeyUp(const QKeyEvent* e, bool usedUp)
{
    keyHeard(menuKeys(), control_->widget(), e, usedUp);
}

// Holds the keyboard while the form itself has it, as the classic form's own window did: no click
// or Tab gives it the keyboard, and the keys it gets are the window's, heard as the form's. It also
// keeps who had the keyboard in the form last, so that the view follows the keyboard only where it
// moves.
class FormKeys : public QWidget {
public:
    explicit FormKeys(QWidget* window)
        : QWidget(window)
    {
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
    // Who has the keyboard now; true where that is another than had it before.
    bool arrives(QWidget* holder)
    {
        const bool moved = holder != with_;
        with_ = holder;
        return moved;
    }

protected:
    bool event(QEvent* e) override
    {
        // The form has heard the key (its keys watch this holder); Tab goes on from the form, and
        // nothing is passed up to the window to be heard again.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            QWidget::event(e);
            e->accept();
            return true;
        }
        if (e->type() == QEvent::FocusIn)
            arrives(this);
        return QWidget::event(e);
    }

private:
    QPointer<QWidget> with_;
};
} // namespace

namespace vcl_internal {
void hearKeys(TWinControl* control)
{
    new ControlKeys(control, control->widget());
}

QWidget* makeFormKeyboardHolder(TForm* form, QWidget* window)
{
    auto* holder = new FormKeys(window);
    new ControlKeys(form, holder);
    return holder;
}
} // namespace vcl_internal

void TForm::keyboardArrives(QWidget* control, bool mayScroll)
{
    // The view follows the keyboard to another control, as Tab in a scroll area does, with its
    // margins; not where it comes back to the one that had it.
    if (static_cast<FormKeys*>(keys_)->arrives(control) && mayScroll && scroll_
        && scroll_->widget()->isAncestorOf(control))
        scroll_->ensureWidgetVisible(control);
}

bool TForm::hasKeyboard() const
{
    QWidget* fw = QApplication::focusWidget();
    return !fw || fw->window() != widget_ || fw == keys_ || fw == widget_;
}

void TForm::takeKeyboard()
{
    keys_->setFocus(Qt::OtherFocusReason);
}

QWidget* TForm::firstTabStop(bool forward) const
{
    std::vector<QWidget*> order;
    collectTabOrder(order);
    if (!forward)
        std::reverse(order.begin(), order.end());
    for (QWidget* w : order)
        if (w->isEnabled() && w->isVisibleTo(widget_))
            return w;
    return nullptr;
}

void TForm::keyboardAtFirstShow()
{
    std::vector<QWidget*> order;
    collectTabOrder(order);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Unless the program gave it to a control, the first that Tab reaches has the keyboard.
    if (widget_->focusWidget())
        return;
    if (QWidget* first = firstTabStop(true))
        first->setFocus(Qt::OtherFocusReason);
    else
        takeKeyboard();
}

bool TForm::tabFromForm(bool next)
{
    // From the form itself, Tab goes to the first control of the tab order, Shift+Tab to the last.
    QWidget* to = firstTabStop(next);
    if (to)
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return to != nullptr;
}

void TControl::releaseKeyboard()
{
    // Qt would hand the keyboard on to the next control; on the classic desktop the form keeps it.
    TForm* form = ParentForm();
    QWidget* fw = widget_->window()->focusWidget();
    if (form && fw && (fw == widget_ || widget_->isAncestorOf(fw)))
        form->takeKeyboard();
}
