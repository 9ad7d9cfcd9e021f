// Keys typed while a box opens or closes, under X11.
//
// On the classic desktop a key waits in the program's input queue and goes to whatever has the
// keyboard when the program reads it: the box once it is up (a letter that opens a box is read on
// its way down, the keys after it by the box's own loop), the window given the keyboard back once
// the box has closed. The X server sends a key to the window that had the keyboard when it was
// typed, and Qt drops a key for a window that a box blocks or for a box that has gone, often after
// reading it together with the key that opened the box.
//
// So every key read from the X server is followed until Qt hands it to a window. A key that Qt
// would drop, or has dropped, is taken from Qt and handed, in the program, to whoever has the
// keyboard by then; the keys typed after it wait behind it, so that every key arrives once and in
// the order typed. The keys Qt still holds for a window are taken from it the moment a box blocks
// that window or it hides, since Qt drops them unseen even should the box be gone by the time the
// platform looks again. Qt never sees a key it was not given; a key taken from Qt after it was
// given is dropped should Qt hand it on after all.

#include "vcl/Internal.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
// xkb.h names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <utility>

namespace {

// The key event Qt makes of a key read from the X server, made here for the keys Qt does not get
// or drops: the key's symbol and text from the keyboard's map in the event's own modifier state.
class KeyTranslation {
public:
    explicit KeyTranslation(xcb_connection_t* c)
        : c_(c)
        , context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
    {
        const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
        xkbEvents_ = xkb && xkb->present ? xkb->first_event : 0;
    }
    ~KeyTranslation()
    {
        xkb_keymap_unref(keymap_);
        xkb_context_unref(context_);
    }
    KeyTranslation(const KeyTranslation&) = delete;
    KeyTranslation& operator=(const KeyTranslation&) = delete;

    // A changed keyboard map is read again when next needed.
    void heard(const xcb_generic_event_t* e)
    {
        const uint8_t type = e->response_type & ~0x80;
        const bool mapChanged = type == XCB_MAPPING_NOTIFY
            || (xkbEvents_ && type == xkbEvents_
                && (e->pad0 == XCB_XKB_NEW_KEYBOARD_NOTIFY || e->pad0 == XCB_XKB_MAP_NOTIFY));
        if (mapChanged) {
            xkb_keymap_unref(keymap_);
            keymap_ = nullptr;
        }
    }

    // Null where the keyboard's map cannot be read.
    std::unique_ptr<QKeyEvent> event(const xcb_key_press_event_t& x)
    {
        if (!keymap_ && !readKeymap())
            return nullptr;
        const std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(keymap_), xkb_state_unref);
        if (!state)
            return nullptr;
        xkb_mod_mask_t mods = 0;
        for (size_t bit = 0; bit < realMods_.size(); ++bit)
            if ((x.state & (1u << bit)) && realMods_[bit] != XKB_MOD_INVALID)
                mods |= 1u << realMods_[bit];
        xkb_state_update_mask(state.get(), mods, 0, 0, 0, 0, (x.state >> 13) & 3);
        const xkb_keysym_t sym = xkb_state_key_get_one_sym(state.get(), x.detail);
        char utf8[64] = {};
        const int size = xkb_state_key_get_utf8(state.get(), x.detail, utf8, sizeof utf8);
        const QString text = QString::fromUtf8(utf8, std::clamp(size, 0, int(sizeof utf8) - 1));
        Qt::KeyboardModifiers modifiers;
        if (x.state & XCB_MOD_MASK_SHIFT)
            modifiers |= Qt::ShiftModifier;
        if (x.state & XCB_MOD_MASK_CONTROL)
            modifiers |= Qt::ControlModifier;
        if (x.state & XCB_MOD_MASK_1)
            modifiers |= Qt::AltModifier;
        if (x.state & XCB_MOD_MASK_4)
            modifiers |= Qt::MetaModifier;
        if (sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_Equal)
            modifiers |= Qt::KeypadModifier;
        const auto type = (x.response_type & ~0x80) == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease;
        auto e = std::make_unique<QKeyEvent>(
            type, qtKey(sym), modifiers, x.detail, sym, x.state, text, false, static_cast<quint16>(1));
        e->setTimestamp(x.time);
        return e;
    }

private:
    bool readKeymap()
    {
        if (!context_)
            return false;
        const int32_t device = xkb_x11_get_core_keyboard_device_id(c_);
        if (device < 0)
            return false;
        keymap_ = xkb_x11_keymap_new_from_device(context_, c_, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!keymap_)
            return false;
        // The core modifier bits, in the X protocol's order.
        static constexpr const char* kNames[]
            = { XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CAPS, XKB_MOD_NAME_CTRL, "Mod1", "Mod2", "Mod3", "Mod4", "Mod5" };
        for (size_t bit = 0; bit < realMods_.size(); ++bit)
            realMods_[bit] = xkb_keymap_mod_get_index(keymap_, kNames[bit]);
        return true;
    }

