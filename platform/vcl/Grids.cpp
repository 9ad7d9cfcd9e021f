/*
 * TStringGrid keeps every cell's text, the column widths and the selection in its own fields, and
 * pushes them into a QTableWidget that only displays them. GridView turns presses, drags and
 * navigation keys into calls to userSelect, which checks the cell, sets selection_ and redraws the
 * highlight through showSelection. Any change of counts, fixed counts or default width goes
 * through rebuild, which fits the view's rows, columns, items and widths to the fields and then
 * clamps the selection. While the grid changes the view itself, syncing_ is set, so the
 * selection-model signals this causes do not start another showSelection.
 */
#include "vcl/Grids.h"

#include "vcl/Internal.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

#include <algorithm>

// The grid's view. It shows the cells and the selection that TStringGrid keeps; clicks and
// navigation keys move that selection the way the old grid did (every click on a cell is a
// click, even on the selected one).
class GridView : public QTableWidget {
public:
    explicit GridView(TStringGrid* grid)
        : grid_(grid)
    {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // A zero minimum lets any width from setColWidths or setDefaultColWidth be taken as given,
        // however small.
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTabKeyNavigation(false); // Tab and Shift+Tab go on to the next and previous control
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setCornerButtonEnabled(false);
        setWordWrap(false);
    }

protected:
    // The table's own press handling is never called, so only userSelect moves the selection; a
    // press below the last row or past the last column starts no drag.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        const QModelIndex at = indexAt(e->position().toPoint());
        if (!at.isValid())
            return;
        dragging_ = true;
        grid_->userSelect(at.column(), at.row(), false);
    }
    // Each cell the pointer passes extends the selection from its current top-left corner; a drag
    // off the cells changes nothing.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!dragging_)
            return;
        const QModelIndex at = indexAt(e->position().toPoint());
        if (at.isValid())
            grid_->userSelect(at.column(), at.row(), true);
    }
    void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }
    // Qt sends the second press of a double click here instead of to mousePressEvent, so it
    // neither selects nor clicks.
    void mouseDoubleClickEvent(QMouseEvent*) override { }
    void keyPressEvent(QKeyEvent* e) override
    {
        const TGridRect s = grid_->Selection();
        int col = s.Left, row = s.Top;
        // Rows that fit in the viewport, less one, at least one: a 250 px viewport with 24 px rows
        // gives 250 / 24 = 10, so a page of 9 rows.
        const int page = std::max(1, viewport()->height() / std::max(1, grid_->defaultRowHeight_) - 1);
        switch (e->key()) {
        case Qt::Key_Up: --row; break;
        case Qt::Key_Down: ++row; break;
        case Qt::Key_Left: --col; break;
        case Qt::Key_Right: ++col; break;
        case Qt::Key_PageUp: row -= page; break;
        case Qt::Key_PageDown: row += page; break;
        // Home and End change only the column: to the first column after the fixed ones, and to
        // the last column.
        case Qt::Key_Home: col = grid_->FixedCols(); break;
        case Qt::Key_End: col = grid_->ColCount() - 1; break;
        // Ignored keys go on to the parent widget.
        default: e->ignore(); return; // letters, Space and Ctrl+A select nothing
        }
        // Each move starts from the selection's top-left, collapses it to one cell, and, going
        // through userSelect without extend, also fires OnClick.
        row = std::clamp(row, grid_->FixedRows(), std::max(grid_->FixedRows(), grid_->RowCount() - 1));
        col = std::clamp(col, grid_->FixedCols(), std::max(grid_->FixedCols(), grid_->ColCount() - 1));
        grid_->userSelect(col, row, false);
    }

private:
    TStringGrid* grid_;
    bool dragging_ = false;
};

TStringGrid::TStringGrid(TWinControl* parent)
    : TWinControl(parent, parent, new GridView(this))
{
    widget_->resize(320, 120);
    // What the view highlights is always the grid's own selection, whatever moved the view's.
    QItemSelectionModel* model = table()->selectionModel();
    // A selection the view changes by itself is drawn over with the grid's own, unless the grid is
    // the one changing it.
    auto keep = [this] {
        if (!syncing_)
            showSelection();
    };
    // The view is the context, so these connections end with the view.
    QObject::connect(model, &QItemSelectionModel::selectionChanged, widget_, keep);
    QObject::connect(model, &QItemSelectionModel::currentChanged, widget_, keep);
    rebuild();
    applyFont();
}

TStringGrid::~TStringGrid()
{
    // The view outlives the grid's fields for a moment: it must not call back into them.
    QObject::disconnect(table()->selectionModel(), nullptr, widget_, nullptr);
}

QTableWidget* TStringGrid::table() const
{
    return static_cast<QTableWidget*>(widget_);
}

// A cell outside the grid reads as an empty string.
AnsiString TStringGrid::Cells(int col, int row) const
{
    if (row < 0 || col < 0 || row >= rowCount_ || col >= colCount_)
        return {};
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// A cell outside the grid is ignored; a cell inside is shown at once, without a rebuild.
void TStringGrid::setCells(int col, int row, const AnsiString& s)
{
    if (row < 0 || col < 0 || row >= rowCount_ || col >= colCount_)
        return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = s;
    showCell(col, row);
}

// At least one column; rebuild keeps the text of remaining cells and drops the rest.
void TStringGrid::setColCount(int n)
{
    colCount_ = std::max(1, n);
    rebuild();
}

void TStringGrid::setRowCount(int n)
{
    rowCount_ = std::max(1, n);
    rebuild();
}

void TStringGrid::setFixedCols(int n)
{
    // At least one column stays selectable: with 5 columns, setFixedCols(7) gives 4.
    fixedCols_ = std::clamp(n, 0, colCount_ - 1);
    rebuild();
}

void TStringGrid::setFixedRows(int n)
{
    fixedRows_ = std::clamp(n, 0, rowCount_ - 1);
    rebuild();
}

void TStringGrid::setDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    // Every column, including those set one by one, takes the new width.
    std::fill(colWidths_.begin(), colWidths_.end(), w);
    rebuild();
}

int TStringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= colCount_)
        return defaultColWidth_;
    return colWidths_[static_cast<size_t>(col)];
}

// Only this column of the view changes; out-of-range columns are ignored.
void TStringGrid::setColWidths(int col, int w)
{
    if (col < 0 || col >= colCount_)
        return;
    colWidths_[static_cast<size_t>(col)] = w;
    table()->setColumnWidth(col, w);
}

void TStringGrid::setScrollBars(TScrollStyle s)
{
    table()->setHorizontalScrollBarPolicy(
        (s == ssHorizontal || s == ssBoth) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    table()->setVerticalScrollBarPolicy(
        (s == ssVertical || s == ssBoth) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TStringGrid::rebuild()
{
    // Resizing keeps existing text and widths; new cells start empty and new columns get the
    // default width.
    cells_.resize(static_cast<size_t>(rowCount_));
    for (auto& row : cells_)
        row.resize(static_cast<size_t>(colCount_));
    colWidths_.resize(static_cast<size_t>(colCount_), defaultColWidth_);
    // Fewer columns or rows lower the fixed counts, which do not rise again when the counts grow.
    fixedCols_ = std::clamp(fixedCols_, 0, colCount_ - 1);
    fixedRows_ = std::clamp(fixedRows_, 0, rowCount_ - 1);
    syncing_ = true;
    QTableWidget* t = table();
    t->setRowCount(rowCount_);
    t->setColumnCount(colCount_);
    t->verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    for (int c = 0; c < colCount_; ++c)
        t->setColumnWidth(c, colWidths_[static_cast<size_t>(c)]);
    for (int r = 0; r < rowCount_; ++r)
        for (int c = 0; c < colCount_; ++c)
            showCell(c, r);
    syncing_ = false;
    // The selection stays inside the cells that can be selected.
    TGridRect s = selection_;
    // std::max keeps lo no higher than hi, which std::clamp needs. With 3 columns, 1 fixed, and
    // Left 4, Right 6: Left becomes fit(4, 1, 2) = 2, Right fit(6, 2, 2) = 2.
    auto fit = [](int v, int lo, int hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    s.Left = fit(s.Left, fixedCols_, colCount_ - 1);
    // Right is bounded below by Left, so a rectangle with Left 3, Right 1 becomes Left 3, Right 3.
    s.Right = fit(s.Right, s.Left, colCount_ - 1);
    s.Top = fit(s.Top, fixedRows_, rowCount_ - 1);
    s.Bottom = fit(s.Bottom, s.Top, rowCount_ - 1);
    selection_ = s;
    showSelection();
}

void TStringGrid::showCell(int col, int row)
{
    QTableWidget* t = table();
    QTableWidgetItem* item = t->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(row, col, item);
    }
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    // Fixed cells are not selectable, so the view cannot highlight them.
    item->setFlags(fixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    if (fixed)
        item->setBackground(ToQColor(clBtnFace));
    else
        item->setBackground(QBrush());
    item->setText(ToQ(cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]));
}

void TStringGrid::showSelection()
{
    QTableWidget* t = table();
    syncing_ = true;
    t->clearSelection();
    t->setRangeSelected(
        QTableWidgetSelectionRange(selection_.Top, selection_.Left, selection_.Bottom, selection_.Right), true);
    // The focus rectangle stands on the selection's top-left cell, so that there is one mark.
    t->selectionModel()->setCurrentIndex(
        t->model()->index(selection_.Top, selection_.Left), QItemSelectionModel::NoUpdate);
    // The top-left cell is scrolled into view when it has an item.
    if (QTableWidgetItem* it = t->item(selection_.Top, selection_.Left))
        t->scrollToItem(it);
    syncing_ = false;
}

void TStringGrid::setSelection(const TGridRect& r)
{
    // The rectangle is stored as given, without clamping, and fires no OnClick.
    selection_ = r;
    showSelection();
}

void TStringGrid::userSelect(int col, int row, bool extend)
{
    // Fixed cells and cells outside the grid are ignored.
    if (row < fixedRows_ || col < fixedCols_ || row >= rowCount_ || col >= colCount_)
        return;
    // A drag extends the selection without moving the keyboard focus or firing OnClick.
    if (extend) {
        const int anchorRow = selection_.Top, anchorCol = selection_.Left;
        selection_ = { std::min(anchorCol, col), std::min(anchorRow, row), std::max(anchorCol, col),
            std::max(anchorRow, row) };
        showSelection();
        return;
    }
    selection_ = { col, row, col, row };
    showSelection();
    // The focus is taken only if the view is enabled and can take the keyboard.
    if (widget_->isEnabled() && widget_->focusPolicy() != Qt::NoFocus)
        widget_->setFocus(Qt::MouseFocusReason);
    Click();
}

void TStringGrid::clickCell(int col, int row)
{
    userSelect(col, row, false);
}

void TStringGrid::applyFont()
{
    // The font's colour reaches the cells through the view's Text palette entry.
    TControl::applyFont();
    vcl_internal::setPaletteColor(widget_, QPalette::Text, ToQColor(font_.Color()));
}
