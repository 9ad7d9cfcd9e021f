/*
 * Drives the picture quiz through its answer draws as free functions, then through the window on
 * real folders of generated bitmaps in a temporary directory. start moves into a folder, creates
 * the window and fixes the seed. The cases then click buttons and read the answer, the captions
 * and the message boxes, using a ScriptedBoxHost given "OK" wherever a box should appear. As a
 * friend of TPiktof1 the fixture can read the private answer. cleanup deletes the window, returns
 * to the old directory and empties the temporary one, so every case begins in an empty folder.
 */
#include "Piktou1.h"

#include "testing/Testing.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

using namespace testing;

namespace {
// Writes small pictures (a different colour each) into `dir`; a name ending in "!" is written
// as a file that is no picture, under the name without the "!".
void writePictures(const QString& dir, const QStringList& names)
{
    // The folder is made first because callers also fill subfolders that do not exist yet.
    QDir().mkpath(dir);
    int hue = 0;
    // The name is taken by value so that chop strips the "!" from a copy.
    for (QString n : names) {
        if (n.endsWith('!')) {
            n.chop(1);
            // The name keeps its .bmp ending, so the file list shows it even though the file holds
            // only text.
            std::ofstream(QDir(dir).filePath(n).toStdString()) << "not a picture";
            continue;
        }
        QImage img(6, 4, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(hue, 200, 200));
        // Stepping the hue by 37 gives each picture its own colour: 0, 37, 74 and on round the
        // circle.
        hue = (hue + 37) % 360;
        // Saved in the bitmap format whatever the case of the name, e.g. "Dog.BMP".
        QVERIFY(img.save(QDir(dir).filePath(n), "BMP"));
    }
}

QStringList numbered(int count)
{
    QStringList names;
    // numbered(3) gives pic1.bmp, pic2.bmp and pic3.bmp, each a different answer.
    for (int i = 1; i <= count; ++i)
        names << QString("pic%1.bmp").arg(i);
    return names;
}

std::vector<AnsiString> toNames(const QStringList& names)
{
    std::vector<AnsiString> v;
    for (const auto& n : names)
        v.push_back(n.toStdString());
    return v;
}
} // namespace

class TestPikto : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void answerOf_data();
    void answerOf();
    void differentAnswers_data();
    void differentAnswers();
    void captionsAreThreeDifferentNames();

    void design_data();
    void design();
    void startState();
    void refusesTooFewImages_data();
    void refusesTooFewImages();
    void questionsNeverRepeatAnAnswer();
    void wrongClicksTurnRedUntilNextQuestion();
    void folderChangeKeepsTheQuestion();
    void folderOfTwoRefusesOnRightClick();
    void unloadablePictureKeepsTheQuestion();
    void hostileFiles_data();
    void hostileFiles();
    void selectingANameOnlyUpdatesTheCount();
    void copyrightNote();
    void samplePictures();

private:
    // The window started in `dir`, with a fixed seed.
    void start(const QString& dir);
    TBitBtn* rightButton() const;
    std::vector<TBitBtn*> buttons() const { return { f->BitBtn1, f->BitBtn2, f->BitBtn3 }; }
    // Reads the window's private answer, which the friend declaration allows.
    AnsiString answer() const { return f->sAnswer; }
    QString captions() const
    {
        // Joins the three shown captions with "|" so that a whole set compares in one step.
        return shownText(f->BitBtn1) + "|" + shownText(f->BitBtn2) + "|" + shownText(f->BitBtn3);
    }

    QTemporaryDir tmp;
    AnsiString oldDir;
    TPiktof1* f = nullptr;
};

void TestPikto::init()
{
    ResetApplication();
    // Saved because start moves into the case's folder and the folder lists follow the current
    // directory.
    oldDir = GetCurrentDir();
    f = nullptr;
}

void TestPikto::cleanup()
{
    delete f;
    Piktof1 = nullptr;
    f = nullptr;
    SetCurrentDir(oldDir);
    // removeRecursively deletes the folder itself, so mkpath makes it again for the next case.
    QDir(tmp.path()).removeRecursively();
    QDir().mkpath(tmp.path());
}

