#pragma once
// Our stand-in for the class library the programs were written against: forms, controls, boxes,
// timers, menus, canvases and the application object, each a thin wrapper of a Qt widget with
// the names and behaviour the programs rely on. Every event handler runs through Dispatch(),
// which shows a platform exception in a box and lets the program go on.

#include "rtl/Rtl.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class QFont;
class QColor;
class QImage;
class QTimer;
class QAction;
class QMenu;
class QTableWidget;

// --- Text at the widget boundary ----------------------------------------------------------------
// Programs hold 8-bit texts: valid UTF-8 shows as UTF-8, anything else as Windows-1252.
QString ToQ(const AnsiString& s);
// As ToQ, with CR LF, CR and LF all made line breaks.
QString ToQLines(const AnsiString& s);
// Typed text goes back as Windows-1252, "?" for what it cannot hold.
AnsiString FromQ(const QString& s);
// The Windows-1252 character of one code point, or '?'.
char CharFromUnicode(char32_t u);

// --- Handlers -----------------------------------------------------------------------------------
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

// --- Colours, fonts, cursors --------------------------------------------------------------------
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

// --- Canvas -------------------------------------------------------------------------------------
enum TBrushStyle { bsSolid, bsClear };
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

// Draws into a persistent image: a form's backing image or an image control's bitmap.
class TCanvas {
public:
    TFont Font;
    TBrush Brush;
    TPen Pen;
    // Text at (x, y), its cell filled with the brush first when the brush is solid.
    void TextOut(int x, int y, const AnsiString& text);
    // Fills the clip rectangle with the brush (when solid), then the text at (x, y) clipped to it.
    void TextRect(const TRect& clip, int x, int y, const AnsiString& text);
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    // Interior filled with the brush and outlined with the pen; covers x1..x2-1, y1..y2-1.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);
    TColor Pixel(int x, int y) const;

    // The owner binds the canvas to its image and hears of every change.
    void bind(QImage* image, std::function<void()> changed);
    QImage* image() const { return image_; }

private:
    void notify();
    QImage* image_ = nullptr;
    std::function<void()> changed_;
};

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
    void BringToFront();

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
    bool Focused() const;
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
    int IndexOf(const AnsiString& s) const;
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
    bool Transparent() const { return transparent_; }
    void setTransparent(bool v);

protected:
    void applyCaption() override;
    void applyFont() override;
    void applyColor() override;

private:
    void fit();
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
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
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n);
    TNotifyEvent OnChange;

protected:
    void applyFont() override;
    void applyColor() override;

private:
    int maxLength_ = 0;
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

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TWinControl* parent);
    AnsiString Cells(int col, int row) const;
    void setCells(int col, int row, const AnsiString& s);
    int ColCount() const { return colCount_; }
    void setColCount(int n);
    int RowCount() const { return rowCount_; }
    void setRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);
    int ColWidths(int col) const;
    void setColWidths(int col, int w);
    TGridRect Selection() const { return selection_; }
    void setSelection(const TGridRect& r);
    int Row() const { return selection_.Top; }
    int Col() const { return selection_.Left; }
    void setScrollBars(TScrollStyle s);
    // A user's click on a cell: moves the selection there, then OnClick.
    void clickCell(int col, int row);

protected:
    void applyFont() override;

private:
    friend class GridView;
    void rebuild();
    void showCell(int col, int row);
    void showSelection();
    void userSelect(int col, int row, bool extend);
    QTableWidget* table() const;
    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24;
    std::vector<int> colWidths_;
    std::vector<std::vector<AnsiString>> cells_; // [row][col]
    TGridRect selection_ { 1, 1, 1, 1 };
    bool syncing_ = false;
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

// Timer: a change of Enabled or Interval restarts the countdown; setting the value it already
// has changes nothing.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    TNotifyEvent OnTimer;
    // One tick through the dispatcher, as the running timer gives it.
    void Tick();
    bool Running() const; // counting down now
    // Countdowns begun so far (each enable, each change of Interval while enabled), so tests
    // can see a restart without waiting for real time.
    int Starts() const { return starts_; }
    // Tests turn real countdowns off and fire ticks themselves.
    static void setRealTimers(bool on);

private:
    void restart();
    QTimer* timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    int starts_ = 0;
};

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    AnsiString Caption() const { return caption_; }
    void setCaption(const AnsiString& c);
    bool Checked() const { return checked_; }
    void setChecked(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    TNotifyEvent OnClick;
    void Click();
    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }

