/*
 * Maps a design's font faces to families and turns the design's height convention into Qt fonts.
 * Each setter raises OnChange, so a control listening on the font can reapply it.
 */
#include "vcl/Types.h"

#include <QFont>
#include <QFontMetrics>

QString MapFontFamily(const AnsiString& name)
{
    // Compared in upper case, so "arial" and "Arial" map alike; any name not listed passes through
    // unchanged.
    const AnsiString n = UpperCase(name);
    if (n == "MS SANS SERIF" || n == "SYSTEM" || n == "ARIAL" || n == "MS SHELL DLG")
        return QStringLiteral("Liberation Sans");
    if (n == "COURIER NEW" || n == "COURIER")
        return QStringLiteral("Liberation Mono");
    if (n == "TIMES NEW ROMAN")
        return QStringLiteral("Liberation Serif");
    if (n == "BLACKCHANCERY")
        return QStringLiteral("Z003");
    return ToQ(name);
}

TFont::TFont() = default;

void TFont::changed()
{
    if (OnChange)
        OnChange();
}

void TFont::setName(const AnsiString& n)
{
    name_ = n;
    changed();
}
void TFont::setHeight(int h)
{
    height_ = h;
    changed();
}
int TFont::Size() const
{
    // Pixels to points at 96 per inch: a height of -16 gives 12 points.
    return static_cast<int>(Round(-height_ * 72.0 / 96.0));
}
void TFont::setSize(int points)
{
    // Rounds to the nearest pixel: 12 points gives -16 and 8 points gives -11.
    height_ = -static_cast<int>((points * 96 + 36) / 72);
    changed();
}
void TFont::setStyle(TFontStyles s)
{
    style_ = s;
    changed();
}
void TFont::setColor(TColor c)
{
    color_ = c;
    changed();
}
void TFont::Assign(const TFont& other)
{
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
    // One notice for all four fields.
    changed();
}

QFont TFont::toQFont() const
{
    QFont f(MapFontFamily(name_));
    f.setBold(style_ & fsBold);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    f.setStyleStrategy(QFont::PreferDefault);
    // A negative height is the character without its internal leading, taken as the pixel size;
    // zero keeps Qt's default size.
    if (height_ < 0) {
        f.setPixelSize(-height_);
    } else if (height_ > 0) {
        // A positive height is the whole cell: take the largest size whose cell fits.
        int px = height_;
        f.setPixelSize(px);
        // A height of 16 starts at 16 px and shrinks until the line height is at most 16, stopping
        // at 1.
        while (px > 1 && QFontMetrics(f).height() > height_)
            f.setPixelSize(--px);
    }
    return f;
}
