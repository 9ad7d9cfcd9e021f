// The windows as a user meets them: the help window, the boxes' widths, the shared look, the
// grid's focus cell, panel colours and drop-down fonts.
#include "testing/Folder.h"
#include "testing/Testing.h"
#include "vcl/HelpWindow.h"
#include "vcl/Internal.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// A bare form subclass that gives CreateForm a concrete type to build; it adds nothing to TForm.
class TLookForm : public TForm {
public:
    explicit TLookForm(TComponent* owner)
        : TForm(owner)
    {
    }
};

using vcl_internal::HelpWindow;

// Scans the top-level widgets and returns the first help window found, or nullptr when none
// exists; tests also compare the pointer to check that one window is reused.
HelpWindow* helpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = dynamic_cast<HelpWindow*>(w))
            return h;
    return nullptr;
}

// A help file of two pages in the folder "help", linking to a page outside it.
AnsiString writeHelp(const testing::WorkFolder& folder, const AnsiString& title)
{
    // The title element is left out for an empty title, so the window has to fall back to its own
    // title. The links cover a fragment, a sibling page, a page above the folder, a web address
    // and a mail address.
    AnsiString body = "<html><head>" + (title.empty() ? AnsiString() : "<title>" + title + "</title>")
        + "</head><body><h1>Top</h1><a href=\"#second\">second</a> <a href=\"more.htm\">more</a>"
          " <a href=\"../outside.htm\">outside</a> <a href=\"https://example.org/x\">web</a>"
          " <a href=\"mailto:a@example.org\">mail</a>";
    // 150 paragraphs push the "second" anchor below the first screenful, so a jump to it must
    // scroll; tests check for a scroll value above zero.
    for (int i = 0; i < 150; ++i)
        body += "<p>line " + IntToStr(i) + "</p>";
    body += "<h2><a name=\"second\">Second</a></h2>";
    for (int i = 0; i < 150; ++i)
        body += "<p>more " + IntToStr(i) + "</p>";
    // Both pages go under "help"; the returned path is relative, and callers either put the folder
    // path in front of it or pass it as it is.
    folder.write("help/Look.HLP", { body + "</body></html>" });
    folder.write("help/more.htm", { "<html><body><h1>More</h1></body></html>" });
    return "help/Look.HLP";
}

// Records the web links handed to the desktop instead of starting a browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Registers this object for the three schemes, so QDesktopServices::openUrl calls the open
    // slot and records the URL instead of starting another program.
    UrlRecorder()
    {
        QDesktopServices::setUrlHandler("http", this, "open");
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("mailto", this, "open");
    }
    // Unsets the handlers so that they do not outlive the test that created the recorder on its
    // stack.
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
    }
    QList<QUrl> opened;
public slots:
    // The slot is found by the name "open" given to setUrlHandler, so renaming it breaks the
    // registration.
    void open(const QUrl& url) { opened << url; }
};

// Encodes a 24 x 24 single-colour PNG as base64 so it can be embedded in a data URL; writePng
// decodes the same bytes back into a file.
QString pngOf(QColor colour)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    return QString::fromLatin1(bytes.data().toBase64());
}

void writePng(const QString& path, QColor colour)
{
    QFile file(path);
    // QVERIFY in a helper returns only from the helper, but the failure is still recorded against
    // the running test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromBase64(pngOf(colour).toLatin1()));
}

// Grabs the widget and looks for a pixel exactly equal to the colour, stopping at the first match;
// blended or scaled pixels do not count.
bool shows(QWidget* w, QColor colour)
{
    const QImage shot = w->grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Measures with the widget's own font, not the application font.
int textWidth(const QWidget* w, const QString& text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text);
}
} // namespace

class TestLook : public QObject {
    Q_OBJECT
private slots:
    // The classic look is applied once for the whole run. Before each test the application is
    // reset and any help window is closed, and it is closed again after each test, so tests do not
    // share a help window.
    void initTestCase() { vcl_internal::applyClassicLook(); }
    void init()
    {
        testing::ResetApplication();
        vcl_internal::closeHelpWindow();
    }
    void cleanup() { vcl_internal::closeHelpWindow(); }

