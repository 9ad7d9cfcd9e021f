// Boxes and the help window on the screen the user works on, whichever of several it is, and
// wholly inside it, however small; the keyboard back where it was after a box. Runs once per
// screen layout (CMakeLists.txt): two screens side by side, and one small screen.
#include "testing/Folder.h"
#include "testing/Testing.h"
#include "vcl/HelpWindow.h"
#include "vcl/Internal.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <optional>

namespace {
class TScreenForm : public TForm {
public:
    explicit TScreenForm(TComponent* owner)
        : TForm(owner)
    {
    }
};

enum BoxKind { Message, Confirmation, Input, Open };
enum Place { Centred, Given, PastBottomRight, PastTopLeft };

// The last screen: of two, the one that is not the primary screen.
QRect workArea()
{
    return QGuiApplication::screens().last()->availableGeometry();
}

// A form shown on the work area and active, as the window the user works in.
TScreenForm* activeForm(const QRect& bounds)
{
    TScreenForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    form->Show();
    form->widget()->activateWindow();
    QCoreApplication::processEvents();
    return form;
}

void openBox(int kind, const QString& text, std::optional<QPoint> at)
{
    const AnsiString msg = text.toStdString();
    AnsiString value;
    TOpenDialog dialog(nullptr);
    switch (kind) {
    case Message: at ? ShowMessagePos(msg, at->x(), at->y()) : ShowMessage(msg); break;
    case Confirmation:
        at ? void(MessageDlgPos(msg, mtConfirmation, mbYes | mbNo, 0, at->x(), at->y()))
           : void(MessageDlg(msg, mtConfirmation, mbYes | mbNo, 0));
        break;
    case Input: InputQuery(Application->Title(), msg, value); break;
    case Open: dialog.Execute(); break;
    }
}

// The box's text is shown whole: its label has the room its lines need, inside the box.
void textShownWhole(const QWidget* box, const QString& text)
{
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() != text)
            continue;
        QVERIFY(box->rect().contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size())));
        if (label->wordWrap())
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        else
            QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) <= label->width());
        return;
    }
    QFAIL("the text is not in the box");
}
} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        vcl_internal::applyClassicLook();
        // The open dialog keeps its column widths in the user's settings: a folder of its own,
        // so that no earlier run decides what the user sees.
        QVERIFY(settings_.isValid());
        qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
    }
    void init()
    {
        testing::ResetApplication();
        vcl_internal::closeHelpWindow();
    }
    void cleanup() { vcl_internal::closeHelpWindow(); }

    void boxesOnTheWorkingScreen_data();
    void boxesOnTheWorkingScreen();
    void boxesOnTheActiveWindowsScreen_data();
    void boxesOnTheActiveWindowsScreen();
    void keyboardBackAfterABox_data();
    void keyboardBackAfterABox();
    void openDialogShowsTheFilesWhole();
    void openDialogWidensWhereItStands();
    void helpWindowOnTheMainScreen_data();
    void helpWindowOnTheMainScreen();

private:
    QTemporaryDir settings_;
};

void TestScreens::boxesOnTheWorkingScreen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("place");
    const QString longCaption = QString("Pairo, Match Pairs, the long caption ").repeated(12);
    const QString longText = QString("A line that goes on and on without a break ").repeated(20);
    QTest::newRow("message") << int(Message) << "Sumbo"
                             << "Done." << int(Centred);
    QTest::newRow("confirmation") << int(Confirmation) << "Confirm"
                                  << "Are you sure?" << int(Centred);
    QTest::newRow("input") << int(Input) << "Score"
                           << "Name?" << int(Centred);
    QTest::newRow("input, long caption") << int(Input) << longCaption << "Word?" << int(Centred);
    QTest::newRow("input, long prompt") << int(Input) << "Score" << longText << int(Centred);
    QTest::newRow("message, long text") << int(Message) << "Sumbo" << longText << int(Centred);
    QTest::newRow("message, long caption") << int(Message) << longCaption << "Done." << int(Centred);
    QTest::newRow("open dialog") << int(Open) << "Open" << QString() << int(Centred);
    QTest::newRow("message at its place") << int(Message) << "Sumbo"
                                          << "Placed" << int(Given);
    QTest::newRow("message past the corner") << int(Message) << "Sumbo"
                                             << "Placed" << int(PastBottomRight);
    QTest::newRow("confirmation past the top left") << int(Confirmation) << "Confirm"
                                                    << "Placed?" << int(PastTopLeft);
    QTest::newRow("long message past the corner") << int(Message) << "Sumbo" << longText << int(PastBottomRight);
}