void TestPikto::start(const QString& dir)
{
    // The window's lists start in the current directory, as startState checks, so the folder is
    // entered before the window is made.
    QVERIFY(SetCurrentDir(dir.toStdString()));
    Application->CreateForm(Piktof1);
    f = Piktof1;
    f->Show();
    // Set after creation, so it replaces the seed from FormCreate's Randomize and the draws repeat
    // from run to run.
    RandSeed = 12345;
}

TBitBtn* TestPikto::rightButton() const
{
    // Null if no caption equals the answer.
    for (TBitBtn* b : buttons())
        if (b->Caption() == answer())
            return b;
    return nullptr;
}

// --- The draws ----------------------------------------------------------------------------------
void TestPikto::answerOf_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("answer");
    // The last four characters go whatever their case, and a dot inside the name stays.
    QTest::newRow("plain") << "Circle.bmp"
                           << "Circle";
    QTest::newRow("case kept") << "Big CAT.BMP"
                               << "Big CAT";
    QTest::newRow("inner dot") << "sea.side.bmp"
                               << "sea.side";
}

void TestPikto::answerOf()
{
    QFETCH(QString, file);
    QFETCH(QString, answer);
    QCOMPARE(QString::fromStdString(AnswerOf(file.toStdString())), answer);
}

void TestPikto::differentAnswers_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("different");
    QTest::newRow("all different") << QStringList { "a.bmp", "b.bmp", "c.bmp", "d.bmp" } << 4;
    // Only the extension differs, so the three a-names all give "a"; with "b" that makes two.
    QTest::newRow("case of the extension only") << QStringList { "a.bmp", "a.BMP", "a.Bmp", "b.bmp" } << 2;
    QTest::newRow("case of the name counts") << QStringList { "a.bmp", "A.bmp", "b.bmp" } << 3;
}

void TestPikto::differentAnswers()
{
    QFETCH(QStringList, names);
    QFETCH(int, different);
    QCOMPARE(DifferentAnswers(toNames(names)), different);
}

void TestPikto::captionsAreThreeDifferentNames()
{
    // Two names give the answer "b": a wrong answer must still differ from the right one.
    const auto names = toNames({ "a.bmp", "b.bmp", "b.BMP", "c.bmp", "d.bmp" });
    const std::set<AnsiString> answers { "a", "b", "c", "d" };
    // A fixed seed makes the 300 draws the same in every run.
    RandSeed = 7;
    std::set<int> places;
    for (int draw = 0; draw < 300; ++draw) {
        const auto c = DrawAnswerCaptions(names, "b");
        QVERIFY(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
        for (const auto& s : c)
            QVERIFY(answers.count(s));
        // Records where the right answer landed; over the run it must reach all three places.
        const auto at = std::find(c.begin(), c.end(), AnsiString("b"));
        QVERIFY(at != c.end());
        places.insert(static_cast<int>(at - c.begin()));
    }
    QCOMPARE(places, (std::set<int> { 0, 1, 2 }));
}

// --- The window ---------------------------------------------------------------------------------
void TestPikto::design_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("tabOrder"); // -1: not a windowed control
    QTest::newRow("Image1") << "Image1" << QRect(8, 8, 425, 273) << -1;
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(8, 288, 140, 28) << 6;
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(152, 288, 140, 28) << 7;
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(296, 288, 140, 28) << 8;
    QTest::newRow("buNewQ") << "buNewQ" << QRect(272, 328, 121, 33) << 0;
    QTest::newRow("DirectoryListBox1") << "DirectoryListBox1" << QRect(8, 328, 201, 113) << 2;
    QTest::newRow("laAvailImages") << "laAvailImages" << QRect(288, 368, 137, 13) << -1;
    QTest::newRow("Button1") << "Button1" << QRect(216, 368, 65, 17) << 5;
    QTest::newRow("FileListBox1") << "FileListBox1" << QRect(240, 392, 185, 49) << 1;
    QTest::newRow("meCopyright") << "meCopyright" << QRect(64, 48, 313, 185) << 3;
    QTest::newRow("buCopyrightOK") << "buCopyrightOK" << QRect(168, 192, 105, 33) << 4;
}

