/*
 * Keeps the lines of a memo or file list in one vector; each change that goes through raises
 * OnChange once, while an out-of-range index is ignored on writes and answered with empty text on
 * reads.
 */
#include "vcl/LineList.h"

void TStrings::changed()
{
    if (OnChange)
        OnChange();
}

AnsiString TStrings::Strings(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    return items_[static_cast<size_t>(i)];
}

void TStrings::setStrings(int i, const AnsiString& s)
{
    if (i < 0 || i >= Count())
        return;
    items_[static_cast<size_t>(i)] = s;
    changed();
}

int TStrings::Add(const AnsiString& s)
{
    items_.push_back(s);
    changed();
    // The new line's index: a list of 3 lines answers 3.
    return Count() - 1;
}

void TStrings::Insert(int i, const AnsiString& s)
{
    // i equal to Count appends; any other i outside the list changes nothing and raises nothing.
    if (i < 0 || i > Count())
        return;
    items_.insert(items_.begin() + i, s);
    changed();
}

void TStrings::Delete(int i)
{
    if (i < 0 || i >= Count())
        return;
    items_.erase(items_.begin() + i);
    changed();
}

void TStrings::Clear()
{
    // OnChange is raised even when the list was already empty.
    items_.clear();
    changed();
}

void TStrings::LoadFromFile(const AnsiString& name)
{
    items_ = SplitLines(ReadWholeFile(name));
    changed();
}

AnsiString TStrings::Text() const
{
    AnsiString t;
    for (const auto& l : items_) {
        t += l;
        // The last line gets CR LF too: lines "a" and "b" give "a\r\nb\r\n".
        t += "\r\n";
    }
    return t;
}

void TStrings::setText(const AnsiString& text)
{
    items_ = SplitLines(text);
    changed();
}

void TStrings::Assign(const std::vector<AnsiString>& lines)
{
    items_ = lines;
    changed();
}
