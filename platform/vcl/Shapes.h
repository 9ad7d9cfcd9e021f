#pragma once
// The shape control: a rectangle, square, rounded one, ellipse or circle.

#include "vcl/Canvas.h"
#include "vcl/ControlBase.h"

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
class TShape : public TControl {
public:
    explicit TShape(TWinControl* parent);
    TShapeType Shape() const { return shape_; }
    void setShape(TShapeType s);
    TBrush& Brush() { return brush_; }
    void setBrushColor(TColor c);
    TPen& Pen() { return pen_; }

private:
    friend class ShapeView;
    TShapeType shape_ = stRectangle;
    TBrush brush_;
    TPen pen_;
};
