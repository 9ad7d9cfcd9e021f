#include "vcl/Keys.h"

#include "vcl/Internal.h"

#include <xcb/xcb.h>
// xkb.h names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <vector>

bool EnableDetectableAutoRepeat()
{
    xcb_connection_t* c = vcl_internal::x11Connection();
    if (!c)
        return false;
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
        c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    if (!use)
        return false;
    const bool supported = use->supported;
    std::free(use);
    if (!supported)
        return false;
    xcb_xkb_per_client_flags_reply_t* flags = xcb_xkb_per_client_flags_reply(c,
        xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
            XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
        nullptr);
    if (!flags)
        return false;
    const bool on = flags->value & XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    std::free(flags);
    return on;
}

namespace {
// Keys typed while a box opens, before it has the keyboard. The X server sends them to the window
// that had the keyboard, and once the box is up Qt drops a key for a window that it blocks, often
// after reading it together with the key that opened the box. On the classic desktop a key goes
// to whatever has the keyboard when it is read, the box by then (a letter that works a button
// opening a box is read on its way down, and the next key after it). So every key read from the
// X server is noted until Qt has handled it, or one after it: a key Qt offers to a widget or its
// shortcuts is handled. Those still noted when a box takes the keyboard, for a window it blocks,
// were dropped: they are sent to the box again, in order.
class TypeAhead : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TypeAhead(xcb_connection_t* c)
        : QObject(qApp)
        , c_(c)
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &TypeAhead::focusMoved);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        // Keys sent again are not noted again.
        if (e->response_type != XCB_KEY_PRESS && e->response_type != XCB_KEY_RELEASE)
            return false;
        if (noted_.size() >= kMostNoted)
            noted_.erase(noted_.begin());
        noted_.push_back(*reinterpret_cast<xcb_key_press_event_t*>(e));
        return false;
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (noted_.empty() || (t != QEvent::ShortcutOverride && t != QEvent::KeyPress && t != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(e);
        const uint8_t kind = t == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
        for (size_t i = 0; i < noted_.size(); ++i) {
            const xcb_key_press_event_t& n = noted_[i];
            if (n.response_type == kind && n.detail == key->nativeScanCode() && n.time == key->timestamp()) {
                noted_.erase(noted_.begin(), noted_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                break;
            }
        }
        return false;
    }

private:
    static constexpr size_t kMostNoted = 64;
    void focusMoved(QWindow* now)
    {
        std::vector<xcb_key_press_event_t> noted;
        noted.swap(noted_);
        if (!now || now != QGuiApplication::modalWindow() || now->modality() != Qt::ApplicationModal)
            return;
        const auto to = static_cast<xcb_window_t>(now->winId());
        bool sent = false;
        for (xcb_key_press_event_t e : noted) {
            if (!blocked(e.event, now))
                continue;
            e.event = to;
            e.child = XCB_WINDOW_NONE;
            xcb_send_event(c_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
            sent = true;
        }
        if (sent)
            xcb_flush(c_);
    }
    // Whether the window of this id is one of the program's that the box blocks: neither the box
    // nor opened from it.
    static bool blocked(xcb_window_t id, const QWindow* box)
    {
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (static_cast<xcb_window_t>(w->internalWinId()) != id || !w->windowHandle())
                continue;
            for (const QWindow* up = w->windowHandle(); up; up = up->transientParent())
                if (up == box)
                    return false;
            return true;
        }
        return false;
    }
    xcb_connection_t* c_;
    std::vector<xcb_key_press_event_t> noted_; // read, not yet known to be handled, in order
};
} // namespace

bool SendTypeAheadToTheBox()
{
    xcb_connection_t* c = vcl_internal::x11Connection();
    if (!c)
        return false;
    new TypeAhead(c);
    return true;
}

uint16_t VirtualKeyFromQt(int key, const QString& text)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<uint16_t>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<uint16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: break;
    }
    (void)text;
    return 255; // a key the old keyboard had no code for; never 0, which means "no key"
}
