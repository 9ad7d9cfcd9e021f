// Where the keyboard goes in a form, by the classic desktop's rules: who hears a key, the form's
// own keyboard holder, letters that work a control or the menu bar, Alt and F10 tapped, the menu
// bar used from the keyboard and given back, Tab from the form itself, the first control at start,
// a control hidden or disabled, and a scrolling form bringing the control that gets the keyboard
// into view.

#include "vcl/Internal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <vector>

// Qt's way into its shortcuts for a key of our making, as its own test library uses it: the key
// is offered to the receiver first, then tried as a shortcut. True where a shortcut took it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(
    QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods, const QString& text, bool autorep, ushort count);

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

// The letter a caption or menu title underlines, upper case; none where it has no '&' before a
// letter.
QChar accessLetter(const QString& title)
{
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != u'&')
            continue;
        if (title[i + 1] != u'&')
            return title[i + 1].toUpper();
        ++i; // "&&" is a plain '&'
    }
    return {};
}

// The letter or digit of a key, upper case whatever Shift or Caps Lock made of it; none for other
// keys.
QChar letterOfKey(const QKeyEvent* e)
{
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return QChar(k);
    return {};
}

// A character key with Alt: a menu or button letter, never text. With Ctrl or the Windows key it
// is another chord; AltGr, which types characters on some layouts, is not Alt.
bool isAltCharacter(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString t = e->text();
    return !letterOfKey(e).isNull() || (!t.isEmpty() && t.at(0).isPrint());
}

// A letter or digit as it is typed: alone, or with Shift.
bool isPlainLetter(const QKeyEvent* e)
{
    return !letterOfKey(e).isNull() && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

// Edits and memos type letters, lists find an item with them: there a letter needs Alt to reach a
// button.
bool takesText(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QListWidget*>(w);
}

// Works the control of the window whose caption underlines the letter, as Alt with the letter
// does: a button or radio button, shown and enabled. One such control is clicked; where several
// share the letter, the keyboard goes to the next of them. False where no control has it.
bool workControlOfLetter(QWidget* window, QChar letter)
{
    std::vector<QAbstractButton*> have;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled() && accessLetter(b->text()) == letter)
            have.push_back(b);
    if (have.empty())
        return false;
    if (have.size() == 1) {
        if (!have.front()->isDown()) // a click already under way is not started again
            have.front()->animateClick();
        return true;
    }
    auto at = std::find(have.begin(), have.end(), QApplication::focusWidget());
    QAbstractButton* next = (at == have.end() || ++at == have.end()) ? have.front() : *at;
    next->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// Alt with Shift and a letter is the letter with Alt alone, which Qt's shortcuts tell apart. True
// where a menu title or control took it.
bool runAltLetterWithoutShift(QObject* receiver, const QKeyEvent* e)
{
    if (!(e->modifiers() & Qt::ShiftModifier) || e->key() < Qt::Key_A || e->key() > Qt::Key_Z)
        return false;
    return qt_sendShortcutOverrideEvent(
        receiver, e->timestamp(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text().toLower(), false, 1);
}

// Set while the bar is told of an Alt of our own making, which the gate lets through.
bool passingAlt = false;

// The form's menu bar takes the keyboard, as on Alt let go alone: Qt's bar is given the Alt
// key-down it watches its window for, then the key-up. Nothing where the window has no bar to
// use, is not active, or the keyboard is no longer in it.
void enterMenuBar(QWidget* window)
{
    auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* fw = QApplication::focusWidget();
    if (!bar || !bar->isVisible() || !bar->isEnabled() || !window->isActiveWindow() || !fw || fw->window() != window
        || fw == bar || QApplication::activePopupWidget())
        return;
    QKeyEvent down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier); // Alt down: Alt held
    passingAlt = true;
    QCoreApplication::sendEvent(window, &down);
    passingAlt = false;
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar, &up);
}

// Alt or F10 pressed and let go alone by whoever has the keyboard in a form. Any other key, a
// click, or the keyboard moving in between makes it no tap. Watches the application only while a
// tap is under way.
class MenuKeyTap : public QObject {
public:
    static MenuKeyTap& instance()
    {
        static QPointer<MenuKeyTap> tap;
        if (!tap)
            tap = new MenuKeyTap(qApp);
        return *tap;
    }
    void pressed(QObject* holder, const QKeyEvent* e)
    {
        if (!isTapKey(e)) {
            cancel();
        } else if (holder_ != holder || key_ != e->key()) {
            holder_ = holder;
            key_ = e->key();
            qApp->installEventFilter(this);
        }
    }
    // True where this key-up ends a tap.
    bool released(QObject* holder, const QKeyEvent* e)
    {
        if (!holder_ || holder_ != holder || e->key() != key_)
            return false;
        cancel();
        return true;
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (static_cast<QKeyEvent*>(e)->key() != key_)
                cancel();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
        case QEvent::Shortcut: cancel(); break;
        default: break;
        }
        return false;
    }

