/*
 * ShapeView paints its TShape's brush, pen and kind each time Qt asks. TShape starts at 65 by 65,
 * and its setters store a value and schedule a repaint.
 */
#include "vcl/Shapes.h"

#include "vcl/Internal.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

using namespace vcl_internal;

class ShapeView : public QWidget {
public:
    TShape* shape = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(shape->brush_.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(shape->brush_.Color)));
        p.setPen(QPen(ToQColor(shape->pen_.Color), shape->pen_.Width));
        const int pw = shape->pen_.Width;
        // Inset by half the pen width so the stroke stays inside the widget: with width 3 the rect
        // loses 1 on the left and top and 2 on the right and bottom.
        QRect r = rect().adjusted(pw / 2, pw / 2, -(pw + 1) / 2, -(pw + 1) / 2);
        const bool square = shape->shape_ == stSquare || shape->shape_ == stCircle || shape->shape_ == stRoundSquare;
        if (square) {
            const int side = std::min(r.width(), r.height());
            // Square kinds use the smaller side, centred: a 100 by 60 rect gives a 60 by 60 square
            // starting 20 in from the left.
            r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
        }
        switch (shape->shape_) {
        case stEllipse:
        case stCircle: p.drawEllipse(r); break;
        case stRoundRect:
        case stRoundSquare:
            p.drawRoundedRect(r, std::min(r.width(), r.height()) / 4.0, std::min(r.width(), r.height()) / 4.0);
            break;
        default: p.drawRect(r); break;
        }
    }
};

TShape::TShape(TWinControl* parent)
    : TControl(parent, parent, new ShapeView)
{
    static_cast<ShapeView*>(widget_)->shape = this;
    widget_->resize(65, 65);
    new ClickFilter(this, widget_);
}

void TShape::setShape(TShapeType s)
{
    shape_ = s;
    widget_->update();
}

void TShape::setBrushColor(TColor c)
{
    brush_.Color = c;
    widget_->update();
}