    void helpWindowTitle_data();
    void helpWindowTitle();
    void helpWindowButtonsAndKeys_data();
    void helpWindowButtonsAndKeys();
    void helpWindowPlace_data();
    void helpWindowPlace();
    void helpWindowBesideTheMainWindowAndReused();
    void helpWindowPlacedAnewWhenItOpens_data();
    void helpWindowPlacedAnewWhenItOpens();
    void helpLinksStayInTheHelpFolder();
    void helpBackAndForward();
    void helpButtonWorksOnReturn_data();
    void helpButtonWorksOnReturn();
    void helpReadsNothingFromOutside_data();
    void helpReadsNothingFromOutside();
    void helpFileThroughALink();
    void boxesAreWideEnough_data();
    void boxesAreWideEnough();
    void boxesKeepTheirPlaces();
    void oneFontAndPaletteForBoxesAndMenus();
    void gridFocusFollowsTheSelection();
    void panelsAreButtonFaceGrey();
};

// An empty file title should give the application title followed by " Help"; a file with a title
// element should show that title unchanged.
void TestLook::helpWindowTitle_data()
{
    QTest::addColumn<QString>("fileTitle");
    QTest::addColumn<QString>("expected");
    QTest::newRow("application's") << ""
                                   << "Pairo Help";
    QTest::newRow("file's own") << "Tonnik, Ditz help"
                                << "Tonnik, Ditz help";
}

void TestLook::helpWindowTitle()
{
    QFETCH(QString, fileTitle);
    QFETCH(QString, expected);
    testing::WorkFolder folder;
    Application->setTitle("Pairo");
    Application->setHelpFile(folder.path() + "/" + writeHelp(folder, fileTitle.toStdString()));
    // HELP_CONTENTS opens the help file's top page and creates the help window if there is none.
    Application->HelpCommand(HELP_CONTENTS, 0);
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), expected);
}

void TestLook::helpWindowButtonsAndKeys_data()
{
    QTest::addColumn<QKeySequence>("key");
    // The first two rows send a key to the text; the empty sequence in the third means clicking
    // the Close button.
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::newRow("Close button") << QKeySequence();
}

void TestLook::helpWindowButtonsAndKeys()
{
    QFETCH(QKeySequence, key);
    testing::WorkFolder folder;
    Application->setHelpFile(writeHelp(folder, ""));
    Application->HelpCommand(HELP_CONTENTS, 0);
    HelpWindow* help = helpWindow();
    QVERIFY(help && help->isVisible());
    QStringList captions;
    // Buttons are found by object name; each caption has an ampersand mnemonic except Close.
    for (const char* name : { "helpContents", "helpBack", "helpForward", "helpClose" }) {
        auto* b = help->findChild<QPushButton*>(name);
        QVERIFY2(b, name);
        captions << b->text();
    }
    QCOMPARE(captions, QStringList({ "&Contents", "&Back", "&Forward", "Close" }));
    // Back starts disabled because nothing has been visited before the first page.
    QVERIFY(!help->findChild<QPushButton*>("helpBack")->isEnabled());
    if (key.isEmpty())
        QTest::mouseClick(help->findChild<QPushButton*>("helpClose"), Qt::LeftButton);
    else
        QTest::keySequence(help->text(), key);
    QVERIFY(!help->isVisible());
}

