// Where the keyboard goes in a form, by the classic desktop's rules: who hears a key, the form's
// own keyboard holder, the menu bar used from the keyboard and given back, Tab from the form
// itself, the first control at start, a control hidden or disabled, and a scrolling form bringing
// the control that gets the keyboard into view.

#include "vcl/Internal.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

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
    bool hear(QKeyEvent* e); // true where a handler took the key
    TWinControl* control_;
};

bool ControlKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_->widget())
        return false;
    TForm* form = control_->ParentForm();
    if (event->type() == QEvent::FocusIn) {
        // A click gives the keyboard to what the user sees already: the view must not move under
        // the pointer between the press and the release.
        if (form && form != control_ && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            VclAccess::scrollIntoView(form, control_->widget());
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    // A held key gives repeated key-downs and one key-up: releases flagged as repeats are dropped.
    const bool repeatedRelease = event->type() == QEvent::KeyRelease && e->isAutoRepeat();
    if (form == control_) {
        // A key that reaches the window while a control of the form has the keyboard is not the
        // form's.
        return !repeatedRelease && form->hasKeyboard() && hear(e);
    }
    QPointer<QObject> alive(watched);
    if (!repeatedRelease && hear(e))
        return true;
    if (alive)
        watched->event(event);
    event->accept();
    return true;
}

bool ControlKeys::hear(QKeyEvent* e)
{
    const bool down = e->type() == QEvent::KeyPress;
    uint16_t key = VirtualKeyFromQt(e->key(), e->text());
    const TShiftState shift = shiftOf(e->modifiers());
    TKeyEvent& handler = down ? control_->OnKeyDown : control_->OnKeyUp;
    if (handler) {
        Dispatch([&] { handler(control_, key, shift); });
        if (key == 0)
            return true;
    }
    if (down && control_->OnKeyPress) {
        char ch = charOfKey(e);
        if (ch != 0) {
            const char before = ch;
            Dispatch([&] { control_->OnKeyPress(control_, ch); });
            if (ch == 0)
                return true;
            if (ch != before) {
                if (auto* edit = qobject_cast<QLineEdit*>(control_->widget())) {
                    edit->insert(ToQ(AnsiString(1, ch)));
                    return true;
                }
            }
        }
    }
    return false;
}

// Holds the keyboard while the form itself has it, as the classic form's own window did: no click
// or Tab gives it the keyboard, and the keys it gets are the window's, heard as the form's.
class FormKeys : public QWidget {
public:
    explicit FormKeys(QWidget* window)
        : QWidget(window)
    {
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            QCoreApplication::sendEvent(window(), e);
            e->accept(); // heard: not passed up to the window a second time
            return true;
        }
        return QWidget::event(e);
    }
};

// The letter a menu title underlines, upper case; none where it has no '&' before a letter.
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

// The menu bar used from the keyboard. Alt let go and then the letter of a command on the bar
// runs it, as a click does (Qt only highlights it); a command chosen with the keyboard or the
// mouse ends the bar's use (Qt keeps it after a click). Done, the bar gives the keyboard back to
// the control that had it, or to the form: Qt does so itself on Escape, Alt or a command chosen,
// but not where that control was hidden or disabled meanwhile, nor after a click elsewhere in the
// window or the window left and come back to. Once the bar's use has ended no title stays
// highlighted, which Qt leaves after a letter that only highlights a title.
class MenuBarKeyboard : public QObject {
public:
    MenuBarKeyboard(QMenuBar* bar, QWidget* formKeys)
        : QObject(bar)
        , bar_(bar)
        , formKeys_(formKeys)
    {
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
        case QEvent::KeyPress:
            if (watched == bar_ && runCommandOfLetter(static_cast<QKeyEvent*>(e)))
                return true;
            settleLater();
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease: settleLater(); break;
        default: break;
        }
        return false;
    }

private:
    bool hasKeyboard() const { return bar_->window()->focusWidget() == bar_; }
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
    // The bar's use ends, and the keyboard goes back.
    void end()
    {
        leave();
        giveBack();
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
    new MenuBarKeyboard(bar, formKeyboardHolder);
}
} // namespace vcl_internal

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

void TForm::scrollIntoView(QWidget* control)
{
    // As Tab in a scroll area does, with its margins.
    if (scroll_ && scroll_->widget()->isAncestorOf(control))
        scroll_->ensureWidgetVisible(control);
}

void TControl::releaseKeyboard()
{
    // Qt would hand the keyboard on to the next control; on the classic desktop the form keeps it.
    TForm* form = ParentForm();
    QWidget* fw = widget_->window()->focusWidget();
    if (form && fw && (fw == widget_ || widget_->isAncestorOf(fw)))
        form->takeKeyboard();
}
