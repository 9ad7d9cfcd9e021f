#pragma once
// The basic types every part of the platform shares: texts at the widget boundary, handlers
// and keys, colours, fonts, cursors and rectangles.

#include "rtl/Rtl.h"

#include <QPoint>
#include <QString>

#include <functional>

class QFont;
class QColor;

// Text at the widget boundary
// Programs hold 8-bit texts: valid UTF-8 shows as UTF-8, anything else as Windows-1252.
QString ToQ(const AnsiString& s);
// As ToQ, with CR LF, CR and LF all made line breaks.
QString ToQLines(const AnsiString& s);
// Typed text goes back as Windows-1252, "?" for what it cannot hold.
AnsiString FromQ(const QString& s);
// The Windows-1252 character of one code point, or '?'.
char CharFromUnicode(char32_t u);

// Handlers
class TObject {
public:
    virtual ~TObject() = default;
};

// Runs one event handler; a platform exception is shown in a box and the program goes on.
void Dispatch(const std::function<void()>& handler);

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TShiftState = uint32_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
                   VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37,
                   VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112;

// Colours, fonts, cursors
using TColor = int32_t; // 0x00BBGGRR, or a system colour
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080, clNavy = 0x800000,
                 clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF,
                 clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF;
constexpr TColor clSystem = static_cast<TColor>(0x80000000u);
constexpr TColor clWindow = clSystem | 5, clWindowText = clSystem | 8, clActiveBorder = clSystem | 10,
                 clBtnFace = clSystem | 15, clBtnText = clSystem | 18;
QColor ToQColor(TColor c);

using TFontStyles = uint32_t;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

// A font as the designs give it. Height is in pixels: positive counts the whole character cell,
// negative the character without its internal leading. Size is in points at 96 pixels per inch.
class TFont {
public:
    TFont();
    AnsiString Name() const { return name_; }
    void setName(const AnsiString& n);
    int Height() const { return height_; }
    void setHeight(int h);
    int Size() const;
    void setSize(int points);
    TFontStyles Style() const { return style_; }
    void setStyle(TFontStyles s);
    TColor Color() const { return color_; }
    void setColor(TColor c);
    void Assign(const TFont& other);
    QFont toQFont() const;
    std::function<void()> OnChange;

private:
    void changed();
    AnsiString name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
};
// The installed face that stands for a design's face name.
QString MapFontFamily(const AnsiString& name);

enum TCursor { crDefault = 0, crHourGlass = -11, crArrow = -2, crCross = -3, crIBeam = -4 };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
inline TRect Rect(int l, int t, int r, int b)
{
    return TRect { l, t, r, b };
}
