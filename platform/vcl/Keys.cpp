#include "vcl/Keys.h"

#include "vcl/Internal.h"

#include <xcb/xcb.h>
// xkb.h names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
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
// Keys typed while a box opens, before it has the keyboard: the X server sends them to the window
// that had it, and Qt hands a key to the window it takes to be focused, which the box now blocks,
// so Qt would drop them. On the classic desktop a key goes to whatever has the keyboard when it is
// read, the box by then (a letter that works a button opening a box is read on its way down, and
// the next key with it). They are held until the box has the keyboard, then sent to it again, in
// order; they are dropped where another window gets the keyboard first.
class TypeAhead : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TypeAhead(xcb_connection_t* c)
        : QObject(qApp)
        , c_(c)
    {
        qApp->installNativeEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &TypeAhead::focusMoved);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        QWindow* box = QGuiApplication::modalWindow();
        QWindow* focused = QGuiApplication::focusWindow();
        // A drop-down or a completer's list open takes the keys itself, as Qt has it.
        if (!box || !focused || !blocks(box, focused) || QApplication::activePopupWidget() || held_.size() >= kMostHeld)
            return false;
        if (box != for_)
            held_.clear();
        for_ = box;
        held_.push_back(*reinterpret_cast<xcb_key_press_event_t*>(e));
        return true;
    }

private:
    static constexpr size_t kMostHeld = 64;
    // Whether the box blocks the window: all but itself and what it opened itself.
    static bool blocks(const QWindow* box, const QWindow* window)
    {
        if (box->modality() != Qt::ApplicationModal)
            return false;
        for (const QWindow* w = window; w; w = w->transientParent())
            if (w == box)
                return false;
        return true;
    }
    void focusMoved(QWindow* now)
    {
        std::vector<xcb_key_press_event_t> held;
        held.swap(held_);
        if (!now || now != for_)
            return;
        const auto to = static_cast<xcb_window_t>(now->winId());
        for (xcb_key_press_event_t e : held) {
            e.response_type &= 0x7f;
            e.event = to;
            e.child = XCB_WINDOW_NONE;
            xcb_send_event(c_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        }
        xcb_flush(c_);
    }
    xcb_connection_t* c_;
    QPointer<QWindow> for_; // the box the keys are held for
    std::vector<xcb_key_press_event_t> held_;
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
