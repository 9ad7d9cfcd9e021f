/*
 * Holds the process-wide TApplication, which registers itself in the global Application. Forms
 * report their creation, activation and destruction to it, and the first form created becomes the
 * main form. Run shows the main form and then runs a QEventLoop until Terminate queues its quit.
 * Handler exceptions reach ShowException through Dispatch, and message boxes become a BoxRequest
 * passed to ShowBox.
 */
#include "vcl/Internal.h"
#include "vcl/Vcl.h"

#include "vcl/HelpWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

TApplication* Application = nullptr;

// Only std::exception is caught and shown as an error box; without an Application it is dropped.
void Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        if (Application)
            Application->ShowException(e);
    }
}

TApplication::TApplication()
    : TComponent(nullptr)
{
    Application = this;
}

TApplication::~TApplication()
{
    // The global is cleared only while it still points here, so a newer instance stays registered.
    if (Application == this)
        Application = nullptr;
}

AnsiString TApplication::Title() const
{
    if (!title_.empty())
        return title_;
    // Without a title of its own the application is called by its executable's name.
    AnsiString exe = ParamStr(0);
    const auto slash = exe.find_last_of('/');
    // For example "/opt/tools/app" becomes "app"; a name with no slash is returned whole.
    if (slash != AnsiString::npos)
        exe = exe.substr(slash + 1);
    return exe;
}

AnsiString TApplication::ExeName() const
{
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return path.isEmpty() ? ParamStr(0) : FromQ(path);
}

void TApplication::formCreated(TForm* form)
{
    // The first form created while no main form is set becomes the main form.
    if (!mainForm_)
        mainForm_ = form;
    form->DoCreate();
}

void TApplication::formDestroyed(TForm* form)
{
    if (mainForm_ == form)
        mainForm_ = nullptr;
    if (activeForm_ == form)
        activeForm_ = nullptr;
}

void TApplication::formActivated(TForm* form)
{
    // Activating the form that is already active does not fire its OnActivate again.
    if (activeForm_ == form)
        return;
    activeForm_ = form;
    form->DoActivate();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    mainForm_->widget()->activateWindow();
    ProcessMessages();
    // Where no window manager activates the window, it is still activated once.
    if (activeForm_ != mainForm_ && mainForm_)
        formActivated(mainForm_);
    // A Terminate made in the form's create or activate handlers ends Run before the loop starts.
    if (terminated_)
        return;
    vcl_internal::benchStartRunLimit();
    QEventLoop loop;
    // loop_ lets Terminate find the running loop, and it is cleared once exec returns.
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void TApplication::Terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    // The quit is queued, so it runs after the current handler returns; before Run, only the flag
    // is set.
    if (loop_)
        QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
    // A box already open when the request comes is closed as if cancelled.
    if (QWidget* modal = QApplication::activeModalWidget())
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TApplication::HelpCommand(int, long)
{
    vcl_internal::currentHelpHost()->show({ helpFile_, {} });
    return true;
}

bool TApplication::HelpJump(const AnsiString& topic)
{
    vcl_internal::currentHelpHost()->show({ helpFile_, topic });
    return true;
}

void TApplication::ShowException(const std::exception& e)
{
    AnsiString msg = e.what();
    // A full stop is added only when the last character sorts above '.', so "disk full" becomes
    // "disk full." while text ending in '!' or ')' stays as it is.
    if (!msg.empty() && msg.back() > '.')
        msg += '.';
    BoxRequest r;
    r.kind = BoxKind::Error;
    r.caption = Title();
    r.text = msg;
    r.type = mtError;
    ShowBox(r);
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, int flags)
{
    BoxRequest r;
    r.kind = BoxKind::Dialog;
    r.caption = caption;
    r.text = text;
    // Icon bits other than the four listed give mtCustom.
    switch (flags & 0xF0) {
    case MB_ICONSTOP: r.type = mtError; break;
    case MB_ICONQUESTION: r.type = mtConfirmation; break;
    case MB_ICONEXCLAMATION: r.type = mtWarning; break;
    case MB_ICONINFORMATION: r.type = mtInformation; break;
    default: r.type = mtCustom;
    }
    // MB_OK and any unlisted value give an OK button alone.
    switch (flags & 0x0F) {
    case MB_OKCANCEL: r.buttons = mbOK | mbCancel; break;
    case MB_ABORTRETRYIGNORE: r.buttons = mbAbort | mbRetry | mbIgnore; break;
    case MB_YESNOCANCEL: r.buttons = mbYesNoCancel; break;
    case MB_YESNO: r.buttons = mbYes | mbNo; break;
    case MB_RETRYCANCEL: r.buttons = mbRetry | mbCancel; break;
    default: r.buttons = mbOK;
    }
    const int result = ShowBox(r).result;
    return result == mrOk ? IDOK : result; // the other answers share their numbers
}

void TApplication::reset()
{
    terminated_ = false;
    title_.clear();
    helpFile_.clear();
    mainForm_ = nullptr;
    activeForm_ = nullptr;
}

void vcl_internal::applyClassicLook()
{
    // The classic style the designs were drawn in, with their font and their grey, so that boxes,
    // menus and drop-downs look like the windows.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    const QColor face = ToQColor(clBtnFace);
    const QPalette before = QApplication::palette();
    // The button face colour fills every role, and the highlight colours are kept from the palette
    // that was in use before.
    QPalette palette(face, face);
    palette.setColor(QPalette::Highlight, before.color(QPalette::Highlight));
    palette.setColor(QPalette::HighlightedText, before.color(QPalette::HighlightedText));
    palette.setColor(QPalette::Base, ToQColor(clWindow));
    palette.setColor(QPalette::Text, ToQColor(clWindowText));
    palette.setColor(QPalette::WindowText, ToQColor(clWindowText));
    palette.setColor(QPalette::ButtonText, ToQColor(clBtnText));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        palette.setColor(QPalette::Disabled, role, ToQColor(clGray));
    QApplication::setPalette(palette);
    QApplication::setFont(TFont().toQFont());
}

ProgramStartup::ProgramStartup(int& argc, char** argv)
{
    SetCommandLine(argc, argv);
    app_ = std::make_unique<QApplication>(argc, argv);
    // Closing the last window does not quit Qt by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    vcl_internal::applyClassicLook();
    EnableDetectableAutoRepeat();
    vcl_internal::installTypeAhead();
    new TApplication();
}

ProgramStartup::~ProgramStartup()
{
    // Teardown runs in reverse: first the help window, then the TApplication, then the
    // QApplication.
    vcl_internal::closeHelpWindow();
    delete Application;
    app_.reset();
}
