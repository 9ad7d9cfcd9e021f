#include "vcl/Internal.h"
#include "vcl/Types.h"

#include <QColor>
#include <QWidget>

// Turns a TColor into a QColor: a value with the clSystem bit picks a fixed colour by its low
// byte, and any other value is read as red, green and blue bytes.
QColor ToQColor(TColor c)
{
    if (c & clSystem) {
        switch (c & 0xFF) {
        case 5: return QColor(255, 255, 255); // window
        case 8: return QColor(0, 0, 0); // window text
        case 10: return QColor(212, 208, 200); // active border
        case 15: return QColor(212, 208, 200); // button face
        case 18: return QColor(0, 0, 0); // button text
        // Any other system index gets the button-face grey.
        default: return QColor(212, 208, 200);
        }
    }
    // For example, 0x0000FF gives red 255, green 0 and blue 0.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void vcl_internal::setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}