    // Qt's key code of a key symbol: a character's upper case, else the key's own code.
    static int qtKey(xkb_keysym_t sym)
    {
        static constexpr std::pair<xkb_keysym_t, int> kKeys[] = {
            { XKB_KEY_BackSpace, Qt::Key_Backspace },
            { XKB_KEY_Tab, Qt::Key_Tab },
            { XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab },
            { XKB_KEY_Return, Qt::Key_Return },
            { XKB_KEY_KP_Enter, Qt::Key_Enter },
            { XKB_KEY_Escape, Qt::Key_Escape },
            { XKB_KEY_Delete, Qt::Key_Delete },
            { XKB_KEY_KP_Delete, Qt::Key_Delete },
            { XKB_KEY_Insert, Qt::Key_Insert },
            { XKB_KEY_KP_Insert, Qt::Key_Insert },
            { XKB_KEY_Home, Qt::Key_Home },
            { XKB_KEY_KP_Home, Qt::Key_Home },
            { XKB_KEY_End, Qt::Key_End },
            { XKB_KEY_KP_End, Qt::Key_End },
            { XKB_KEY_Left, Qt::Key_Left },
            { XKB_KEY_KP_Left, Qt::Key_Left },
            { XKB_KEY_Up, Qt::Key_Up },
            { XKB_KEY_KP_Up, Qt::Key_Up },
            { XKB_KEY_Right, Qt::Key_Right },
            { XKB_KEY_KP_Right, Qt::Key_Right },
            { XKB_KEY_Down, Qt::Key_Down },
            { XKB_KEY_KP_Down, Qt::Key_Down },
            { XKB_KEY_Prior, Qt::Key_PageUp },
            { XKB_KEY_KP_Prior, Qt::Key_PageUp },
            { XKB_KEY_Next, Qt::Key_PageDown },
            { XKB_KEY_KP_Next, Qt::Key_PageDown },
            { XKB_KEY_Begin, Qt::Key_Clear },
            { XKB_KEY_KP_Begin, Qt::Key_Clear },
            { XKB_KEY_Clear, Qt::Key_Clear },
            { XKB_KEY_Pause, Qt::Key_Pause },
            { XKB_KEY_Print, Qt::Key_Print },
            { XKB_KEY_Sys_Req, Qt::Key_SysReq },
            { XKB_KEY_Menu, Qt::Key_Menu },
            { XKB_KEY_Help, Qt::Key_Help },
            { XKB_KEY_Shift_L, Qt::Key_Shift },
            { XKB_KEY_Shift_R, Qt::Key_Shift },
            { XKB_KEY_Control_L, Qt::Key_Control },
            { XKB_KEY_Control_R, Qt::Key_Control },
            { XKB_KEY_Alt_L, Qt::Key_Alt },
            { XKB_KEY_Alt_R, Qt::Key_Alt },
            { XKB_KEY_Meta_L, Qt::Key_Meta },
            { XKB_KEY_Meta_R, Qt::Key_Meta },
            { XKB_KEY_Super_L, Qt::Key_Meta },
            { XKB_KEY_Super_R, Qt::Key_Meta },
            { XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr },
            { XKB_KEY_Mode_switch, Qt::Key_Mode_switch },
            { XKB_KEY_Multi_key, Qt::Key_Multi_key },
            { XKB_KEY_Caps_Lock, Qt::Key_CapsLock },
            { XKB_KEY_Num_Lock, Qt::Key_NumLock },
            { XKB_KEY_Scroll_Lock, Qt::Key_ScrollLock },
        };
        for (const auto& [s, key] : kKeys)
            if (s == sym)
                return key;
        if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F35)
            return Qt::Key_F1 + static_cast<int>(sym - XKB_KEY_F1);
        const uint32_t u = xkb_keysym_to_utf32(sym);
        if (u >= 0x20 && u != 0x7f && u <= 0xffff)
            return QChar(static_cast<char16_t>(u)).toUpper().unicode();
        if (u > 0xffff)
            return static_cast<int>(u);
        return Qt::Key_unknown;
    }

    xcb_connection_t* c_;
    xkb_context* context_;
    xkb_keymap* keymap_ = nullptr;
    std::array<xkb_mod_index_t, 8> realMods_ {};
    uint8_t xkbEvents_ = 0;
};

