#include "vcl/Internal.h"
#include "vcl/Vcl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

TApplication* Application = nullptr;

// --- Dispatcher ---------------------------------------------------------------------------------
void Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        if (Application)
            Application->ShowException(e);
    }
}

// --- Boxes --------------------------------------------------------------------------------------
namespace {
BoxHost* g_boxHost = nullptr;

void placeBox(QWidget* box, const BoxRequest& r)
{
    box->adjustSize();
    if (r.position) {
        box->move(*r.position);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
    }
}

struct ButtonInfo {
    TMsgDlgButtons flag;
    QMessageBox::StandardButton qt;
    int result;
};
constexpr ButtonInfo kButtons[] = {
    { mbYes, QMessageBox::Yes, mrYes },
    { mbNo, QMessageBox::No, mrNo },
    { mbOK, QMessageBox::Ok, mrOk },
    { mbCancel, QMessageBox::Cancel, mrCancel },
    { mbAbort, QMessageBox::Abort, mrAbort },
    { mbRetry, QMessageBox::Retry, mrRetry },
    { mbIgnore, QMessageBox::Ignore, mrIgnore },
    { mbAll, QMessageBox::YesToAll, mrAll },
    { mbHelp, QMessageBox::Help, mrNone },
};

BoxReply showMessageBox(const BoxRequest& r)
{
    QMessageBox box;
    box.setWindowTitle(ToQ(r.caption));
    box.setText(ToQLines(r.text));
    box.setTextFormat(Qt::PlainText);
    switch (r.kind == BoxKind::Error ? mtError : r.type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: break;
    }
    QMessageBox::StandardButtons buttons;
    for (const auto& b : kButtons)
        if (r.buttons & b.flag)
            buttons |= b.qt;
    box.setStandardButtons(buttons ? buttons : QMessageBox::Ok);
    placeBox(&box, r);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : kButtons)
        if (b.qt == clicked)
            return { b.result, {} };
    return { (r.buttons & mbCancel) || r.buttons == 0 ? mrCancel : mrNone, {} };
}

