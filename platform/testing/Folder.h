#pragma once
// Guards for the current folder: a test that changes it gets it back at the end of its scope,
// whether it passes or fails, so one failure does not send later tests into a deleted folder.

#include "rtl/Rtl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>
#include <vector>

namespace testing {

// Gives the current folder back at the end of the scope.
class CurrentFolderGuard {
public:
    CurrentFolderGuard()
        : old_(GetCurrentDir())
    {
    }
    ~CurrentFolderGuard() { SetCurrentDir(old_); }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    AnsiString old_;
};

// A fresh temporary folder, current for the scope.
class WorkFolder {
public:
    WorkFolder() { SetCurrentDir(path()); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    AnsiString path() const { return dir_.path().toStdString(); }
    // Lines ended with CR LF; a name may hold a subfolder ("data/x.TXT").
    void write(const AnsiString& name, const std::vector<AnsiString>& lines) const
    {
        QDir(dir_.path()).mkpath(QFileInfo(QString::fromStdString(name)).path());
        std::ofstream out(dir_.filePath(QString::fromStdString(name)).toStdString(), std::ios::binary);
        for (const AnsiString& l : lines)
            out << l << "\r\n";
    }

private:
    // Members end in reverse order: the guard gives the old folder back, then the folder goes.
    QTemporaryDir dir_;
    CurrentFolderGuard guard_;
};

} // namespace testing
