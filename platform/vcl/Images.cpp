/*
 * TPicture reads a bitmap or icon file into a QImage and calls OnChange after each successful
 * load. TImage shows that picture through a private ImageView widget, or, while the picture is
 * empty, the white bitmap that Canvas() makes on first use. The view reaches the picture, the
 * bitmap and the Center and Stretch flags through pointers into the control. Each change therefore
 * only has to call update() for the next paint to show it.
 */
#include "vcl/Images.h"

#include "vcl/Internal.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

using namespace vcl_internal;

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const AnsiString& name)
{
    // The extension counts only after the last slash, so "dir.v1/readme" gives an empty extension
    // and is rejected as unknown.
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of("/\\");
    const AnsiString ext = (dot == AnsiString::npos || (slash != AnsiString::npos && slash > dot))
        ? AnsiString()
        : LowerCase(name.substr(dot));
    if (ext != ".bmp" && ext != ".ico" && ext != ".wmf" && ext != ".emf")
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    // Metafiles pass the extension check and are read, so an open error comes before the "not
    // valid" one.
    const AnsiString data = ReadWholeFile(name); // EFOpenError when it cannot be opened
    if (ext != ".bmp" && ext != ".ico")
        throw EInvalidGraphic("Metafile is not valid");
    QImage loaded;
    const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
    // The format is forced by the extension, not sniffed from the bytes.
    if (!loaded.loadFromData(bytes, ext == ".bmp" ? "BMP" : "ICO") || loaded.isNull())
        throw EInvalidGraphic(ext == ".bmp" ? "Bitmap image is not valid" : "Icon image is not valid");
    // The old image is replaced only here, so a failed load keeps what was shown.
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
        // A loaded picture hides the canvas bitmap.
        const QImage* img = (picture && !picture->Empty()) ? picture->image.get() : bitmap;
        if (!img || img->isNull())
            return;
        // Stretch wins over Center; centring an image larger than the control gives negative
        // offsets and crops both sides evenly.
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
        // A control of width or height 0 still gets a 1×1 bitmap.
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
