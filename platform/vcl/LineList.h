#pragma once
// The line list that memos and file lists keep their lines in.

#include "vcl/Types.h"

#include <vector>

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
