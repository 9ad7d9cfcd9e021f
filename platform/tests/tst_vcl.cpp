/*
 * Tests the control layer one behaviour at a time: text at the boundary, fonts, forms, buttons,
 * edits, boxes, timers, canvases, keys, memos, grids, menus, file and folder lists, pictures and
 * help. Each test starts from ResetApplication in init and mostly builds a TTestForm through
 * Application->CreateForm. It drives the form with the testing helpers such as click, typeText and
 * pressKey, then checks the form's log, its counters or the Qt widgets underneath. Boxes are
 * answered ahead of time by a ScriptedBoxHost, which also records every box requested; help
 * requests are recorded by a RecordingHelpHost.
 */
#include "testing/Folder.h"
#include "testing/Testing.h"
#include "vcl/Design.h"
#include "vcl/Internal.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>
#include <map>

using namespace testing;

namespace {
// A small window of the layer's controls, built the way the programs build theirs.
class TTestForm : public TForm {
public:
    // Every handler appends to log, so a test can compare what happened, and in what order, with
    // one vector.
    explicit TTestForm(TComponent* owner)
        : TForm(owner)
    {
        SetBounds(100, 50, 300, 200);
        laHello = new TLabel(this);
        laHello->setName("laHello");
        laHello->SetBounds(10, 10, 100, 13);
        laHello->setCaption("Hello");
        buGo = new TButton(this);
        buGo->setName("buGo");
        buGo->SetBounds(10, 40, 75, 25);
        buGo->setCaption("&Go");
        eName = new TEdit(this);
        eName->setName("eName");
        eName->SetBounds(10, 80, 121, 21);
        // ticks counts the timer's calls of its handler; timerRestartRules reads it to see whether
        // the countdown runs.
        Timer1 = MakeTimer(this, "Timer1", 20, true, [this](TObject*) { ++ticks; });
        OnCreate = [this](TObject*) { log.push_back("create"); };
        OnActivate = [this](TObject*) { log.push_back("activate"); };
        OnPaint = [this](TObject*) {
            log.push_back("paint");
            Canvas()->TextOut(5, 150, "painted");
        };
        // Records "?" when the handler is called with another sender, so a wrong sender shows in
        // the log.
        buGo->OnClick = [this](TObject* s) { log.push_back(s == buGo ? "go" : "?"); };
        eName->OnChange = [this](TObject*) { log.push_back("change:" + eName->Text()); };
        // Key 13 is Return and is logged as "enter"; setting the key to 0 swallows an 'x', and
        // editChangeAndKeyPress checks that the text stays as it was.
        eName->OnKeyPress = [this](TObject*, char& key) {
            if (key == 13)
                log.push_back("enter");
            if (key == 'x')
                key = 0; // swallowed
        };
    }
    TLabel* laHello;
    TButton* buGo;
    TEdit* eName;
    TTimer* Timer1;
    std::vector<AnsiString> log;
    int ticks = 0;
};
} // namespace

class TestVcl : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetApplication(); }
    void textBoundary_data();
    void textBoundary();
    void typedTextIsWindows1252();
    void fonts();
    void formGeometryAndCreate();
    void clickRunsHandler();
    void editChangeAndKeyPress();
    void dispatcherShowsException();
    void boxesCaptionAndPlace();
    void boxReplies();
    void terminateRequest();
    void timerRestartRules();
    void canvasOpaqueTextAndPaint();
    void canvasTextRectClips();
    void imageCanvasPersists();
    void keyRepeatRule();
    void memoLines();
    void shownMemoFollowsItsList();
    void gridCellsSelectionAndKeys();
    void menuItems();
    void fileAndFolderLists();
    void folderListFindsAFolderByItsLetter();
    void folderListIndentsEachLevel();
    void pictureErrors();
    void helpCommands();
    void helpViewerMissingFile();
    void realBoxIsShownAndClosed();
    void helpViewerOpensAtAnchor();
    void resizeAlignAndClose();
};

// Each row pairs the bytes a program holds with the text shown for them. Valid UTF-8 is read as
// UTF-8; a byte that does not start a whole sequence is read as Windows-1252. A byte that
// Windows-1252 leaves undefined keeps its own C1 code point, and a cut-off sequence is shown byte
// by byte, not dropped.
void TestVcl::textBoundary_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("abc") << QString("abc");
    QTest::newRow("valid utf-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("latin-1 byte") << QByteArray("caf\xe9") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("cp1252 euro") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::newRow("cp1252 quotes") << QByteArray("\x93x\x94") << QString(QChar(0x201C)) + "x" + QChar(0x201D);
    QTest::newRow("undefined stays C1") << QByteArray("\x81") << QString(QChar(0x81));
    QTest::newRow("truncated utf-8") << QByteArray("\xc3") << QString(QChar(0xC3));
}

