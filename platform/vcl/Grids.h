/*
 * Declares the grid's rectangle, its scroll-bar styles and TStringGrid, whose setters store their
 * values and redraw the view through rebuild or showCell; GridView, a friend, feeds user clicks
 * and keys into userSelect.
 */
#pragma once
// The string grid: cells of text, fixed rows and columns, and a selection the user moves.

#include "vcl/ControlBase.h"

class QTableWidget;

struct TGridRect {
    // Bounds are inclusive cell indexes: Left to Right are columns and Top to Bottom are rows,
    // with Left no greater than Right after a rebuild.
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TWinControl* parent);
    ~TStringGrid() override;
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
    int ColWidths(int col) const;
    void setColWidths(int col, int w);
    TGridRect Selection() const { return selection_; }
    void setSelection(const TGridRect& r);
    // Row and Col are the selection's top-left cell.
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
    // By default, a 5 by 5 grid with one fixed row and one fixed column, so its first selectable
    // cell is (1, 1), where the selection starts.
    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24;
    // One width for each column, indexed by column.
    std::vector<int> colWidths_;
    std::vector<std::vector<AnsiString>> cells_; // [row][col]
    TGridRect selection_ { 1, 1, 1, 1 };
    // Set while the grid itself changes the view's items or selection.
    bool syncing_ = false;
};
