// What the platform asks of the X server itself, where Qt does not tell or tells too late.
#include "vcl/Internal.h"

#include <QGuiApplication>
#include <QSize>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {
struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <class Reply> using Owned = std::unique_ptr<Reply, Free>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values (its first values, up to count), or nullptr where the window has none
// of that type. The window may be gone: the error is taken here rather than reported as the
// application's.
Owned<xcb_get_property_reply_t> property(
    xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t count = 4)
{
    xcb_generic_error_t* error = nullptr;
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, count), &error));
    std::free(error);
    if (!reply || reply->type != type || reply->format != 32)
        return nullptr;
    return reply;
}

// The window a property names, or none.
xcb_window_t windowIn(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name)
{
    const auto reply = property(c, window, name, XCB_ATOM_WINDOW);
    return reply && xcb_get_property_value_length(reply.get()) >= 4
        ? *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()))
        : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether the window manager says it does this (in _NET_SUPPORTED on the root): one that does not
// is not waited for.
bool supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t what)
{
    const auto reply = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (!reply)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto* end = atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t);
    return std::find(atoms, end, what) != end;
}

// How long a window manager is given to tell a frame: openbox answers within 15 ms, even with the
// machine busy; one that does not answer must not hold a box back for long.
constexpr auto kFrameAnswerLimit = std::chrono::milliseconds(200);
} // namespace

namespace vcl_internal {

xcb_connection_t* x11Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

QSize x11FrameExtras(const QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window->internalWinId())
        return {};
    auto geometry = [c](xcb_window_t id) {
        return Owned<xcb_get_geometry_reply_t>(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    };
    // The frame is the window's topmost ancestor below the root.
    const auto client = static_cast<xcb_window_t>(window->internalWinId());
    xcb_window_t frame = client;
    for (int depth = 0; depth < 16; ++depth) {
        Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == client)
        return { 0, 0 };
    const auto inner = geometry(client);
    const auto outer = geometry(frame);
    if (!inner || !outer)
        return {};
    return { outer->width + 2 * outer->border_width - inner->width,
        outer->height + 2 * outer->border_width - inner->height };
}

void x11FocusNow(const QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window->internalWinId() || !window->isVisible())
        return;
    xcb_set_input_focus(
        c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window->internalWinId()), XCB_CURRENT_TIME);
    xcb_flush(c);
}

QSize x11FrameToCome(const QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window->internalWinId())
        return {};
    const auto client = static_cast<xcb_window_t>(window->internalWinId());
    const Owned<xcb_get_geometry_reply_t> where(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr));
    if (!where)
        return {};
    // A window manager runs while the window the root names names itself, as EWMH has it; one that
    // has gone leaves the root's property behind.
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t manager = windowIn(c, where->root, check);
    if (manager == XCB_WINDOW_NONE || windowIn(c, manager, check) != manager)
        return { 0, 0 };
    const xcb_atom_t ask = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supports(c, where->root, ask))
        return {};
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // A value left from an earlier showing of the window would pass for the answer.
    xcb_delete_property(c, client, extents);
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = client;
    request.type = ask;
    xcb_send_event(c, 0, where->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    const auto end = std::chrono::steady_clock::now() + kFrameAnswerLimit;
    do {
        const auto reply = property(c, client, extents, XCB_ATOM_CARDINAL);
        if (reply && xcb_get_property_value_length(reply.get()) >= 16) {
            // Left, right, top, bottom.
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            return { static_cast<int>(v[0] + v[1]), static_cast<int>(v[2] + v[3]) };
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < end);
    return {};
}

} // namespace vcl_internal