void TestVcl::textBoundary()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(ToQ(bytes.toStdString()), shown);
}

// The way back: FromQ gives Windows-1252 bytes and turns a character that has none into "?".
// ToQLines turns CR, CRLF and LF each into one LF, so "a\rb\r\nc\nd" becomes four lines.
void TestVcl::typedTextIsWindows1252()
{
    QCOMPARE(FromQ(QString::fromUtf8("caf\xc3\xa9")), AnsiString("caf\xe9"));
    QCOMPARE(FromQ(QString(QChar(0x20AC))), AnsiString("\x80"));
    QCOMPARE(FromQ(QString(QChar(0x4E2D))), AnsiString("?"));
    QCOMPARE(ToQLines("a\rb\r\nc\nd"), QString("a\nb\nc\nd"));
}

// A negative Height is the character's height in pixels (-15 gives pixel size 15). Size 11 comes
// out at that same Height of -15.
void TestVcl::fonts()
{
    QCOMPARE(MapFontFamily("Courier New"), QString("Liberation Mono"));
    QCOMPARE(MapFontFamily("Times New Roman"), QString("Liberation Serif"));
    QCOMPARE(MapFontFamily("Arial"), QString("Liberation Sans"));
    QCOMPARE(MapFontFamily("BlackChancery"), QString("Z003"));
    TFont f;
    f.setHeight(-15);
    QCOMPARE(f.toQFont().pixelSize(), 15);
    f.setSize(11);
    QCOMPARE(f.Height(), -15);
    // A positive Height is the whole cell, so the font's own pixel size and its line height each
    // fit in 19.
    f.setHeight(19); // the whole cell: the character is smaller
    QVERIFY(f.toQFont().pixelSize() <= 19);
    QVERIFY(QFontMetrics(f.toQFont()).height() <= 19);
}

// CreateForm runs OnCreate once and makes the first form the main form. The client area is the
// outer size less the borders and caption: 300 - 2*kBorder wide and 200 - kCaption - 2*kBorder
// high.
void TestVcl::formGeometryAndCreate()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    QCOMPARE(f->log, (std::vector<AnsiString> { "create" }));
    QCOMPARE(Application->MainForm(), f);
    QCOMPARE(f->Left(), 100);
    QCOMPARE(f->Top(), 50);
    QCOMPARE(f->Width(), 300);
    QCOMPARE(f->Height(), 200);
    QCOMPARE(f->ClientWidth(), 300 - 2 * TForm::kBorder);
    QCOMPARE(f->ClientHeight(), 200 - TForm::kCaption - 2 * TForm::kBorder);
    QCOMPARE(f->buGo->Left(), 10);
    QCOMPARE(f->buGo->Width(), 75);
    // The button's widget takes the control's name, and its text keeps the & that marks the
    // shortcut letter.
    QVERIFY(f->widget()->findChild<QPushButton*>("buGo"));
    QCOMPARE(f->widget()->findChild<QPushButton*>("buGo")->text(), QString("&Go"));
    f->setCaption("Test window");
    QCOMPARE(shownText(f), QString("Test window"));
    delete f;
    // Deleting the main form leaves the application with no main form.
    QCOMPARE(Application->MainForm(), nullptr);
}

void TestVcl::clickRunsHandler()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    f->Show();
    click(f->buGo);
    QCOMPARE(f->log.back(), AnsiString("go"));
    f->buGo->setEnabled(false);
    // A click sent straight to the widget of a disabled button still runs no handler, so "go"
    // stays logged once.
    QTest::mouseClick(f->buGo->widget(), Qt::LeftButton);
    QCOMPARE(f->log.back(), AnsiString("go"));
    QCOMPARE(std::count(f->log.begin(), f->log.end(), AnsiString("go")), 1);
    delete f;
}

// Typed text raises OnChange once the text has changed, and OnKeyPress sees each key first and can
// swallow it.
void TestVcl::editChangeAndKeyPress()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    f->Show();
    typeText(f->eName, "ab");
    QCOMPARE(f->eName->Text(), AnsiString("ab"));
    QCOMPARE(f->log.back(), AnsiString("change:ab"));
    typeText(f->eName, "x"); // the handler swallows it
    QCOMPARE(f->eName->Text(), AnsiString("ab"));
    pressKey(f->eName, Qt::Key_Return);
    QCOMPARE(f->log.back(), AnsiString("enter"));
    f->eName->setText(""); // a change made by the program is a change too
    QCOMPARE(f->log.back(), AnsiString("change:"));
    delete f;
}

