// The help window and the help host that opens it, or reports a missing help file.
#include "vcl/HelpWindow.h"

#include "vcl/Internal.h"
#include "vcl/Keyboard.h"
#include "vcl/Vcl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace vcl_internal {

namespace {
constexpr int kGap = 8; // between the main window's frame and the help window's
const QSize kHelpSize(560, 480);

QPushButton* barButton(QWidget* bar, const char* name, const QString& text)
{
    QPushButton* b = newPushButton(bar);
    b->setText(text);
    b->setObjectName(QString::fromLatin1(name));
    // A click leaves the keyboard in the text, where the keys of the window work.
    b->setFocusPolicy(Qt::TabFocus);
    bar->layout()->addWidget(b);
    return b;
}
} // namespace

QPoint helpWindowPlace(const QRect& mainFrame, const QSize& size, const QRect& area, const QList<QRect>& others)
{
    const int lastX = area.left() + std::max(0, area.width() - size.width());
    const int lastY = area.top() + std::max(0, area.height() - size.height());
    const QPoint centred = placeInside(std::nullopt, size, area);
    // How much of the main window, and then of the others, the help window covers at a place.
    auto covered = [&](const QPoint& at) {
        const QRect help(at, size);
        auto overlap = [&](const QRect& r) {
            const QRect both = help.intersected(r);
            return both.isEmpty() ? qint64(0) : qint64(both.width()) * both.height();
        };
        qint64 rest = 0;
        for (const QRect& r : others)
            rest += overlap(r);
        return std::pair(overlap(mainFrame), rest);
    };
    const int right = mainFrame.right() + 1 + kGap;
    const int left = mainFrame.left() - kGap - size.width();
    const int top = std::clamp(mainFrame.top(), area.top(), lastY);
    if (!mainFrame.isEmpty())
        for (int x : { right, left })
            if (x >= area.left() && x <= lastX && covered({ x, top }) == std::pair(qint64(0), qint64(0)))
                return { x, top };
    // Else the place that covers least. The covered area changes its slope only where an edge of
    // the help window meets an edge of a window, so the least is at such a place or at the area's
    // edges; of equals, the one nearest to the right of the main window (or to the centre).
    QList<int> xs { area.left(), lastX, centred.x(), right, left };
    QList<int> ys { area.top(), lastY, centred.y(), top };
    QList<QRect> windows = others;
    if (!mainFrame.isEmpty())
        windows << mainFrame;
    for (const QRect& r : windows) {
        xs << r.left() - size.width() << r.left() << r.right() + 1 - size.width() << r.right() + 1;
        ys << r.top() - size.height() << r.top() << r.bottom() + 1 - size.height() << r.bottom() + 1;
    }
    const QPoint wanted = mainFrame.isEmpty() ? centred : QPoint(right, top);
    auto distance = [&](const QPoint& at) {
        const QPoint d = at - wanted;
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    };
    QPoint best = centred;
    auto bestKey = std::tuple(covered(best), distance(best));
    for (int x : xs) {
        if (x < area.left() || x > lastX)
            continue;
        for (int y : ys) {
            if (y < area.top() || y > lastY)
                continue;
            const auto key = std::tuple(covered({ x, y }), distance({ x, y }));
            if (key < bestKey) {
                best = { x, y };
                bestKey = key;
            }
        }
    }
    return best;
}

namespace {
// The bytes a data URL holds (data:[<media type>][;base64],<data>), or none when it is malformed.
std::optional<QByteArray> dataUrlBytes(const QUrl& url)
{
    const QByteArray text = url.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    const QByteArray data = QByteArray::fromPercentEncoding(text.mid(comma + 1));
    if (!text.left(comma).trimmed().toLower().endsWith(";base64"))
        return data;
    // Writers wrap long base64 data: white space in it carries nothing.
    QByteArray packed = data;
    packed.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; });
    auto decoded = QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}
} // namespace

HelpText::HelpText(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
}

