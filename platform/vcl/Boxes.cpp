// The modal boxes: message, confirmation, input and open boxes, shown through the box host that
// tests replace, and the real host that shows them as Qt dialogs.
#include "vcl/Internal.h"
#include "vcl/Keyboard.h"
#include "vcl/Vcl.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>

namespace {
BoxHost* g_boxHost = nullptr;

// What a title bar takes besides its caption: frame, icon, and the minimise, maximise and
// close buttons.
constexpr int kTitleBarExtras = 110;

// The width a box needs so that its title bar shows the whole caption.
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

// The window the user works in: the program's active window, else its main window. A box opens
// on its screen and gives the keyboard back to it.
QWidget* workingWindow()
{
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    TForm* main = Application ? Application->MainForm() : nullptr;
    return main ? main->widget() : nullptr;
}

// A box on the screen of the working window, never wider than that screen and, where the screen
// allows, never narrower than its caption. It is placed as it is shown, once its size is final,
// since a message box settles its size only then; afterwards it stays where it stands (or where
// the user puts it), moved only as far as a change of size needs to keep it on the screen.
template <class Box> class PlacedBox : public Box {
public:
    template <class... Args>
    explicit PlacedBox(const BoxRequest& request, Args&&... args)
        : Box(std::forward<Args>(args)...)
        , request_(request)
    {
        vcl_internal::keepAltCharactersFromText(this);
        vcl_internal::workBoxLettersAtOnce(this);
        QWidget* owner = workingWindow();
        cameFrom_ = owner;
        QScreen* screen = vcl_internal::screenOf(owner);
        if (screen) {
            Box::setScreen(screen);
            area_ = screen->availableGeometry();
        }
        // Until the window manager tells the box's own frame as it is shown, the frame is taken to
        // be the one it gave the working window.
        if (owner)
            frame_ = vcl_internal::frameExtras(owner);
        Box::setWindowTitle(ToQ(request.caption));
        captionWidth_ = std::min(captionWidth(Box::windowTitle()), widest());
        Box::setMinimumWidth(captionWidth_);
    }
    // The widest the box may be for its frame to fit on the screen.
    int widest() const { return area_.width() - frameExtras().width(); }
    // Wider, as far as the screen allows and still wholly on it, until the view's columns fit
    // beside one another. The view may get only part of the width the box gains: a splitter
    // shares it with what stands beside the view.
    void widenFor(const QTreeView* view)
    {
        for (int tries = 0; tries < 4; ++tries) {
            const int width = std::min(Box::width() + view->header()->length() - view->viewport()->width(), widest());
            if (width <= Box::width())
                return;
            Box::resize(width, Box::height());
            keepInside();
        }
    }

protected:
    // The window the box came from has the keyboard again as the box closes, before the box's own
    // window goes: keys typed meanwhile go to that window, none to the desktop, also where the
    // window manager takes a moment to move the keyboard. Here rather than in done(), which a
    // message box's button passes by as it hides the box.
    void setVisible(bool visible) override
    {
        if (!visible && Box::isVisible() && cameFrom_ && cameFrom_->isVisible()) {
            vcl_internal::x11FocusNow(cameFrom_);
            cameFrom_->activateWindow();
        }
        Box::setVisible(visible);
    }
    bool event(QEvent* e) override
    {
        // Once shown, a message box keeps the size it was shown with: it would work out its own
        // width again on a layout request, narrower than its caption.
        if constexpr (std::is_same_v<Box, QMessageBox>)
            if (placed_ && e->type() == QEvent::LayoutRequest)
                return QDialog::event(e);
        // Painted means on the screen: the window manager has taken its place by then.
        if (e->type() == QEvent::Paint)
            onScreen_ = true;
        return Box::event(e);
    }
    void showEvent(QShowEvent* e) override
    {
        Box::showEvent(e);
        fitWidth();
        if (!placed_) {
            placed_ = true;
            // Asked once the size, and with it whether the box may be resized, is final.
            if (const QSize toCome = vcl_internal::x11FrameToCome(this); toCome.isValid())
                frame_ = toCome;
            else if (const QSize own = ownFrame(); !own.isNull())
                frame_ = own; // a frame the platform knows already
            moveFrame(vcl_internal::placeInside(request_.position, frameSize(), area_));
        }
    }

private:
    // What the frame adds to the box. Between being placed and being on the screen, what Qt
    // knows of it may be out of date.
    QSize frameExtras() const
    {
        const QSize own = ownFrame();
        return onScreen_ && !own.isNull() ? own : frame_;
    }
    QSize ownFrame() const { return Box::frameGeometry().size() - Box::size(); }
    QSize frameSize() const { return Box::size() + frameExtras(); }
    // After a change of size: where it stands, moved only as far as it must to stay on the screen.
    // Until it is on the screen, the place is given again, since a new size makes Qt take the
    // place for the client area's.
    void keepInside()
    {
        if (!placed_)
            return; // placed as it is shown
        const QPoint now = onScreen_ ? Box::frameGeometry().topLeft() : at_;
        const QPoint inside = vcl_internal::placeInside(now, frameSize(), area_);
        if (inside != now || !onScreen_)
            moveFrame(inside);
    }
    // The frame's top-left corner to this point; until the box is on the screen, its native
    // window is told it.
    void moveFrame(const QPoint& at)
    {
        at_ = at;
        if (onScreen_)
            Box::move(at);
        else
            vcl_internal::moveFrame(this, at);
    }
    // A message box works out its own width as it is shown; the caption and the screen have the
    // last word.
    void fitWidth()
    {
        const int width = std::clamp(Box::width(), captionWidth_, std::max(captionWidth_, widest()));
        if (width == Box::width())
            return;
        const QLayout* layout = Box::layout();
        const int height = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : Box::height();
        if (Box::minimumSize() == Box::maximumSize())
            Box::setFixedSize(width, height);
        else
            Box::resize(width, height);
    }

    const BoxRequest& request_;
    QPointer<QWidget> cameFrom_;
    QRect area_ { 0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
    QSize frame_ { 0, 0 };
    int captionWidth_ = 0;
    bool placed_ = false;
    bool onScreen_ = false;
    QPoint at_; // the frame's corner last given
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
    // Never narrower than the classic input box; the layout widens it for a longer prompt, up to
    // the screen's width, and a longer one still wraps.
    dialog.setMinimumWidth(std::min(std::max(kInputBoxWidth, dialog.minimumWidth()), dialog.widest()));
    if (dialog.sizeHint().width() > dialog.widest())
        prompt->setWordWrap(true);
    const int width = std::min(dialog.sizeHint().width(), dialog.widest());
    dialog.resize(width, dialog.hasHeightForWidth() ? dialog.heightForWidth(width) : dialog.sizeHint().height());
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
    // The files' size, type and date are shown whole, and the dialog widens, as far as the screen
    // allows, to show them beside the names: once the columns have their new widths, wherever the
    // user goes.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        auto* fit = new QTimer(&dialog);
        fit->setSingleShot(true);
        fit->setInterval(0);
        QObject::connect(fit, &QTimer::timeout, &dialog, [&dialog, view] { dialog.widenFor(view); });
        QObject::connect(header, &QHeaderView::sectionResized, fit, qOverload<>(&QTimer::start));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return { mrCancel, {} };
    return { mrOk, FromQ(dialog.selectedFiles().first()) };
}

class QtBoxHost : public BoxHost {
public:
    BoxReply show(const BoxRequest& r) override
    {
        const QPointer<QWidget> before = workingWindow();
        const BoxReply reply = showBox(r);
        // Without a window manager nothing else gives the keyboard back to the program.
        if (before && before->isVisible())
            before->activateWindow();
        return reply;
    }

private:
    static BoxReply showBox(const BoxRequest& r)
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
