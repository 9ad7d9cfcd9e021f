#pragma once
// The application object, the help commands and program start-up.

#include "vcl/Forms.h"

#include <memory>

constexpr int HELP_CONTENTS = 3;

struct HelpRequest {
    AnsiString file;
    AnsiString topic; // empty: the contents
};
// Shows help files. The real host is our viewer; tests put in a recording one.
class HelpHost {
public:
    virtual ~HelpHost() = default;
    virtual void show(const HelpRequest& request) = 0;
};
void SetHelpHost(HelpHost* host); // nullptr: the real viewer again

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    void Initialize() { }
    template <class F> void CreateForm(F*& reference)
    {
        F* form = new F(this);
        reference = form; // the program's variable is set before the creation handler runs
        formCreated(form);
    }
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    AnsiString Title() const;
    void setTitle(const AnsiString& t) { title_ = t; }
    AnsiString HelpFile() const { return helpFile_; }
    void setHelpFile(const AnsiString& f) { helpFile_ = f; }
    AnsiString ExeName() const;
    bool HelpCommand(int command, long data); // HELP_CONTENTS: the help file at its contents
    bool HelpJump(const AnsiString& topic);
    TForm* MainForm() const { return mainForm_; }
    TForm* ActiveForm() const { return activeForm_; }
    // A box for an exception that reached the dispatcher.
    void ShowException(const std::exception& e);
    int MessageBox(const AnsiString& text, const AnsiString& caption, int flags);

    // Called by the platform when a form's window is activated, and by tests that activate one
    // without a window system.
    void formActivated(TForm* form);

private:
    friend class TForm;
    friend struct VclAccess;
    void formCreated(TForm* form);
    void formDestroyed(TForm* form);
    // Tests start each case from a clean object.
    void reset();

    AnsiString title_;
    AnsiString helpFile_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    bool terminated_ = false;
    class QEventLoop* loop_ = nullptr;
};
extern TApplication* Application;

// Program start-up: the Qt application, the command line, the key-repeat mode and the
// application object. A program's block makes one of these first.
class ProgramStartup {
public:
    ProgramStartup(int& argc, char** argv);
    ~ProgramStartup();
    ProgramStartup(const ProgramStartup&) = delete;
    ProgramStartup& operator=(const ProgramStartup&) = delete;

private:
    std::unique_ptr<class QApplication> app_;
};