void TestLook::helpWindowPlace_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    // The help window's frame is 568 x 507.
    const QRect large(0, 0, 1280, 1024);
    // Help frame is 568 x 507 and sits 8 pixels from the main window: main spans x 15 to 433, so
    // the help window starts at 434 + 8 = 442 on the same top.
    QTest::newRow("right of it") << QRect(15, 67, 419, 560) << QList<QRect>() << large << QPoint(442, 67);
    // No room on the right (1200 + 8 + 568 > 1280), so it goes left: 700 - 8 - 568 = 124.
    QTest::newRow("left of it") << QRect(700, 100, 500, 400) << QList<QRect>() << large << QPoint(124, 100);
    // Right of the main window at 310 + 8 = 318, but the top is pulled up to 1024 - 507 = 517 so
    // the bottom stays on the screen.
    QTest::newRow("kept on the screen") << QRect(10, 800, 300, 200) << QList<QRect>() << large << QPoint(318, 517);
    // The right-side place is clamped to the screen's right edge: 1280 - 568 = 712.
    QTest::newRow("main window past the screen's right edge")
        << QRect(1400, 100, 300, 300) << QList<QRect>() << large << QPoint(712, 100);
    // Main spans x 300 to 999: the right leaves 280 pixels and the left 300, both under 576, so
    // the bottom-left corner (0, 1024 - 507) is the place that covers it least.
    QTest::newRow("no side free: least over it")
        << QRect(300, 300, 700, 400) << QList<QRect>() << large << QPoint(0, 517);
    // With an empty main rectangle the window is centred: (1280 - 568) / 2 = 356 and (1024 - 507)
    // / 2 rounds down to 258.
    QTest::newRow("no main window") << QRect() << QList<QRect>() << large << QPoint(356, 258);
    // The other window takes the main window's right side and leaves no room beyond it, so the
    // place is the bottom-right corner (712, 517), which covers the other window least.
    QTest::newRow("score window on its right: least over that")
        << QRect(15, 67, 419, 560) << QList<QRect>({ QRect(434, 67, 325, 560) }) << large << QPoint(712, 517);
    // Right of main (708) would fit the screen but overlap the window at 720, so the left side is
    // used: 600 - 8 - 568 = 24.
    QTest::newRow("a window on its right: left of it")
        << QRect(600, 100, 100, 300) << QList<QRect>({ QRect(720, 100, 300, 300) }) << large << QPoint(24, 100);
    // No side is free on an 800 x 600 screen, so it takes the bottom-right corner (800 - 568, 600
    // - 507), the one farthest from the main window.
    QTest::newRow("small screen: the corner farthest from it")
        << QRect(0, 0, 600, 450) << QList<QRect>() << QRect(0, 0, 800, 600) << QPoint(232, 93);
    // Same layout as the first row shifted by 1280: main ends at 1713, so the place is 1714 + 8 =
    // 1722 and must stay inside the second screen.
    QTest::newRow("second screen") << QRect(1295, 67, 419, 560) << QList<QRect>() << QRect(1280, 0, 1280, 1024)
                                   << QPoint(1722, 67);
}

void TestLook::helpWindowPlace()
{
    QFETCH(QRect, main);
    QFETCH(QList<QRect>, others);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    // The same 568 x 507 frame that the data rows' numbers assume.
    const QSize size(568, 507);
    const QPoint at = vcl_internal::helpWindowPlace(main, size, screen, others);
    QCOMPARE(at, expected);
    // Whatever rule is chosen, the window must lie wholly on the given screen.
    QVERIFY(screen.contains(QRect(at, size)));
}

void TestLook::helpWindowBesideTheMainWindowAndReused()
{
    testing::WorkFolder folder;
    TLookForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(10, 10, 150, 200); // room on its right on the 800 pixels of the test screen
    form->Show();
    Application->setHelpFile(writeHelp(folder, ""));
    Application->HelpCommand(HELP_CONTENTS, 0);
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    // frameGeometry includes the title bar and borders, so the check holds for the whole visible
    // window.
    const QRect main = form->widget()->frameGeometry();
    QVERIFY(help->frameGeometry().left() > main.right());
    QVERIFY(!help->frameGeometry().intersects(main));
    // The user moves and sizes it; the next help command reuses it where it is.
    help->setGeometry(380, 400, 400, 300);
    help->close();
    Application->HelpJump("second");
    QCOMPARE(helpWindow(), help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->geometry(), QRect(380, 400, 400, 300));
    delete form;
}

void TestLook::helpWindowPlacedAnewWhenItOpens_data()
{
    // Only a user place that lies wholly on the 800-pixel screen is kept; 600 + 400 runs past that
    // edge.
    QTest::addColumn<QRect>("userPlace"); // none: left where it was placed
    QTest::addColumn<bool>("kept");
    QTest::newRow("left where it was placed") << QRect() << false;
    QTest::newRow("moved by the user, wholly on the screen") << QRect(20, 300, 400, 300) << true;
    QTest::newRow("moved by the user, partly off the screen") << QRect(600, 500, 400, 300) << false;
}

