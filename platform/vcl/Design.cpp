/*
 * Carries out the design helpers in a fixed order: a control is named, then placed, then
 * captioned, and a font is set one field at a time. Menu items and timers are built for their
 * owner and given their handlers.
 */
#include "vcl/Design.h"

void SetDesign(TControl* control, const AnsiString& name, TBounds bounds)
{
    control->setName(name);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void SetDesign(TControl* control, const AnsiString& name, TBounds bounds, const AnsiString& caption)
{
    SetDesign(control, name, bounds);
    control->setCaption(caption);
}

TLabel* PlaceFixedLabel(TWinControl* parent, const AnsiString& name, TBounds bounds, const AnsiString& caption)
{
    auto* label = new TLabel(parent);
    // Turned off before the caption arrives, so fitting never resizes the label away from its
    // design size.
    label->setAutoSize(false);
    SetDesign(label, name, bounds, caption);
    return label;
}

void SetFont(TFont* font, const AnsiString& name, int height, TFontStyles style, std::optional<TColor> color)
{
    // Each setter raises the font's change notice, so a full call notifies three or four times.
    font->setName(name);
    font->setHeight(height);
    font->setStyle(style);
    if (color)
        font->setColor(*color);
}

void SetFont(TControl* control, const AnsiString& name, int height, TFontStyles style, std::optional<TColor> color)
{
    SetFont(control->Font(), name, height, style, color);
}

TMenuItem* MakeMenuItem(TComponent* owner, const AnsiString& name, const AnsiString& caption, TNotifyEvent onClick)
{
    auto* item = new TMenuItem(owner);
    item->setName(name);
    item->setCaption(caption);
    item->OnClick = std::move(onClick);
    return item;
}

TTimer* MakeTimer(TComponent* owner, const AnsiString& name, int interval, bool enabled, TNotifyEvent onTimer)
{
    // Built with its interval and state, so that it counts down once, from its interval.
    auto* timer = new TTimer(owner, interval, enabled);
    timer->setName(name);
    timer->OnTimer = std::move(onTimer);
    return timer;
}
