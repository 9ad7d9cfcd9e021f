/*
 * Each control overrides the apply hooks to put its settings on its Qt widget. A label derives
 * only from TControl, so it has no tab order or key events, while the others are windowed
 * controls.
 */
#pragma once
// The standard controls: labels, buttons, radio buttons, edit boxes and memos.

#include "vcl/ControlBase.h"
#include "vcl/LineList.h"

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
    // On by default, so a placed label fits its caption unless the size is fixed.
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
    // The live list: changes made to it reach the widget only when a sync runs.
    TStrings* Lines() { return &lines_; }
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool v);
    // Read from the list, not the widget; typing updates the list only while the memo has the
    // focus.
    AnsiString Text() const { return lines_.Text(); }

protected:
    void applyFont() override;
    void applyColor() override;

private:
    void scheduleSync();
    void sync();
    TStrings lines_;
    // Matches the wrap mode set in the constructor.
    bool wordWrap_ = true;
    bool readOnly_ = false;
    // True while the list holds changes the widget has not yet shown.
    bool syncPending_ = false;
};