private:
    using QObject::QObject;
    static bool isTapKey(const QKeyEvent* e)
    {
        const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
        return (e->key() == Qt::Key_Alt && (m & ~Qt::AltModifier) == 0)
            || (e->key() == Qt::Key_F10 && m == Qt::NoModifier);
    }
    void cancel()
    {
        holder_ = nullptr;
        key_ = 0;
        qApp->removeEventFilter(this);
    }
    QPointer<QObject> holder_;
    int key_ = 0;
};

// Turns a windowed control's key events into OnKeyDown, OnKeyPress and OnKeyUp. A key goes to the
// control that has the keyboard and to nobody else: what the control lets pass does not go on to
// a panel or form around it, as Qt would pass it. The form itself hears keys only while it holds
// the keyboard.
class ControlKeys : public QObject {
public:
    explicit ControlKeys(TWinControl* control)
        : QObject(control->widget())
        , control_(control)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hear(QKeyEvent* e); // true where the key is used up: the widget does not get it
    void heardUp(const QKeyEvent* e);
    TWinControl* control_;
};

bool ControlKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_->widget())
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
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    // A held key gives repeated key-downs and one key-up: releases flagged as repeats are dropped.
    const bool repeatedRelease = event->type() == QEvent::KeyRelease && e->isAutoRepeat();
    QPointer<QObject> alive(watched); // a handler may close what heard the key
    if (form == control_) {
        // A key that reaches the window while a control of the form has the keyboard is not the
        // form's.
        if (repeatedRelease || !form->hasKeyboard())
            return false;
        const bool used = hear(e);
        if (alive)
            heardUp(e);
        return used;
    }
    const bool used = !repeatedRelease && hear(e);
    if (!used && alive)
        watched->event(event);
    event->accept();
    if (alive && !repeatedRelease)
        heardUp(e);
    return true;
}

bool ControlKeys::hear(QKeyEvent* e)
{
    QWidget* holder = control_->widget();
    const bool down = e->type() == QEvent::KeyPress;
    if (down)
        MenuKeyTap::instance().pressed(holder, e);
    uint16_t key = VirtualKeyFromQt(e->key(), e->text());
    const TShiftState shift = shiftOf(e->modifiers());
    TKeyEvent& handler = down ? control_->OnKeyDown : control_->OnKeyUp;
    if (handler) {
        Dispatch([&] { handler(control_, key, shift); });
        if (key == 0)
            return true;
    }
    if (!down)
        return false;
    if (isAltCharacter(e)) {
        runAltLetterWithoutShift(holder, e);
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

// Once whoever has the keyboard has heard Alt or F10 let go after pressing it alone, the menu
// bar has the keyboard.
void ControlKeys::heardUp(const QKeyEvent* e)
{
    if (e->type() == QEvent::KeyRelease && MenuKeyTap::instance().released(control_->widget(), e))
        enterMenuBar(control_->widget()->window());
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
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            QCoreApplication::sendEvent(window(), e);
            e->accept(); // heard: not passed up to the window a second time
            return true;
        }
        if (e->type() == QEvent::FocusIn)
            arrives(this);
        return QWidget::event(e);
    }

private:
    QPointer<QWidget> with_;
};

// Keeps Qt's menu bar from taking the keyboard during Alt's key-up, before the window has heard
// it: the bar watches its window for Alt going down. While the bar has the keyboard, Alt is left
// to it, to end its use.
class AltGate : public QObject {
public:
    explicit AltGate(QMenuBar* bar)
        : QObject(bar)
        , bar_(bar)
    {
        bar->window()->installEventFilter(this); // after the bar's own, so heard before it
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride || passingAlt || QApplication::focusWidget() == bar_)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        return key == Qt::Key_Alt || key == Qt::Key_Meta;
    }

private:
    QMenuBar* bar_;
};

