// The modal boxes: message, confirmation, input and open boxes, shown through the box host that
// tests replace, and the real host that shows them as Qt dialogs.
#include "vcl/Internal.h"
#include "vcl/Vcl.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

// --- Boxes --------------------------------------------------------------------------------------
namespace vcl_internal {
int captionWidth(const QString& caption)
{
    // Title bars draw their caption in the desktop's bold sans face, next to an icon and three
    // buttons; measure with the wider of that face and ours.
    QFont ours = QApplication::font();
    ours.setBold(true);
    QFont desktop(QStringLiteral("Sans"));
    desktop.setPointSize(9);
    desktop.setBold(true);
    const int text
        = std::max(QFontMetrics(ours).horizontalAdvance(caption), QFontMetrics(desktop).horizontalAdvance(caption));
    return text + kTitleBarExtras;
}
} // namespace vcl_internal

namespace {
BoxHost* g_boxHost = nullptr;

// Centred on the screen, or its top-left corner at the requested point.
void placeBox(QWidget* box, const BoxRequest& r)
{
    if (r.position) {
        box->move(*r.position);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
    }
}

// A box placed once its size is final: a message box settles its size only as it is shown.
template <class Box> class PlacedBox : public Box {
public:
    template <class... Args>
    explicit PlacedBox(const BoxRequest& request, Args&&... args)
        : Box(std::forward<Args>(args)...)
        , request_(request)
    {
        Box::setWindowTitle(ToQ(request.caption));
        Box::setMinimumWidth(vcl_internal::captionWidth(Box::windowTitle()));
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        Box::showEvent(e);
        placeBox(this, request_);
    }

private:
    const BoxRequest& request_;
};

constexpr int kInputBoxWidth = 360;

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
    PlacedBox<QMessageBox> box(r);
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
    // The message box works out its own width from its layout, so the caption's width goes in
    // there as a strut.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(vcl_internal::captionWidth(box.windowTitle()), 0, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : kButtons)
        if (b.qt == clicked)
            return { b.result, {} };
    return { (r.buttons & mbCancel) || r.buttons == 0 ? mrCancel : mrNone, {} };
}

BoxReply showInputBox(const BoxRequest& r)
{
    PlacedBox<QDialog> dialog(r);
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
    // Never narrower than the classic input box; the layout widens it for a longer prompt.
    dialog.setMinimumWidth(std::max(kInputBoxWidth, dialog.minimumWidth()));
    dialog.adjustSize();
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
    PlacedBox<QFileDialog> dialog(r, nullptr, ToQ(r.caption));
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

// A plain box is captioned with the application's title.
static void showMessage(const AnsiString& msg, std::optional<QPoint> pos)
{
    BoxRequest r;
    r.caption = Application ? Application->Title() : AnsiString();
    r.text = msg;
    r.position = pos;
    ShowBox(r);
}

void ShowMessage(const AnsiString& msg)
{
    showMessage(msg, std::nullopt);
}

void ShowMessagePos(const AnsiString& msg, int x, int y)
{
    showMessage(msg, QPoint(x, y));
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