void TestPikto::design()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(int, tabOrder);
    start(tmp.path());
    TControl* c = nullptr;
    // Finds the control by its Name among the form's children. The Qt widget must carry the same
    // object name.
    for (TControl* k : f->Controls())
        if (k->Name() == name.toStdString())
            c = k;
    QVERIFY(c);
    QVERIFY(f->widget()->findChild<QWidget*>(name));
    QCOMPARE(QRect(c->Left(), c->Top(), c->Width(), c->Height()), bounds);
    if (tabOrder >= 0)
        QCOMPARE(dynamic_cast<TWinControl*>(c)->TabOrder(), tabOrder);
    // Each control keeps the form's font: System, height -11, bold.
    QCOMPARE(c->Font()->Name(), AnsiString("System"));
    QCOMPARE(c->Font()->Height(), -11);
    QCOMPARE(c->Font()->Style(), fsBold);
}

void TestPikto::startState()
{
    // Five pictures, one of them with an upper-case name. A text file and a folder named fox.bmp
    // must not be counted, so the label shows 5.
    writePictures(tmp.path(), { "cat.bmp", "Dog.BMP", "hen.bmp", "owl.bmp", "pig.bmp" });
    std::ofstream(QDir(tmp.path()).filePath("notes.txt").toStdString()) << "no picture";
    QDir().mkpath(QDir(tmp.path()).filePath("fox.bmp")); // a folder, not a file
    start(tmp.path());
    for (TBitBtn* b : buttons()) {
        QVERIFY(!b->Enabled());
        // Before any question each button shows its own name as its caption.
        QCOMPARE(shownText(b), QString::fromStdString(b->Name()));
    }
    QCOMPARE(QRect(f->Left(), f->Top(), f->Width(), f->Height()), QRect(200, 108, 453, 472));
    QCOMPARE(f->Caption(), AnsiString("Piktof1"));
    QVERIFY(f->Image1->Picture()->Empty());
    QCOMPARE(shownText(f->laAvailImages), QString("Available images: 5"));
    // The list orders names without regard to case, so Dog.BMP follows cat.bmp at index 1.
    QCOMPARE(f->FileListBox1->Items()->Strings(1), AnsiString("Dog.BMP"));
    QVERIFY(isShown(f->buNewQ));
    QVERIFY(!isShown(f->meCopyright));
    QVERIFY(!isShown(f->buCopyrightOK));
    QCOMPARE(f->DirectoryListBox1->Directory(), AnsiString(QDir(tmp.path()).canonicalPath().toStdString()));
}

void TestPikto::refusesTooFewImages_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");
    // Three names are refused, because ChooseOne needs at least four names and three different
    // answers.
    QTest::newRow("none") << QStringList {} << false;
    QTest::newRow("three") << numbered(3) << false;
    QTest::newRow("four") << numbered(4) << true;
    // Four names but only a and b as answers: the answers check alone refuses this.
    QTest::newRow("four names, two answers") << QStringList { "a.bmp", "a.BMP", "b.bmp", "b.Bmp" } << false;
    QTest::newRow("four names, three answers") << QStringList { "a.bmp", "a.BMP", "b.bmp", "c.bmp" } << true;
}

void TestPikto::refusesTooFewImages()
{
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    writePictures(tmp.path(), names);
    start(tmp.path());
    ScriptedBoxHost boxes;
    // A box answer is queued only when the refusal message is expected.
    if (!accepted)
        boxes.answer("OK");
    click(f->buNewQ);
    for (TBitBtn* b : buttons())
        QCOMPARE(b->Enabled(), accepted);
    if (accepted) {
        QVERIFY(boxes.boxes().empty());
        QVERIFY(!f->Image1->Picture()->Empty());
        QVERIFY(rightButton());
        return;
    }
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.lastText(), AnsiString("You need to be in a directory with more images"));
    QVERIFY(!boxes.boxes()[0].request.position); // centred on the screen
    QVERIFY(f->Image1->Picture()->Empty());
    // After a refusal the captions keep their design names, since no question was laid out.
    QCOMPARE(shownText(f->BitBtn1), QString("BitBtn1"));
}

