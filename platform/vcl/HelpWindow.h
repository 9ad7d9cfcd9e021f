#pragma once
// The help window that every program's help commands open: one help file in a browser with
// Contents, Back, Forward and Close, placed by a rule on the main window's screen each time it
// opens from closed.

#include <QList>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class QKeyEvent;
class QPushButton;
class QRect;
class QSize;

namespace vcl_internal {

// The text of the help file: only pages of the help file's own folder are shown or loaded.
class HelpText : public QTextBrowser {
public:
    explicit HelpText(QWidget* parent);
    void setFolder(const QString& folder) { folder_ = folder; }
    bool inHelpFolder(const QUrl& url) const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QString folder_;
};

class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Opens file (an existing help file) at its top, or at the anchor of topic; appTitle names the
    // window when the file has no title of its own. Each time it opens from closed, the window is
    // placed by helpWindowPlace on mainWindow's screen, unless the user moved or sized it and it
    // still lies wholly on that screen.
    void open(const QString& file, const QString& topic, const QString& appTitle, QWidget* mainWindow);
    void showContents();
    HelpText* text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool windowKey(const QKeyEvent* e);
    void followLink(const QUrl& link);
    void updateTitle();
    void place(const QWidget* mainWindow);
    bool movedByUser() const;
    bool isWhollyOn(const QWidget* mainWindow) const;
    HelpText* text_;
    QPushButton* back_;
    QPushButton* forward_;
    QUrl home_;
    QString appTitle_;
    QPointer<QWidget> mainWindow_;
    QPoint placedAt_; // the frame's corner it was last placed at
    QSize placedSize_; // and the size it was given
};

// The top-left corner of the help window's frame of this size, wholly inside the screen's area:
// right of the main window's frame, else left of it, where that covers none of the program's
// other windows; else where it covers least of the main window, then of the others, nearest to
// the right of the main window (centred where there is none: an empty frame).
QPoint helpWindowPlace(const QRect& mainFrame, const QSize& size, const QRect& area, const QList<QRect>& others = {});

// Gone before the Qt application goes.
void closeHelpWindow();

} // namespace vcl_internal
