#include "vcl/Lists.h"

#include "vcl/Internal.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

namespace {
// Names of the entries of a folder, sorted without regard to letter case; hidden ones left out.
std::vector<AnsiString> folderEntries(const AnsiString& dir, bool folders)
{
    std::vector<AnsiString> names;
    const std::string path = MapPath(dir);
    DIR* d = ::opendir(path.empty() ? "." : path.c_str());
    if (!d)
        return names;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.empty() || n[0] == '.')
            continue;
        struct stat st { };
        if (::stat((path + "/" + n).c_str(), &st) != 0)
            continue;
        if (folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))
            names.push_back(n);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const AnsiString& a, const AnsiString& b) {
        const int c = ::strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// Masks are separated by ";" and match without regard to letter case.
bool matchesMask(const AnsiString& name, const AnsiString& mask)
{
    size_t start = 0;
    while (start <= mask.size()) {
        const size_t end = std::min(mask.find(';', start), mask.size());
        const AnsiString one = Trim(mask.substr(start, end - start));
        if (!one.empty() && (one == "*.*" || ::fnmatch(one.c_str(), name.c_str(), FNM_CASEFOLD) == 0))
            return true;
        start = end + 1;
    }
    return false;
}

AnsiString absoluteDir(const AnsiString& dir)
{
    std::string p = MapPath(dir);
    if (p.empty() || p[0] != '/')
        p = GetCurrentDir() + "/" + p;
    char buf[4096];
    if (::realpath(p.c_str(), buf))
        return buf;
    return p;
}

// A list finds an item by its first letter, as the classic list does: each letter moves to the
// next item after the current one that starts with it, round to the top, whatever was typed just
// before (Qt would join quick keys into one prefix, so a letter typed twice would find nothing).
class LetterList : public QListWidget {
public:
    void keyboardSearch(const QString& search) override
    {
        if (search.isEmpty())
            return;
        const int n = count();
        for (int i = 1; i <= n; ++i) {
            const int row = (currentRow() + i) % n;
            if (item(row)->text().startsWith(search.at(0), Qt::CaseInsensitive)) {
                setCurrentRow(row);
                return;
            }
        }
    }
};

class FileView : public LetterList {
public:
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent* e) override
    {
        LetterList::showEvent(e);
        if (onShow)
            onShow();
    }
};

// How deep a folder stands in the chain, on its item.
constexpr int kDepthRole = Qt::UserRole + 1;

// Draws each folder indented by its depth, two blanks of the list's font a level: the names stay
// plain, so that a letter finds a folder by its own first letter.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(option, index), 0);
    }

private:
    static int indent(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        return index.data(kDepthRole).toInt() * 2 * option.fontMetrics.horizontalAdvance(QChar(' '));
    }
};

class DirView : public LetterList {
public:
    std::function<void()> onOpen;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onOpen) {
            onOpen();
            return;
        }
        LetterList::keyPressEvent(e);
    }
};

void addFolder(QListWidget* view, const AnsiString& name, int depth)
{
    auto* item = new QListWidgetItem(ToQ(name), view);
    item->setData(kDepthRole, depth);
}
} // namespace

TFileListBox::TFileListBox(TWinControl* parent)
    : TWinControl(parent, parent, new FileView)
{
    auto* list = static_cast<FileView*>(widget_);
    // The list reads its folder when its window is made, if nothing asked for the names before.
    list->onShow = [this] {
        if (!read_)
            read();
    };
    directory_ = GetCurrentDir();
    widget_->resize(145, 97);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
        if (filling_)
            return;
        itemIndex_ = row;
        if (OnChange)
            Dispatch([this] { OnChange(this); });
    });
    applyFont();
}

void TFileListBox::setDirectory(const AnsiString& dir)
{
    directory_ = absoluteDir(dir);
    if (read_)
        read();
}

void TFileListBox::setMask(const AnsiString& mask)
{
    mask_ = mask;
    if (read_)
        read();
}

TStrings* TFileListBox::Items()
{
    if (!read_)
        read();
    return &items_;
}

void TFileListBox::read()
{
    read_ = true;
    SetCurrentDir(directory_);
    std::vector<AnsiString> names;
    for (const auto& n : folderEntries(directory_, false))
        if (matchesMask(n, mask_))
            names.push_back(n);
    items_.Assign(names);
    auto* list = static_cast<QListWidget*>(widget_);
    filling_ = true;
    list->clear();
    for (const auto& n : names)
        list->addItem(ToQ(n));
    itemIndex_ = -1;
    filling_ = false;
    if (OnChange)
        Dispatch([this] { OnChange(this); });
}

AnsiString TFileListBox::FileName()
{
    Items();
    if (itemIndex_ < 0)
        return {};
    return directory_ + "/" + items_.Strings(itemIndex_);
}

void TFileListBox::applyFont()
{
    TControl::applyFont();
}

TDirectoryListBox::TDirectoryListBox(TWinControl* parent)
    : TWinControl(parent, parent, new DirView)
{
    auto* view = static_cast<DirView*>(widget_);
    view->setItemDelegate(new IndentDelegate(view));
    directory_ = absoluteDir(".");
    widget_->resize(145, 97);
    view->onOpen = [this, view] { openRow(view->currentRow()); };
    QObject::connect(
        view, &QListWidget::itemDoubleClicked, view, [this, view](QListWidgetItem* item) { openRow(view->row(item)); });
    fill();
    applyFont();
}

AnsiString TDirectoryListBox::folderAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return paths_[static_cast<size_t>(row)];
}

void TDirectoryListBox::openRow(int row)
{
    if (row >= 0 && row < rowCount())
        setDirectory(paths_[static_cast<size_t>(row)]);
}

void TDirectoryListBox::setDirectory(const AnsiString& dir)
{
    const AnsiString target = absoluteDir(dir);
    if (!DirectoryExists(target))
        return;
    directory_ = target;
    SetCurrentDir(directory_);
    fill();
    if (OnChange)
        Dispatch([this] { OnChange(this); });
}

void TDirectoryListBox::fill()
{
    paths_.clear();
    auto* view = static_cast<QListWidget*>(widget_);
    view->clear();
    // The chain of folders from the root down to the open one, then the open one's subfolders.
    std::vector<AnsiString> chain;
    AnsiString p = directory_;
    while (!p.empty()) {
        chain.push_back(p);
        if (p == "/")
            break;
        const auto slash = p.find_last_of('/');
        p = slash == 0 ? AnsiString("/") : p.substr(0, slash);
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    int openRowIndex = 0;
    for (const auto& c : chain) {
        const auto slash = c.find_last_of('/');
        const AnsiString name = c == "/" ? AnsiString("/") : c.substr(slash + 1);
        addFolder(view, name, depth);
        paths_.push_back(c);
        openRowIndex = depth;
        ++depth;
    }
    for (const auto& sub : folderEntries(directory_, true)) {
        addFolder(view, sub, depth);
        paths_.push_back(directory_ == "/" ? "/" + sub : directory_ + "/" + sub);
    }
    view->setCurrentRow(openRowIndex);
}

void TDirectoryListBox::applyFont()
{
    TControl::applyFont();
}
