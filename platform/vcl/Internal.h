#pragma once
// Pieces the controls share inside the platform; programs do not include this.

#include "vcl/Vcl.h"

#include <QObject>
#include <QPalette>

#include <optional>

struct xcb_connection_t;
class QPoint;
class QPushButton;
class QRect;
class QScreen;
class QSize;
class QTimer;
class QWidget;
class QWindow;

// What only the platform and its test helpers may call of forms and the application object.
struct VclAccess {
    static void keyboardArrives(TForm* f, QWidget* control, bool mayScroll) { f->keyboardArrives(control, mayScroll); }
    static vcl_internal::MenuKeys* menuKeys(const TForm* f) { return f->menuKeys_; }
    static bool created(const TForm* f) { return f->created(); }
    static void runCreation(TApplication* a, TForm* f) { a->formCreated(f); }
    static void reset(TApplication* a) { a->reset(); }
    static const QTimer* qtTimer(const TTimer* t) { return t->timer_; }
};

namespace vcl_internal {
// X11 (X11.cpp). The application's connection, or nullptr where it does not run on X11.
xcb_connection_t* x11Connection();
// What a window manager's frame adds to a shown window's size, read from the X server: nothing
// where there is no frame, an invalid size where that cannot be read.
QSize x11FrameExtras(const QWidget* window);
// What the window manager's frame will add to a window not yet mapped, asked of the window manager
// (_NET_REQUEST_FRAME_EXTENTS) once the native window carries what decides its frame: its type,
// size hints and Motif hints. Nothing where no window manager runs; an invalid size off X11, or
// where the window manager does not offer the request or does not answer in time.
QSize x11FrameToCome(const QWidget* window);
// The keyboard to this shown window of the program's at once, not through the window manager, so
// that no key typed meanwhile goes to the desktop. Nothing off X11.
void x11FocusNow(const QWidget* window);

// Keys typed while a box opens or closes reach, in the order typed, whoever has the keyboard by
// then (TypeAhead.cpp). Installed once at start-up, under X11; installed again, nothing changes.
void installTypeAhead();
// Whether a key Qt hands to this window gets there: a window shown that no box blocks (the box
// itself and what was opened from it are not blocked). A key for one that it does not reach is
// handed to whoever has the keyboard.
bool keyReachesWindow(const QWindow* window);

// A push button that Return and the keypad's Enter press when it has the keyboard, as Space does,
// in every window.
QPushButton* newPushButton(QWidget* parent = nullptr);

// Whether timers count down in Qt's event loop (TTimer::setRealTimers).
bool realTimers();

// The look every window and box shares: the classic style, its one font and its grey.
void applyClassicLook();

// One colour of a control's palette changed, the rest kept.
void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// Places (Screens.cpp). The screen a window stands on, or will stand on once shown; without a
// window, the primary screen.
QScreen* screenOf(const QWidget* window);

// What the frame adds to a window's size, as far as it is known yet.
QSize frameExtras(const QWidget* window);

// The frame's top-left corner of a top-level window not yet on the screen to this point. Moved
// before the window manager has framed it, a window with a native window would have its client
// area there; its native window is told that the point is the frame's.
void moveFrame(QWidget* window, const QPoint& at);

// The top-left corner of a frame of this size: at the given point, or centred on the area; moved
// just enough to lie wholly inside the area.
QPoint placeInside(const std::optional<QPoint>& given, const QSize& frame, const QRect& area);

// The help host in use: the test's, or the real help window's.
HelpHost* currentHelpHost();

// Benchmark hooks (environment variables; see Bench.cpp).
bool benchExitOnFirstPaint();
void benchFirstPaintDone();
void benchCountTick(int interval);
void benchStartRunLimit();

// A left-button click inside a widget runs its control's OnClick.
class ClickFilter : public QObject {
public:
    ClickFilter(TControl* control, QWidget* target);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl* control_;
};
} // namespace vcl_internal
