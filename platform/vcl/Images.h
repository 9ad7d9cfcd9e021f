#pragma once
// Pictures loaded from files, and the image control that shows one or its own bitmap.

#include "vcl/Canvas.h"
#include "vcl/ControlBase.h"

#include <memory>

class QImage;

class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    // Picks the format by the file's extension; raises EFOpenError or EInvalidGraphic.
    void LoadFromFile(const AnsiString& name);
    bool Empty() const;
    int Width() const;
    int Height() const;
    std::function<void()> OnChange;
    std::unique_ptr<QImage> image;
};

class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);
    ~TImage() override;
    TPicture* Picture() { return &picture_; }
    // The persistent bitmap; made at the control's size, white, on first use.
    TCanvas* Canvas();
    bool Center() const { return center_; }
    void setCenter(bool v);
    bool Stretch() const { return stretch_; }
    void setStretch(bool v);

private:
    TPicture picture_;
    TCanvas canvas_;
    bool center_ = false;
    bool stretch_ = false;
};