BoxReply showInputBox(const BoxRequest& r)
{
    QDialog dialog;
    dialog.setWindowTitle(ToQ(r.caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(ToQLines(r.text), &dialog);
    auto* edit = new QLineEdit(ToQ(r.value), &dialog);
    edit->setMaxLength(255);
    edit->setObjectName(QStringLiteral("inputEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(360, dialog.sizeHint().height());
    placeBox(&dialog, r);
    edit->selectAll();
    if (dialog.exec() == QDialog::Accepted)
        return { mrOk, FromQ(edit->text()) };
    return { mrCancel, r.value };
}

// "Text files|*.txt|Any file|*.*" in Qt's form.
QStringList qtFilters(const AnsiString& filter)
{
    QStringList parts = ToQ(filter).split(QChar('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(QChar(';'), QChar(' '));
        out << parts[i] + QStringLiteral(" (") + masks + QStringLiteral(")");
    }
    return out;
}

BoxReply showOpenDialog(const BoxRequest& r)
{
    QFileDialog dialog(nullptr, ToQ(r.caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode((r.options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = qtFilters(r.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const std::string dir = MapPath(r.initialDir.empty() ? AnsiString(".") : r.initialDir);
    dialog.setDirectory(QString::fromStdString(dir));
    if (!r.value.empty())
        dialog.selectFile(ToQ(r.value));
    placeBox(&dialog, r);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return { mrCancel, {} };
    return { mrOk, FromQ(dialog.selectedFiles().first()) };
}

class QtBoxHost : public BoxHost {
public:
    BoxReply show(const BoxRequest& r) override
    {
        switch (r.kind) {
        case BoxKind::Input: return showInputBox(r);
        case BoxKind::Open: return showOpenDialog(r);
        default: return showMessageBox(r);
        }
    }
};

AnsiString dialogCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
    }
    return Application ? Application->Title() : AnsiString();
}
} // namespace

void SetBoxHost(BoxHost* host)
{
    g_boxHost = host;
}

BoxHost* CurrentBoxHost()
{
    static QtBoxHost real;
    return g_boxHost ? g_boxHost : &real;
}

BoxReply ShowBox(const BoxRequest& request)
{
    if (Application && Application->Terminated()) {
        CurrentBoxHost()->closedUnseen(request);
        return { mrCancel, request.kind == BoxKind::Input ? request.value : AnsiString() };
    }
    return CurrentBoxHost()->show(request);
}

void ShowMessage(const AnsiString& msg)
{
    BoxRequest r;
    r.caption = Application ? Application->Title() : AnsiString();
    r.text = msg;
    ShowBox(r);
}

void ShowMessagePos(const AnsiString& msg, int x, int y)
{
    BoxRequest r;
    r.caption = Application ? Application->Title() : AnsiString();
    r.text = msg;
    r.position = QPoint(x, y);
    ShowBox(r);
}

static int messageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, std::optional<QPoint> pos)
{
    BoxRequest r;
    r.kind = BoxKind::Dialog;
    r.caption = dialogCaption(type);
    r.text = msg;
    r.type = type;
    r.buttons = buttons;
    r.position = pos;
    return ShowBox(r).result;
}

int MessageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    return messageDlg(msg, type, buttons, std::nullopt);
}

int MessageDlgPos(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int, int x, int y)
{
    return messageDlg(msg, type, buttons, QPoint(x, y));
}

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value)
{
    BoxRequest r;
    r.kind = BoxKind::Input;
    r.caption = caption;
    r.text = prompt;
    r.value = value.size() > 255 ? value.substr(0, 255) : value;
    r.buttons = mbOKCancel;
    const BoxReply reply = ShowBox(r);
    if (reply.result != mrOk)
        return false;
    value = reply.text.size() > 255 ? reply.text.substr(0, 255) : reply.text;
    return true;
}

AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText)
{
    AnsiString value = defaultText;
    return InputQuery(caption, prompt, value) ? value : defaultText;
}

bool TOpenDialog::Execute()
{
    BoxRequest r;
    r.kind = BoxKind::Open;
    r.caption = Title.empty() ? AnsiString("Open") : Title;
    r.filter = Filter;
    r.initialDir = InitialDir;
    r.defaultExt = DefaultExt;
    r.value = FileName;
    r.options = Options;
    r.buttons = mbOKCancel;
    const BoxReply reply = ShowBox(r);
    if (reply.result != mrOk)
        return false;
    FileName = reply.text;
    return true;
}

TOpenDialog::TOpenDialog(TComponent* owner)
    : TComponent(owner)
{
}

// --- Help ---------------------------------------------------------------------------------------
namespace {
HelpHost* g_helpHost = nullptr;

class ViewerHost : public HelpHost {
public:
    void show(const HelpRequest& r) override
    {
        const std::string path = MapPath(r.file);
        if (r.file.empty() || !FileExists(r.file)) {
            BoxRequest box;
            box.caption = "Help";
            box.text = "Cannot find the help file \"" + r.file + "\".";
            box.type = mtError;
            ShowBox(box);
            return;
        }
        if (!viewer_) {
            viewer_ = std::make_unique<QTextBrowser>();
            viewer_->setObjectName(QStringLiteral("helpViewer"));
            viewer_->setOpenExternalLinks(false);
            viewer_->resize(560, 480);
        }
        viewer_->setWindowTitle(ToQ(r.file));
        viewer_->setSource(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
        viewer_->reload();
        if (r.topic.empty()) {
            viewer_->moveCursor(QTextCursor::Start);
            viewer_->verticalScrollBar()->setValue(0);
        } else {
            viewer_->scrollToAnchor(ToQ(r.topic));
        }
        viewer_->show();
        viewer_->raise();
    }
    std::unique_ptr<QTextBrowser> viewer_;
};

ViewerHost& realViewer()
{
    static ViewerHost host;
    return host;
}
} // namespace

void SetHelpHost(HelpHost* host)
{
    g_helpHost = host;
}

static HelpHost* currentHelpHost()
{
    return g_helpHost ? g_helpHost : &realViewer();
}

// --- Application --------------------------------------------------------------------------------
TApplication::TApplication()
    : TComponent(nullptr)
{
    Application = this;
}

TApplication::~TApplication()
{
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
    if (terminated_)
        return;
    vcl_internal::benchStartRunLimit();
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void TApplication::Terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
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

bool TApplication::HelpCommand(int command, long data)
{
    (void)data;
    if (command == HELP_QUIT)
        return true;
    currentHelpHost()->show({ helpFile_, {} });
    return true;
}

bool TApplication::HelpJump(const AnsiString& topic)
{
    currentHelpHost()->show({ helpFile_, topic });
    return true;
}

void TApplication::ShowException(const std::exception& e)
{
    AnsiString msg = e.what();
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
    switch (flags & 0xF0) {
    case MB_ICONSTOP: r.type = mtError; break;
    case MB_ICONQUESTION: r.type = mtConfirmation; break;
    case MB_ICONEXCLAMATION: r.type = mtWarning; break;
    case MB_ICONINFORMATION: r.type = mtInformation; break;
    default: r.type = mtCustom;
    }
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

// --- Start-up -----------------------------------------------------------------------------------
ProgramStartup::ProgramStartup(int& argc, char** argv)
{
    SetCommandLine(argc, argv);
    app_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The classic look the designs were drawn in.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    EnableDetectableAutoRepeat();
    new TApplication();
}

ProgramStartup::~ProgramStartup()
{
    delete Application;
    app_.reset();
}
