#pragma once
// Components and the bases of every control: the owner tree, the control with its place, caption,
// font and colour, and the windowed control that takes the keyboard and holds children.

#include "vcl/Types.h"

#include <vector>

class QWidget;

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
    // Before this control is hidden or disabled: a keyboard inside it goes to the form itself.
    void releaseKeyboard();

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
    // The widgets of the windowed children that Tab reaches, in keyboard order: by TabOrder,
    // each container's own children right after it.
    void collectTabOrder(std::vector<QWidget*>& out) const;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget);
    int tabOrder_ = -1;
    bool tabStop_ = true;
    std::vector<TControl*> controls_;
};