void TestPikto::questionsNeverRepeatAnAnswer()
{
    const QStringList names = numbered(4);
    writePictures(tmp.path(), names);
    start(tmp.path());
    ScriptedBoxHost boxes;
    click(f->buNewQ);
    std::set<int> places;
    // Two hundred questions, alternating between the two ways a new question comes.
    for (int q = 0; q < 200; ++q) {
        const AnsiString before = answer();
        // Half the questions end with a right click, half with "New Question".
        if (q % 2)
            click(rightButton());
        else
            click(f->buNewQ);
        // Each new answer differs from the one before, whichever way the question came.
        QVERIFY(answer() != before);
        QVERIFY(names.contains(QString::fromStdString(answer() + ".bmp")));
        const std::set<QString> shown { shownText(f->BitBtn1), shownText(f->BitBtn2), shownText(f->BitBtn3) };
        // Three different captions, each a name of the folder without its extension.
        QCOMPARE(shown.size(), size_t(3));
        for (const auto& s : shown)
            QVERIFY(names.contains(s + ".bmp"));
        TBitBtn* right = rightButton();
        QVERIFY(right);
        places.insert(right == f->BitBtn1 ? 0 : right == f->BitBtn2 ? 1 : 2);
    }
    QCOMPARE(places, (std::set<int> { 0, 1, 2 }));
    // Four pictures always pass the check, so no box appears.
    QVERIFY(boxes.boxes().empty());
}

void TestPikto::wrongClicksTurnRedUntilNextQuestion()
{
    writePictures(tmp.path(), numbered(5));
    start(tmp.path());
    ScriptedBoxHost boxes;
    click(f->buNewQ);
    std::vector<TBitBtn*> wrong;
    for (TBitBtn* b : buttons())
        if (b != rightButton())
            wrong.push_back(b);
    const AnsiString question = answer();
    // Reads the colour that reaches the Qt button, not only the Font property.
    auto textColour = [](TBitBtn* b) {
        return static_cast<QPushButton*>(b->widget())->palette().color(QPalette::Active, QPalette::ButtonText);
    };
    click(wrong[0]);
    QCOMPARE(wrong[0]->Font()->Color(), clRed);
    QCOMPARE(textColour(wrong[0]), QColor(255, 0, 0));
    // Only the clicked button turns red.
    QCOMPARE(wrong[1]->Font()->Color(), clBtnText);
    click(wrong[1]);
    QCOMPARE(wrong[1]->Font()->Color(), clRed);
    QCOMPARE(answer(), question); // a wrong click changes nothing else
    QVERIFY(rightButton()->Enabled());
    // The right answer starts a new question, which sets every button back to clBtnText, shown
    // black.
    click(rightButton());
    QVERIFY(answer() != question);
    for (TBitBtn* b : buttons()) {
        QCOMPARE(b->Font()->Color(), clBtnText);
        QCOMPARE(textColour(b), QColor(0, 0, 0));
    }
}

void TestPikto::folderChangeKeepsTheQuestion()
{
    const QString ten = QDir(tmp.path()).filePath("ten");
    writePictures(tmp.path(), numbered(4));
    QStringList tenNames;
    for (int i = 0; i < 10; ++i)
        tenNames << QString("new%1.bmp").arg(i);
    writePictures(ten, tenNames);
    start(tmp.path());
    ScriptedBoxHost boxes;
    click(f->buNewQ);
    const AnsiString question = answer();
    const QString before = captions();

    // Changing folder updates the count and the current directory at once, but the question on
    // screen stays.
    f->DirectoryListBox1->setDirectory(ten.toStdString());
    QCOMPARE(shownText(f->laAvailImages), QString("Available images: 10"));
    // The current directory follows the list, which is what lets the bare names from the file list
    // load.
    QCOMPARE(GetCurrentDir(), AnsiString(QDir(ten).canonicalPath().toStdString()));
    QCOMPARE(answer(), question);
    QCOMPARE(captions(), before);
    for (TBitBtn* b : buttons())
        QVERIFY(b->Enabled());

    // The next question draws only from the new folder.
    click(f->buNewQ);
    QVERIFY(tenNames.contains(QString::fromStdString(answer() + ".bmp")));
    for (TBitBtn* b : buttons())
        QVERIFY(tenNames.contains(shownText(b) + ".bmp"));
    QVERIFY(boxes.boxes().empty());
}

