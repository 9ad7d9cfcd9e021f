#pragma once
// What the Quizl tests share: a working folder of their own, the command line, the window made and
// activated as the program block does it, and a look at the form's private fields.

#include "Quizlu1.h"
#include "testing/Folder.h"
#include "testing/Testing.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <vector>

struct QuizlProbe {
    static AnsiString questionFile(const TQuizlf1* f) { return f->sQuestionFile; }
    static int32_t lineCount(const TQuizlf1* f) { return f->iLineCount; }
    static std::vector<int32_t> key(const TQuizlf1* f) { return { f->aiKey, f->aiKey + 256 }; }
};

namespace quizltest {

// The messages that several tests look for.
inline const AnsiString kVeryBad
    = "The data in your phrases file is VERY bad... You should have many lines beginning 'r' and even more beginning "
      "'w', but you seem to be lacking even one of one, the other, or both. (One of each must appear before the 26th "
      "line of the file.)";
inline const AnsiString kNotFound = "The data file with the phrases to be presented to the user could not be found.";
inline const AnsiString kTooLong = "A clp in Quizlini.txt was too long, and has been truncated. This may have been "
                                   "because you wanted to specify a long path? Only the author can alter program to "
                                   "allow longer clps. Quote 01729c if writing.";
inline const AnsiString kTooManyLines = "Quizlini.txt file has too many lines. For help from program author, quote "
                                        "error 01729b. Rename or delete your Quizlini.txt file, and you can get "
                                        "limited function from the program. The problem might be due to blank, or "
                                        "spaces-only lines at the end of the file.";

// Each test runs in a fresh folder, which becomes the current folder.
using Folder = testing::WorkFolder;

// The unit as a fresh run finds it, with these command-line parameters.
inline void freshRun(const std::vector<AnsiString>& args = {})
{
    testing::ResetApplication();
    InitQuizlu1();
    std::vector<AnsiString> line { "quizl" };
    line.insert(line.end(), args.begin(), args.end());
    SetCommandLine(line);
}

// Creates the window (running FormCreate) and deletes it at the end of the scope.
struct Window {
    Window() { Application->CreateForm(Quizlf1); }
    ~Window()
    {
        delete Quizlf1;
        Quizlf1 = nullptr;
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    TQuizlf1* operator->() const { return Quizlf1; }
    // The message loop shows the window and activates it: the first round starts.
    void activate() const
    {
        Quizlf1->Show();
        Application->formActivated(Quizlf1);
    }
};

inline QStringList toQ(const std::vector<AnsiString>& texts)
{
    QStringList out;
    for (const AnsiString& t : texts)
        out << QString::fromStdString(t);
    return out;
}

inline AnsiString caption(const TControl* c)
{
    return c->Caption();
}

} // namespace quizltest