bool HelpText::inHelpFolder(const QUrl& url) const
{
    if (!url.isLocalFile() || folder_.isEmpty())
        return false;
    // By the real path, so that a link inside the folder cannot lead out of it; and only files.
    const QFileInfo real(QFileInfo(url.toLocalFile()).canonicalFilePath());
    return real.isFile() && real.filePath().startsWith(folder_ + QLatin1Char('/'));
}

void HelpText::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // Anything outside the help file's folder stays unshown: the page stays where it is.
    if (inHelpFolder(name))
        QTextBrowser::doSetSource(name, type);
}

QVariant HelpText::loadResource(int type, const QUrl& name)
{
    QVariant found;
    if (name.scheme() == QLatin1String("data")) {
        // A picture written into the page itself, decoded here: it reads no file.
        if (const auto bytes = dataUrlBytes(name); bytes && type == QTextDocument::ImageResource)
            found = *bytes;
    } else {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (inHelpFolder(url))
            found = QTextBrowser::loadResource(type, url);
    }
    if (type == QTextDocument::ImageResource) {
        // Decoded here: handed bytes it cannot decode, the text document would read the same name
        // itself, from the working folder.
        const QImage picture
            = found.typeId() == QMetaType::QByteArray ? QImage::fromData(found.toByteArray()) : found.value<QImage>();
        if (!picture.isNull())
            return picture;
    } else if (found.isValid()) {
        return found;
    }
    // Given nothing, or a picture that does not decode, the text document would read the file
    // itself: it gets an empty resource, and a picture of one clear pixel.
    switch (type) {
    case QTextDocument::ImageResource: {
        QImage clear(1, 1, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        return clear;
    }
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource: return QString();
    default: return QByteArray();
    }
}

HelpWindow::HelpWindow()
    : text_(nullptr)
{
    setObjectName(QStringLiteral("helpViewer"));
    keepAltCharactersFromText(this);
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
    // A help file reached through a link is read from where it really is, with its folder.
    const QFileInfo info(QFileInfo(file).canonicalFilePath());
    const QUrl home = QUrl::fromLocalFile(info.absoluteFilePath());
    appTitle_ = appTitle;
    mainWindow_ = mainWindow;
    if (home != home_) {
        home_ = home;
        text_->setFolder(info.absolutePath());
        text_->clearHistory();
        text_->setSource(home_);
    }
    // Opened from closed, it is placed anew, unless the user has put it somewhere of their own
    // that still lies wholly on the main window's screen.
    if (!isVisible() && !(movedByUser() && isWhollyOn(mainWindow)))
        place(mainWindow);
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

void HelpWindow::place(const QWidget* mainWindow)
{
    const QScreen* screen = screenOf(mainWindow);
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame the window manager will give this window, asked of it through the native window
    // (whose type decides the frame); else the one it gave the main window, or the design's where
    // there is none yet.
    create();
    QSize frame = x11FrameToCome(this);
    if (!frame.isValid()) {
        frame = mainWindow ? frameExtras(mainWindow) : QSize();
        if (frame.isNull())
            frame = QSize(2 * TForm::kBorder, TForm::kCaption + 2 * TForm::kBorder);
    }
    const QSize client(
        std::min(width(), area.width() - frame.width()), std::min(height(), area.height() - frame.height()));
    resize(client);
    QList<QRect> others;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w != mainWindow && w->isVisible() && !w->isMinimized()
            && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            others << w->frameGeometry();
    const QRect mainFrame = mainWindow && mainWindow->isVisible() ? mainWindow->frameGeometry() : QRect();
    placedAt_ = helpWindowPlace(mainFrame, client + frame, area, others);
    placedSize_ = client;
    moveFrame(this, placedAt_);
}

bool HelpWindow::movedByUser() const
{
    return placedSize_.isValid() && (frameGeometry().topLeft() != placedAt_ || size() != placedSize_);
}

bool HelpWindow::isWhollyOn(const QWidget* mainWindow) const
{
    const QScreen* screen = screenOf(mainWindow);
    return screen && screen->availableGeometry().contains(frameGeometry());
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