void TestLook::helpWindowPlacedAnewWhenItOpens()
{
    QFETCH(QRect, userPlace);
    QFETCH(bool, kept);
    testing::WorkFolder folder;
    TLookForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(10, 10, 150, 200);
    form->Show();
    Application->setHelpFile(writeHelp(folder, ""));
    Application->HelpCommand(HELP_CONTENTS, 0);
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    if (userPlace.isValid())
        help->setGeometry(userPlace);
    help->close();
    // Open again from closed, after the main window moved to where the first place covers it.
    form->SetBounds(300, 150, 150, 200);
    Application->HelpCommand(HELP_CONTENTS, 0);
    QCOMPARE(helpWindow(), help);
    QVERIFY(help->isVisible());
    if (kept) {
        QCOMPARE(help->geometry(), userPlace);
        // Deletes the form and ends the test in one statement, since a void function may return a
        // void expression.
        return delete form;
    }
    const QRect area = form->widget()->screen()->availableGeometry();
    const QSize frame = help->frameGeometry().size();
    // Without a user place the window is placed anew by the same rule, from the form's frame and
    // the screen's available area, with no other windows.
    QCOMPARE(
        help->frameGeometry().topLeft(), vcl_internal::helpWindowPlace(form->widget()->frameGeometry(), frame, area));
    QVERIFY(area.contains(help->frameGeometry()));
    delete form;
}

void TestLook::helpLinksStayInTheHelpFolder()
{
    testing::WorkFolder folder;
    folder.write("outside.htm", { "<html><body>outside</body></html>" });
    folder.write("help/folder/page.htm", { "<html><body>in a folder</body></html>" });
    // A symbolic link to a subfolder inside the help folder; following it by name must still be
    // refused.
    QVERIFY(QFile::link(QString::fromStdString(folder.path() + "/help/folder"),
        QString::fromStdString(folder.path() + "/help/folder-link")));
    UrlRecorder desktop;
    Application->setHelpFile(writeHelp(folder, ""));
    Application->HelpCommand(HELP_CONTENTS, 0);
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    const QUrl home = help->text()->source();
    // Emitting anchorClicked stands in for a mouse click on a link, without needing to find it on
    // screen.
    auto follow = [&](const char* href) { emit help->text()->anchorClicked(QUrl(QString::fromLatin1(href))); };
    follow("#second");
    QCOMPARE(help->text()->source().fragment(), QString("second"));
    QVERIFY(help->text()->verticalScrollBar()->value() > 0);
    follow("more.htm");
    QCOMPARE(help->text()->source().fileName(), QString("more.htm"));
    // History here is top page, #second, more.htm, so two steps back return to the top page.
    help->text()->backward();
    help->text()->backward();
    QCOMPARE(help->text()->source(), home);
    // Each refused link must leave the page unchanged and open nothing on the desktop, the mail
    // address included, even though the recorder takes mailto.
    for (const char* refused :
        { "../outside.htm", "file:///etc/passwd", "mailto:a@example.org", "exec:/bin/sh", "folder", "folder-link" }) {
        follow(refused);
        QCOMPARE(help->text()->source(), home);
    }
    QVERIFY(desktop.opened.isEmpty());
    // Only the web link goes out, once, and the help page stays where it was.
    follow("https://example.org/x");
    QCOMPARE(desktop.opened, QList<QUrl>({ QUrl("https://example.org/x") }));
    QCOMPARE(help->text()->source(), home);
}

void TestLook::helpBackAndForward()
{
    testing::WorkFolder folder;
    Application->setHelpFile(writeHelp(folder, ""));
    // HelpJump opens the window straight at the anchor, so the first page is already scrolled.
    Application->HelpJump("second");
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    QVERIFY(help->text()->verticalScrollBar()->value() > 0);
    auto* contents = help->findChild<QPushButton*>("helpContents");
    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(help->text()->verticalScrollBar()->value(), 0);
    QVERIFY(help->findChild<QPushButton*>("helpBack")->isEnabled());
    // Alt+Left and Alt+Right step back and forward through the same history as the buttons.
    QTest::keySequence(help->text(), QKeySequence(Qt::ALT | Qt::Key_Left));
    QCOMPARE(help->text()->source().fragment(), QString("second"));
    QVERIFY(help->findChild<QPushButton*>("helpForward")->isEnabled());
    QTest::keySequence(help->text(), QKeySequence(Qt::ALT | Qt::Key_Right));
    QCOMPARE(help->text()->source().fragment(), QString());
}

