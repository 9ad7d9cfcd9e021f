/*
 * A panel is a QLabel with a raised one-pixel panel frame, a centred plain-text caption and no
 * keyboard focus, 185 by 41 to start; its palette takes the font colour as text and its own colour
 * as background.
 */
#include "vcl/Panels.h"

#include "vcl/Internal.h"

#include <QFrame>
#include <QLabel>

using namespace vcl_internal;

TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, parent, new QLabel)
{
    auto* l = static_cast<QLabel*>(widget_);
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setFocusPolicy(Qt::NoFocus);
    widget_->resize(185, 41);
    // A new panel is button-face grey whatever its parent's colour, as the old library made it.
    color_ = clBtnFace;
    parentColor_ = false;
    new ClickFilter(this, widget_);
    applyFont();
    applyColor();
}

void TPanel::applyCaption()
{
    static_cast<QLabel*>(widget_)->setText(ToQ(caption_));
}
void TPanel::applyFont()
{
    vcl_internal::setPaletteColor(widget_, QPalette::WindowText, ToQColor(font_.Color()));
    TControl::applyFont();
}
void TPanel::applyColor()
{
    vcl_internal::setPaletteColor(widget_, QPalette::Window, ToQColor(color_));
    // Without this the widget leaves its background unpainted and the Window colour would not
    // show.
    widget_->setAutoFillBackground(true);
}