void TestScreens::boxesOnTheWorkingScreen()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, place);
    testing::WorkFolder folder;
    const QRect area = workArea();
    if (kind != Confirmation)
        Application->setTitle(caption.toStdString());
    TScreenForm* form = activeForm(QRect(area.topLeft() + QPoint(200, 100), QSize(300, 200)));
    QCOMPARE(QApplication::activeWindow(), form->widget());
    std::optional<QPoint> at;
    switch (place) {
    case Given: at = area.topLeft() + QPoint(30, 200); break;
    case PastBottomRight: at = area.bottomRight() - QPoint(20, 20); break;
    case PastTopLeft: at = area.topLeft() - QPoint(50, 50); break;
    }
    testing::inspectBox([&] { openBox(kind, text, at); },
        [&](QWidget* box) {
            const QRect frame = box->frameGeometry();
            QVERIFY2(area.contains(frame), "the box lies wholly on the window's screen");
            switch (place) {
            case Centred:
                QVERIFY(qAbs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1);
                QVERIFY(qAbs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1);
                break;
            case Given: QCOMPARE(frame.topLeft(), *at); break;
            case PastBottomRight: QCOMPARE(frame.bottomRight(), area.bottomRight()); break;
            case PastTopLeft: QCOMPARE(frame.topLeft(), area.topLeft()); break;
            }
            // The caption stays whole for the title bar, which shows as much of it as fits; a
            // caption that fits the screen fits the box, with room for the icon and buttons.
            QCOMPARE(box->windowTitle(), caption);
            QFont bold = QApplication::font();
            bold.setBold(true);
            const int captionWidth = QFontMetrics(bold).horizontalAdvance(caption) + 100;
            if (captionWidth <= area.width() - (frame.width() - box->width()))
                QVERIFY(box->width() >= captionWidth);
            if (!text.isEmpty())
                textShownWhole(box, text);
        });
    delete form;
}

// Where a box stands on the active window's screen when the main window, or the given point, is
// on the other of two screens.
enum OtherScreenPlace { CentredThere, GivenOnTheOther, GivenLowOnTheOther };

void TestScreens::boxesOnTheActiveWindowsScreen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("mainActive"); // the main window is the active window, alone
    QTest::addColumn<int>("place");
    QTest::newRow("message, main window on the other screen") << int(Message) << false << int(CentredThere);
    QTest::newRow("confirmation, main window on the other screen") << int(Confirmation) << false << int(CentredThere);
    QTest::newRow("input, main window on the other screen") << int(Input) << false << int(CentredThere);
    QTest::newRow("open dialog, main window on the other screen") << int(Open) << false << int(CentredThere);
    QTest::newRow("message at a place on the main window's screen") << int(Message) << false << int(GivenOnTheOther);
    QTest::newRow("message at a place on the other screen") << int(Message) << true << int(GivenOnTheOther);
    QTest::newRow("confirmation low on the other screen") << int(Confirmation) << true << int(GivenLowOnTheOther);
}

