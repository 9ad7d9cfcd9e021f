#include "vcl/Internal.h"
#include "vcl/Vcl.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>

using namespace vcl_internal;

// --- TPicture and TImage ------------------------------------------------------------------------
TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const AnsiString& name)
{
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of("/\\");
    const AnsiString ext = (dot == AnsiString::npos || (slash != AnsiString::npos && slash > dot))
        ? AnsiString()
        : LowerCase(name.substr(dot));
    if (ext != ".bmp" && ext != ".ico" && ext != ".wmf" && ext != ".emf")
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    const AnsiString data = ReadWholeFile(name); // EFOpenError when it cannot be opened
    if (ext != ".bmp" && ext != ".ico")
        throw EInvalidGraphic("Metafile is not valid");
    QImage loaded;
    const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
    if (!loaded.loadFromData(bytes, ext == ".bmp" ? "BMP" : "ICO") || loaded.isNull())
        throw EInvalidGraphic(ext == ".bmp" ? "Bitmap image is not valid" : "Icon image is not valid");
    image = std::make_unique<QImage>(std::move(loaded));
    if (OnChange)
        OnChange();
}

bool TPicture::Empty() const
{
    return !image || image->isNull();
}
int TPicture::Width() const
{
    return Empty() ? 0 : image->width();
}
int TPicture::Height() const
{
    return Empty() ? 0 : image->height();
}

namespace {
class ImageView : public QWidget {
public:
    TPicture* picture = nullptr;
    QImage* bitmap = nullptr;
    bool* center = nullptr;
    bool* stretch = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QImage* img = (picture && !picture->Empty()) ? picture->image.get() : bitmap;
        if (!img || img->isNull())
            return;
        if (*stretch) {
            p.drawImage(rect(), *img);
        } else if (*center) {
            p.drawImage(QPoint((width() - img->width()) / 2, (height() - img->height()) / 2), *img);
        } else {
            p.drawImage(QPoint(0, 0), *img);
        }
    }
};
} // namespace

TImage::TImage(TWinControl* parent)
    : TControl(parent, parent, new ImageView)
{
    auto* v = static_cast<ImageView*>(widget_);
    v->picture = &picture_;
    v->center = &center_;
    v->stretch = &stretch_;
    widget_->resize(105, 105);
    picture_.OnChange = [this] { widget_->update(); };
    new ClickFilter(this, widget_);
}

TImage::~TImage()
{
    delete canvas_.image();
}

TCanvas* TImage::Canvas()
{
    if (!canvas_.image()) {
        auto* img = new QImage(std::max(1, Width()), std::max(1, Height()), QImage::Format_RGB32);
        img->fill(Qt::white);
        canvas_.bind(img, [this] { widget_->update(); });
        static_cast<ImageView*>(widget_)->bitmap = img;
    }
    return &canvas_;
}

void TImage::setCenter(bool v)
{
    center_ = v;
    widget_->update();
}

void TImage::setStretch(bool v)
{
    stretch_ = v;
    widget_->update();
}

// --- TShape -------------------------------------------------------------------------------------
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
        QRect r = rect().adjusted(pw / 2, pw / 2, -(pw + 1) / 2, -(pw + 1) / 2);
        const bool square = shape->shape_ == stSquare || shape->shape_ == stCircle || shape->shape_ == stRoundSquare;
        if (square) {
            const int side = std::min(r.width(), r.height());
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

// --- TPanel -------------------------------------------------------------------------------------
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
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, ToQColor(font_.Color()));
    widget_->setPalette(p);
    TControl::applyFont();
}
void TPanel::applyColor()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, ToQColor(color_));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(true);
}
