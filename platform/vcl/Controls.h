#pragma once
// Components and the controls: the owner tree, the control and windowed-control bases, the
// line list, labels, buttons, edit boxes, memos, pictures, images, shapes and panels.

#include "vcl/Canvas.h"

#include <memory>
#include <vector>

class QWidget;

// --- Components and controls --------------------------------------------------------------------
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    TComponent* Owner() const { return owner_; }
    AnsiString Name() const { return name_; }
    virtual void setName(const AnsiString& n) { name_ = n; }
    void removeOwned(TComponent* c);

protected:
    void DestroyComponents(); // deletes what this component owns, newest first

private:
    TComponent* owner_;
    AnsiString name_;
    std::vector<TComponent*> owned_;
};

class TWinControl;
class TForm;

class TControl : public TComponent {
public:
    ~TControl() override;
    QWidget* widget() const { return widget_; }
    TWinControl* Parent() const { return parent_; }
    TForm* ParentForm() const;
    void setName(const AnsiString& n) override;

    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    virtual void SetBounds(int left, int top, int width, int height);
    void setLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void setTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void setWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void setHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

    bool Visible() const { return visible_; }
    virtual void setVisible(bool v);
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool v);

    virtual AnsiString Caption() const { return caption_; }
    virtual void setCaption(const AnsiString& c);

    TFont* Font() { return &font_; }
    TColor Color() const { return color_; }
    virtual void setColor(TColor c);
    TCursor Cursor() const { return cursor_; }
    void setCursor(TCursor c);
    TAlign Align() const { return align_; }
    void setAlign(TAlign a);

    TNotifyEvent OnClick;

    // Runs OnClick through the dispatcher.
    void Click();
    void realign(); // refits an alClient control to its parent

protected:
    TControl(TComponent* owner, TWinControl* parent, QWidget* widget);
    virtual void applyFont();
    virtual void applyColor();
    virtual void applyCaption() { }

    QWidget* widget_;
    TWinControl* parent_;
    AnsiString caption_;
    TFont font_;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    bool visible_ = true;
    bool enabled_ = true;
    TCursor cursor_ = crDefault;
    TAlign align_ = alNone;
    bool parentFont_ = true;
    bool inheritingFont_ = false;

private:
    void fontChanged();
};

class TWinControl : public TControl {
public:
    ~TWinControl() override;
    // The widget that holds the children.
    virtual QWidget* container() const { return widget_; }
    int TabOrder() const { return tabOrder_; }
    void setTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool v);
    void SetFocus();
    const std::vector<TControl*>& Controls() const { return controls_; }
    void addControl(TControl* c) { controls_.push_back(c); }
    void removeControl(TControl* c);
    // Sets the keyboard order of the windowed children, by TabOrder, recursively.
    void applyTabOrder(QWidget*& previous);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget);
    int tabOrder_ = -1;
    bool tabStop_ = true;
    std::vector<TControl*> controls_;
};

class TStrings {
public:
    virtual ~TStrings() = default;
    int Count() const { return static_cast<int>(items_.size()); }
    // Line i, or the empty text when there is no line i (as a memo's list answers).
    AnsiString Strings(int i) const;
    AnsiString operator[](int i) const { return Strings(i); }
    void setStrings(int i, const AnsiString& s);
    int Add(const AnsiString& s);
    void Insert(int i, const AnsiString& s); // i from 0 to Count
    void Delete(int i); // no line i: nothing happens
    void Clear();
    // Line breaks end lines; a last line break opens no empty line. Raises EFOpenError.
    void LoadFromFile(const AnsiString& name);
    AnsiString Text() const; // each line followed by CR LF
    void setText(const AnsiString& text);
    void Assign(const std::vector<AnsiString>& lines);
    const std::vector<AnsiString>& lines() const { return items_; }
    std::function<void()> OnChange;

private:
    void changed();
    std::vector<AnsiString> items_;
};

class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);

protected:
    void applyCaption() override;
    void applyFont() override;
    void applyColor() override;

private:
    void fit();
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool wordWrap_ = false;
};

class TButton : public TWinControl {
public:
    explicit TButton(TWinControl* parent);

protected:
    void applyCaption() override;
    void applyFont() override;
};
using TBitBtn = TButton;

class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TWinControl* parent);
    bool Checked() const;
    void setChecked(bool v);

protected:
    void applyCaption() override;
    void applyFont() override;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl* parent);
    AnsiString Text() const;
    void setText(const AnsiString& t);
    TNotifyEvent OnChange;

protected:
    void applyFont() override;
    void applyColor() override;

private:
};

class TMemo : public TWinControl {
public:
    explicit TMemo(TWinControl* parent);
    ~TMemo() override;
    TStrings* Lines() { return &lines_; }
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool v);
    AnsiString Text() const { return lines_.Text(); }

protected:
    void applyFont() override;
    void applyColor() override;

private:
    void scheduleSync();
    void sync();
    TStrings lines_;
    bool wordWrap_ = true;
    bool readOnly_ = false;
    bool syncPending_ = false;
};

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

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
class TShape : public TControl {
public:
    explicit TShape(TWinControl* parent);
    TShapeType Shape() const { return shape_; }
    void setShape(TShapeType s);
    TBrush& Brush() { return brush_; }
    void setBrushColor(TColor c);
    TPen& Pen() { return pen_; }

private:
    friend class ShapeView;
    TShapeType shape_ = stRectangle;
    TBrush brush_;
    TPen pen_;
};

class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

protected:
    void applyCaption() override;
    void applyFont() override;
    void applyColor() override;
};
