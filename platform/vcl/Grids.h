#pragma once
// The string grid and the file and folder lists.

#include "vcl/Controls.h"

class QTableWidget;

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