// An exception thrown from a handler is caught by the layer and shown as an Error box captioned
// with the application's title; the handler stops at the throw.
void TestVcl::dispatcherShowsException()
{
    // Scripted answer for the one error box the throw raises.
    ScriptedBoxHost boxes;
    boxes.answer("OK");
    Application->setTitle("Tester");
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    f->Show();
    bool after = false;
    f->buGo->OnClick = [&](TObject*) {
        throw ERangeError();
        after = true;
    };
    click(f->buGo);
    // The assignment after the throw never ran.
    QVERIFY(!after);
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.boxes()[0].request.kind, BoxKind::Error);
    QCOMPARE(boxes.boxes()[0].request.caption, AnsiString("Tester"));
    QCOMPARE(boxes.lastText(), AnsiString("Range check error."));
    // The program goes on.
    f->buGo->OnClick = [&](TObject*) { after = true; };
    click(f->buGo);
    QVERIFY(after);
    delete f;
}

// Answers are taken in order, one per box. ShowMessage uses the title as caption and has no
// position, ShowMessagePos keeps its point, and a confirmation is captioned "Confirm" rather than
// the title.
void TestVcl::boxesCaptionAndPlace()
{
    ScriptedBoxHost boxes;
    boxes.answer("OK").answer("OK").answer("Yes");
    Application->setTitle("Verbo");
    ShowMessage("plain");
    ShowMessagePos("placed", 110, 160);
    QCOMPARE(MessageDlgPos("sure?", mtConfirmation, mbYesNoCancel, 0, 5, 6), mrYes);
    const auto& b = boxes.boxes();
    QCOMPARE(b[0].request.caption, AnsiString("Verbo"));
    QVERIFY(!b[0].request.position);
    QCOMPARE(*b[1].request.position, QPoint(110, 160));
    QCOMPARE(b[2].request.buttons, mbYesNoCancel);
    QCOMPARE(b[2].request.caption, AnsiString("Confirm"));
}

// Each script step meets one box in order: type fills in and accepts an input box, answer presses
// the named button. Traced: "42" is accepted, Cancel leaves v, Cancel makes InputBox return its
// default, "Ann" is accepted, and No gives IDNO.
void TestVcl::boxReplies()
{
    ScriptedBoxHost boxes;
    boxes.type("42").answer("Cancel").answer("Cancel").type("Ann").answer("No");
    AnsiString v = "start";
    QVERIFY(InputQuery("Sync", "What game?", v));
    QCOMPARE(v, AnsiString("42"));
    QVERIFY(!InputQuery("Sync", "What game?", v));
    QCOMPARE(v, AnsiString("42")); // unchanged on Cancel
    QCOMPARE(InputBox("Score", "Name?", "dflt"), AnsiString("dflt"));
    QCOMPARE(InputBox("Score", "Name?", ""), AnsiString("Ann"));
    QCOMPARE(Application->MessageBox("Flip?", "Verbo", MB_YESNO), IDNO);
    QCOMPARE(boxes.boxes()[0].request.kind, BoxKind::Input);
    QCOMPARE(boxes.boxes()[0].request.text, AnsiString("What game?"));
}

// After Terminate, each box is still recorded but closed at once and marked unseen. A confirmation
// then gives mrCancel, and InputQuery gives false and leaves its value alone. Four boxes in all:
// "before", then the three raised after Terminate.
void TestVcl::terminateRequest()
{
    ScriptedBoxHost boxes;
    boxes.answer("OK");
    ShowMessage("before");
    bool ranToEnd = false;
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    f->buGo->OnClick = [&](TObject*) {
        Application->Terminate();
        ShowMessage("after"); // closed at once, unseen
        QCOMPARE(MessageDlg("q", mtConfirmation, mbYesNoCancel, 0), mrCancel);
        AnsiString v = "keep";
        QVERIFY(!InputQuery("c", "p", v));
        QCOMPARE(v, AnsiString("keep"));
        ranToEnd = true;
    };
    f->Show();
    click(f->buGo);
    QVERIFY(ranToEnd);
    QVERIFY(Application->Terminated());
    QCOMPARE(boxes.boxes().size(), size_t(4));
    QVERIFY(!boxes.boxes()[0].unseen);
    QVERIFY(boxes.boxes()[1].unseen);
    QCOMPARE(boxes.boxes()[1].request.text, AnsiString("after"));
    // A window whose creation asked to end is still shown and activated once, then Run returns.
    f->log.clear();
    Application->Run();
    QVERIFY(f->widget()->isVisible());
    QCOMPARE(std::count(f->log.begin(), f->log.end(), AnsiString("activate")), 1);
    delete f;
}