void TestLook::helpButtonWorksOnReturn_data()
{
    QTest::addColumn<QString>("focused"); // a button, or "" for the text
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Keypad Enter carries the keypad modifier, as a real keypad key does.
    const Qt::KeyboardModifiers none, keypad(Qt::KeypadModifier);
    for (const char* button : { "helpClose", "helpBack" }) {
        const QString b = QString::fromLatin1(button);
        QTest::newRow(qPrintable(b + ", Return")) << b << int(Qt::Key_Return) << none;
        QTest::newRow(qPrintable(b + ", keypad Enter")) << b << int(Qt::Key_Enter) << keypad;
        QTest::newRow(qPrintable(b + ", Space")) << b << int(Qt::Key_Space) << none;
    }
    QTest::newRow("the text, Return") << "" << int(Qt::Key_Return) << none;
}

// Return and the keypad's Enter work the focused button of the help window, as Space does; in the
// text they press no button.
void TestLook::helpButtonWorksOnReturn()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    testing::WorkFolder folder;
    Application->setHelpFile(writeHelp(folder, ""));
    Application->HelpJump("second");
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    // Going to Contents first gives Back a history entry that leads to #second, and leaves the
    // current page with no fragment.
    QTest::mouseClick(help->findChild<QPushButton*>("helpContents"), Qt::LeftButton);
    QCOMPARE(help->text()->source().fragment(), QString());
    // The cast gives both branches of the conditional the same type.
    QWidget* target = focused.isEmpty() ? static_cast<QWidget*>(help->text()) : help->findChild<QPushButton*>(focused);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // Only Close hides the window, only Back returns to #second, and Return in the text does
    // neither.
    QCOMPARE(help->isVisible(), focused != "helpClose");
    QCOMPARE(help->text()->source().fragment(), focused == "helpBack" ? QString("second") : QString());
}

void TestLook::helpReadsNothingFromOutside_data()
{
    // Rows expecting no red are resources that must be refused; the green picture inside the
    // folder must show in every row.
    QTest::addColumn<QString>("resource"); // $top: the folder above the help file's
    QTest::addColumn<bool>("redShown");
    QTest::newRow("picture above the folder") << "<img src=\"../red.png\">" << false;
    QTest::newRow("picture by its path") << "<img src=\"$top/red.png\">" << false;
    QTest::newRow("picture by file URL") << "<img src=\"file://$top/red.png\">" << false;
    QTest::newRow("link leading out of the folder") << "<img src=\"out.png\">" << false;
    QTest::newRow("style sheet above the folder")
        << "<link rel=\"stylesheet\" type=\"text/css\" href=\"../red.css\">" << false;
    QTest::newRow("link inside the folder") << "<img src=\"in.png\">" << true;
    QTest::newRow("style sheet in the folder")
        << "<link rel=\"stylesheet\" type=\"text/css\" href=\"red.css\">" << true;
    QTest::newRow("picture in the page") << "<img src=\"data:image/png;base64," + pngOf(Qt::red) + "\">" << true;
    // Breaks are inserted every 42 characters from 40 on, and each break is two characters, so 40
    // base64 characters stay between breaks; positions 40, 124, … get CRLF and 82, 166, … get
    // newline and space.
    QString wrapped = pngOf(Qt::red);
    for (qsizetype at = 40; at < wrapped.size(); at += 42)
        wrapped.insert(at, at % 84 == 40 ? QStringLiteral("\r\n") : QStringLiteral("\n "));
    QTest::newRow("picture in the page, wrapped") << "<img src=\"data:image/png;base64," + wrapped + "\">" << true;
    // The working folder holds a red picture of the same name.
    QTest::newRow("empty picture in the folder") << "<img src=\"empty.png\">" << false;
    QTest::newRow("page named as a picture") << "<img src=\"page.png\">" << false;
    QTest::newRow("data picture of text") << "<img src=\"data:,hello\">" << false;
    QTest::newRow("data picture that does not decode") << "<img src=\"data:image/png;base64,AAAA\">" << false;
}