private:
    friend class TMainMenu;
    AnsiString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    std::vector<TMenuItem*> items_;
    QAction* action_;
    QMenu* menu_ = nullptr;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    void Add(TMenuItem* item);
    const std::vector<TMenuItem*>& Items() const { return items_; }

private:
    std::vector<TMenuItem*> items_;
};

enum TOpenOption : uint32_t { ofHideReadOnly = 1, ofFileMustExist = 2, ofPathMustExist = 4 };
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);
    AnsiString Title, Filter, DefaultExt, InitialDir, FileName;
    uint32_t Options = ofHideReadOnly;
    bool Execute(); // true with FileName set when the user chose a file
};

class TFileListBox : public TWinControl {
public:
    explicit TFileListBox(TWinControl* parent);
    AnsiString Directory() const { return directory_; }
    void setDirectory(const AnsiString& dir);
    AnsiString Mask() const { return mask_; }
    void setMask(const AnsiString& mask);
    // The names that match the mask; asking for them first reads the folder, as the list does
    // when its window is made.
    TStrings* Items();
    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int i);
    AnsiString FileName();
    TNotifyEvent OnChange;
    void read(); // makes the folder current, reads the names, raises OnChange

protected:
    void applyFont() override;

private:
    AnsiString directory_;
    AnsiString mask_ = "*.*";
    TStrings items_;
    int itemIndex_ = -1;
    bool read_ = false;
    bool filling_ = false;
};

class TDirectoryListBox : public TWinControl {
public:
    explicit TDirectoryListBox(TWinControl* parent);
    AnsiString Directory() const { return directory_; }
    // Opens a folder as the user does: makes it current, lists it, raises OnChange.
    void setDirectory(const AnsiString& dir);
    // The folder shown on row i (ancestors first, then the subfolders).
    AnsiString folderAt(int row) const;
    int rowCount() const { return static_cast<int>(paths_.size()); }
    void openRow(int row);
    TNotifyEvent OnChange;

protected:
    void applyFont() override;

private:
    void fill();
    AnsiString directory_;
    std::vector<AnsiString> paths_;
};

// --- Forms --------------------------------------------------------------------------------------
constexpr int biSystemMenu = 1, biMinimize = 2, biMaximize = 4;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    QWidget* container() const override;
    // Left, Top, Width and Height are the outer frame, as the designs give them.
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const;
    int ClientHeight() const;
    void setClientSize(int w, int h);
    void setVisible(bool v) override;
    void setEnabled(bool v) override;
    void setColor(TColor c) override;
    TCanvas* Canvas() { return &canvas_; }
    TMainMenu* Menu() const { return menu_; }
    void setMenu(TMainMenu* m);
    void setBorderIcons(int icons);
    // Scroll bars for what lies beyond the client area.
    void setAutoScroll(bool v);
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }

    void Close();
    // A paint request: the canvas is cleared to the form's colour and OnPaint runs, now.
    void Repaint();
    void Invalidate(); // the same, when the event loop next paints
    void Refresh() { Repaint(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnActivate;
    TNotifyEvent OnResize;
    TNotifyEvent OnClose;

    // Frame sizes of the designs' windows: border, title bar and menu bar in pixels.
    static constexpr int kBorder = 4, kCaption = 19, kMenuBar = 19;

    // Called by the platform.
    void DoCreate();
    void DoActivate();
    void DoResize();
    void DoKey(bool down, uint16_t key, TShiftState shift);
    void paintRequested();
    bool created() const { return created_; } // the creation handler has begun
    void notifyResize(bool force);
    void layoutWindow();

protected:
    void applyCaption() override;
    void applyFont() override;

private:
    friend class FormWindow;
    friend class ClientArea;
    void resizeBacking();
    int nonClientHeight() const;
    class FormWindow* window_;
    class ClientArea* client_;
    class QScrollArea* scroll_ = nullptr;
    TMainMenu* menu_ = nullptr;
    TCanvas canvas_;
    std::unique_ptr<QImage> backing_;
    bool creating_ = false;
    bool created_ = false;
    bool showRequested_ = false;
    bool shownOnce_ = false;
    int clientW_ = 0, clientH_ = 0;
    int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    int lastW_ = -1, lastH_ = -1;
    bool keyPreview_ = false;
    bool paintPending_ = true;
};

// --- Boxes --------------------------------------------------------------------------------------
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
                         mbAll = 128, mbHelp = 256;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel;
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
              mrAll = 8;
// The classic message-box flags and answers.
constexpr int MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4, MB_RETRYCANCEL = 5,
              MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

enum class BoxKind { Message, Dialog, Input, Open, Error };

struct BoxRequest {
    BoxKind kind = BoxKind::Message;
    AnsiString caption;
    AnsiString text; // the message, or an input box's prompt
    std::optional<QPoint> position; // top-left corner on the screen; none: centred
    TMsgDlgType type = mtCustom;
    TMsgDlgButtons buttons = mbOK; // the buttons offered, as mb* flags
    AnsiString value; // an input box's starting text; an open dialog's file name
    AnsiString filter, initialDir, defaultExt;
    uint32_t options = 0;
};

struct BoxReply {
    int result = mrCancel; // mr* of the button chosen
    AnsiString text; // the text typed or the file chosen
};

// Shows every modal box. The real host uses Qt dialogs; tests put in a scripted one.
class BoxHost {
public:
    virtual ~BoxHost() = default;
    virtual BoxReply show(const BoxRequest& request) = 0;
    // A box opened after a terminate request: closed at once, as if cancelled.
    virtual void closedUnseen(const BoxRequest&) { }
};
void SetBoxHost(BoxHost* host); // nullptr: the real host again
BoxHost* CurrentBoxHost();
BoxReply ShowBox(const BoxRequest& request);

void ShowMessage(const AnsiString& msg);
void ShowMessagePos(const AnsiString& msg, int x, int y);
int MessageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
int MessageDlgPos(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, int x, int y);
// At most 255 characters; Value changes only on OK.
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);
// The typed text on OK, Default on Cancel.
AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText);