// With RealTimers in scope the countdown is a real precise QTimer, so ticks arrive from the event
// loop. The 100 ms wait shows that a disabled timer gets none.
void TestVcl::timerRestartRules()
{
    RealTimers real;
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    TTimer* t = f->Timer1;
    const QTimer* countdown = VclAccess::qtTimer(t);
    QVERIFY(t->Enabled());
    QCOMPARE(countdown->timerType(), Qt::PreciseTimer);
    QTRY_VERIFY_WITH_TIMEOUT(f->ticks >= 2, 10000); // a real timer really ticks
    // Disabled, it stops counting down: the event loop gives it no tick.
    const int starts = t->Starts();
    t->setEnabled(false);
    QVERIFY(!t->Running());
    QVERIFY(!countdown->isActive());
    const int stopped = f->ticks;
    QTest::qWait(100);
    QCOMPARE(f->ticks, stopped);
    // A change of Enabled or Interval starts a new countdown; the value it already has does not,
    // nor does stopping it or a change of Interval while disabled.
    t->setEnabled(false);
    t->setInterval(500);
    QCOMPARE(t->Starts(), starts);
    QVERIFY(!countdown->isActive());
    t->setEnabled(true);
    QCOMPARE(t->Starts(), starts + 1);
    QCOMPARE(countdown->interval(), 500);
    t->setEnabled(true);
    t->setInterval(500);
    QCOMPARE(t->Starts(), starts + 1);
    t->setInterval(300);
    QCOMPARE(t->Starts(), starts + 2);
    QCOMPARE(countdown->interval(), 300);
    // fireTimer calls the handler three times without waiting for the countdown.
    fireTimer(t, 3);
    QCOMPARE(f->ticks, stopped + 3);
    // An Interval of 0 stops the countdown without counting a start.
    t->setInterval(0); // no countdown at all
    QVERIFY(!t->Running());
    QVERIFY(!countdown->isActive());
    QCOMPARE(t->Starts(), starts + 2);
    delete f;
}

// Repaint runs OnPaint at once, and exactly once, so the log holds a single "paint".
void TestVcl::canvasOpaqueTextAndPaint()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    f->setColor(clYellow);
    f->Show();
    f->log.clear();
    f->Repaint();
    QCOMPARE(f->log, (std::vector<AnsiString> { "paint" }));
    TCanvas* c = f->Canvas();
    QCOMPARE(c->Brush.Color, clYellow);
    c->TextOut(20, 120, "WWWW");
    // Opaque: the text cell is filled with the window colour, the text drawn in black.
    const int w = c->TextWidth("WWWW");
    bool sawBlack = false;
    for (int x = 20; x < 20 + w; ++x)
        for (int y = 120; y < 120 + c->TextHeight("W"); ++y)
            sawBlack |= c->Pixel(x, y) == clBlack;
    QVERIFY(sawBlack);
    // A line of blanks erases what lay under it.
    c->Brush.Color = clWhite;
    // Forty blanks are far wider than "WWWW"; with a white brush the whole cell turns white, and
    // row 122 is sampled across the width the Ws took.
    c->TextOut(20, 120, AnsiString(40, ' '));
    bool allWhite = true;
    for (int x = 20; x < 20 + w; ++x)
        allWhite &= c->Pixel(x, 122) == clWhite;
    QVERIFY(allWhite);
    // A paint request clears to the form's colour and runs the paint handler again.
    f->Canvas()->Brush.Color = clYellow;
    // (25, 122) is back to yellow: the repaint clears to the form's colour, and the handler writes
    // only at y 150.
    f->Repaint();
    QCOMPARE(c->Pixel(25, 122), clYellow);
    delete f;
}

// The clip rectangle (40, 20, 60, 36) excludes its right and bottom edges: column 60 and row 36
// stay white, while row 35 shows the aqua brush.
void TestVcl::canvasTextRectClips()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    f->setColor(clWhite);
    f->Show();
    TCanvas* c = f->Canvas();
    c->Brush.Color = clAqua;
    c->TextRect(Rect(40, 20, 60, 36), 40, 20, "WWWWWWWWWWWW");
    for (int y = 20; y < 40; ++y)
        QCOMPARE(c->Pixel(60, y), clWhite); // nothing right of the clip
    for (int x = 40; x < 60; ++x)
        QCOMPARE(c->Pixel(x, 36), clWhite); // nothing below it
    bool filled = false;
    for (int x = 40; x < 60; ++x)
        filled |= c->Pixel(x, 35) == clAqua;
    QVERIFY(filled);
    delete f;
}