// Red pictures lie above the help folder and in a subfolder of it, and symbolic links point to
// each of them. Files named after the data URLs are written to the working folder so that no data
// URL can show red by being read as a file path there.
void TestLook::helpReadsNothingFromOutside()
{
    QFETCH(QString, resource);
    QFETCH(bool, redShown);
    testing::WorkFolder folder;
    const QString top = QString::fromStdString(folder.path());
    QVERIFY(QDir(top).mkpath("help/pictures"));
    writePng(top + "/red.png", Qt::red);
    writePng(top + "/help/green.png", Qt::green);
    writePng(top + "/help/pictures/red.png", Qt::red);
    QVERIFY(QFile::link(top + "/red.png", top + "/help/out.png"));
    QVERIFY(QFile::link(top + "/help/pictures/red.png", top + "/help/in.png"));
    folder.write("help/empty.png", {});
    folder.write("help/page.png", { "<html><body>a page</body></html>" });
    QVERIFY(QDir(top).mkpath("data:image"));
    for (const char* name : { "/empty.png", "/page.png", "/data:,hello", "/data:image/png;base64,AAAA" })
        writePng(top + name, Qt::red);
    for (const char* sheet : { "red.css", "help/red.css" })
        folder.write(sheet, { "p { background-color: #ff0000 }" });
    resource.replace("$top", top);
    // A style sheet link goes into the head, every other resource into the body.
    const bool sheet = resource.startsWith("<link");
    folder.write("help/Look.HLP",
        { "<html><head>" + (sheet ? resource : QString()).toStdString() + "</head><body>"
            + (sheet ? QString() : resource).toStdString() + "<p>Text</p><img src=\"green.png\"></body></html>" });
    Application->setHelpFile(folder.path() + "/help/Look.HLP");
    Application->HelpCommand(HELP_CONTENTS, 0);
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    // Green proves the page was drawn, so an absent red means the resource was refused and not
    // that the page stayed blank.
    QVERIFY(shows(help->text()->viewport(), Qt::green));
    QCOMPARE(shows(help->text()->viewport(), Qt::red), redShown);
}

// The help file is opened through a symbolic link in another folder; more.htm exists only next to
// the real file, so the relative link must resolve there.
void TestLook::helpFileThroughALink()
{
    testing::WorkFolder folder;
    const QString top = QString::fromStdString(folder.path());
    writeHelp(folder, "Linked");
    QVERIFY(QDir(top).mkpath("start"));
    QVERIFY(QFile::link(top + "/help/Look.HLP", top + "/start/Look.HLP"));
    Application->setHelpFile(folder.path() + "/start/Look.HLP");
    Application->HelpCommand(HELP_CONTENTS, 0);
    HelpWindow* help = helpWindow();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QString("Linked"));
    QVERIFY(help->text()->toPlainText().startsWith("Top"));
    emit help->text()->anchorClicked(QUrl("more.htm"));
    QCOMPARE(help->text()->source().fileName(), QString("more.htm"));
}

void TestLook::boxesAreWideEnough_data()
{
    // 0 asks for input, 1 shows a message, 2 asks for confirmation.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("input, short prompt") << 0 << "Computer checks you have letters"
                                         << "Word?";
    QTest::newRow("input, long prompt")
        << 0 << "Score"
        << "Name? Or leave blank to avoid going on table. And a good deal more besides, to be sure.";
    QTest::newRow("input, short caption") << 0 << "Score"
                                          << "Name?";
    QTest::newRow("message, long caption") << 1 << "Pairo, Match Pairs. Version 9 Nov 05, the long one"
                                           << "Done.";
    QTest::newRow("confirmation") << 2 << "Confirm"
                                  << "Are you sure you want to quit?";
}

void TestLook::boxesAreWideEnough()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    // The application title is set to the caption because the message and confirmation calls take
    // no caption, yet their box is expected to show it.
    Application->setTitle(caption.toStdString());
    testing::inspectBox(
        [&] {
            AnsiString value;
            if (kind == 0)
                InputQuery(caption.toStdString(), prompt.toStdString(), value);
            else if (kind == 1)
                ShowMessage(prompt.toStdString());
            else
                MessageDlg(prompt.toStdString(), mtConfirmation, mbYesNoCancel, 0);
        },
        [&](QWidget* box) {
            QCOMPARE(box->windowTitle(), caption);
            // A title bar's bold caption fits, with room for its icon and buttons.
            QFont bold = QApplication::font();
            bold.setBold(true);
            QVERIFY(box->width() >= QFontMetrics(bold).horizontalAdvance(caption) + 100);
            QVERIFY(box->width() > textWidth(box, prompt));
            if (auto* edit = box->findChild<QLineEdit*>("inputEdit")) {
                // An input box is at least 360 wide and its edit spans all but 30 pixels of it.
                QVERIFY(box->width() >= 360);
                QVERIFY(edit->width() >= box->width() - 30);
            }
        });
}

