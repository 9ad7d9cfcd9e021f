#include "vcl/Forms.h"

#include "vcl/Internal.h"
#include "vcl/Keyboard.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Tells an X11 window manager the frame a design's border icons ask for, in the Motif hints. Qt
// writes them too, but gives every window with a minimise or maximise button a window menu; a
// design without the system menu has neither that menu nor a close box. Written once the native
// window exists: creating it earlier would make Qt place the window's client area, not its frame,
// at the position the form is given before it is shown.
void setFrameHints(QWidget* window, int icons)
{
    if (!window->internalWinId())
        return;
    xcb_connection_t* c = vcl_internal::x11Connection();
    if (!c)
        return;
    // Motif's bits: functions move 4, resize 2; decorations border 2, resize handle 4, title 8.
    struct Icon {
        int icon;
        uint32_t function, decoration;
    };
    constexpr Icon kIcons[] = {
        { biSystemMenu, 32, 16 }, // close; the window menu
        { biMinimize, 8, 32 },
        { biMaximize, 16, 64 },
    };
    uint32_t functions = 4 | 2, decorations = 2 | 4 | 8;
    for (const Icon& i : kIcons) {
        if (icons & i.icon) {
            functions |= i.function;
            decorations |= i.decoration;
        }
    }
    constexpr uint32_t kFunctionsAndDecorations = 1 | 2;
    const uint32_t hints[5] = { kFunctionsAndDecorations, functions, decorations, 0, 0 };
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(name) - 1, name), nullptr);
    if (!atom)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->internalWinId()), atom->atom,
        atom->atom, 32, 5, hints);
    std::free(atom);
    xcb_flush(c);
}

void fitMenuFont(const TMenuItem* item, const QFont& font)
{
    if (QMenu* m = item->menu())
        m->setFont(font);
    for (int i = 0; i < item->Count(); ++i)
        fitMenuFont(item->Items(i), font);
}
} // namespace

// The top-level window: a menu bar (when the form has a menu) above the client area.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form)
        : form_(form)
    {
    }
    QMenuBar* menuBar = nullptr;
    QWidget* central = nullptr;

    int menuHeight() const { return menuBar ? menuBar->sizeHint().height() : 0; }
    void layoutChildren()
    {
        const int mh = menuHeight();
        if (menuBar)
            menuBar->setGeometry(0, 0, width(), mh);
        if (central)
            central->setGeometry(0, mh, width(), std::max(0, height() - mh));
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && Application)
            Application->formActivated(form_);
        if (e->type() == QEvent::WinIdChange)
            setFrameHints(this, form_->borderIcons_);
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        layoutChildren();
        form_->notifyResize(false);
    }
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        layoutChildren();
        if (!form_->shownOnce_) {
            form_->shownOnce_ = true;
            form_->keyboardAtFirstShow();
            form_->notifyResize(true);
        }
    }
    bool focusNextPrevChild(bool next) override
    {
        if (!form_->hasKeyboard())
            return QWidget::focusNextPrevChild(next);
        return form_->tabFromForm(next);
    }
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (form_->borderIcons_ & biSystemMenu)
            form_->Close();
    }

private:
    TForm* form_;
};

