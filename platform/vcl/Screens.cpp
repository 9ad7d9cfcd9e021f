// Where windows and boxes stand: the screen a window is on, the frame around it, and a place
// wholly inside a screen.
#include "vcl/Internal.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vcl_internal {

QScreen* screenOf(const QWidget* window)
{
    if (!window)
        return QGuiApplication::primaryScreen();
    // By the window's place rather than its platform window, which a window not yet shown lacks.
    if (QScreen* at = QGuiApplication::screenAt(window->frameGeometry().center()))
        return at;
    return window->screen();
}

QSize frameExtras(const QWidget* window)
{
    const QSize known = window->frameGeometry().size() - window->size();
    if (!known.isNull() || !window->isVisible())
        return known;
    // Qt learns of a new window's frame some time after the window manager has put it there.
    const QSize x11 = x11FrameExtras(window);
    return x11.isValid() ? x11 : known;
}

void moveFrame(QWidget* window, const QPoint& at)
{
    window->move(at);
    if (QWindow* native = window->windowHandle()) {
        // Its native window may not have the widget's size yet; it is told the whole frame.
        native->resize(window->size());
        native->setFramePosition(at);
    }
}

QPoint placeInside(const std::optional<QPoint>& given, const QSize& frame, const QRect& area)
{
    const QPoint at = given.value_or(
        area.topLeft() + QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2));
    return { std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())) };
}

} // namespace vcl_internal
