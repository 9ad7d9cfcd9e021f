/*
 * Declares the menu item, which owns its QAction and any submenu QMenu but does not delete its
 * children, and the main menu, which lists top-level items without a Qt menu of its own.
 */
#pragma once
// Main menus and their items.

#include "vcl/ControlBase.h"

class QAction;
class QMenu;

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
    // Bounds-checked through at, so an index outside 0 to Count()-1 throws std::out_of_range.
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
    // Null until the first Add, so menu() returns null for an item without children.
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