// The client area: shows the form's backing image, on which its canvas draws.
class ClientArea : public QWidget {
public:
    explicit ClientArea(TForm* form)
        : form_(form)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (form_->paintPending_)
            form_->paintRequested();
        QPainter p(this);
        p.fillRect(rect(), ToQColor(form_->Color()));
        if (form_->backing_)
            p.drawImage(QPoint(0, 0), *form_->backing_);
        if (vcl_internal::benchExitOnFirstPaint() && Application && Application->MainForm() == form_) {
            p.end();
            vcl_internal::benchFirstPaintDone();
        }
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        form_->resizeBacking();
        for (TControl* c : form_->Controls())
            c->realign();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            form_->Click();
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* owner)
    : TWinControl(owner, nullptr, new FormWindow(this))
{
    window_ = static_cast<FormWindow*>(widget_);
    client_ = new ClientArea(this);
    client_->setParent(window_);
    client_->setObjectName(QStringLiteral("client"));
    window_->central = client_;
    keys_ = vcl_internal::makeFormKeyboardHolder(this, window_);
    color_ = clBtnFace;
    parentColor_ = false;
    visible_ = false;
    canvas_.Brush.Color = color_;
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    // The window itself never takes the keyboard: a click on what cannot take it (a label, a
    // panel, the background, the menu bar) would otherwise hand it to the window, away from the
    // control that has it. With no control focused, keys still come to the window, as the form's.
    window_->setFocusPolicy(Qt::NoFocus);
    applyFont();
    applyColor();
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm()
{
    DestroyComponents();
    if (Application)
        Application->formDestroyed(this);
}

QWidget* TForm::container() const
{
    return client_;
}

int TForm::nonClientHeight() const
{
    return kCaption + 2 * kBorder + (menu_ ? kMenuBar : 0);
}

int TForm::Left() const
{
    return window_->x();
}
int TForm::Top() const
{
    return window_->y();
}
int TForm::Width() const
{
    return clientW_ + 2 * kBorder;
}
int TForm::Height() const
{
    return clientH_ + nonClientHeight();
}
int TForm::ClientWidth() const
{
    return clientW_;
}
int TForm::ClientHeight() const
{
    return clientH_;
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    window_->move(left, top);
    setClientSize(std::max(0, width - 2 * kBorder), std::max(0, height - nonClientHeight()));
}

void TForm::setClientSize(int w, int h)
{
    clientW_ = w;
    clientH_ = h;
    window_->resize(w, h + window_->menuHeight());
    layoutWindow();
    if (created_)
        notifyResize(false);
}

void TForm::layoutWindow()
{
    window_->layoutChildren();
    // A hidden window hears of its new size only when shown; the program needs it now.
    for (TControl* c : Controls())
        c->realign();
    if (scroll_) {
        // The scrolled area holds every control.
        int right = 0, bottom = 0;
        for (TControl* c : Controls()) {
            if (c->Align() == alClient)
                continue;
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
        }
        client_->resize(std::max(right, scroll_->viewport()->width()), std::max(bottom, scroll_->viewport()->height()));
    }
}

void TForm::notifyResize(bool force)
{
    // The window manager may change the size; the client area is what the program sees.
    const int mh = window_->menuHeight();
    if (window_->isVisible()) {
        clientW_ = window_->width();
        clientH_ = window_->height() - mh;
    }
    if (!force && clientW_ == lastW_ && clientH_ == lastH_)
        return;
    lastW_ = clientW_;
    lastH_ = clientH_;
    if (scroll_)
        layoutWindow();
    if (created_)
        DoResize();
}

void TForm::resizeBacking()
{
    const QSize want(std::max(1, client_->width()), std::max(1, client_->height()));
    if (backing_ && backing_->size() == want)
        return;
    auto next = std::make_unique<QImage>(want, QImage::Format_RGB32);
    next->fill(ToQColor(color_));
    if (backing_) {
        QPainter p(next.get());
        p.drawImage(QPoint(0, 0), *backing_);
    }
    backing_ = std::move(next);
    canvas_.bind(backing_.get(), [this] { client_->update(); });
    paintPending_ = true;
    client_->update();
}

void TForm::setVisible(bool v)
{
    visible_ = v;
    if (v && creating_) {
        showRequested_ = true; // shown once the creation handler is done
        return;
    }
    window_->setVisible(v);
}

void TForm::setEnabled(bool v)
{
    enabled_ = v;
    client_->setEnabled(v);
}

void TForm::setColor(TColor c)
{
    color_ = c;
    canvas_.Brush.Color = c;
    applyColor();
    Invalidate();
}

void TForm::applyCaption()
{
    window_->setWindowTitle(ToQ(caption_));
}

void TForm::applyFont()
{
    TControl::applyFont();
    canvas_.Font.Assign(font_);
}

void TForm::setMenu(TMainMenu* m)
{
    const int w = Width(), h = Height();
    menu_ = m;
    if (QMenuBar* old = window_->menuBar) {
        // The old bar goes at once, though Qt may be in one of its handlers still (a command on it
        // may be what replaces it): the keyboard given back, the bar out of the window, and
        // deleted once Qt is done with it, or with the window at the latest.
        vcl_internal::releaseMenuBar(menuKeys_);
        menuKeys_ = nullptr;
        window_->menuBar = nullptr;
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
        QObject::connect(window_, &QObject::destroyed, old, [old] { delete old; });
    }
    if (m) {
        auto* bar = new QMenuBar(window_);
        bar->setNativeMenuBar(false);
        bar->setAutoFillBackground(true);
        for (TMenuItem* item : m->Items()) {
            bar->addAction(item->action());
            // A drop-down speaks in its menu bar's font, which follows the form's.
            if (QMenu* drop = item->menu()) {
                fitMenuFont(item, bar->font());
                QObject::connect(drop, &QMenu::aboutToShow, bar, [item, bar] { fitMenuFont(item, bar->font()); });
            }
        }
        menuKeys_ = vcl_internal::watchMenuBar(bar, keys_);
        bar->show();
        window_->menuBar = bar;
    }
    SetBounds(Left(), Top(), w, h);
}

void TForm::setBorderIcons(int icons)
{
    borderIcons_ = icons;
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        f |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        f |= Qt::WindowMaximizeButtonHint;
    const bool shown = window_->isVisible();
    window_->setWindowFlags(f);
    setFrameHints(window_, icons);
    if (shown)
        window_->show();
}

void TForm::setAutoScroll(bool v)
{
    if (v == (scroll_ != nullptr))
        return;
    if (v) {
        scroll_ = new QScrollArea(window_);
        scroll_->setFocusPolicy(Qt::NoFocus); // the form's background, as without scrolling
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(false);
        scroll_->setWidget(client_);
        window_->central = scroll_;
    } else {
        client_->setParent(window_);
        delete scroll_;
        scroll_ = nullptr;
        window_->central = client_;
        client_->show();
    }
    layoutWindow();
}

void TForm::Close()
{
    if (OnClose)
        Dispatch([this] { OnClose(this); });
    window_->hide();
    visible_ = false;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::Repaint()
{
    resizeBacking();
    paintRequested();
    client_->update();
}

void TForm::Invalidate()
{
    paintPending_ = true;
    client_->update();
}

void TForm::paintRequested()
{
    resizeBacking(); // a new backing image asks for a paint itself: this is that paint
    paintPending_ = false;
    backing_->fill(ToQColor(color_));
    if (OnPaint)
        Dispatch([this] { OnPaint(this); });
}

void TForm::DoCreate()
{
    created_ = true;
    creating_ = true;
    if (OnCreate)
        Dispatch([this] { OnCreate(this); });
    creating_ = false;
    if (showRequested_) {
        showRequested_ = false;
        window_->show();
    }
}

void TForm::DoActivate()
{
    if (OnActivate)
        Dispatch([this] { OnActivate(this); });
}

void TForm::DoResize()
{
    if (OnResize)
        Dispatch([this] { OnResize(this); });
}
