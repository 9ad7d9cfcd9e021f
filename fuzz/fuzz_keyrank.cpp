// Keyrank's coded-file reader on a file of any content, into a memo of a form. Whatever the
// file holds, the load ends (or raises the platform's input/output error), the memo's lines are
// what the reader can make, and no file handle outlives the load.
#include "FuzzMain.h"
#include "Keyrank.h"
#include "vcl/Vcl.h"

#include <cstdlib>
#include <dirent.h>

namespace {
int openDescriptors()
{
    DIR* d = opendir("/proc/self/fd");
    if (!d)
        std::abort();
    int n = 0;
    while (readdir(d))
        ++n;
    closedir(d);
    return n;
}

// The header line holds no CR, and an LF only as its last character.
bool soundHeader(const AnsiString& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\r' || (s[i] == '\n' && i + 1 != s.size()))
            return false;
    return true;
}

// A body line holds tabs, LFs and printable characters only: CR ends a line, others became "*".
bool soundBodyLine(const AnsiString& s)
{
    for (const char ch : s) {
        const auto c = static_cast<uint8_t>(ch);
        if (c == '\r' || !IsShowable(c))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    static TForm* form = new TForm(nullptr);
    static TMemo* memo = [] {
        auto* m = new TMemo(form);
        m->setWordWrap(false);
        return m;
    }();

    const AnsiString path = fuzz::writeInput(data, size, "coded.bin");
    memo->Lines()->Clear();
    memo->Lines()->Add("\r"); // no load leaves such a line: it shows that the memo was cleared
    uint16_t code = 0xFFFF;
    bool raised = false;
    const int before = openDescriptors();
    try {
        LoadCodedFile(memo, path, code);
    } catch (const EInOutError&) {
        raised = true;
    }
    if (openDescriptors() != before)
        std::abort();
    const auto& lines = memo->Lines()->lines();
    if (code > KeyrankShortKey)
        std::abort();
    if (!raised && lines.empty())
        std::abort(); // a completed load always holds the header line
    if (lines.size() > size + 1)
        std::abort(); // every line takes at least one byte of the file
    for (size_t i = 0; i < lines.size(); ++i)
        if (!(i == 0 ? soundHeader(lines[i]) : soundBodyLine(lines[i])))
            std::abort();
    Application->ProcessMessages(); // the memo's widget takes its lines
    return 0;
}
