// The menu bar used from the keyboard, one watcher a bar, which the form holds: Alt or F10
// pressed and let go alone gives the bar the keyboard once the holder has heard both; its letters
// then, with Shift or Caps Lock or neither, run a command on the bar as a click does, or open a
// drop-down; done, the bar gives the keyboard back to the control that had it, or to the form.
//
// Qt's bar takes the keyboard itself on an Alt let go, watching its window for the Alt going down.
// The platform keeps that Alt from the window (the holder takes it, see takeFromShortcuts) and hands
// the bar an Alt of its own once the holder has heard the key-up, straight to the window, so that
// it reaches the bar however its watch on the window stands among the window's filters.

#include "vcl/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace vcl_internal {

class MenuKeys : public QObject {
public:
    MenuKeys(QMenuBar* bar, QWidget* formKeys);
    void heard(QWidget* holder, const QKeyEvent* e, bool usedUp);
    bool workLetter(QChar letter);
    void release();
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Alt or F10 pressed and let go alone, by whoever has the keyboard in the form.
    static bool isTapKey(const QKeyEvent* e);
    void endTap();
    void tapSees(const QEvent* e);
    // The bar used from the keyboard.
    bool hasKeyboard() const { return !released_ && bar_->window()->focusWidget() == bar_; }
    bool enter();
    std::vector<QAction*> titlesOf(QChar letter) const;
    bool barLetter(const QKeyEvent* e);
    void toBarBare(QChar letter, bool autoRepeat);
    void settleLater();
    void end();
    void leave();
    void giveBack();
    // The application is watched only while a tap is under way or the bar has the keyboard.
    void watch();

    QMenuBar* bar_;
    QWidget* formKeys_;
    QPointer<QWidget> cameFrom_; // who had the keyboard before the bar
    QPointer<QWidget> tapHolder_;
    int tapKey_ = 0;
    bool using_ = false; // the bar has the keyboard
    bool released_ = false; // the bar is going: nothing more is done
    bool watching_ = false; // the application
};

MenuKeys::MenuKeys(QMenuBar* bar, QWidget* formKeys)
    : QObject(bar)
    , bar_(bar)
    , formKeys_(formKeys)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == bar_) {
            if (old && old->window() == bar_->window())
                cameFrom_ = old;
            using_ = true;
            watch();
            settleLater();
        } else if (old == bar_) {
            using_ = false;
            watch();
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

// --- Alt and F10 tapped

bool MenuKeys::isTapKey(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Alt && (m & ~Qt::AltModifier) == 0) || (e->key() == Qt::Key_F10 && m == Qt::NoModifier);
}

void MenuKeys::heard(QWidget* holder, const QKeyEvent* e, bool usedUp)
{
    if (released_)
        return;
    const bool same = tapHolder_ && tapHolder_ == holder && tapKey_ == e->key();
    if (e->type() == QEvent::KeyPress) {
        // A held key's repeats go on with its tap, and never begin one.
        if (usedUp || !isTapKey(e) || (e->isAutoRepeat() && !same)) {
            endTap();
        } else if (!same) {
            tapHolder_ = holder;
            tapKey_ = e->key();
            watch();
        }
        return;
    }
    if (!same)
        return;
    endTap();
    if (!usedUp && !e->isAutoRepeat())
        enter();
}

void MenuKeys::endTap()
{
    tapHolder_ = nullptr;
    tapKey_ = 0;
    watch();
}

// Any other key, a click, the wheel, a shortcut or the keyboard moving makes it no tap.
void MenuKeys::tapSees(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (static_cast<const QKeyEvent*>(e)->key() != tapKey_)
            endTap();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Shortcut: endTap(); break;
    default: break;
    }
}

// --- The bar used from the keyboard

// The bar takes the keyboard, as on Alt let go alone, its first title highlighted. Nothing where
// it cannot be used, the window is not active, or the keyboard is no longer in it.
bool MenuKeys::enter()
{
    QWidget* window = bar_->window();
    QWidget* fw = QApplication::focusWidget();
    if (released_ || !bar_->isVisible() || !bar_->isEnabled() || !window->isActiveWindow() || !fw
        || fw->window() != window || fw == bar_ || QApplication::activePopupWidget())
        return false;
    QKeyEvent down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier); // Alt down: Alt held
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar_, &up);
    return hasKeyboard();
}

std::vector<QAction*> MenuKeys::titlesOf(QChar letter) const
{
    std::vector<QAction*> titles;
    for (QAction* a : bar_->actions())
        if (a->isVisible() && !a->isSeparator() && accessLetter(a->text()) == letter)
            titles.push_back(a);
    return titles;
}

bool MenuKeys::workLetter(QChar letter)
{
    if (released_)
        return false;
    const std::vector<QAction*> titles = titlesOf(letter);
    if (titles.empty())
        return false;
    if (titles.size() == 1 && !titles.front()->menu()) {
        titles.front()->trigger(); // a disabled one does nothing
        return true;
    }
    if (enter())
        toBarBare(letter, false);
    return true;
}

