/*
 * Draws text and rectangles into the image the owner bound with bind(), through a QPainter that
 * lives only for one call. Every drawing call does nothing while no image is bound, and each ends
 * the painter before calling notify(), so the owner hears of a change only once the image holds
 * it.
 */
#include "vcl/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

void TCanvas::bind(QImage* image, std::function<void()> changed)
{
    image_ = image;
    changed_ = std::move(changed);
}

void TCanvas::notify()
{
    if (changed_)
        changed_();
}

void TCanvas::TextOut(int x, int y, const AnsiString& text)
{
    if (!image_)
        return;
    // The fill cell is the text's advance wide and one font line high. The baseline sits at y plus
    // the ascent, so y is the top of the text, not its baseline.
    const QFont f = Font.toQFont();
    const QFontMetrics fm(f, image_);
    const QString t = ToQ(text);
    QPainter p(image_);
    p.setFont(f);
    if (Brush.Style == bsSolid)
        p.fillRect(QRect(x, y, fm.horizontalAdvance(t), fm.height()), ToQColor(Brush.Color));
    p.setPen(ToQColor(Font.Color()));
    p.drawText(QPoint(x, y + fm.ascent()), t);
    p.end();
    notify();
}

void TCanvas::TextRect(const TRect& clip, int x, int y, const AnsiString& text)
{
    if (!image_)
        return;
    const QFont f = Font.toQFont();
    const QFontMetrics fm(f, image_);
    // TRect's Right and Bottom are exclusive and QRect's corners inclusive: Left 0 with Right 10
    // gives pixels 0 to 9.
    const QRect r(QPoint(clip.Left, clip.Top), QPoint(clip.Right - 1, clip.Bottom - 1));
    QPainter p(image_);
    p.setClipRect(r);
    if (Brush.Style == bsSolid)
        p.fillRect(r, ToQColor(Brush.Color));
    p.setFont(f);
    p.setPen(ToQColor(Font.Color()));
    p.drawText(QPoint(x, y + fm.ascent()), ToQ(text));
    p.end();
    notify();
}

int TCanvas::TextWidth(const AnsiString& text) const
{
    return QFontMetrics(Font.toQFont(), image_).horizontalAdvance(ToQ(text));
}

int TCanvas::TextHeight(const AnsiString& text) const
{
    (void)text;
    // The font's line height, whatever the text.
    return QFontMetrics(Font.toQFont(), image_).height();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // An empty or inverted rectangle draws nothing.
    if (!image_ || x2 <= x1 || y2 <= y1)
        return;
    QPainter p(image_);
    if (Brush.Style == bsSolid)
        p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(Brush.Color));
    if (Pen.Width > 0) {
        // Any positive pen width draws a 1-pixel outline.
        p.setPen(QPen(ToQColor(Pen.Color), 1));
        p.setBrush(Qt::NoBrush);
        // Qt's 1-pixel outline covers one pixel more than the rectangle's width. With x1 0 and x2
        // 10, QRect width 9 outlines pixels 0 to 9, the same pixels the fill covers.
        p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    }
    p.end();
    notify();
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!image_ || !image_->valid(x, y))
        return clBlack;
    const QRgb c = image_->pixel(x, y);
    // Red goes in the low byte, as ToQColor reads it, so a plain colour comes back as it was
    // drawn.
    return static_cast<TColor>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}
