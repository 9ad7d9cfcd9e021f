#pragma once
// What the two Quizl targets share: a fresh run of the unit in the private folder, and the count
// of open file descriptors, so that a reader that leaves its file open is caught.

#include "FuzzMain.h"
#include "Quizlu1.h"
#include "testing/Testing.h"

#include <dirent.h>

#include <cstdlib>
#include <vector>

namespace fuzz {
inline int openFileCount()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

// The private folder is the current folder while an input runs, and only then: libFuzzer reads
// and writes its own files by relative names.
class InPrivateFolder {
public:
    InPrivateFolder()
        : old_(GetCurrentDir())
    {
        if (!SetCurrentDir(privateFolder()))
            std::abort();
    }
    ~InPrivateFolder() { SetCurrentDir(old_); }
    InPrivateFolder(const InPrivateFolder&) = delete;
    InPrivateFolder& operator=(const InPrivateFolder&) = delete;

private:
    AnsiString old_;
};

// The unit as a fresh run finds it, with this command line.
inline void freshQuizlRun(const std::vector<AnsiString>& params)
{
    ensureApplication();
    testing::ClearApplication();
    InitQuizlu1();
    std::vector<AnsiString> line { "quizl" };
    line.insert(line.end(), params.begin(), params.end());
    SetCommandLine(line);
}
} // namespace fuzz
