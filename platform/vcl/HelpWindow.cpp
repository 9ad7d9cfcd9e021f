// The help window and the help host that opens it, or reports a missing help file.
#include "vcl/HelpWindow.h"

#include "vcl/Internal.h"
#include "vcl/Vcl.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vcl_internal {

namespace {
constexpr int kGap = 8; // between the main window's frame and the help window's
const QSize kHelpSize(560, 480);

QPushButton* barButton(QWidget* bar, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, bar);
    b->setObjectName(QString::fromLatin1(name));
    // A click leaves the keyboard in the text, where the keys of the window work.
    b->setFocusPolicy(Qt::TabFocus);
    bar->layout()->addWidget(b);
    return b;
}
} // namespace

QPoint helpWindowPlace(const QRect& mainFrame, const QSize& size, const QRect& area)
{
    const QPoint centred = area.center() - QPoint(size.width() / 2, size.height() / 2);
    if (mainFrame.isEmpty())
        return centred;
    const int top = std::clamp(mainFrame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    const int right = mainFrame.right() + 1 + kGap;
    if (right + size.width() <= area.right() + 1)
        return { right, top };
    const int left = mainFrame.left() - kGap - size.width();
    if (left >= area.left())
        return { left, top };
    // Centred, unless that covers the main window's top-left corner: then the far corner.
    if (QRect(centred, size).contains(mainFrame.topLeft()))
        return area.bottomRight() + QPoint(1, 1) - QPoint(size.width(), size.height());
    return centred;
}

HelpText::HelpText(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
}

bool HelpText::inHelpFolder(const QUrl& url) const
{
    if (!url.isLocalFile() || folder_.isEmpty())
        return false;
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !path.isEmpty() && path.startsWith(folder_ + QLatin1Char('/'));
}

void HelpText::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // Anything outside the help file's folder stays unshown: the page stays where it is.
    if (inHelpFolder(name))
        QTextBrowser::doSetSource(name, type);
}

QVariant HelpText::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!inHelpFolder(url))
        return {};
    return QTextBrowser::loadResource(type, url);
}

HelpWindow::HelpWindow()
    : text_(nullptr)
{
    setObjectName(QStringLiteral("helpViewer"));
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    QPushButton* contents = barButton(bar, "helpContents", QStringLiteral("&Contents"));
    back_ = barButton(bar, "helpBack", QStringLiteral("&Back"));
    forward_ = barButton(bar, "helpForward", QStringLiteral("&Forward"));
    QPushButton* close = barButton(bar, "helpClose", QStringLiteral("Close"));
    row->addStretch();
    back_->setEnabled(false);
    forward_->setEnabled(false);
    text_ = new HelpText(this);
    text_->installEventFilter(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addWidget(bar);
    column->addWidget(text_, 1);

    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(back_, &QPushButton::clicked, text_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, text_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(text_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(text_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(text_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    resize(kHelpSize);
}

void HelpWindow::open(const QString& file, const QString& topic, const QString& appTitle, QWidget* mainWindow)
{
    const QFileInfo info(file);
    const QUrl home = QUrl::fromLocalFile(info.absoluteFilePath());
    appTitle_ = appTitle;
    mainWindow_ = mainWindow;
    if (home != home_) {
        home_ = home;
        text_->setFolder(info.absoluteDir().canonicalPath());
        text_->clearHistory();
        text_->setSource(home_);
    }
    if (!placed_) {
        placed_ = true;
        const QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const QSize frame(std::min(width(), area.width() - 2 * TForm::kBorder),
            std::min(height(), area.height() - TForm::kCaption - 2 * TForm::kBorder));
        resize(frame);
        const QRect mainFrame = mainWindow ? mainWindow->frameGeometry() : QRect();
        move(helpWindowPlace(mainFrame, frame + QSize(2 * TForm::kBorder, TForm::kCaption + 2 * TForm::kBorder), area));
    }
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::ActiveWindowFocusReason); // the keys scroll the text, not the first button
    if (topic.isEmpty()) {
        showContents();
    } else {
        QUrl at = home_;
        at.setFragment(topic);
        text_->setSource(at);
        text_->scrollToAnchor(topic);
    }
    updateTitle();
}

void HelpWindow::showContents()
{
    if (text_->source() != home_)
        text_->setSource(home_);
    text_->moveCursor(QTextCursor::Start);
    text_->verticalScrollBar()->setValue(0);
}

void HelpWindow::followLink(const QUrl& link)
{
    const QUrl url = text_->source().resolved(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (text_->inHelpFolder(url))
        text_->setSource(url);
}

void HelpWindow::updateTitle()
{
    const QString own = text_->documentTitle().trimmed();
    setWindowTitle(own.isEmpty() ? appTitle_ + QStringLiteral(" Help") : own);
}

bool HelpWindow::windowKey(const QKeyEvent* e)
{
    const bool alt = e->modifiers() == Qt::AltModifier;
    if (e->matches(QKeySequence::Cancel) || (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_W))
        close();
    else if (alt && e->key() == Qt::Key_Left)
        text_->backward();
    else if (alt && e->key() == Qt::Key_Right)
        text_->forward();
    else
        return false;
    return true;
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The window's keys work wherever the keyboard is in it: the text has it most of the time.
    if (e->type() == QEvent::KeyPress && windowKey(static_cast<QKeyEvent*>(e)))
        return true;
    return QWidget::eventFilter(watched, e);
}

void HelpWindow::keyPressEvent(QKeyEvent* e)
{
    // Keys that a button does not take come here.
    if (!windowKey(e))
        QWidget::keyPressEvent(e);
}

void HelpWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Without a window manager nothing else gives the keyboard back to the program.
    if (mainWindow_ && mainWindow_->isVisible())
        mainWindow_->activateWindow();
}

namespace {
HelpWindow* g_window = nullptr;
HelpHost* g_helpHost = nullptr;

class ViewerHost : public HelpHost {
public:
    void show(const HelpRequest& r) override
    {
        if (r.file.empty() || !FileExists(r.file)) {
            BoxRequest box;
            box.caption = "Help";
            box.text = "Cannot find the help file \"" + r.file + "\".";
            box.type = mtError;
            ShowBox(box);
            return;
        }
        if (!g_window)
            g_window = new HelpWindow;
        TForm* main = Application ? Application->MainForm() : nullptr;
        g_window->open(QString::fromStdString(MapPath(r.file)), ToQ(r.topic),
            Application ? ToQ(Application->Title()) : QString(), main ? main->widget() : nullptr);
    }
};
} // namespace

void closeHelpWindow()
{
    delete g_window;
    g_window = nullptr;
}

HelpHost* currentHelpHost()
{
    static ViewerHost real;
    return g_helpHost ? g_helpHost : &real;
}

} // namespace vcl_internal

void SetHelpHost(HelpHost* host)
{
    vcl_internal::g_helpHost = host;
}