void TestPikto::folderOfTwoRefusesOnRightClick()
{
    const QString two = QDir(tmp.path()).filePath("two");
    writePictures(tmp.path(), numbered(4));
    writePictures(two, { "x.bmp", "y.bmp" });
    start(tmp.path());
    ScriptedBoxHost boxes;
    click(f->buNewQ);
    const AnsiString question = answer();
    const QString before = captions();
    f->DirectoryListBox1->setDirectory(two.toStdString());
    // Only two pictures now, but the old question and its enabled buttons remain.
    QCOMPARE(shownText(f->laAvailImages), QString("Available images: 2"));

    // Picks a button that is not the right one: the first, unless the first is right.
    TBitBtn* wrong = rightButton() == f->BitBtn1 ? f->BitBtn2 : f->BitBtn1;
    click(wrong);
    QCOMPARE(wrong->Font()->Color(), clRed);
    QVERIFY(boxes.boxes().empty());

    boxes.answer("OK");
    // The right click runs ChooseOne in a folder of two, which refuses with one box and disables
    // the buttons.
    click(rightButton());
    QCOMPARE(boxes.texts(), (std::vector<AnsiString> { "You need to be in a directory with more images" }));
    for (TBitBtn* b : buttons())
        QVERIFY(!b->Enabled());
    QCOMPARE(captions(), before); // the old question's captions stay
    QCOMPARE(answer(), question);

    // The program goes on: back in a folder of four, questions come again.
    f->DirectoryListBox1->setDirectory(tmp.path().toStdString());
    click(f->buNewQ);
    QVERIFY(f->BitBtn1->Enabled());
    QVERIFY(answer() != question);
    // The box from the refusal stays the only one.
    QCOMPARE(boxes.boxes().size(), size_t(1));
}

void TestPikto::unloadablePictureKeepsTheQuestion()
{
    writePictures(tmp.path(), numbered(4));
    start(tmp.path());
    ScriptedBoxHost boxes;
    click(f->buNewQ);
    const AnsiString question = answer();
    // A copy of the shown picture, compared after the failed load.
    const QImage picture = *f->Image1->Picture()->image;
    const QString before = captions();
    // Every file of the folder is spoilt, so whichever is drawn fails to load.
    QStringList spoilt;
    for (const auto& n : numbered(4))
        spoilt << n + "!";
    // Overwrites the four pictures with text under the same names.
    writePictures(tmp.path(), spoilt);

    boxes.answer("OK");
    click(f->buNewQ);
    QCOMPARE(boxes.boxes().size(), size_t(1));
    // The failed load shows an error box rather than the refusal message.
    QCOMPARE(boxes.boxes()[0].request.kind, BoxKind::Error);
    QCOMPARE(boxes.lastText(), AnsiString("Bitmap image is not valid."));
    QCOMPARE(answer(), question);
    // The question is unchanged: same answer, same picture, same captions, and the buttons still
    // on.
    QCOMPARE(*f->Image1->Picture()->image, picture);
    QCOMPARE(captions(), before);
    for (TBitBtn* b : buttons())
        QVERIFY(b->Enabled());
}

// What a folder of four *.bmp entries, each holding the same hostile content, gives when a
// question draws one of them. How each entry is made: a file with the content; a folder; a file
// that is gone by the time the question comes; a file nobody may read.
enum class Entry { File, Folder, Gone, Unreadable };
// Lets Entry serve as a column type in the data rows.
Q_DECLARE_METATYPE(Entry)

namespace {
// A fixed seed gives the same bytes in every run, and fillRange writes n / 4 whole 32-bit words.
QByteArray garbage(int n) // n a multiple of 4
{
    QByteArray b(n, '\0');
    QRandomGenerator(2005).fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

// A bitmap header that claims 50000 by 50000 pixels of 24 bits, with no pixels after it.
QByteArray hugeBitmapHeader()
{
    // Fifty-four bytes: the 14-byte file header followed by a 40-byte info header, the standard
    // bitmap layout.
    QByteArray h(54, '\0');
    // Writes v little-endian from byte `at`: 50000, which is 0xC350, gives 0x50, 0xC3, 0, 0.
    auto put32 = [&h](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = char(v >> (8 * i));
    };
    h[0] = 'B';
    h[1] = 'M';
    // File size and pixel offset are both 54, so the file ends where the pixels should begin.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Width and height, then one plane and 24 bits per pixel.
    put32(18, 50000);
    put32(22, 50000);
    h[26] = 1;
    h[28] = 24;
    return h;
}
} // namespace

void TestPikto::hostileFiles_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("listed"); // what the count label shows
    QTest::addColumn<QString>("message"); // the one box a question shows

