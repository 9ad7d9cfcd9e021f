/*
 * Each item drives one QAction: caption, check mark and enabled state are copied onto it, a
 * triggered action calls Click, and the first child added makes a QMenu that hangs under the
 * action. The main menu only keeps its top-level items in order.
 */
#include "vcl/Menus.h"

#include "vcl/Internal.h"

#include <QAction>
#include <QMenu>

using namespace vcl_internal;

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
    , action_(new QAction)
{
    QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    delete menu_;
    delete action_;
}

void TMenuItem::setCaption(const AnsiString& c)
{
    caption_ = c;
    action_->setText(ToQ(c));
}

void TMenuItem::setChecked(bool v)
{
    checked_ = v;
    // Once checkable the action stays so, and a later setChecked(false) leaves an empty check mark
    // rather than none.
    action_->setCheckable(v || action_->isCheckable());
    action_->setChecked(v);
}

void TMenuItem::setEnabled(bool v)
{
    enabled_ = v;
    action_->setEnabled(v);
}

void TMenuItem::Add(TMenuItem* item)
{
    items_.push_back(item);
    if (!menu_) {
        menu_ = new QMenu;
        action_->setMenu(menu_);
    }
    menu_->addAction(item->action_);
}

void TMenuItem::Click()
{
    // A checkable action flips itself when triggered; the program owns the check mark.
    if (action_->isCheckable())
        action_->setChecked(checked_);
    if (OnClick)
        Dispatch([this] { OnClick(this); });
}

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner)
{
}

void TMainMenu::Add(TMenuItem* item)
{
    items_.push_back(item);
}