// The menu bar used from the keyboard. Alt let go and then the letter of a command on the bar
// runs it, as a click does (Qt only highlights it); Shift or Caps Lock does not change a letter;
// F10 ends the bar's use as Alt does; a command chosen with the keyboard or the mouse ends the
// bar's use (Qt keeps it after a click). Done, the bar gives the keyboard back to the control that
// had it, or to the form: Qt does so itself on Escape, Alt or a command chosen, but not where that
// control was hidden or disabled meanwhile, nor after a click elsewhere in the window or the
// window left and come back to. Once the bar's use has ended no title stays highlighted, which Qt
// leaves after a letter that only highlights a title.
class MenuBarKeyboard : public QObject {
public:
    MenuBarKeyboard(QMenuBar* bar, QWidget* formKeys)
        : QObject(bar)
        , bar_(bar)
        , formKeys_(formKeys)
    {
        setObjectName(QStringLiteral("keyboard"));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now == bar_) {
                if (old && old->window() == bar_->window())
                    cameFrom_ = old;
                qApp->installEventFilter(this);
                settleLater();
            } else if (old == bar_) {
                qApp->removeEventFilter(this);
                // The window left: the bar's use ends there, and the window gets its control back.
                if ((!now || now->window() != bar_->window()) && !QApplication::activePopupWidget())
                    end();
                QTimer::singleShot(0, this, [this] {
                    if (!hasKeyboard())
                        leave();
                });
            }
        });
        connect(bar_, &QMenuBar::triggered, this, [this] { end(); });
    }
    // Watches the application only while the bar has the keyboard.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && w->window() == bar_->window() && w != bar_ && !bar_->isAncestorOf(w))
                giveBack();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(e);
            if (watched == bar_ && runCommandOfLetter(key))
                return true;
            if (isBarOrDropDown(watched) && withoutShift(watched, key))
                return true;
            settleLater();
            break;
        }
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10 && isBarOrDropDown(watched)) {
                if (QWidget* dropDown = QApplication::activePopupWidget())
                    dropDown->close();
                end();
                return true;
            }
            settleLater();
            break;
        case QEvent::MouseButtonRelease: settleLater(); break;
        default: break;
        }
        return false;
    }
    // The bar's use ends, and the keyboard goes back.
    void end()
    {
        leave();
        giveBack();
    }

private:
    bool hasKeyboard() const { return bar_->window()->focusWidget() == bar_; }
    // While the bar has the keyboard, a drop-down open is one of its own.
    bool isBarOrDropDown(const QObject* o) const { return o == bar_ || qobject_cast<const QMenu*>(o); }
    // The letter of one command on the bar itself runs it, through the bar's own Return. The
    // letter of a drop-down, or one that several titles share, is left to the bar: it opens the
    // drop-down, or moves the highlight between those titles.
    bool runCommandOfLetter(const QKeyEvent* e)
    {
        if (QApplication::activePopupWidget() || e->text().size() != 1)
            return false;
        if (e->modifiers() != Qt::NoModifier && !(e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const QChar letter = e->text().at(0).toUpper();
        QAction* command = nullptr;
        int titles = 0;
        for (QAction* a : bar_->actions()) {
            if (a->isVisible() && !a->isSeparator() && accessLetter(a->text()) == letter) {
                command = a;
                ++titles;
            }
        }
        if (titles != 1 || command->menu() || !command->isEnabled())
            return false;
        bar_->setActiveAction(command);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(bar_, &enter);
        return true;
    }
    // A letter with Shift goes to the bar or its drop-down as the letter alone, which Qt's bar
    // would not match.
    static bool withoutShift(QObject* to, const QKeyEvent* e)
    {
        const Qt::KeyboardModifiers m = e->modifiers();
        if (!(m & Qt::ShiftModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier)) || e->text().size() != 1
            || !e->text().at(0).isLetter())
            return false;
        QKeyEvent plain(QEvent::KeyPress, e->key(), m & ~Qt::ShiftModifier, e->text().toLower(), e->isAutoRepeat());
        QCoreApplication::sendEvent(to, &plain);
        return true;
    }
    // Once the event that may have ended the bar's use is done: no item highlighted, no menu open.
    void settleLater()
    {
        QTimer::singleShot(0, this, [this] {
            if (hasKeyboard() && !bar_->activeAction() && !QApplication::activePopupWidget())
                giveBack();
        });
    }
    // Ends the bar's keyboard use, as Escape does, without a menu left open.
    void leave()
    {
        if (!bar_->activeAction() || QApplication::activePopupWidget())
            return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar_, &escape);
    }
    void giveBack()
    {
        if (!hasKeyboard())
            return;
        QWidget* to = cameFrom_;
        if (!to || to->window() != bar_->window() || !to->isEnabled() || !to->isVisible())
            to = formKeys_;
        to->setFocus(Qt::MenuBarFocusReason);
    }
    QMenuBar* bar_;
    QWidget* formKeys_;
    QPointer<QWidget> cameFrom_;
};
} // namespace

namespace vcl_internal {
void hearKeys(TWinControl* control)
{
    control->widget()->installEventFilter(new ControlKeys(control));
}

QWidget* makeFormKeyboardHolder(QWidget* window)
{
    return new FormKeys(window);
}

void watchMenuBar(QMenuBar* bar, QWidget* formKeyboardHolder)
{
    new AltGate(bar);
    new MenuBarKeyboard(bar, formKeyboardHolder);
}

void releaseMenuBar(QMenuBar* bar)
{
    auto* keyboard = static_cast<MenuBarKeyboard*>(
        bar->findChild<QObject*>(QStringLiteral("keyboard"), Qt::FindDirectChildrenOnly));
    if (!keyboard)
        return;
    if (bar->window()->focusWidget() == bar) {
        if (QWidget* dropDown = QApplication::activePopupWidget())
            dropDown->close();
        keyboard->end();
    }
    delete keyboard; // the bar going heeds the keyboard no more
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