// An image keeps its own bitmap, white at first. Rectangle(0, 2, 30, 8) fills x 0 to 29 and y 2 to
// 7, which is why (30, 7) and (29, 8) stay white.
void TestVcl::imageCanvasPersists()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* img = new TImage(f);
    img->SetBounds(0, 0, 50, 20);
    TCanvas* c = img->Canvas();
    QCOMPARE(c->Pixel(10, 10), clWhite);
    c->Brush.Color = clFuchsia;
    c->Pen.Color = clFuchsia;
    c->Rectangle(0, 2, 30, 8);
    QCOMPARE(c->Pixel(0, 2), clFuchsia);
    QCOMPARE(c->Pixel(29, 7), clFuchsia);
    QCOMPARE(c->Pixel(30, 7), clWhite);
    QCOMPARE(c->Pixel(29, 8), clWhite);
    f->Repaint(); // the form's paint leaves the image's bitmap alone
    QCOMPARE(c->Pixel(5, 5), clFuchsia);
    delete f;
}

// The true argument marks an auto-repeat event. A repeated release followed by a repeated press is
// the pair X11 sends for a held key: the release is dropped and the press arrives as another key
// down. 65 is the virtual key of A.
void TestVcl::keyRepeatRule()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    std::vector<AnsiString> keys;
    f->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { keys.push_back("down" + IntToStr(k)); };
    f->OnKeyUp = [&](TObject*, uint16_t& k, TShiftState) { keys.push_back("up" + IntToStr(k)); };
    auto* form = static_cast<TWinControl*>(f);
    keyDown(form, Qt::Key_A);
    keyUp(form, Qt::Key_A, true); // an X11 repeat pair: the release is dropped
    keyDown(form, Qt::Key_A, true);
    keyUp(form, Qt::Key_A);
    QCOMPARE(keys, (std::vector<AnsiString> { "down65", "down65", "up65" }));
    QCOMPARE(VirtualKeyFromQt(Qt::Key_Down, {}), VK_DOWN);
    QCOMPARE(VirtualKeyFromQt(Qt::Key_Space, " "), VK_SPACE);
    delete f;
}

// Strings on a missing index gives an empty string, and Delete on a missing index does nothing, so
// only Delete(0) brings the count from 3 to 2.
void TestVcl::memoLines()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* m = new TMemo(f);
    TStrings* l = m->Lines();
    l->Add("one");
    l->Add("three");
    l->Insert(1, "two");
    QCOMPARE(l->Count(), 3);
    QCOMPARE(l->Strings(1), AnsiString("two"));
    QCOMPARE(l->Strings(7), AnsiString("")); // no such line
    l->Delete(0);
    l->Delete(9);
    QCOMPARE(l->Count(), 2);
    QTemporaryDir dir;
    const std::string path = dir.filePath("q.txt").toStdString();
    // Lines a, b, an empty line and c. The LF after b and each CRLF end one line each, and the
    // final line end adds no fifth line.
    std::ofstream(path, std::ios::binary) << "a\r\nb\n\r\nc\r\n";
    l->LoadFromFile(path);
    QCOMPARE(l->Count(), 4);
    QCOMPARE(l->Strings(2), AnsiString(""));
    QCOMPARE(l->Strings(3), AnsiString("c"));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, l->LoadFromFile(dir.filePath("none.txt").toStdString()));
    // A load that fails to open its file throws EFOpenError and leaves the four lines in place.
    QCOMPARE(l->Count(), 4); // a failed load changes nothing
    delete f;
}

// A shown memo shows its list after the message loop has run, laid out once for many changes;
// a hidden one, or one without an area, takes it over when it is shown or given one.
void TestVcl::shownMemoFollowsItsList()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* m = new TMemo(f);
    auto* view = qobject_cast<QPlainTextEdit*>(m->widget());
    QVERIFY(view);
    f->Show();
    int layouts = 0;
    // Each contentsChanged counts as one layout of the shown text.
    QObject::connect(view->document(), &QTextDocument::contentsChanged, view, [&] { ++layouts; });
    for (int i = 0; i < 100; ++i)
        m->Lines()->Add("line " + IntToStr(i));
    m->Lines()->Delete(0);
    Application->ProcessMessages();
    QCOMPARE(view->document()->blockCount(), 99);
    QCOMPARE(view->document()->firstBlock().text(), QString("line 1"));
    QVERIFY(layouts <= 2); // one replacement of the text, not one per change
    m->Hide();
    m->Lines()->Assign({ "a", "b" });
    Application->ProcessMessages();
    QCOMPARE(view->document()->blockCount(), 99); // hidden: not laid out
    m->Show();
    QCOMPARE(view->toPlainText(), QString("a\nb"));
    // A width of 0 counts as hidden; given a width again, the memo shows its list at once, without
    // the message loop.
    m->setWidth(0); // no area: shows nothing, as hidden
    m->Lines()->Add("c");
    Application->ProcessMessages();
    QCOMPARE(view->toPlainText(), QString("a\nb"));
    m->setWidth(50);
    QCOMPARE(view->toPlainText(), QString("a\nb\nc"));
    delete f;
}