// Qt's bar, in keyboard use, opens the drop-down of a letter, or moves between the titles that
// share it; it knows the letter only bare.
void MenuKeys::toBarBare(QChar letter, bool autoRepeat)
{
    QKeyEvent bare(QEvent::KeyPress, letter.unicode(), Qt::NoModifier, QString(letter.toLower()), autoRepeat);
    QCoreApplication::sendEvent(bar_, &bare);
}

// A letter on the bar in keyboard use, with Alt, Shift, Caps Lock or none. The letter of one
// enabled command on the bar runs it, through the bar's own Return, as a click does (Qt would only
// highlight it); any other letter of a title goes to the bar bare, which Qt matches with neither
// Shift nor Caps Lock.
bool MenuKeys::barLetter(const QKeyEvent* e)
{
    const QChar letter = letterOfKey(e);
    if (letter.isNull() || (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        || QApplication::activePopupWidget())
        return false;
    const std::vector<QAction*> titles = titlesOf(letter);
    if (titles.empty())
        return false;
    if (titles.size() == 1 && !titles.front()->menu() && titles.front()->isEnabled()) {
        bar_->setActiveAction(titles.front());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(bar_, &enter);
        return true;
    }
    if (e->modifiers() == Qt::NoModifier && e->text() == QString(letter.toLower()))
        return false; // bare already: Qt's bar has it
    toBarBare(letter, e->isAutoRepeat());
    return true;
}

// Once the event that may have ended the bar's use is done: no item highlighted, no menu open.
void MenuKeys::settleLater()
{
    QTimer::singleShot(0, this, [this] {
        if (hasKeyboard() && !bar_->activeAction() && !QApplication::activePopupWidget())
            giveBack();
    });
}

// The bar's use ends, and the keyboard goes back.
void MenuKeys::end()
{
    leave();
    giveBack();
}

// Ends the bar's keyboard use, as Escape does, without a menu left open. Once the bar's use has
// ended no title stays highlighted, which Qt leaves after a letter that only highlights a title.
void MenuKeys::leave()
{
    if (released_ || !bar_->activeAction() || QApplication::activePopupWidget())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar_, &escape);
}

// Qt gives the keyboard back itself on Escape, Alt or a command chosen, but not where that control
// was hidden or disabled meanwhile, nor after a click elsewhere in the window or the window left
// and come back to.
void MenuKeys::giveBack()
{
    if (!hasKeyboard())
        return;
    QWidget* to = cameFrom_;
    if (!to || to->window() != bar_->window() || !to->isEnabled() || !to->isVisible())
        to = formKeys_;
    to->setFocus(Qt::MenuBarFocusReason);
}

void MenuKeys::release()
{
    if (hasKeyboard()) {
        if (QWidget* dropDown = QApplication::activePopupWidget())
            dropDown->close();
        giveBack();
    }
    released_ = true;
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(bar_, nullptr, this, nullptr);
    endTap();
    using_ = false;
    watch();
}

void MenuKeys::watch()
{
    const bool needed = !released_ && (tapKey_ || using_);
    if (needed == watching_)
        return;
    watching_ = needed;
    if (needed)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (tapKey_)
        tapSees(e);
    if (!using_)
        return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        if (watched == bar_ && takeFromShortcuts(static_cast<QKeyEvent*>(e), ShortcutPlace::barInKeyboardUse))
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && w->window() == bar_->window() && w != bar_ && !bar_->isAncestorOf(w))
            giveBack();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == bar_ && barLetter(key))
            return true;
        settleLater();
        break;
    }
    case QEvent::KeyRelease: {
        // F10 ends the bar's use as Alt does; a held F10's repeats do not.
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F10 && (watched == bar_ || qobject_cast<QMenu*>(watched))) {
            if (!key->isAutoRepeat()) {
                if (QWidget* dropDown = QApplication::activePopupWidget())
                    dropDown->close();
                end();
            }
            return true;
        }
        settleLater();
        break;
    }
    case QEvent::MouseButtonRelease: settleLater(); break;
    default: break;
    }
    return false;
}

MenuKeys* watchMenuBar(QMenuBar* bar, QWidget* formKeyboardHolder)
{
    return new MenuKeys(bar, formKeyboardHolder);
}

void releaseMenuBar(MenuKeys* keys)
{
    if (keys)
        keys->release();
}

void keyHeard(MenuKeys* keys, QWidget* holder, const QKeyEvent* e, bool usedUp)
{
    if (keys)
        keys->heard(holder, e, usedUp);
}

bool workMenuLetter(MenuKeys* keys, QChar letter)
{
    return keys && keys->workLetter(letter);
}
} // namespace vcl_internal
