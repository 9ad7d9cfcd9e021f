#pragma once
// The panel: a raised frame with a centred caption that holds other controls.

#include "vcl/ControlBase.h"

class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

protected:
    void applyCaption() override;
    void applyFont() override;
    void applyColor() override;
};