// A grid of one column and 17 rows without fixed cells. A cell outside the grid reads as an empty
// string, and the grid's widget is a QTableWidget found by the control's name.
void TestVcl::gridCellsSelectionAndKeys()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* g = new TStringGrid(f);
    g->setName("sgLeft");
    g->setColCount(1);
    g->setFixedCols(0);
    g->setFixedRows(0);
    g->setRowCount(17);
    g->setCells(0, 3, "cat");
    QCOMPARE(g->Cells(0, 3), AnsiString("cat"));
    QCOMPARE(g->Cells(0, 99), AnsiString(""));
    auto* view = f->widget()->findChild<QTableWidget*>("sgLeft");
    QCOMPARE(view->item(3, 0)->text(), QString("cat"));
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    f->Show();
    clickCell(g, 0, 3);
    // A click on the cell already selected still raises OnClick, so two clicks count 2.
    clickCell(g, 0, 3); // a click on the selected cell is a click too
    QCOMPARE(clicks, 2);
    QCOMPARE(g->Selection().Top, 3);
    // A key handler that sets the key to 0 keeps the grid from moving.
    g->OnKeyDown = [](TObject*, uint16_t& k, TShiftState) {
        if (k == VK_DOWN)
            k = 0;
    };
    pressKey(g, Qt::Key_Down);
    QCOMPARE(g->Selection().Top, 3);
    g->OnKeyDown = nullptr;
    // A key that moves the selection raises OnClick too, bringing clicks to 3; a selection the
    // program sets raises none.
    pressKey(g, Qt::Key_Down);
    QCOMPARE(g->Selection().Top, 4);
    QCOMPARE(clicks, 3);
    g->setSelection({ 0, 0, 0, 0 });
    QCOMPARE(g->Row(), 0);
    QCOMPARE(clicks, 3); // the program's own selection is no click
    delete f;
}

// Setting the menu keeps the form's outer height, so the client area loses kMenuBar. A caption
// keeps its trailing blanks as given, and Checked follows the menu action's checked state both
// ways.
void TestVcl::menuItems()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* menu = new TMainMenu(f);
    auto* quit = new TMenuItem(f);
    quit->setCaption("&Quit      ");
    auto* options = new TMenuItem(f);
    options->setCaption("&Options");
    auto* debug = new TMenuItem(f);
    debug->setCaption("Debug");
    options->Add(debug);
    menu->Add(quit);
    menu->Add(options);
    const int h = f->Height();
    f->setMenu(menu);
    QCOMPARE(f->Height(), h);
    QCOMPARE(f->ClientHeight(), h - TForm::kCaption - 2 * TForm::kBorder - TForm::kMenuBar);
    int clicked = 0;
    debug->OnClick = [&](TObject*) {
        ++clicked;
        debug->setChecked(!debug->Checked());
    };
    clickMenu(debug);
    QCOMPARE(clicked, 1);
    QVERIFY(debug->Checked());
    QVERIFY(debug->action()->isChecked());
    clickMenu(debug);
    QVERIFY(!debug->action()->isChecked());
    auto* bar = f->widget()->findChild<QMenuBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->actions().first()->text(), QString("&Quit      "));
    delete f;
}

// The mask matches names whatever their letter case, so b.bmp, A.BMP and c.Bmp make three. The
// hidden .hidden.bmp and the folder folder.bmp are left out.
void TestVcl::fileAndFolderLists()
{
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkdir("sub");
    for (const char* n : { "b.bmp", "A.BMP", "c.Bmp", "notes.txt", ".hidden.bmp" })
        std::ofstream(dir.filePath(n).toStdString()) << "x";
    d.mkdir("folder.bmp");
    testing::CurrentFolderGuard guard;
    SetCurrentDir(dir.path().toStdString());
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* files = new TFileListBox(f);
    files->setMask("*.bmp");
    int changes = 0;
    files->OnChange = [&](TObject*) { ++changes; };
    // Asking for the names reads the folder and raises OnChange.
    QCOMPARE(files->Items()->Count(), 3);
    QCOMPARE(changes, 1);
    QCOMPARE(files->Items()->Strings(0), AnsiString("A.BMP"));
    QCOMPARE(files->Items()->Strings(1), AnsiString("b.bmp"));
    auto* folders = new TDirectoryListBox(f);
    folders->OnChange = [&](TObject*) { files->setDirectory(folders->Directory()); };
    int subRow = -1;
    for (int r = 0; r < folders->rowCount(); ++r)
        if (folders->folderAt(r).size() > 4 && folders->folderAt(r).substr(folders->folderAt(r).size() - 4) == "/sub")
            subRow = r;
    QVERIFY(subRow >= 0);
    // Opening the row makes it the current folder, and through OnChange the file list reads sub,
    // where it finds no files, raising OnChange a second time.
    folders->openRow(subRow);
    QCOMPARE(GetCurrentDir(), folders->Directory());
    QCOMPARE(files->Items()->Count(), 0);
    QCOMPARE(changes, 2);
    delete f;
}

