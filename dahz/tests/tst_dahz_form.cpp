// The trainer's window driven as a user drives it: keys and timer ticks through the dispatcher,
// menu commands, and what the labels, lamp and boxes then show.
#include "Dahzu1.h"
#include "testing/Testing.h"

#include <QTest>

using namespace testing;

namespace {
// The ticker's start caption. Tests compare against it to show that nothing has been appended yet.
const AnsiString kWelcome = "    Welcome to Fernwick Software's Tonnik, Ditz -   -   -   -   -   -   -  ";

// All timing in these tests is tiMorses firing on demand, never real time; startState checks its
// interval of 20.
void ticks(int n)
{
    fireTimer(Dahzf1->tiMorses, n);
}
// repeat marks the event as an auto-repeat, as a held key produces.
void down(Qt::Key key = Qt::Key_A, bool repeat = false)
{
    keyDown(Dahzf1, key, repeat);
}
void up(Qt::Key key = Qt::Key_A)
{
    keyUp(Dahzf1, key);
}
void press(int n)
{
    down();
    ticks(n);
    up();
}
// Keys a character, a dit as 1 tick and a dah as 4, with 2 ticks between symbols, and lets it end.
void key(const AnsiString& symbols)
{
    for (char c : symbols) {
        press(c == '.' ? 1 : 4);
        ticks(2);
    }
    // These 11 ticks plus the 2 after the last symbol make 13 idle ticks, the count at which
    // pauseEndsCharacter shows the character is decoded.
    ticks(11);
}
AnsiString ticker()
{
    return Dahzf1->Label3->Caption();
}
bool endsWith(const AnsiString& s, const AnsiString& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
// The ticker text must fit Label3's width less 10 pixels once a character has been appended.
int maxWidth()
{
    return Dahzf1->Label3->Width() - 10;
}
// Widths are measured with the form canvas's TextWidth, the same measure as maxWidth.
int width(const AnsiString& s)
{
    return Dahzf1->Canvas()->TextWidth(s);
}
} // namespace

class TestDahzForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startState();
    void pressLength_data();
    void pressLength();
    void heldKeyGivesOneDah();
    void pauseEndsCharacter();
    void wordGapAfterStart();
    void characters_data();
    void characters();
    void keyUpWithoutKeyDown();
    void overlappingKeys();
    void histories();
    void tickerTrimmedOnlyWhenCharacterAppended();
    void aboutBox();
    void helpCommands_data();
    void helpCommands();
    void quitKeepsPendingCharacter();
};

// This runs before every test slot, so each test starts from a newly created and shown Dahzf1;
// cleanup deletes it and nulls the global that the helpers read.
void TestDahzForm::init()
{
    ResetApplication();
    Application->CreateForm(Dahzf1);
    Dahzf1->Show();
}

void TestDahzForm::cleanup()
{
    delete Dahzf1;
    Dahzf1 = nullptr;
}

void TestDahzForm::startState()
{
    QCOMPARE(shownText(Dahzf1), QString("Tonnik, Ditz"));
    QCOMPARE(Application->HelpFile(), AnsiString("Ditz.HLP"));
    QCOMPARE(ticker(), kWelcome);
    QCOMPARE(shownText(Dahzf1->Label3), QString::fromLatin1(kWelcome.c_str()));
    QCOMPARE(Dahzf1->Label1->Caption(), AnsiString(""));
    QCOMPARE(Dahzf1->Label2->Caption(), AnsiString(""));
    QVERIFY(!isShown(Dahzf1->Label1));
    QVERIFY(!isShown(Dahzf1->Label2));
    QVERIFY(Dahzf1->tiMorses->Enabled());
    QCOMPARE(Dahzf1->tiMorses->Interval(), 20);
    QCOMPARE(Dahzf1->shOnOff->Brush().Color, clWhite);
}

// Presses of 0 to 2 ticks are dits and 3 or more are dahs. Label1 records the tick count, which
// stops at 255: 300 ticks show 255.
void TestDahzForm::pressLength_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("no tick") << 0 << QByteArray(".") << QByteArray("         0");
    QTest::newRow("2 ticks") << 2 << QByteArray(".") << QByteArray("         2");
    QTest::newRow("3 ticks") << 3 << QByteArray("-") << QByteArray("         3");
    QTest::newRow("254 ticks") << 254 << QByteArray("-") << QByteArray("        254");
    QTest::newRow("300 ticks stop at 255") << 300 << QByteArray("-") << QByteArray("        255");
}

void TestDahzForm::pressLength()
{
    QFETCH(int, held);
    QFETCH(QByteArray, symbol);
    QFETCH(QByteArray, entry);
    down();
    // The lamp is red only while the key is down.
    QCOMPARE(Dahzf1->shOnOff->Brush().Color, clRed);
    ticks(held);
    up();
    QCOMPARE(Dahzf1->shOnOff->Brush().Color, clWhite);
    QCOMPARE(Dahzf1->laDitDah->Caption(), symbol.toStdString());
    QCOMPARE(Dahzf1->Label1->Caption(), entry.toStdString());
}