    const QString invalid = "Bitmap image is not valid.";
    // Every file row expects the same error, with all four names listed since they are files.
    QTest::newRow("empty files: not valid, the question stays") << Entry::File << QByteArray() << 4 << invalid;
    QTest::newRow("one byte: not valid") << Entry::File << QByteArray("B") << 4 << invalid;
    QTest::newRow("binary garbage: not valid") << Entry::File << garbage(4096) << 4 << invalid;
    QTest::newRow("garbage after a bitmap mark: not valid") << Entry::File << "BM" + garbage(4096) << 4 << invalid;
    QTest::newRow("header claiming 50000x50000 pixels: not valid") << Entry::File << hugeBitmapHeader() << 4 << invalid;
    QTest::newRow("only line breaks: not valid") << Entry::File << QByteArray(1000, '\n') << 4 << invalid;
    // 10 << 20 is 10 MiB of random bytes.
    QTest::newRow("10 MB: not valid") << Entry::File << garbage(10 << 20) << 4 << invalid;
    QTest::newRow("a line of 100,000 characters: not valid") << Entry::File << QByteArray(100000, 'x') + "\r\n"
                                                             << 4 << invalid;
    QTest::newRow("CR-only endings: not valid") << Entry::File << QByteArray("BM\rline\rline\r") << 4 << invalid;
    QTest::newRow("LF-only endings: not valid") << Entry::File << QByteArray("BM\nline\nline\n") << 4 << invalid;
    QByteArray zeros(4096, '\0'), both(4096, '\xff');
    // Even bytes become 0 and odd ones stay 255, so the two values alternate.
    for (int i = 0; i < both.size(); i += 2)
        both[i] = '\0';
    QTest::newRow("bytes 0 and 255 everywhere: not valid") << Entry::File << both << 4 << invalid;
    QTest::newRow("bitmap mark then zeros: not valid") << Entry::File << "BM" + zeros << 4 << invalid;
    // Folders are no files: none is listed, and a question asks for more images.
    QTest::newRow("folders named *.bmp: not listed, more images wanted")
        << Entry::Folder << QByteArray() << 0 << "You need to be in a directory with more images";
    // %1 stands for the digit of the drawn name, filled in from the box's text in hostileFiles.
    QTest::newRow("files gone after the listing: cannot be found")
        << Entry::Gone << garbage(16) << 4
        << "Cannot open file \"pic%1.bmp\". The system cannot find the file specified.";
    QTest::newRow("files without read permission: access is denied")
        << Entry::Unreadable << garbage(16) << 4 << "Cannot open file \"pic%1.bmp\". Access is denied.";
}

