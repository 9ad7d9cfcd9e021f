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
    bool workLetterFromForm(QChar letter);
    void detachFromBar();
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Alt or F10 pressed and let go alone, by whoever has the keyboard in the form.
    static bool isTapKey(const QKeyEvent* e);
    void forgetTap();
    void tapSees(const QEvent* e);
    // The bar used from the keyboard.
    bool holdsWindowsKeyboard() const { return !detached_ && bar_->window()->focusWidget() == bar_; }
    bool giveBarTheKeyboard();
    std::vector<QAction*> titlesOf(QChar letter) const;
    bool workLetterOnBar(const QKeyEvent* e);
    void toBarBare(QChar letter, bool autoRepeat);
    void giveKeyboardBackIfIdleLater();
    void unhighlightAndGiveKeyboardBack();
    void unhighlightWithEscape();
    void giveKeyboardBack();
    // The application is watched only while a tap is under way or the bar has the keyboard.
    void watchOnlyWhileNeeded();

    QMenuBar* bar_;
    QWidget* formKeys_;
    QPointer<QWidget> cameFrom_; // who had the keyboard before the bar
    QPointer<QWidget> tapHolder_;
    int tapKey_ = 0;
    // Two forms of the bar having the keyboard: inKeyboardUse_ follows the application's focus,
    // so that the application is watched only while keys come to the bar; holdsWindowsKeyboard()
    // asks the window, which keeps the bar as its focus widget while another window is active, so
    // that the bar gives the keyboard back there too.
    bool inKeyboardUse_ = false;
    bool detached_ = false; // the bar is going: nothing more is done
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
            inKeyboardUse_ = true;
            watchOnlyWhileNeeded();
            giveKeyboardBackIfIdleLater();
        } else if (old == bar_) {
            inKeyboardUse_ = false;
            watchOnlyWhileNeeded();
            // The window left: the bar's use ends there, and the window gets its control back.
            if ((!now || now->window() != bar_->window()) && !QApplication::activePopupWidget())
                unhighlightAndGiveKeyboardBack();
            QTimer::singleShot(0, this, [this] {
                if (!holdsWindowsKeyboard())
                    unhighlightWithEscape();
            });
        }
    });
    connect(bar_, &QMenuBar::triggered, this, [this] { unhighlightAndGiveKeyboardBack(); });
}

// --- Alt and F10 tapped

bool MenuKeys::isTapKey(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Alt && (m & ~Qt::AltModifier) == 0) || (e->key() == Qt::Key_F10 && m == Qt::NoModifier);
}

void MenuKeys::heard(QWidget* holder, const QKeyEvent* e, bool usedUp)
{
    if (detached_)
        return;
    const bool same = tapHolder_ && tapHolder_ == holder && tapKey_ == e->key();
    if (e->type() == QEvent::KeyPress) {
        // A held key's repeats go on with its tap, and never begin one.
        if (usedUp || !isTapKey(e) || (e->isAutoRepeat() && !same)) {
            forgetTap();
        } else if (!same) {
            tapHolder_ = holder;
            tapKey_ = e->key();
            watchOnlyWhileNeeded();
        }
        return;
    }
    if (!same)
        return;
    forgetTap();
    if (!usedUp && !e->isAutoRepeat())
        giveBarTheKeyboard();
}

void MenuKeys::forgetTap()
{
    tapHolder_ = nullptr;
    tapKey_ = 0;
    watchOnlyWhileNeeded();
}

// Any other key, a click, the wheel, a shortcut or the keyboard moving makes it no tap.
void MenuKeys::tapSees(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (static_cast<const QKeyEvent*>(e)->key() != tapKey_)
            forgetTap();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Shortcut: forgetTap(); break;
    default: break;
    }
}

// --- The bar used from the keyboard

// The bar takes the keyboard, as on Alt let go alone, its first title highlighted. Nothing where
// it cannot be used, the window is not active, or the keyboard is no longer in it.
bool MenuKeys::giveBarTheKeyboard()
{
    QWidget* window = bar_->window();
    QWidget* fw = QApplication::focusWidget();
    if (detached_ || !bar_->isVisible() || !bar_->isEnabled() || !window->isActiveWindow() || !fw
        || fw->window() != window || fw == bar_ || QApplication::activePopupWidget())
        return false;
    QKeyEvent down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier); // Alt down: Alt held
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar_, &up);
    return holdsWindowsKeyboard();
}

std::vector<QAction*> MenuKeys::titlesOf(QChar letter) const
{
    std::vector<QAction*> titles;
    for (QAction* a : bar_->actions())
        if (a->isVisible() && !a->isSeparator() && accessLetter(a->text()) == letter)
            titles.push_back(a);
    return titles;
}