// The temporary folder's name starts with f, so of its subfolders only tigers and trees start with
// t. CurrentFolderGuard puts the current folder back after the test.
void TestVcl::folderListFindsAFolderByItsLetter()
{
    QTemporaryDir dir(QDir::tempPath() + "/folders-XXXXXX");
    QDir d(dir.path());
    for (const char* n : { "apples", "tigers", "trees" })
        d.mkdir(n);
    testing::CurrentFolderGuard guard;
    SetCurrentDir(dir.path().toStdString());
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* folders = new TDirectoryListBox(f);
    folders->SetBounds(10, 10, 200, 150);
    f->Show();
    f->widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->widget()));
    folders->SetFocus();
    auto* view = qobject_cast<QListWidget*>(folders->widget());
    QVERIFY(view);
    // The items are the folders' own names; their indentation is only drawn.
    for (int r = 0; r < view->count(); ++r)
        QVERIFY2(!view->item(r)->text().startsWith(' '), qPrintable(view->item(r)->text()));
    const AnsiString open = folders->Directory();
    const int openRow = view->currentRow();
    QCOMPARE(folders->folderAt(openRow), open);
    QWindow* window = f->widget()->windowHandle();
    // Space opens nothing and leaves the current row where it was.
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(view->currentRow(), openRow);
    QTest::keyClick(window, Qt::Key_T);
    QCOMPARE(folders->folderAt(view->currentRow()), open + "/tigers");
    QTest::keyClick(window, Qt::Key_T); // at once: the next folder of that letter
    QCOMPARE(folders->folderAt(view->currentRow()), open + "/trees");
    QCOMPARE(folders->Directory(), open); // a folder is only opened with Return or a double click
    delete f;
}

namespace {
// Where the text of a list's item begins: the first column of its row, from the left, that holds
// a dark pixel.
int textStart(const QImage& shown, const QRect& row)
{
    for (int x = row.left(); x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (qGray(shown.pixel(x, y)) < 96)
                return x;
    return -1;
}
} // namespace

void TestVcl::folderListIndentsEachLevel()
{
    // A folder t-..., its subfolder tops open, and that one's subfolder tigers: three levels whose
    // names start with the same letter, so the text of each begins the same way.
    QTemporaryDir dir(QDir::tempPath() + "/t-XXXXXX");
    QDir(dir.path()).mkpath("tops/tigers");
    QDir(dir.path()).mkpath("tops/apples");
    testing::CurrentFolderGuard guard;
    SetCurrentDir(dir.filePath("tops").toStdString());
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    auto* folders = new TDirectoryListBox(f);
    folders->SetBounds(10, 10, 300, 300);
    f->Show();
    QVERIFY(QTest::qWaitForWindowExposed(f->widget()));
    auto* view = qobject_cast<QListWidget*>(folders->widget());
    QVERIFY(view);
    // Rows are looked up by the item's text, which is the folder's bare name.
    std::map<QString, int> rows;
    for (int r = 0; r < view->count(); ++r)
        rows[view->item(r)->text()] = r;
    const QString top = QFileInfo(dir.path()).fileName();
    QVERIFY(rows.count(top) && rows.count("tops") && rows.count("tigers") && rows.count("apples"));
    // A highlighted row would change the pixels that textStart reads, so the selection is put on
    // apples instead.
    view->setCurrentRow(rows["apples"]); // none of the three highlighted
    const QImage shown = view->viewport()->grab().toImage();
    // One level of indentation is the width of two spaces; each level must start exactly one step
    // further right than the level above.
    const int step = 2 * QFontMetrics(view->font()).horizontalAdvance(QChar(' '));
    QVERIFY(step > 0);
    QList<int> starts;
    for (const QString& name : { top, QStringLiteral("tops"), QStringLiteral("tigers") })
        starts << textStart(shown, view->visualItemRect(view->item(rows[name])));
    QVERIFY2(starts[0] >= 0, "the top folder's name is not drawn");
    QCOMPARE(starts, QList<int>({ starts[0], starts[0] + step, starts[0] + 2 * step }));
    delete f;
}

// A file that is not a bitmap gives EInvalidGraphic, and a missing .bmp gives EFOpenError. A
// missing .png still gives EInvalidGraphic, so the extension is checked before any attempt to open
// the file; an upper-case .BMP is accepted.
void TestVcl::pictureErrors()
{
    QTemporaryDir dir;
    const std::string bad = dir.filePath("bad.bmp").toStdString();
    std::ofstream(bad) << "not a bitmap";
    TPicture p;
    QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, p.LoadFromFile(bad));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, p.LoadFromFile(dir.filePath("none.bmp").toStdString()));
    QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, p.LoadFromFile(dir.filePath("x.png").toStdString()));
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    const std::string good = dir.filePath("good.BMP").toStdString();
    QVERIFY(img.save(QString::fromStdString(good), "BMP"));
    p.LoadFromFile(good);
    QCOMPARE(p.Width(), 4);
    QCOMPARE(p.Height(), 3);
}

