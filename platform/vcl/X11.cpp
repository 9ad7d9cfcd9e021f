// What the platform asks of the X server itself, where Qt does not tell or tells too late.
#include "vcl/Internal.h"

#include <QGuiApplication>
#include <QSize>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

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
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    auto geometry = [c](xcb_window_t id) {
        return std::unique_ptr<xcb_get_geometry_reply_t, Free>(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    };
    // The frame is the window's topmost ancestor below the root.
    const auto client = static_cast<xcb_window_t>(window->internalWinId());
    xcb_window_t frame = client;
    for (int depth = 0; depth < 16; ++depth) {
        std::unique_ptr<xcb_query_tree_reply_t, Free> tree(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr));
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

} // namespace vcl_internal