void TestScreens::boxesOnTheActiveWindowsScreen()
{
    QFETCH(int, kind);
    QFETCH(bool, mainActive);
    QFETCH(int, place);
    if (QGuiApplication::screens().size() < 2)
        QSKIP("a single screen has no other screen");
    testing::WorkFolder folder;
    const QRect area = workArea();
    const QRect other = QGuiApplication::screens().first()->availableGeometry();
    TScreenForm* main = activeForm(QRect((mainActive ? area : other).topLeft() + QPoint(200, 100), QSize(300, 200)));
    TScreenForm* active = mainActive ? main : activeForm(QRect(area.topLeft() + QPoint(400, 300), QSize(300, 200)));
    QCOMPARE(Application->MainForm(), main);
    QCOMPARE(QApplication::activeWindow(), active->widget());
    std::optional<QPoint> at;
    if (place == GivenOnTheOther)
        at = other.topLeft() + QPoint(30, 200);
    if (place == GivenLowOnTheOther)
        at = other.bottomLeft() + QPoint(30, -10);
    testing::inspectBox([&] { openBox(kind, "On this screen", at); },
        [&](QWidget* box) {
            const QRect frame = box->frameGeometry();
            QVERIFY2(area.contains(frame), "the box lies wholly on the active window's screen");
            switch (place) {
            case CentredThere: QVERIFY((frame.center() - area.center()).manhattanLength() <= 2); break;
            // A point on the screen on the left is moved just enough: to this screen's left edge,
            // and up where the box would pass the bottom.
            case GivenOnTheOther: QCOMPARE(frame.topLeft(), QPoint(area.left(), at->y())); break;
            case GivenLowOnTheOther: QCOMPARE(frame.bottomLeft(), area.bottomLeft()); break;
            }
        });
    if (active != main)
        delete active;
    delete main;
}

void TestScreens::keyboardBackAfterABox_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("message") << int(Message);
    QTest::newRow("input") << int(Input);
    QTest::newRow("open dialog") << int(Open);
}

void TestScreens::keyboardBackAfterABox()
{
    QFETCH(int, kind);
    testing::WorkFolder folder;
    const QRect area = workArea();
    TScreenForm* main = activeForm(QRect(area.topLeft() + QPoint(10, 10), QSize(300, 200)));
    TScreenForm* second = activeForm(QRect(area.topLeft() + QPoint(320, 10), QSize(300, 200)));
    QCOMPARE(QApplication::activeWindow(), second->widget());
    testing::inspectBox([&] { openBox(kind, "Box", std::nullopt); },
        [&](QWidget* box) {
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::activeWindow(), box);
        });
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), second->widget());
    delete second;
    delete main;
}

namespace {
// Every cell of the open dialog's list shows its text whole, inside the list's viewport.
bool filesShownWhole(const QTreeView* view, int rows)
{
    if (view->model()->rowCount(view->rootIndex()) != rows)
        return false;
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QModelIndex index = view->model()->index(row, column, view->rootIndex());
            const QRect cell = view->visualRect(index);
            const int icon = column == 0 ? view->iconSize().width() : 0;
            if (metrics.horizontalAdvance(index.data().toString()) + icon >= cell.width()
                || cell.right() >= view->viewport()->width())
                return false;
        }
    }
    return true;
}
} // namespace

void TestScreens::openDialogShowsTheFilesWhole()
{
    testing::WorkFolder folder;
    for (const char* name : { "QuizlQ1c.TXT", "QuizlQ1d.TXT" })
        folder.write(name, { "r A right phrase", "w A wrong phrase" });
    const QRect area = workArea();
    TScreenForm* form = activeForm(QRect(area.topLeft() + QPoint(49, 66), QSize(729, 420)));
    auto* dialog = new TOpenDialog(form);
    dialog->Title = "Select a question set";
    dialog->Filter = "Quizl*.T* files|Quizl*.T*|Any file (*.*)|*.*";
    dialog->InitialDir = folder.path();
    dialog->FileName = "QuizlQ1d.TXT";
    testing::inspectBox([&] { dialog->Execute(); },
        [&](QWidget* box) {
            auto* view = box->findChild<QTreeView*>("treeView");
            QVERIFY(view);
            QTRY_VERIFY(filesShownWhole(view, 2));
            QVERIFY(area.contains(box->frameGeometry()));
        });
    delete form;
}

