#pragma once
// A canvas draws into a persistent image: a form's backing image or an image control's bitmap.

#include "vcl/Types.h"

#include <functional>

class QImage;

enum TBrushStyle { bsSolid, bsClear };
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

// Draws into a persistent image: a form's backing image or an image control's bitmap.
class TCanvas {
public:
    TFont Font;
    TBrush Brush;
    TPen Pen;
    // Text at (x, y), its cell filled with the brush first when the brush is solid.
    void TextOut(int x, int y, const AnsiString& text);
    // Fills the clip rectangle with the brush (when solid), then the text at (x, y) clipped to it.
    void TextRect(const TRect& clip, int x, int y, const AnsiString& text);
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    // Interior filled with the brush and outlined with the pen; covers x1..x2-1, y1..y2-1.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    TColor Pixel(int x, int y) const;

    // The owner binds the canvas to its image and hears of every change.
    void bind(QImage* image, std::function<void()> changed);
    QImage* image() const { return image_; }

private:
    void notify();
    QImage* image_ = nullptr;
    std::function<void()> changed_;
};
