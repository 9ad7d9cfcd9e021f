#pragma once
// What every window is built with from its design table: a control named, placed at its design
// pixels, captioned and given its tab order; a font as the design states it; a menu item and a
// timer with their handlers; a handler bound to a member function. One convention for all six
// programs: a font height is taken with the design's own sign (negative counts the character
// without its internal leading), and a control is named, sized and then captioned, so that an
// auto-size label fits its caption from its design place.

#include "vcl/Vcl.h"

#include <concepts>
#include <optional>

// A design's Left, Top, Width and Height.
struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Names and places a control (a form too), as its design row gives it.
void SetDesign(TControl* control, const AnsiString& name, TBounds bounds);
// The same, and its caption.
void SetDesign(TControl* control, const AnsiString& name, TBounds bounds, const AnsiString& caption);

// A windowed control's place in its window's keyboard order: Place<TButton>(..., "&Go", TTabOrder(2)).
struct TTabOrder {
    explicit constexpr TTabOrder(int order)
        : value(order)
    {
    }
    int value;
};

// A new control of the design, on parent.
template <class C> C* Place(TWinControl* parent, const AnsiString& name, TBounds bounds)
{
    auto* control = new C(parent);
    SetDesign(control, name, bounds);
    return control;
}

template <class C> C* Place(TWinControl* parent, const AnsiString& name, TBounds bounds, const AnsiString& caption)
{
    auto* control = new C(parent);
    SetDesign(control, name, bounds, caption);
    return control;
}

// Only a windowed control takes the focus, so only it is given a tab order.
template <std::derived_from<TWinControl> C>
C* Place(TWinControl* parent, const AnsiString& name, TBounds bounds, TTabOrder tabOrder)
{
    C* control = Place<C>(parent, name, bounds);
    control->setTabOrder(tabOrder.value);
    return control;
}

template <std::derived_from<TWinControl> C>
C* Place(TWinControl* parent, const AnsiString& name, TBounds bounds, const AnsiString& caption, TTabOrder tabOrder)
{
    C* control = Place<C>(parent, name, bounds, caption);
    control->setTabOrder(tabOrder.value);
    return control;
}

// A label that keeps its design size rather than fitting its caption.
TLabel* PlaceFixedLabel(TWinControl* parent, const AnsiString& name, TBounds bounds, const AnsiString& caption);

// A font: face name, height in pixels with the design's sign and style; its colour changes only
// when one is given.
void SetFont(TFont* font, const AnsiString& name, int height, TFontStyles style = 0, std::optional<TColor> color = {});
void SetFont(
    TControl* control, const AnsiString& name, int height, TFontStyles style = 0, std::optional<TColor> color = {});

// A handler bound to a member function of a window: Bind(this, &TSumbof1::buGIRClick).
template <class F> TNotifyEvent Bind(F* target, void (F::*method)(TObject*))
{
    return [target, method](TObject* sender) { (target->*method)(sender); };
}

template <class F> TKeyEvent Bind(F* target, void (F::*method)(TObject*, uint16_t&, TShiftState))
{
    return
        [target, method](TObject* sender, uint16_t& key, TShiftState shift) { (target->*method)(sender, key, shift); };
}

template <class F> TKeyPressEvent Bind(F* target, void (F::*method)(TObject*, char&))
{
    return [target, method](TObject* sender, char& key) { (target->*method)(sender, key); };
}

// A menu item of owner with its name and caption, and its handler when it has one.
TMenuItem* MakeMenuItem(
    TComponent* owner, const AnsiString& name, const AnsiString& caption, TNotifyEvent onClick = {});

template <class F>
TMenuItem* MakeMenuItem(F* owner, const AnsiString& name, const AnsiString& caption, void (F::*method)(TObject*))
{
    return MakeMenuItem(owner, name, caption, Bind(owner, method));
}

// A timer of owner with its name, its interval in milliseconds, whether it counts from the start,
// and its handler.
TTimer* MakeTimer(TComponent* owner, const AnsiString& name, int interval, bool enabled, TNotifyEvent onTimer);

template <class F>
TTimer* MakeTimer(F* owner, const AnsiString& name, int interval, bool enabled, void (F::*method)(TObject*))
{
    return MakeTimer(owner, name, interval, enabled, Bind(owner, method));
}
