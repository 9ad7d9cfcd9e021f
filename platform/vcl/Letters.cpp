// Letters that work a control: what a key's letter is, which keys are text, the keys the platform
// takes from Qt's shortcuts, and the button or radio button that a caption underlines. A form's
// letters are matched here, not by Qt's shortcuts, so that the control that has the keyboard hears
// every key first and the control is worked at once, on the key going down; the other windows
// keep Qt's own letters.

#include "vcl/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShortcutEvent>

#include <algorithm>
#include <vector>

namespace vcl_internal {
QChar accessLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i; // "&&" is a plain '&'
    }
    return {};
}

QChar letterOfKey(const QKeyEvent* e)
{
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return QChar(k);
    return {};
}

bool isAltCharacter(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString t = e->text();
    return !letterOfKey(e).isNull() || (!t.isEmpty() && t.at(0).isPrint());
}

// The keys going down that the platform takes from Qt's shortcuts, all in this one rule:
//  - at the holder of the keyboard, Alt or Meta (the Windows key): the holder hears its tap down
//    and up first; the platform then hands the menu bar an Alt of its own on the form's window,
//    where nothing is taken, so that it reaches the bar (MenuKeys.cpp);
//  - at the holder, a character with Alt: the platform matches its letter itself, at once, to the
//    button, radio button or menu title that underlines it (ControlKeys::hear);
//  - on the menu bar in keyboard use, a character with Alt: it is the bar's letter, as without
//    Alt, never a button's through Qt's shortcuts (MenuKeys::workLetterOnBar).
// Qt's shortcuts keep every other key, and every key in a window that is not a form (a box, the
// open dialog, the help window): its buttons keep Qt's letters, a character with Alt is only kept
// from text there (AltCharacterGuard).
bool takeFromShortcuts(QKeyEvent* e, ShortcutPlace at)
{
    bool taken = false;
    switch (at) {
    case ShortcutPlace::formWindow: break;
    case ShortcutPlace::holder: taken = e->key() == Qt::Key_Alt || e->key() == Qt::Key_Meta || isAltCharacter(e); break;
    case ShortcutPlace::barInKeyboardUse: taken = isAltCharacter(e); break;
    }
    if (taken)
        e->accept();
    return taken;
}

bool isPlainLetter(const QKeyEvent* e)
{
    return !letterOfKey(e).isNull() && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool takesText(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QListWidget*>(w);
}

bool workControlOfLetter(QWidget* window, QChar letter)
{
    std::vector<QAbstractButton*> have;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled() && accessLetter(b->text()) == letter)
            have.push_back(b);
    if (have.empty())
        return false;
    if (have.size() == 1) {
        QAbstractButton* b = have.front();
        if (b->isDown()) // pressed by the pointer or Space: that press clicks it
            return true;
        // A radio button takes the keyboard as it is checked, as a click gives it.
        if (b->isCheckable() && (b->focusPolicy() & Qt::ClickFocus))
            b->setFocus(Qt::ShortcutFocusReason);
        b->click();
        return true;
    }
    auto at = std::find(have.begin(), have.end(), QApplication::focusWidget());
    QAbstractButton* next = (at == have.end() || ++at == have.end()) ? have.front() : *at;
    next->setFocus(Qt::ShortcutFocusReason);
    return true;
}

namespace {
// Keeps a character with Alt from being typed in a window that is not a form, such as a box, the
// open dialog or the help window. Qt's shortcuts keep their keys there (see takeFromShortcuts) and
// have had this one by then, so a letter that a button underlines has worked it. Watches the
// application while the window is there, since the key goes to the focused widget; a completer's
// list, a window of its own, types into the window.
class AltCharacterGuard : public QObject {
public:
    explicit AltCharacterGuard(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType() || !isAltCharacter(static_cast<QKeyEvent*>(e)))
            return false;
        const QWidget* in = static_cast<QWidget*>(watched)->window();
        const bool completer = in->windowType() == Qt::Popup && !qobject_cast<const QMenu*>(in)
            && QApplication::activeModalWidget() == window_;
        return in == window_ || completer;
    }

private:
    QWidget* window_;
};

// A box answers on its button's letter at once, on the key going down, as a form's button does,
// rather than with Qt's click drawn out for a moment: a key typed right after the letter goes to
// the window given the keyboard back, not to the box about to close. The letter works there bare
// in a message box, as Qt has it, and with Alt through Qt's shortcuts.
class BoxLetters : public QObject {
public:
    explicit BoxLetters(QWidget* box)
        : QObject(box)
        , box_(box)
        , message_(qobject_cast<QMessageBox*>(box) != nullptr)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            const auto* b = qobject_cast<QAbstractButton*>(watched);
            const QChar letter = b ? accessLetter(b->text()) : QChar();
            return b && b->window() == box_ && !static_cast<QShortcutEvent*>(e)->isAmbiguous() && !letter.isNull()
                && workControlOfLetter(box_, letter);
        }
        // A key the message box's button lets pass, as Qt's message box matches it.
        if (e->type() != QEvent::KeyPress || watched != box_ || !message_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        return !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            && !letterOfKey(key).isNull() && workControlOfLetter(box_, letterOfKey(key));
    }

private:
    QWidget* box_;
    bool message_;
};
} // namespace

void keepAltCharactersFromText(QWidget* window)
{
    new AltCharacterGuard(window);
}

void workBoxLettersAtOnce(QWidget* box)
{
    new BoxLetters(box);
}
} // namespace vcl_internal