void TestPikto::hostileFiles()
{
    QFETCH(Entry, entry);
    QFETCH(QByteArray, content);
    QFETCH(int, listed);
    QFETCH(QString, message);
    if (entry == Entry::Unreadable && geteuid() == 0)
        QSKIP("root reads every file");
    namespace fs = std::filesystem;
    const fs::path dir = tmp.path().toStdString();
    for (int i = 1; i <= 4; ++i) {
        const fs::path name = dir / ("pic" + std::to_string(i) + ".bmp");
        if (entry == Entry::Folder) {
            fs::create_directory(name);
        } else if (i == 1) {
            // Only pic1.bmp is written; the other names are hard links to it.
            std::ofstream(name, std::ios::binary).write(content.data(), content.size());
            // Permissions belong to the shared content, so all four names become unreadable.
            if (entry == Entry::Unreadable)
                fs::permissions(name, fs::perms::none);
        } else {
            fs::create_hard_link(dir / "pic1.bmp", name); // one content, four names
        }
    }
    start(tmp.path());
    // The count is read at start, before any file is removed.
    QCOMPARE(shownText(f->laAvailImages), QString("Available images: %1").arg(listed));
    // Removing after the listing keeps the four names in the list while the files no longer exist.
    if (entry == Entry::Gone)
        for (int i = 1; i <= 4; ++i)
            fs::remove(dir / ("pic" + std::to_string(i) + ".bmp"));

    // Two questions in a row: each shows its box, and the window stays as it was.
    for (int q = 0; q < 2; ++q) {
        // A fresh box host for each question, so each question's single box is counted on its own.
        ScriptedBoxHost boxes;
        boxes.answer("OK");
        click(f->buNewQ);
        QCOMPARE(boxes.boxes().size(), size_t(1));
        const AnsiString text = boxes.lastText();
        if (message.contains("%1")) {
            // Takes the quoted name from the box text and checks that it is one of pic1.bmp to
            // pic4.bmp.
            const QString drawn = QString::fromStdString(text).section('"', 1, 1);
            QVERIFY2(QRegularExpression("pic[1-4]\\.bmp").match(drawn).hasMatch(), text.c_str());
            // mid(3, 1) is the digit after "pic" ("pic3.bmp" gives "3"), which is put into the
            // expected text.
            QCOMPARE(QString::fromStdString(text), message.arg(drawn.mid(3, 1)));
        } else {
            QCOMPARE(QString::fromStdString(text), message);
        }
        // A failed load shows an error, while a folder with nothing listed shows the plain refusal
        // message.
        QCOMPARE(boxes.boxes()[0].request.kind, listed ? BoxKind::Error : BoxKind::Message);
        // The picture stays empty and the captions keep their design names, since no load ever
        // succeeded.
        QVERIFY(f->Image1->Picture()->Empty());
        QCOMPARE(captions(), QString("BitBtn1|BitBtn2|BitBtn3"));
        for (TBitBtn* b : buttons())
            QCOMPARE(b->Enabled(), listed >= 4); // a draw enables them before the load fails
    }
    if (entry == Entry::Unreadable)
        fs::permissions(dir / "pic1.bmp", fs::perms::owner_all);
}

void TestPikto::selectingANameOnlyUpdatesTheCount()
{
    writePictures(tmp.path(), numbered(4));
    start(tmp.path());
    ScriptedBoxHost boxes;
    click(f->buNewQ);
    const AnsiString question = answer();
    const QString before = captions();
    // Changes the selected row through the Qt list, the way a user's click would.
    static_cast<QListWidget*>(f->FileListBox1->widget())->setCurrentRow(2); // as a user's click
    QCOMPARE(f->FileListBox1->ItemIndex(), 2);
    // The count stays 4, and the answer and captions are untouched.
    QCOMPARE(shownText(f->laAvailImages), QString("Available images: 4"));
    QCOMPARE(answer(), question);
    QCOMPARE(captions(), before);
}

void TestPikto::copyrightNote()
{
    start(tmp.path());
    click(f->Button1);
    QVERIFY(isShown(f->meCopyright));
    QVERIFY(isShown(f->buCopyrightOK));
    QVERIFY(f->meCopyright->Lines()->Strings(0) == "Pikto, the picture quiz");
    // The note does not block the quiz: New Question stays enabled behind it.
    QVERIFY(f->buNewQ->Enabled());
    click(f->buCopyrightOK);
    QVERIFY(!isShown(f->meCopyright));
    QVERIFY(!isShown(f->buCopyrightOK));
}

void TestPikto::samplePictures()
{
    // PIKTO_SAMPLE_DIR is a macro naming a folder of sample pictures.
    start(PIKTO_SAMPLE_DIR);
    const auto& names = f->FileListBox1->Items()->lines();
    QVERIFY(names.size() >= 8);
    // Every sample name gives its own answer.
    QCOMPARE(DifferentAnswers(names), static_cast<int>(names.size()));
    for (const auto& n : names) {
        TPicture p;
        p.LoadFromFile(n);
        // Each picture fits Image1's 425 by 273 without stretching and is more than 100 wide.
        QVERIFY(p.Width() > 100 && p.Width() <= 425 && p.Height() <= 273);
    }
    ScriptedBoxHost boxes;
    click(f->buNewQ);
    QVERIFY(!f->Image1->Picture()->Empty());
}

QTEST_MAIN(TestPikto)
#include "tst_pikto.moc"