class TypeAhead : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TypeAhead(xcb_connection_t* c)
        : QObject(qApp)
        , translation_(c)
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        // Whoever has the keyboard now gets the keys that wait for one.
        connect(qApp, &QApplication::focusChanged, this, &TypeAhead::settleSoon);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &TypeAhead::settleSoon);
    }
    ~TypeAhead() override { qApp->removeNativeEventFilter(this); }
    TypeAhead(const TypeAhead&) = delete;
    TypeAhead& operator=(const TypeAhead&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Room for keys, key-ups and modifiers included, typed while the program is busy: far more
    // than anyone types ahead. Past it a key is lost, as a full input queue loses it.
    static constexpr size_t kMostKeys = 4096;

    enum class Stage {
        WithQt, // given to Qt, which hands it to a window in the order read
        Waiting, // the platform hands it, once someone has the keyboard
        Handed, // taken from Qt and handed: Qt's own, should it come after all, is dropped
    };
    struct Key {
        xcb_key_press_event_t x;
        uint64_t order; // in the order read
        xcb_window_t route; // the window Qt hands it to
        Stage stage;
        bool givenToQt;
    };

    xcb_window_t routeOf(const xcb_key_press_event_t& x) const;
    void focusHeard(const xcb_generic_event_t* e);
    bool sighted(const QWindow* to, const QKeyEvent* e);
    void takeBack(const QWindow* w);
    void settle(uint64_t before = UINT64_MAX);
    void settleSoon();
    void wait(Key& k);
    bool anyWaiting() const { return waiting_ > 0; }

    KeyTranslation translation_;
    std::deque<Key> keys_; // from the oldest still followed
    uint64_t read_ = 0; // keys read so far
    size_t waiting_ = 0;
    xcb_window_t qtFocus_ = XCB_WINDOW_NONE; // the window Qt takes to have the keyboard
    bool settleQueued_ = false;
};

// The program's window of this X window, or none.
QWindow* windowOf(xcb_window_t id)
{
    if (id == XCB_WINDOW_NONE)
        return nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id)
            return w;
    return nullptr;
}

// Whether a box blocks this window, as Qt has it: every window but the topmost box and what was
// opened from it.
bool blocked(const QWindow* w)
{
    const QWindow* box = QGuiApplication::modalWindow();
    return box && box != w && !box->isAncestorOf(w, QWindow::IncludeTransients);
}

using vcl_internal::keyReachesWindow;

// Who has the keyboard, as Qt hands keys: the open drop-down, else the control with the keyboard
// in the active window; nobody while that window is blocked or there is none.
QWidget* keyboardHolder()
{
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible() || !keyReachesWindow(window->windowHandle()))
        return nullptr;
    if (QWidget* dropDown = QApplication::activePopupWidget())
        return dropDown->focusWidget() ? dropDown->focusWidget() : dropDown;
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

uint8_t kindOf(const xcb_key_press_event_t& x)
{
    return x.response_type & ~0x80;
}

xcb_window_t TypeAhead::routeOf(const xcb_key_press_event_t& x) const
{
    // Qt hands a key to the window it takes to have the keyboard, else to the key's own window.
    return windowOf(qtFocus_) ? qtFocus_ : x.event;
}

void TypeAhead::focusHeard(const xcb_generic_event_t* e)
{
    // As Qt follows the keyboard: a focus change the pointer alone makes is none, and a window
    // that a box blocks passes the keyboard on to the box rather than taking it.
    const uint8_t type = e->response_type & ~0x80;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
        return;
    const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
    const QWindow* w = windowOf(f->event);
    if (!w || f->detail == XCB_NOTIFY_DETAIL_POINTER)
        return;
    if (type == XCB_FOCUS_OUT)
        qtFocus_ = XCB_WINDOW_NONE;
    else if (!blocked(w))
        qtFocus_ = f->event;
}