// --- Help ---------------------------------------------------------------------------------------
constexpr int HELP_CONTEXT = 1, HELP_QUIT = 2, HELP_CONTENTS = 3, HELP_FINDER = 11;

struct HelpRequest {
    AnsiString file;
    AnsiString topic; // empty: the contents
};
// Shows help files. The real host is our viewer; tests put in a recording one.
class HelpHost {
public:
    virtual ~HelpHost() = default;
    virtual void show(const HelpRequest& request) = 0;
};
void SetHelpHost(HelpHost* host); // nullptr: the real viewer again

// --- The application object ---------------------------------------------------------------------
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    void Initialize() { }
    template <class F> void CreateForm(F*& reference)
    {
        F* form = new F(this);
        reference = form; // the program's variable is set before the creation handler runs
        formCreated(form);
    }
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    AnsiString Title() const;
    void setTitle(const AnsiString& t) { title_ = t; }
    AnsiString HelpFile() const { return helpFile_; }
    void setHelpFile(const AnsiString& f) { helpFile_ = f; }
    AnsiString ExeName() const;
    bool HelpCommand(int command, long data);
    bool HelpJump(const AnsiString& topic);
    TForm* MainForm() const { return mainForm_; }
    TForm* ActiveForm() const { return activeForm_; }
    // A box for an exception that reached the dispatcher.
    void ShowException(const std::exception& e);
    int MessageBox(const AnsiString& text, const AnsiString& caption, int flags);

    // Called by the platform.
    void formCreated(TForm* form);
    void formActivated(TForm* form);
    void formDestroyed(TForm* form);
    // Tests start each case from a clean object.
    void reset();

private:
    AnsiString title_;
    AnsiString helpFile_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    bool terminated_ = false;
    class QEventLoop* loop_ = nullptr;
};
extern TApplication* Application;

// Program start-up: the Qt application, the command line, the key-repeat mode and the
// application object. A program's block makes one of these first.
class ProgramStartup {
public:
    ProgramStartup(int& argc, char** argv);
    ~ProgramStartup();
    ProgramStartup(const ProgramStartup&) = delete;
    ProgramStartup& operator=(const ProgramStartup&) = delete;

private:
    std::unique_ptr<class QApplication> app_;
};
// Asks X11 to send a held key as repeated presses and one release; false where that is not X11.
bool EnableDetectableAutoRepeat();
// The virtual-key code of a Qt key.
uint16_t VirtualKeyFromQt(int qtKey, const QString& text);