void TestScreens::openDialogWidensWhereItStands()
{
    // Files whose type names are long, in a folder the user goes to after moving the dialog.
    testing::WorkFolder folder;
    folder.write("start/a.txt", { "a" });
    for (const char* name : { "archive-1.tar.gz", "archive-2.tar.gz", "archive-3.tar.gz" })
        folder.write(std::string("archives/") + name, { "not really an archive" });
    const QRect area = workArea();
    TScreenForm* form = activeForm(QRect(area.topLeft() + QPoint(49, 66), QSize(729, 420)));
    auto* dialog = new TOpenDialog(form);
    dialog->InitialDir = folder.path() + "/start";
    const QPoint moved = area.topLeft() + QPoint(150, 120);
    testing::inspectBox([&] { dialog->Execute(); },
        [&](QWidget* box) {
            auto* view = box->findChild<QTreeView*>("treeView");
            QVERIFY(view);
            QTRY_VERIFY(filesShownWhole(view, 1));
            // The user makes it narrower and puts it elsewhere, then opens the other folder.
            box->resize(450, 380);
            box->move(moved);
            QCOMPARE(box->frameGeometry().topLeft(), moved);
            static_cast<QFileDialog*>(box)->setDirectory(QString::fromStdString(folder.path() + "/archives"));
            QTRY_VERIFY(filesShownWhole(view, 3));
            QCOMPARE(box->frameGeometry().topLeft(), moved);
            QVERIFY(box->width() > 450);
            QVERIFY(area.contains(box->frameGeometry()));
        });
    delete form;
}

void TestScreens::helpWindowOnTheMainScreen_data()
{
    QTest::addColumn<bool>("scoreWindow");
    QTest::newRow("main window alone") << false;
    QTest::newRow("with a score window on its right") << true;
}

void TestScreens::helpWindowOnTheMainScreen()
{
    QFETCH(bool, scoreWindow);
    testing::WorkFolder folder;
    folder.write("Screens.HLP", { "<html><body><h1>Help</h1></body></html>" });
    const QRect area = workArea();
    TScreenForm* form = activeForm(QRect(area.topLeft() + QPoint(15, 40), QSize(419, 500)));
    TScreenForm* scores = nullptr;
    if (scoreWindow)
        scores = activeForm(QRect(form->Left() + form->Width(), form->Top(), 200, 500));
    Application->setHelpFile("Screens.HLP");
    Application->HelpCommand(HELP_CONTENTS, 0);
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<vcl_internal::HelpWindow*>(w))
            help = w;
    QVERIFY(help && help->isVisible());
    const QRect frame = help->frameGeometry();
    const QRect main = form->widget()->frameGeometry();
    QVERIFY2(area.contains(frame), "the help window lies wholly on the main window's screen");
    // It covers the main window only where the screen has no room beside, above or below it.
    const bool room = area.right() - main.right() >= frame.width() || main.left() - area.left() >= frame.width()
        || area.bottom() - main.bottom() >= frame.height() || main.top() - area.top() >= frame.height();
    if (room)
        QVERIFY(!frame.intersects(main));
    // Nor another of the program's windows where there is room past it.
    if (scores && area.right() - scores->widget()->frameGeometry().right() >= frame.width())
        QVERIFY(!frame.intersects(scores->widget()->frameGeometry()));
    // Exactly where the rule puts it for these windows. On the wide screen: right of the main
    // window, a gap away; with the score window there, just past that, at the main window's
    // height. The small screen has no room beside, above or below the main window: the corner
    // that covers least of it, the bottom right.
    if (QGuiApplication::screens().size() > 1) {
        constexpr int gap = 8;
        const int left = scores ? scores->widget()->frameGeometry().right() + 1 : main.right() + 1 + gap;
        QCOMPARE(frame.topLeft(), QPoint(left, main.top()));
    } else {
        QCOMPARE(frame.bottomRight(), area.bottomRight());
    }
    delete scores;
    delete form;
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
