#pragma once
// The file and folder lists: the files of a folder that match a mask, and the chain of folders
// down to the open one with its subfolders.

#include "vcl/ControlBase.h"
#include "vcl/LineList.h"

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