void TestDahzForm::heldKeyGivesOneDah()
{
    // Each tick adds a repeat release and press. Because the release is dropped, the 300 ticks
    // count as a single press capped at 255, giving one dah.
    down();
    for (int i = 0; i < 300; ++i) {
        ticks(1);
        keyUp(Dahzf1, Qt::Key_A, true); // an X11 repeat pair: the release is dropped
        down(Qt::Key_A, true);
    }
    up();
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("-"));
    QCOMPARE(Dahzf1->Label1->Caption(), AnsiString("        255"));
    QCOMPARE(Dahzf1->Label2->Caption(), AnsiString("         0")); // the repeats record no gap
    // 13 idle ticks after the real key-up decode the single dah as T.
    ticks(13);
    QVERIFY(endsWith(ticker(), "T"));
    QCOMPARE(Dahzf1->laPrevDitDah->Caption(), AnsiString("-"));
}

void TestDahzForm::pauseEndsCharacter()
{
    // A 1-tick press is a dit. After 12 idle ticks it is still pending, and the 13th decodes it as
    // E and moves the symbols to laPrevDitDah.
    press(1);
    ticks(12);
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("."));
    QCOMPARE(ticker(), kWelcome);
    ticks(1);
    QVERIFY(endsWith(ticker(), "E"));
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString(""));
    QCOMPARE(Dahzf1->laPrevDitDah->Caption(), AnsiString("."));
    const AnsiString decoded = ticker();
    ticks(13); // 26 ticks of pause
    QCOMPARE(ticker(), decoded);
    // The 27th idle tick adds one "_" as a word gap; 200 more ticks add no second one.
    ticks(1);
    QCOMPARE(ticker(), decoded + "_");
    ticks(200);
    QCOMPARE(ticker(), decoded + "_");
}

void TestDahzForm::wordGapAfterStart()
{
    // The same 27-tick word gap counts from start, even with no key ever pressed.
    ticks(26);
    QCOMPARE(ticker(), kWelcome);
    ticks(1);
    QCOMPARE(ticker(), kWelcome + "_");
    ticks(50);
    QCOMPARE(ticker(), kWelcome + "_");
}

void TestDahzForm::characters_data()
{
    QTest::addColumn<QByteArray>("symbols");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("S") << QByteArray("...") << QByteArray("S");
    QTest::newRow("quote") << QByteArray(".-..-.") << QByteArray("\"");
    QTest::newRow("six dits") << QByteArray("......") << QByteArray("/unknown/");
    // Strings of more than six symbols put three spaces in the ticker instead of a decoded text,
    // while laPrevDitDah still shows every symbol.
    QTest::newRow("seven symbols") << QByteArray("-.-.-.-") << QByteArray("   ");
    QTest::newRow("nine symbols") << QByteArray(".........") << QByteArray("   ");
}

void TestDahzForm::characters()
{
    QFETCH(QByteArray, symbols);
    QFETCH(QByteArray, shown);
    key(symbols.toStdString());
    QCOMPARE(Dahzf1->laPrevDitDah->Caption(), symbols.toStdString());
    QVERIFY(endsWith(ticker(), shown.toStdString()));
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString(""));
}

void TestDahzForm::keyUpWithoutKeyDown()
{
    // A key-up with no key-down is recorded as a press lasting the 5 ticks since start, so it is a
    // dah.
    ticks(5);
    up(); // a key held when the window became active
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("-"));
    QCOMPARE(Dahzf1->Label1->Caption(), AnsiString("         5"));
    ticks(21);
    QCOMPARE(ticker(), kWelcome); // nothing pending, and the gap count ran on from start
    ticks(1);
    QCOMPARE(ticker(), kWelcome + "_");
    // The earlier dah is still in laDitDah when this dit joins it, giving "-.", which decodes as
    // N.
    press(1);
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("-."));
    ticks(13);
    QVERIFY(endsWith(ticker(), "N"));
}

void TestDahzForm::overlappingKeys()
{
    // A goes down at tick 0 and B at tick 1. A's release at tick 4 records 4; B's release at tick
    // 9 records 9, the ticks since A went down rather than B's 8. B's key-down adds no second gap
    // entry.
    down(Qt::Key_A);
    ticks(1);
    down(Qt::Key_B);
    ticks(3);
    up(Qt::Key_A);
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("-"));
    ticks(5);
    up(Qt::Key_B);
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("--"));
    QCOMPARE(Dahzf1->Label1->Caption(), AnsiString("         4         9"));
    QCOMPARE(Dahzf1->Label2->Caption(), AnsiString("         0"));
    ticks(7); // the pause counts from the first key-up
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("--"));
    ticks(1);
    QVERIFY(endsWith(ticker(), "M"));
}