// Alt with a letter from the form, the bar not in keyboard use: the letter of one command on the
// bar runs it at once, the keyboard staying where it is; any other letter of a title gives the bar
// the keyboard and goes to it bare.
bool MenuKeys::workLetterFromForm(QChar letter)
{
    if (detached_)
        return false;
    const std::vector<QAction*> titles = titlesOf(letter);
    if (titles.empty())
        return false;
    if (titles.size() == 1 && !titles.front()->menu()) {
        titles.front()->trigger(); // a disabled one does nothing
        return true;
    }
    if (giveBarTheKeyboard())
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
// Shift nor Caps Lock. Return here and trigger() from the form: in keyboard use the bar highlights
// the command while it runs and ends its keyboard use itself, even where the command took the bar
// out of the window; from the form no title is highlighted and the keyboard stays where it is.
bool MenuKeys::workLetterOnBar(const QKeyEvent* e)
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
        QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(bar_, &returnKey);
        return true;
    }
    if (e->modifiers() == Qt::NoModifier && e->text() == QString(letter.toLower()))
        return false; // bare already: Qt's bar has it
    toBarBare(letter, e->isAutoRepeat());
    return true;
}

// Once the event that may have ended the bar's use is done, the bar gives the keyboard back where
// it is idle: no item highlighted, no menu open.
void MenuKeys::giveKeyboardBackIfIdleLater()
{
    QTimer::singleShot(0, this, [this] {
        if (holdsWindowsKeyboard() && !bar_->activeAction() && !QApplication::activePopupWidget())
            giveKeyboardBack();
    });
}

// The bar's use ends, no title highlighted, and the keyboard goes back.
void MenuKeys::unhighlightAndGiveKeyboardBack()
{
    unhighlightWithEscape();
    giveKeyboardBack();
}

// Sends the bar Escape where a title is highlighted and no menu is open: Qt's bar then ends its
// keyboard use and highlights nothing. Once the bar's use has ended no title stays highlighted,
// which Qt leaves after a letter that only highlights a title.
void MenuKeys::unhighlightWithEscape()
{
    if (detached_ || !bar_->activeAction() || QApplication::activePopupWidget())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar_, &escape);
}

// Qt gives the keyboard back itself on Escape, Alt or a command chosen, but not where that control
// was hidden or disabled meanwhile, nor after a click elsewhere in the window or the window left
// and come back to.
void MenuKeys::giveKeyboardBack()
{
    if (!holdsWindowsKeyboard())
        return;
    QWidget* to = cameFrom_;
    if (!to || to->window() != bar_->window() || !to->isEnabled() || !to->isVisible())
        to = formKeys_;
    to->setFocus(Qt::MenuBarFocusReason);
}

// The bar is going: the keyboard back, no menu left open, and nothing more done for the bar.
void MenuKeys::detachFromBar()
{
    if (holdsWindowsKeyboard()) {
        if (QWidget* dropDown = QApplication::activePopupWidget())
            dropDown->close();
        giveKeyboardBack();
    }
    detached_ = true;
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(bar_, nullptr, this, nullptr);
    forgetTap();
    inKeyboardUse_ = false;
    watchOnlyWhileNeeded();
}

void MenuKeys::watchOnlyWhileNeeded()
{
    const bool needed = !detached_ && (tapKey_ || inKeyboardUse_);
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
    if (!inKeyboardUse_)
        return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        if (watched == bar_ && takeFromShortcuts(static_cast<QKeyEvent*>(e), ShortcutPlace::barInKeyboardUse))
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && w->window() == bar_->window() && w != bar_ && !bar_->isAncestorOf(w))
            giveKeyboardBack();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == bar_ && workLetterOnBar(key))
            return true;
        giveKeyboardBackIfIdleLater();
        break;
    }
    case QEvent::KeyRelease: {
        // F10 ends the bar's use as Alt does; a held F10's repeats do not.
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F10 && (watched == bar_ || qobject_cast<QMenu*>(watched))) {
            if (!key->isAutoRepeat()) {
                if (QWidget* dropDown = QApplication::activePopupWidget())
                    dropDown->close();
                unhighlightAndGiveKeyboardBack();
            }
            return true;
        }
        giveKeyboardBackIfIdleLater();
        break;
    }
    case QEvent::MouseButtonRelease: giveKeyboardBackIfIdleLater(); break;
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
        keys->detachFromBar();
}

void keyHeard(MenuKeys* keys, QWidget* holder, const QKeyEvent* e, bool usedUp)
{
    if (keys)
        keys->heard(holder, e, usedUp);
}

bool workMenuLetter(MenuKeys* keys, QChar letter)
{
    return keys && keys->workLetterFromForm(letter);
}
} // namespace vcl_internal
