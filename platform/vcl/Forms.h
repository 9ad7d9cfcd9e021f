#pragma once
// Forms: a window with its outer-frame geometry, backing-image canvas and menu.

#include "vcl/Canvas.h"
#include "vcl/ControlBase.h"

#include <memory>

class TMainMenu;
namespace vcl_internal {
class MenuKeys;
}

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
    void setVisible(bool v) override;
    void setEnabled(bool v) override;
    void setColor(TColor c) override;
    TCanvas* Canvas() { return &canvas_; }
    TMainMenu* Menu() const { return menu_; }
    void setMenu(TMainMenu* m);
    void setBorderIcons(int icons);
    // Scroll bars for what lies beyond the client area.
    void setAutoScroll(bool v);

    // Whether the form itself has the keyboard, no control of its own: then keys are the form's.
    bool hasKeyboard() const;
    // The form takes the keyboard itself, from any control of its own.
    void takeKeyboard();

    void Close();
    // A paint request: the canvas is cleared to the form's colour and OnPaint runs, now.
    void Repaint();

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnActivate;
    TNotifyEvent OnResize;
    TNotifyEvent OnClose;

    // Frame sizes of the designs' windows: border, title bar and menu bar in pixels.
    static constexpr int kBorder = 4, kCaption = 19, kMenuBar = 19;

protected:
    void applyCaption() override;
    void applyFont() override;

private:
    friend class FormWindow;
    friend class ClientArea;
    friend class TApplication;
    friend struct VclAccess;
    void DoCreate();
    void DoActivate();
    void DoResize();
    void paintRequested();
    bool created() const { return created_; } // the creation handler has begun
    void notifyResize(bool force);
    void layoutWindow();
    void setClientSize(int w, int h);
    void Invalidate(); // a paint request when the event loop next paints
    void resizeBacking();
    int nonClientHeight() const;
    // The keyboard's rules (Keyboard.cpp).
    QWidget* firstTabStop(bool forward) const; // the first (or last) control Tab reaches now
    void keyboardAtFirstShow(); // the tab order set, and the keyboard given
    bool tabFromForm(bool next); // Tab while the form itself has the keyboard
    // A control of its own has the keyboard now; a scrolling form brings it into view where it
    // may, and where the keyboard moved to it from another.
    void keyboardArrives(QWidget* control, bool mayScroll);
    class FormWindow* window_;
    QWidget* keys_; // has the keyboard when the form has it itself
    vcl_internal::MenuKeys* menuKeys_ = nullptr; // the menu bar's keys, while the form has a bar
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
    bool paintPending_ = true;
};