// The recording host keeps each help request: the contents have an empty topic, and a jump carries
// its topic name.
void TestVcl::helpCommands()
{
    RecordingHelpHost help;
    Application->setHelpFile("Ditz.HLP");
    Application->HelpCommand(HELP_CONTENTS, 0);
    Application->HelpJump("Scribble30");
    QCOMPARE(help.requests.size(), size_t(2));
    QCOMPARE(help.requests[0].file, AnsiString("Ditz.HLP"));
    QCOMPARE(help.requests[0].topic, AnsiString(""));
    QCOMPARE(help.requests[1].topic, AnsiString("Scribble30"));
}

// A help file that is not there is reported in a box naming the file.
void TestVcl::helpViewerMissingFile()
{
    ScriptedBoxHost boxes;
    boxes.answer("OK");
    Application->setHelpFile("NoSuch.HLP");
    Application->HelpCommand(HELP_CONTENTS, 0);
    QCOMPARE(boxes.lastText(), AnsiString("Cannot find the help file \"NoSuch.HLP\"."));
}

// With no scripted host, ShowMessage shows a real modal box. The single shot runs inside that
// box's own loop, reads its title and label, then closes it with Return. The CR in the message is
// shown as a line break.
void TestVcl::realBoxIsShownAndClosed()
{
    Application->setTitle("Real");
    QString seenTitle, seenText;
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        seenTitle = box->windowTitle();
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
            seenText = label->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowMessage("line one\rline two");
    QCOMPARE(seenTitle, QString("Real"));
    QCOMPARE(seenText, QString("line one\nline two"));
}

void TestVcl::helpViewerOpensAtAnchor()
{
    QTemporaryDir dir;
    QString html = "<html><body><h1>Contents</h1>";
    for (int i = 0; i < 200; ++i)
        html += QString("<p>line %1</p>").arg(i);
    // The anchor stands after 200 paragraphs, so opening at it must scroll the viewer down.
    html += "<a name=\"Scribble30\"></a><h2>Table</h2>";
    for (int i = 0; i < 200; ++i)
        html += QString("<p>more %1</p>").arg(i);
    html += "</body></html>";
    std::ofstream(dir.filePath("Ditz.HLP").toStdString()) << html.toStdString();
    testing::CurrentFolderGuard guard;
    SetCurrentDir(dir.path().toStdString());
    // The file was written as Ditz.HLP; asking for it in lower case still finds it.
    Application->setHelpFile("ditz.hlp"); // found without regard to letter case
    Application->HelpJump("Scribble30");
    QTextBrowser* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "helpViewer")
            viewer = w->findChild<QTextBrowser*>();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->verticalScrollBar()->value() > 0);
    Application->HelpCommand(HELP_CONTENTS, 0);
    // The contents start at the top of the file.
    QCOMPARE(viewer->verticalScrollBar()->value(), 0);
    // Hides the viewer so that the next test starts without it.
    viewer->window()->hide();
}

// An alClient memo takes the form's client width, also after the form is resized. OnResize fires
// once per real change of size, and a label sizes itself to its caption until AutoSize is turned
// off.
void TestVcl::resizeAlignAndClose()
{
    TTestForm* f = nullptr;
    Application->CreateForm(f);
    int resized = 0;
    f->OnResize = [&](TObject*) { ++resized; };
    auto* memo = new TMemo(f);
    memo->setAlign(alClient);
    QCOMPARE(memo->Width(), f->ClientWidth());
    f->setWidth(400);
    QCOMPARE(resized, 1);
    QCOMPARE(f->ClientWidth(), 400 - 2 * TForm::kBorder);
    QCOMPARE(memo->Width(), f->ClientWidth());
    f->setWidth(400); // no change, no event
    QCOMPARE(resized, 1);
    auto* label = new TLabel(f);
    label->setCaption("a longer caption than before");
    const int wide = label->Width();
    label->setCaption("a");
    QVERIFY(label->Width() < wide); // sized to its text
    label->setAutoSize(false);
    label->setWidth(200);
    label->setCaption("b");
    QCOMPARE(label->Width(), 200);
    f->Show();
    // Closing the main form sets Terminated.
    f->Close(); // closing the main form ends the program
    QVERIFY(Application->Terminated());
    delete f;
}

QTEST_MAIN(TestVcl)
#include "tst_vcl.moc"