void TestDahzForm::histories()
{
    // Holds of 1, 2, 100, 4 and 5 ticks give "..---", decoded as "2". Each release is followed by
    // 3 idle ticks, and the last 3 plus 10 make the 13 that end the character.
    const int held[] = { 1, 2, 100, 4, 5 };
    for (int h : held) {
        down();
        ticks(h);
        if (h == 5) // a key-down appends its gap entry without cutting
            QCOMPARE(Dahzf1->Label2->Caption(), AnsiString("         0         3         3         3         3"));
        up();
        ticks(3);
    }
    // Label1 shows 50 characters, its first entry missing one leading space. Label2 held 50
    // characters during the fifth press but only its last 40 after it.
    QCOMPARE(Dahzf1->Label1->Caption(), AnsiString("        1         2        100         4         5"));
    QCOMPARE(Dahzf1->Label2->Caption(), AnsiString("         3         3         3         3"));
    ticks(10);
    QVERIFY(endsWith(ticker(), "2"));
}

void TestDahzForm::tickerTrimmedOnlyWhenCharacterAppended()
{
    bool trimmed = false;
    bool wideAfterGap = false;
    for (int i = 0; i < 60; ++i) {
        const AnsiString before = ticker();
        // The test alternates M and T 60 times. After each character, the ticker must be a suffix
        // of the old text plus that character and must fit maxWidth. When text has been dropped,
        // keeping one more character would have been too wide.
        key(i % 2 ? "-" : "--");
        const AnsiString whole = before + (i % 2 ? "T" : "M");
        const AnsiString now = ticker();
        QVERIFY(endsWith(whole, now));
        QVERIFY(width(now) <= maxWidth());
        if (now != whole) {
            trimmed = true;
            // Only as much as needed is dropped from the left.
            QVERIFY(width(whole.substr(whole.size() - now.size() - 1)) > maxWidth());
        }
        // Fourteen further ticks reach the 27-tick word gap. The "_" is appended without trimming,
        // so the ticker may then be wider than maxWidth; both cases must occur at least once.
        ticks(14);
        QCOMPARE(ticker(), now + "_");
        wideAfterGap = wideAfterGap || width(ticker()) > maxWidth();
    }
    QVERIFY(trimmed);
    QVERIFY(wideAfterGap);
}

void TestDahzForm::aboutBox()
{
    const AnsiString expected = "Tonnik, Ditz: the Morse keying trainer of Fernwick Software\n"
                                "http://www.fernwick.example/\n"
                                "Ditz/Dotz version:14 July 00\n"
                                "(Uses Morfela ver:12 July 00)";
    ScriptedBoxHost boxes;
    // Each About click opens one message box, answered OK. Both show the same text, with only an
    // OK button and no position.
    boxes.answer("OK").answer("OK");
    clickMenu(Dahzf1->miHelpAbout1);
    clickMenu(Dahzf1->miHelpAbout1);
    QCOMPARE(boxes.texts(), (std::vector<AnsiString> { expected, expected }));
    QCOMPARE(boxes.boxes()[1].request.kind, BoxKind::Message);
    QCOMPARE(boxes.boxes()[1].request.buttons, mbOK);
    QVERIFY(!boxes.boxes()[1].request.position);
}

void TestDahzForm::helpCommands_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("topic");
    // Contents asks for an empty topic, while the other two items name their topics. Each click
    // must make exactly one request against Ditz.HLP.
    QTest::newRow("contents") << QByteArray("miHelpHelp1") << QByteArray("");
    QTest::newRow("learn first") << QByteArray("miHelpMorsetolearnfirst1") << QByteArray("Scribble35");
    QTest::newRow("table") << QByteArray("miHelpTblofMorse") << QByteArray("Scribble30");
}

void TestDahzForm::helpCommands()
{
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, topic);
    RecordingHelpHost help;
    TMenuItem* mi = nullptr;
    // The menu item is found by its Name, since the data rows carry only strings.
    for (TMenuItem* m : { Dahzf1->miHelpHelp1, Dahzf1->miHelpMorsetolearnfirst1, Dahzf1->miHelpTblofMorse })
        if (m->Name() == item.toStdString())
            mi = m;
    QVERIFY(mi);
    clickMenu(mi);
    QCOMPARE(help.requests.size(), size_t(1));
    QCOMPARE(help.requests[0].file, AnsiString("Ditz.HLP"));
    QCOMPARE(help.requests[0].topic, topic.toStdString());
}

void TestDahzForm::quitKeepsPendingCharacter()
{
    ScriptedBoxHost boxes; // no box may open
    // Quitting right after a dit leaves it pending in laDitDah and undecoded in the ticker. The
    // application is terminated and no box opens.
    press(1);
    clickMenu(Dahzf1->miQuit1);
    QVERIFY(Application->Terminated());
    QCOMPARE(Dahzf1->laDitDah->Caption(), AnsiString("."));
    QCOMPARE(ticker(), kWelcome);
    QVERIFY(boxes.boxes().empty());
}

QTEST_MAIN(TestDahzForm)
#include "tst_dahz_form.moc"
