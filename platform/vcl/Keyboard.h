#pragma once
// Between the three files of the keyboard's rules: who hears a key and where the keyboard goes in
// a form (Keyboard.cpp), the letters that work a control or a command and the keys taken from
// Qt's shortcuts (Letters.cpp), and Alt or F10 tapped and the menu bar used from the keyboard
// (MenuKeys.cpp). Programs do not include this.

#include <QChar>

class QKeyEvent;
class QMenuBar;
class QString;
class QWidget;
class TForm;
class TWinControl;

namespace vcl_internal {
// Who hears a key (Keyboard.cpp). A windowed control hears the keys it gets, and only those.
void hearKeys(TWinControl* control);
// The form's own keyboard holder, in its window: it has the keyboard while no control has it, and
// the keys it gets are the form's.
QWidget* makeFormKeyboardHolder(TForm* form, QWidget* window);

// Letters (Letters.cpp).
// The letter a caption or menu title underlines, upper case; none where it has no '&' before a
// character.
QChar accessLetter(const QString& caption);
// The letter or digit of a key, upper case whatever Shift or Caps Lock made of it; none for other
// keys.
QChar letterOfKey(const QKeyEvent* e);
// A character key with Alt, and without Ctrl or the Windows key: never text. AltGr is not Alt.
bool isAltCharacter(const QKeyEvent* e);
// Where Qt offers a key going down to its shortcuts, as the platform tells the places apart.
enum class ShortcutPlace {
    formWindow, // the form's window itself
    holder, // a control, or the form's own holder, that has the keyboard
    barInKeyboardUse, // the form's menu bar, used from the keyboard
};
// Takes the key from Qt's shortcuts where it is the platform's (see Letters.cpp for which keys
// and why), so that it comes on as a key press to where it was offered: true where taken.
bool takeFromShortcuts(QKeyEvent* shortcutOverride, ShortcutPlace at);
// A letter or digit as it is typed: alone, or with Shift.
bool isPlainLetter(const QKeyEvent* e);
// Edits and memos type letters, lists find an item with them: there a letter needs Alt to work a
// control.
bool takesText(const QWidget* w);
// Works the shown, enabled button or radio button of the window that underlines the letter, at
// once; where several share it, the keyboard goes to the next of them. False where none has it.
bool workControlOfLetter(QWidget* window, QChar letter);
// A window that is not a form (a box, the open dialog, the help window) types no character with
// Alt; a letter that one of its buttons underlines still works the button.
void keepAltCharactersFromText(QWidget* window);
// A box's button works at once on its letter, bare in a message box or with Alt, as a form's does.
void workBoxLettersAtOnce(QWidget* box);

// The menu bar's keys (MenuKeys.cpp), one watcher a bar, held by the form.
class MenuKeys;
// The form's menu bar, used from the keyboard, gives the keyboard back once done.
MenuKeys* watchMenuBar(QMenuBar* bar, QWidget* formKeyboardHolder);
// The bar is going, perhaps from inside one of its own handlers: where it has the keyboard, it
// gives it back; from then on its watcher does nothing. The watcher goes with the bar.
void releaseMenuBar(MenuKeys* keys);
// The key-down or key-up that the holder of the keyboard heard (usedUp: a handler set it to 0):
// Alt or F10 pressed and let go alone gives the bar the keyboard. Nothing where there is no bar.
void keyHeard(MenuKeys* keys, QWidget* holder, const QKeyEvent* e, bool usedUp);
// Alt with a letter from the form: runs the command on the bar that underlines it, or opens its
// drop-down. False where no title has the letter.
bool workMenuLetter(MenuKeys* keys, QChar letter);
} // namespace vcl_internal
