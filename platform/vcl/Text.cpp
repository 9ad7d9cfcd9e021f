#include "vcl/Vcl.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>

namespace {
// Windows-1252 codes 0x80 to 0x9F; the five undefined ones stay C1 controls.
constexpr char16_t kCp1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

bool isValidUtf8(const AnsiString& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
        } else
            return false;
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}
} // namespace

QString ToQ(const AnsiString& s)
{
    if (isValidUtf8(s))
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        out += (c >= 0x80 && c <= 0x9F) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
    }
    return out;
}

QString ToQLines(const AnsiString& s)
{
    QString q = ToQ(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

char CharFromUnicode(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

AnsiString FromQ(const QString& s)
{
    AnsiString out;
    out.reserve(static_cast<size_t>(s.size()));
    for (const char32_t u : s.toUcs4())
        out += CharFromUnicode(u);
    return out;
}

QColor ToQColor(TColor c)
{
    if (c & clSystem) {
        switch (c & 0xFF) {
        case 5: return QColor(255, 255, 255); // window
        case 8: return QColor(0, 0, 0); // window text
        case 10: return QColor(212, 208, 200); // active border
        case 15: return QColor(212, 208, 200); // button face
        case 18: return QColor(0, 0, 0); // button text
        default: return QColor(212, 208, 200);
        }
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString MapFontFamily(const AnsiString& name)
{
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

// --- TFont --------------------------------------------------------------------------------------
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
    return static_cast<int>(Round(-height_ * 72.0 / 96.0));
}
void TFont::setSize(int points)
{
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
    if (height_ < 0) {
        f.setPixelSize(-height_);
    } else if (height_ > 0) {
        // A positive height is the whole cell: take the largest size whose cell fits.
        int px = height_;
        f.setPixelSize(px);
        while (px > 1 && QFontMetrics(f).height() > height_)
            f.setPixelSize(--px);
    }
    return f;
}