bool TypeAhead::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    translation_.heard(e);
    focusHeard(e);
    const uint8_t kind = e->response_type & ~0x80;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    const auto& x = *reinterpret_cast<const xcb_key_press_event_t*>(e);
    const xcb_window_t route = routeOf(x);
    // Behind a key that waits, a key waits too; one that Qt would drop is not given to it.
    const bool keep = anyWaiting() || !keyReachesWindow(windowOf(route));
    while (keys_.size() >= kMostKeys && keys_.front().stage != Stage::Waiting)
        keys_.pop_front();
    if (keys_.size() >= kMostKeys)
        return keep;
    keys_.push_back({ x, read_++, route, Stage::WithQt, !keep });
    if (keep)
        wait(keys_.back());
    return keep;
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if ((t == QEvent::WindowBlocked || t == QEvent::Hide) && watched->isWindowType()) {
        takeBack(static_cast<const QWindow*>(watched));
        return false;
    }
    if ((t != QEvent::ShortcutOverride && t != QEvent::KeyPress && t != QEvent::KeyRelease) || keys_.empty()
        || !e->spontaneous() || !watched->isWindowType())
        return false;
    return sighted(static_cast<const QWindow*>(watched), static_cast<const QKeyEvent*>(e));
}

// Qt hands a key read from the X server to a window (first as a shortcut override, where it goes
// down): true where the platform takes it.
bool TypeAhead::sighted(const QWindow* to, const QKeyEvent* e)
{
    const uint8_t kind = e->type() == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
    const auto same = [&](const Key& k) {
        return k.givenToQt && kindOf(k.x) == kind && k.x.detail == e->nativeScanCode() && k.x.time == e->timestamp();
    };
    const auto found = std::find_if(keys_.begin(), keys_.end(), same);
    if (found == keys_.end())
        return false;
    const uint64_t order = found->order;
    // Qt has had every key read before it, and dropped those it has not handed: they go first.
    settle(order);
    // What Qt has handed or dropped before it is followed no more.
    auto at = keys_.begin();
    while (at != keys_.end() && at->order < order) {
        if (at->stage == Stage::Waiting)
            ++at;
        else
            at = keys_.erase(at);
    }
    if (at == keys_.end() || at->order != order)
        return true; // handed already, and gone
    if (at->stage != Stage::WithQt)
        return true;
    // It goes where Qt hands it, unless a key before it still waits or that window no longer
    // has the keyboard.
    if (at == keys_.begin() && keyReachesWindow(to)) {
        keys_.erase(at);
        return false;
    }
    wait(*at);
    return true;
}

// A box blocks this window, or it is hidden: Qt drops, or hands to a window no longer there, every
// key it still holds for it, even should the box have closed by the time Qt reaches the key. They
// are taken from Qt now, while they are sure to be the ones it holds, and handed in order.
void TypeAhead::takeBack(const QWindow* w)
{
    if (!w->handle())
        return;
    const auto id = static_cast<xcb_window_t>(w->winId());
    for (Key& k : keys_)
        if (k.stage == Stage::WithQt && k.route == id)
            wait(k);
}

void TypeAhead::wait(Key& k)
{
    k.stage = Stage::Waiting;
    ++waiting_;
    settleSoon();
}

void TypeAhead::settleSoon()
{
    if (settleQueued_)
        return;
    settleQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        settleQueued_ = false;
        settle();
    });
}

// The keys read before the given one (every key by default) that Qt has dropped, or will, are
// taken from it; then those that wait are handed in order while someone has the keyboard. A key
// handed may open a box whose loop hands the next ones: the queue is read afresh after each.
void TypeAhead::settle(uint64_t before)
{
    for (;;) {
        auto next = keys_.begin();
        for (; next != keys_.end() && next->order < before; ++next) {
            if (next->stage == Stage::WithQt && !keyReachesWindow(windowOf(next->route)))
                wait(*next);
            if (next->stage == Stage::Waiting)
                break;
        }
        if (next == keys_.end() || next->order >= before)
            return;
        QWidget* to = keyboardHolder();
        if (!to)
            return;
        const xcb_key_press_event_t x = next->x;
        --waiting_;
        if (next->givenToQt)
            next->stage = Stage::Handed;
        else
            keys_.erase(next);
        if (const std::unique_ptr<QKeyEvent> event = translation_.event(x)) {
            const QPointer<TypeAhead> alive(this);
            QCoreApplication::sendEvent(to, event.get());
            if (!alive)
                return;
        }
    }
}
} // namespace

namespace vcl_internal {
bool keyReachesWindow(const QWindow* w)
{
    return w && w->isVisible() && !blocked(w);
}

void installTypeAhead()
{
    static QPointer<TypeAhead> installed;
    xcb_connection_t* c = x11Connection();
    if (!c || installed)
        return;
    installed = new TypeAhead(c);
}
} // namespace vcl_internal
