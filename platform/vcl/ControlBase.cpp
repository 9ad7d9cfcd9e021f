/*
 * Keeps the component ownership tree and the controls built on it. An owner deletes what it owns,
 * newest first, when it is destroyed. A TControl wraps one QWidget: given a parent, it puts that
 * widget in the parent's container and takes the parent's font and colour. Font changes flow on to
 * children that still follow their parent. Windowed controls get a tab order from their place
 * among their siblings, and ClickFilter turns a widget's mouse release into Click().
 */
#include "vcl/ControlBase.h"

#include "vcl/Internal.h"
#include "vcl/Keyboard.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

TComponent::TComponent(TComponent* owner)
    : owner_(owner)
{
    if (owner_)
        owner_->owned_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_)
        owner_->removeOwned(this);
}

void TComponent::DestroyComponents()
{
    // Each child is popped before its owner_ is cleared and it is deleted, so its destructor skips
    // removeOwned() on a list that is being emptied.
    while (!owned_.empty()) {
        TComponent* c = owned_.back();
        owned_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::removeOwned(TComponent* c)
{
    owned_.erase(std::remove(owned_.begin(), owned_.end(), c), owned_.end());
}

namespace {
Qt::CursorShape qtCursor(TCursor c)
{
    switch (c) {
    case crHourGlass: return Qt::WaitCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

namespace vcl_internal {
ClickFilter::ClickFilter(TControl* control, QWidget* target)
    : QObject(target)
    , control_(control)
{
    target->installEventFilter(this);
}

// Only a left release inside the widget, on an enabled control, clicks. The filter returns false,
// so the widget still gets the event.
bool ClickFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* w = static_cast<QWidget*>(parent());
        if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint()) && control_->Enabled())
            control_->Click();
    }
    return false;
}
} // namespace vcl_internal

TControl::TControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TComponent(owner)
    , widget_(widget)
    , parent_(parent)
{
    if (parent_) {
        widget_->setParent(parent_->container());
        parent_->addControl(this);
        font_.Assign(*parent_->Font());
        color_ = parent_->Color();
        widget_->show();
    }
    // OnChange is set only after the parent's font has been copied, so that copy cannot reach
    // fontChanged() and clear parentFont_.
    font_.OnChange = [this] { fontChanged(); };
}

void TControl::fontChanged()
{
    // A direct change stops the control following its parent. A change marked by inheritingFont_
    // keeps the link. Each child's Assign runs that child's own fontChanged(), which passes the
    // font down a further level.
    if (!inheritingFont_)
        parentFont_ = false;
    applyFont();
    if (auto* win = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : win->Controls()) {
            if (!child->parentFont_)
                continue;
            child->inheritingFont_ = true;
            child->font_.Assign(font_);
            child->inheritingFont_ = false;
        }
    }
}

TControl::~TControl()
{
    DestroyComponents(); // children first: their widgets live inside ours
    // The control leaves its parent's list before its widget is deleted.
    if (parent_)
        parent_->removeControl(this);
    delete widget_;
}

TForm* TControl::ParentForm() const
{
    const TControl* c = this;
    while (c->parent_)
        c = c->parent_;
    // Null when the topmost control is not a form.
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::setName(const AnsiString& n)
{
    TComponent::setName(n);
    widget_->setObjectName(ToQ(n));
}

int TControl::Left() const
{
    return widget_->x();
}
int TControl::Top() const
{
    return widget_->y();
}
int TControl::Width() const
{
    return widget_->width();
}
int TControl::Height() const
{
    return widget_->height();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TControl::setVisible(bool v)
{
    visible_ = v;
    // A control that is hidden or disabled gives up the keyboard first.
    if (!v)
        releaseKeyboard();
    widget_->setVisible(v);
}

void TControl::setEnabled(bool v)
{
    enabled_ = v;
    if (!v)
        releaseKeyboard();
    widget_->setEnabled(v);
}

void TControl::setCaption(const AnsiString& c)
{
    caption_ = c;
    applyCaption();
}

void TControl::setColor(TColor c)
{
    color_ = c;
    // Once the control has its own colour, it fills its own background. A control that keeps its
    // parent's colour lets the parent's background show through.
    parentColor_ = false;
    applyColor();
}

void TControl::setCursor(TCursor c)
{
    cursor_ = c;
    if (c == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(qtCursor(c));
}

void TControl::setAlign(TAlign a)
{
    align_ = a;
    realign();
}

void TControl::realign()
{
    // Only alClient is handled here: it fills the parent's container from (0, 0).
    if (align_ == alClient && parent_) {
        QWidget* c = parent_->container();
        widget_->setGeometry(0, 0, c->width(), c->height());
    }
}

void TControl::Click()
{
    if (OnClick)
        Dispatch([this] { OnClick(this); });
}

void TControl::applyFont()
{
    widget_->setFont(font_.toQFont());
}

void TControl::applyColor()
{
    vcl_internal::setPaletteColor(widget_, QPalette::Window, ToQColor(color_));
    widget_->setAutoFillBackground(!parentColor_);
}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TControl(owner, parent, widget)
{
    // A key that a scroll area's viewport does not take goes on to the area itself, where the
    // control hears it once; hearing it on the viewport too would report it twice.
    vcl_internal::hearKeys(this);
    // TControl's constructor has already added this control to the parent's list, so subtracting
    // one gives a 0-based place. With two windowed siblings before it, TabOrder is 2.
    if (parent)
        tabOrder_ = static_cast<int>(std::count_if(parent->Controls().begin(), parent->Controls().end(),
                        [](TControl* c) { return dynamic_cast<TWinControl*>(c); }))
            - 1;
}

TWinControl::~TWinControl()
{
    // Children first, while this is still a windowed control that they can leave.
    DestroyComponents();
}

void TWinControl::setTabStop(bool v)
{
    tabStop_ = v;
    // A widget that takes no focus at all stays that way.
    if (widget_->focusPolicy() != Qt::NoFocus)
        widget_->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetFocus()
{
    widget_->setFocus(Qt::OtherFocusReason);
}

void TWinControl::removeControl(TControl* c)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void TWinControl::collectTabOrder(std::vector<QWidget*>& out) const
{
    std::vector<TWinControl*> wins;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            wins.push_back(w);
    // The sort is stable, so controls with equal TabOrder keep their list order. Each control
    // comes before its own children, and the children of a control without tab focus are still
    // collected.
    std::stable_sort(
        wins.begin(), wins.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : wins) {
        if (w->widget()->focusPolicy() & Qt::TabFocus)
            out.push_back(w->widget());
        w->collectTabOrder(out);
    }
}