// A box given a position keeps it exactly; an input box is centred on the primary screen to within
// one pixel of rounding.
void TestLook::boxesKeepTheirPlaces()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    testing::inspectBox(
        [] { ShowMessagePos("Placed", 30, 200); }, [](QWidget* box) { QCOMPARE(box->pos(), QPoint(30, 200)); });
    testing::inspectBox(
        [] {
            AnsiString value;
            InputQuery("Computer checks you have letters", "Word?", value);
        },
        [&](QWidget* box) { QVERIFY(qAbs(box->geometry().center().x() - screen.center().x()) <= 1); });
}

void TestLook::oneFontAndPaletteForBoxesAndMenus()
{
    // The classic look maps one font family and one button-face palette onto the application, and
    // boxes inherit both.
    QCOMPARE(QApplication::font().family(), MapFontFamily("MS Sans Serif"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), ToQColor(clBtnFace));
    QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText), ToQColor(clGray));
    testing::inspectBox([] { ShowMessage("Look"); },
        [](QWidget* box) {
            QCOMPARE(box->font().family(), MapFontFamily("MS Sans Serif"));
            QCOMPARE(box->palette().color(QPalette::Window), ToQColor(clBtnFace));
        });
    TLookForm* form = nullptr;
    Application->CreateForm(form);
    form->Font()->setName("System");
    // A height of -16 is meant as a 16-pixel font size, which the drop-down menu must take from
    // its form.
    form->Font()->setHeight(-16);
    auto* menu = new TMainMenu(form);
    auto* options = new TMenuItem(form);
    options->setCaption("&Options");
    auto* debug = new TMenuItem(form);
    debug->setCaption("Debug");
    options->Add(debug);
    menu->Add(options);
    form->setMenu(menu);
    QVERIFY(options->menu());
    QCOMPARE(options->menu()->font().pixelSize(), 16);
    // The drop-down menu's font must equal the menu bar's, so both show the form's font.
    QCOMPARE(options->menu()->font(), form->widget()->findChild<QMenuBar*>()->font());
    delete form;
}

// The selection rectangle is given as column, row, column, row; the table's current cell must
// follow its top-left cell.
void TestLook::gridFocusFollowsTheSelection()
{
    TLookForm* form = nullptr;
    Application->CreateForm(form);
    auto* grid = new TStringGrid(form);
    grid->setColCount(2);
    grid->setRowCount(8);
    grid->setFixedRows(0);
    int clicks = 0;
    grid->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    auto* table = qobject_cast<QTableWidget*>(grid->widget());
    QVERIFY(table);
    grid->setSelection({ 1, 5, 1, 6 });
    QCOMPARE(table->currentIndex().row(), 5);
    QCOMPARE(table->currentIndex().column(), 1);
    grid->setSelection({ 1, 0, 1, 0 });
    QCOMPARE(table->currentIndex().row(), 0);
    // Selecting in code fires no OnClick; only the simulated click on column 1, row 3 counts,
    // once.
    QCOMPARE(clicks, 0);
    testing::clickCell(grid, 1, 3);
    QCOMPARE(table->currentIndex().row(), 3);
    QCOMPARE(clicks, 1);
    delete form;
}

// A panel is button-face grey even on a window-coloured form, and a label inside it takes the
// panel's colour.
void TestLook::panelsAreButtonFaceGrey()
{
    TLookForm* form = nullptr;
    Application->CreateForm(form);
    form->setColor(clWindow);
    auto* panel = new TPanel(form);
    auto* inside = new TLabel(panel);
    QCOMPARE(panel->Color(), clBtnFace);
    // Background filling must be on, or the palette colour would never be painted.
    QVERIFY(panel->widget()->autoFillBackground());
    QCOMPARE(panel->widget()->palette().color(QPalette::Window), ToQColor(clBtnFace));
    QCOMPARE(inside->Color(), clBtnFace);
    panel->setColor(clWhite);
    QCOMPARE(panel->widget()->palette().color(QPalette::Window), QColor(Qt::white));
    delete form;
}

// QTEST_MAIN supplies main; the moc include is needed because this file declares Q_OBJECT classes.
QTEST_MAIN(TestLook)
#include "tst_look.moc"
