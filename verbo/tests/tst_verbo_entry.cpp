// Start-up, the window's design and player entry.
#include "VerboFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

using namespace testing;
using namespace verbo_test;
using P = VerboProbe;

// Each slot starts by calling the fixture's makeForm and then checks that form. The slots cover
// the start-up window, widget layout, tab order and the rules for entering and deleting player
// names.
class TestVerboEntry : public VerboFixture {
    Q_OBJECT
private slots:
    void startUp();
    void design_data();
    void design();
    void startStates();
    void tabOrder();
    void nameCut_data();
    void nameCut();
    void enterInEmptyBoxDoesNothing();
    void typingAndErasingEnables();
    void eighthNameAndDelete();
    void deletingEveryName();
    void helpBoxAtAnyTime();
    void helpBoxRealWindow();
    void quitEndsTheProgram();
};

void TestVerboEntry::startUp()
{
    // The form must open at 10,10 and be 669 by 540 pixels. The later game tests rely on the 669
    // width when they check that the message label is stretched.
    TVerbof1* f = makeForm();
    QCOMPARE(f->Top(), 10);
    QCOMPARE(f->Left(), 10);
    QCOMPARE(f->Width(), 669);
    QCOMPARE(f->Height(), 540);
    QCOMPARE(Application->Title(), AnsiString("Verbo"));
    // The stored texts restore to their wording: a 62-character opening and a 44-character message.
    const AnsiString opening = "Verbo, the word game for one to eight players (Classroom ver. ";
    // The literal's length is checked before it is used. An edit to the opening wording therefore
    // fails here with a plain size mismatch, not only in the longer caption comparison.
    QCOMPARE(opening.size(), size_t(62));
    // The shown caption is the 62-character opening with the version suffix and closing
    // parenthesis added after it.
    QCOMPARE(shownText(f), QString::fromStdString(opening + "2 Feb 09)"));
    const AnsiString first = "Welcome to Verbo! Please enter every player.";
    QCOMPARE(first.size(), size_t(44));
    QCOMPARE(shownText(f->laMessages), QString::fromStdString(first));
}

void TestVerboEntry::design_data()
{
    // Each row gives a widget's objectName, its expected top-left corner and size, its caption,
    // font family, pixel size and bold flag. design() checks every column against the live widget.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // Both faces go through MapFontFamily once, so each row holds the mapped family name and not
    // the raw design face. The mono face is used for the rack and value cells, the sans face for
    // everything else.
    const QString sans = MapFontFamily("MS Sans Serif"), mono = MapFontFamily("Courier New");
    QTest::newRow("laMessages") << "laMessages" << QRect(152, 368, 481, 33)
                                << "Welcome to Verbo! Please enter every player." << sans << 19 << false;
    QTest::newRow("LaV0") << "LaV0" << QRect(80, 112, 28, 28) << "" << mono << 19 << true;
    QTest::newRow("LaV14") << "LaV14" << QRect(552, 112, 28, 28) << "" << mono << 19 << true;
    QTest::newRow("buQuit") << "buQuit" << QRect(496, 16, 75, 25) << "Quit" << sans << 11 << false;
    QTest::newRow("eEnterPlayer") << "eEnterPlayer" << QRect(16, 376, 121, 21) << "" << sans << 11 << false;
    QTest::newRow("buDonePlayerEntry") << "buDonePlayerEntry" << QRect(16, 472, 145, 25) << "Done Entering Players"
                                       << sans << 11 << false;
    QTest::newRow("buDeletePlayer") << "buDeletePlayer" << QRect(16, 440, 145, 25) << "Delete Most Recent Player"
                                    << sans << 11 << false;
    QTest::newRow("buMakeWord") << "buMakeWord" << QRect(96, 16, 75, 25) << "&Make Word" << sans << 11 << false;
    QTest::newRow("buNewLetters") << "buNewLetters" << QRect(192, 16, 113, 25) << "&Draw New Letters" << sans << 11
                                  << false;
    QTest::newRow("buL0") << "buL0" << QRect(80, 80, 28, 28) << "" << mono << 19 << true;
    QTest::newRow("buL7") << "buL7" << QRect(316, 80, 28, 28) << "" << mono << 19 << true;
    QTest::newRow("buHelp") << "buHelp" << QRect(408, 16, 75, 25) << "&Help" << sans << 11 << false;
    QTest::newRow("buSyncdGame") << "buSyncdGame" << QRect(488, 472, 153, 25) << "&Synchronized Game" << sans << 11
                                 << false;
    // A width of -1 marks a label that sizes itself. design() then checks only that the label is
    // at least as wide as its size hint, so the whole caption is visible.
    QTest::newRow("laPlayerEntryTxt") << "laPlayerEntryTxt" << QRect(16, 416, -1, -1)
                                      << "Enter Player Name. Press Enter when name complete" << sans << 11 << false;
    QTest::newRow("laReminder") << "laReminder" << QRect(328, 48, -1, -1) << "YES: 13 needed (for 8  players)" << sans
                                << 19 << false;
    // laLets is one of the labels that startStates expects hidden at start. This row still pins
    // its design caption, face and bold setting.
    QTest::newRow("laLets") << "laLets" << QRect(120, 40, -1, -1) << "laLets- for debug" << mono << 15 << true;
    QTest::newRow("laToWinTxt") << "laToWinTxt" << QRect(64, 416, -1, -1) << "laToWin" << sans << 16 << false;
    QTest::newRow("laChanges") << "laChanges" << QRect(232, 448, -1, -1) << "laChanges" << sans << 11 << false;
}

void TestVerboEntry::design()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    TVerbof1* f = makeForm();
    // The widget is found by objectName under the form's own widget. If the name is misspelled or
    // the widget is missing, QVERIFY(w) fails that row.
    auto* w = f->widget()->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->pos(), geometry.topLeft());
    // QRect(x, y, -1, -1).width() is -1, so only rows given a real size compare it exactly.
    if (geometry.width() > 0)
        QCOMPARE(w->size(), geometry.size());
    else // a label that sizes itself shows its whole caption
        QVERIFY(w->width() >= w->sizeHint().width());
    // The caption column is compared only for labels and buttons. Rows for any other kind of
    // widget leave it unchecked, so an empty caption there is just a placeholder.
    if (auto* l = qobject_cast<QLabel*>(w))
        QCOMPARE(l->text(), caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(b->text(), caption);
    QCOMPARE(w->font().family(), face);
    QCOMPARE(w->font().pixelSize(), pixels);
    QCOMPARE(w->font().bold(), bold);
}

void TestVerboEntry::startStates()
{
    TVerbof1* f = makeForm();
    // The C-style casts put members of different types into one initializer_list of TControl*.
    // QVERIFY2 is given the control's Name() so that a failure reports which control was wrong.
    for (TControl* c : { (TControl*)f->laLets, (TControl*)f->laLetVals, (TControl*)f->laReminder,
             (TControl*)f->laToWinTxt, (TControl*)f->laChanges })
        QVERIFY2(!isShown(c), c->Name().c_str());
    // Every rack button in buL must start hidden; the letters appear only once a game begins.
    for (TButton* b : f->buL)
        QVERIFY(!isShown(b));
    for (TControl* c :
        { (TControl*)f->laPlayerEntryTxt, (TControl*)f->laMessages, (TControl*)f->LaV[0], (TControl*)f->buQuit,
            (TControl*)f->eEnterPlayer, (TControl*)f->buDonePlayerEntry, (TControl*)f->buDeletePlayer,
            (TControl*)f->buMakeWord, (TControl*)f->buNewLetters, (TControl*)f->buHelp, (TControl*)f->buSyncdGame })
        QVERIFY2(isShown(c), c->Name().c_str());
    // At start, among the buttons checked here, only the name box, Quit, Help and Synchronized
    // Game accept input. Done, Delete, Make Word and Draw New Letters wait for names or a game.
    QVERIFY(f->eEnterPlayer->Enabled());
    QVERIFY(!f->buDonePlayerEntry->Enabled());
    QVERIFY(!f->buDeletePlayer->Enabled());
    QVERIFY(!f->buMakeWord->Enabled());
    QVERIFY(!f->buNewLetters->Enabled());
    QVERIFY(f->buQuit->Enabled());
    QVERIFY(f->buHelp->Enabled());
    QVERIFY(f->buSyncdGame->Enabled());
}

void TestVerboEntry::tabOrder()
{
    TVerbof1* f = makeForm();
    // Tab walks the controls in the design's order; the rack buttons take no tab stop.
    const QStringList expected = { "eEnterPlayer", "buDeletePlayer", "buDonePlayerEntry", "buMakeWord", "buNewLetters",
        "buHelp", "buQuit", "buSyncdGame" };
    QStringList seen;
    QWidget* w = f->eEnterPlayer->widget();
    // The walk stops after 40 steps or once it has as many names as expected. A focus chain that
    // loops without reaching every control ends with a short list and a failed comparison, not an
    // endless loop.
    for (int i = 0; i < 40 && seen.size() < expected.size(); ++i) {
        // Only widgets that take Tab focus and have a non-empty objectName are counted, and each
        // only once. Unnamed inner widgets and a second lap round the chain are skipped.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && !seen.contains(w->objectName()))
            seen << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(seen, expected);
    // Masking with Qt::TabFocus gives zero when the first rack button cannot be reached with Tab.
    QCOMPARE(f->buL[0]->widget()->focusPolicy() & Qt::TabFocus, 0);
}

void TestVerboEntry::nameCut_data()
{
    // Names longer than 14 characters keep their first 14, so both 15 and 20 characters store
    // "Abcdefghijklmn". Blanks are stored exactly as typed, so three blanks still count as an
    // entered name.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("14 kept whole") << "Abcdefghijklmn"
                                   << "Abcdefghijklmn";
    QTest::newRow("15 cut to 14") << "Abcdefghijklmno"
                                  << "Abcdefghijklmn";
    QTest::newRow("20 cut to 14") << "Abcdefghijklmnopqrst"
                                  << "Abcdefghijklmn";
    QTest::newRow("blanks alone") << "   "
                                  << "   ";
    QTest::newRow("blanks kept") << " Ann "
                                 << " Ann ";
}

void TestVerboEntry::nameCut()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TVerbof1* f = makeForm();
    // enterName is the fixture helper that types the name into the box and finishes it. Every
    // check below reads the state left once that entry has been accepted.
    enterName(f, typed);
    QCOMPARE(QString::fromStdString(P::names(f)[0]), stored);
    // curPlayer counts the names stored so far, so it is 1 after the first name. The entry box is
    // cleared ready for the next name.
    QCOMPARE(P::curPlayer(f), uint8_t(1));
    QCOMPARE(shownText(f->eEnterPlayer), QString());
    // Right after the first name: Done and Delete on, Synchronized Game off.
    QVERIFY(f->buDonePlayerEntry->Enabled());
    QVERIFY(f->buDeletePlayer->Enabled());
    QVERIFY(!f->buSyncdGame->Enabled());
}

void TestVerboEntry::enterInEmptyBoxDoesNothing()
{
    TVerbof1* f = makeForm();
    // Return on an empty box stores nothing. The count stays 0, Done stays off and Synchronized
    // Game stays on, exactly as at start-up.
    pressKey(f->eEnterPlayer, Qt::Key_Return);
    QCOMPARE(P::curPlayer(f), uint8_t(0));
    QVERIFY(P::names(f)[0].empty());
    QVERIFY(!f->buDonePlayerEntry->Enabled());
    QVERIFY(f->buSyncdGame->Enabled());
}

void TestVerboEntry::typingAndErasingEnables()
{
    TVerbof1* f = makeForm();
    // No name stored: typing turns Synchronized Game off, erasing turns it on again.
    typeText(f->eEnterPlayer, "A");
    QVERIFY(!f->buSyncdGame->Enabled());
    QVERIFY(!f->buDonePlayerEntry->Enabled());
    // Backspace deletes the single typed character, so the box is empty again and the no-name
    // state returns.
    pressKey(f->eEnterPlayer, Qt::Key_Backspace);
    QVERIFY(f->buSyncdGame->Enabled());
    QVERIFY(!f->buDonePlayerEntry->Enabled());
    // A name stored: typing turns Done and Delete off; erasing gives Done back, not Delete.
    enterName(f, "Ann");
    typeText(f->eEnterPlayer, "B");
    QVERIFY(!f->buDonePlayerEntry->Enabled());
    QVERIFY(!f->buDeletePlayer->Enabled());
    QVERIFY(!f->buSyncdGame->Enabled());
    pressKey(f->eEnterPlayer, Qt::Key_Backspace);
    QVERIFY(f->buDonePlayerEntry->Enabled());
    // Erasing back to empty brings Done back but not Delete. Delete stays off until another name
    // is entered or stored.
    QVERIFY(!f->buDeletePlayer->Enabled());
    QVERIFY(!f->buSyncdGame->Enabled());
}

void TestVerboEntry::eighthNameAndDelete()
{
    // The scripted box host is created before the form, so every message box the form raises is
    // recorded and answered from its queue. Each answer("OK") below is queued before the action
    // that raises a box.
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    for (int i = 1; i <= 7; ++i)
        enterName(f, QString("P%1").arg(i));
    // The first seven names raise no message; only the eighth reaches the player limit.
    QVERIFY(boxes.boxes().empty());
    boxes.answer("OK");
    enterName(f, "P8");
    QCOMPARE(boxes.texts(), (std::vector<AnsiString> { "That is all the players allowed." }));
    QCOMPARE(boxes.boxes()[0].request.caption, AnsiString("Verbo"));
    // After eight names curPlayer is 8, one past the last index, and the entry box is disabled so
    // no ninth name can be typed.
    QCOMPARE(P::curPlayer(f), uint8_t(8));
    QVERIFY(!f->eEnterPlayer->Enabled());
    QVERIFY(f->buDeletePlayer->Enabled());
    QVERIFY(f->buDonePlayerEntry->Enabled());
    // Focus is moved to Help first. The later focus check then proves that deleting sends focus
    // back to the name box and does not leave it where it was.
    f->buHelp->SetFocus();
    click(f->buDeletePlayer);
    // Delete removes the most recent name. The count goes from 8 to 7, slot 7 is cleared and slot
    // 6 still holds "P7".
    QCOMPARE(P::curPlayer(f), uint8_t(7));
    QVERIFY(P::names(f)[7].empty());
    QCOMPARE(P::names(f)[6], AnsiString("P7"));
    QVERIFY(f->eEnterPlayer->Enabled());
    QCOMPARE(f->widget()->focusWidget(), f->eEnterPlayer->widget()); // the window's focus
    QVERIFY(f->buDeletePlayer->Enabled()); // several can go one after another
    QVERIFY(!f->buSyncdGame->Enabled());
    // The freed place takes a new eighth name, with the message again.
    boxes.answer("OK");
    enterName(f, "Zed");
    QCOMPARE(P::names(f)[7], AnsiString("Zed"));
    QVERIFY(!f->eEnterPlayer->Enabled());
}

void TestVerboEntry::deletingEveryName()
{
    TVerbof1* f = makeForm();
    enterName(f, "Ann");
    enterName(f, "Bob");
    // After one of the two names is deleted, one name remains. Done stays on and Synchronized Game
    // stays off.
    click(f->buDeletePlayer);
    QVERIFY(f->buDonePlayerEntry->Enabled());
    QVERIFY(!f->buSyncdGame->Enabled());
    // The second delete empties the list and brings back the start state: Done off and
    // Synchronized Game on.
    click(f->buDeletePlayer);
    QCOMPARE(P::curPlayer(f), uint8_t(0));
    QVERIFY(P::names(f)[0].empty());
    QVERIFY(!f->buDonePlayerEntry->Enabled());
    QVERIFY(f->buSyncdGame->Enabled());
    // With no name left a click changes nothing.
    QVERIFY(f->buDeletePlayer->Enabled());
    // Delete is still enabled with no names left, but clicking it leaves the unsigned count at 0.
    // A step below zero would show up here as a large value.
    click(f->buDeletePlayer);
    QCOMPARE(P::curPlayer(f), uint8_t(0));
    QVERIFY(f->buSyncdGame->Enabled());
}

void TestVerboEntry::helpBoxAtAnyTime()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    // Help is clicked at three stages: before any name, after one name, and after startPlayers has
    // begun a game. Each click has its own OK queued, and all three texts must be identical.
    boxes.answer("OK");
    click(f->buHelp);
    enterName(f, "Ann");
    boxes.answer("OK");
    click(f->buHelp);
    startPlayers(f, boxes, {});
    boxes.answer("OK");
    click(f->buHelp);
    const auto texts = boxes.texts();
    QCOMPARE(texts.size(), size_t(3));
    QCOMPARE(texts[1], texts[0]);
    QCOMPARE(texts[2], texts[0]);
    QCOMPARE(boxes.boxes()[0].request.caption, AnsiString("Verbo"));
    // The text is split on '\r' only. Because it must contain no '\n', that split gives exactly
    // the 12 lines indexed below.
    const QStringList lines = QString::fromStdString(texts[0]).split('\r');
    QCOMPARE(lines.size(), 12);
    QVERIFY(!QString::fromStdString(texts[0]).contains('\n'));
    QCOMPARE(lines[0], QString("For information and help, please visit......"));
    QCOMPARE(lines[1], QString());
    QVERIFY(lines[2].startsWith("    ") && lines[2].size() > 4);
    QCOMPARE(lines[3], QString());
    QCOMPARE(lines[4], QString("and send message to site owner, citing "));
    QCOMPARE(lines[5], QString("Verbo and program version: 2 Feb 09"));
    QCOMPARE(lines[6], QString());
    QCOMPARE(lines[8], QString("to second ever issue of British magazine"));
    QVERIFY(lines[9].endsWith('.'));
    QCOMPARE(lines[10], QString());
    QCOMPARE(lines[11], QString("(Scrivex version: 15 Mar 04)"));
}

void TestVerboEntry::helpBoxRealWindow()
{
    TVerbof1* f = makeForm();
    QString title, text;
    // No scripted host is used here, so click() opens a real modal box and blocks. The timer fires
    // about 50 ms later inside that box's event loop, reads its title and label, and presses
    // Return so that click() can return.
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        title = box->windowTitle();
        // "qt_msgbox_label" is the objectName QMessageBox gives its text label. If no such child
        // is found, text stays empty and the check after click() fails.
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
            text = label->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    click(f->buHelp);
    QCOMPARE(title, QString("Verbo"));
    // The real label has '\n' before the last line, while the scripted text holds only '\r'.
    // Together the two tests show the breaks reach the real box as '\n'.
    QVERIFY(text.endsWith("\n(Scrivex version: 15 Mar 04)"));
}

void TestVerboEntry::quitEndsTheProgram()
{
    TVerbof1* f = makeForm();
    // Quit must hide the form's widget and also set the application's Terminated flag.
    click(f->buQuit);
    QVERIFY(!f->widget()->isVisible());
    QVERIFY(Application->Terminated());
}

// QTEST_MAIN builds the main function that creates the application and runs every private slot of
// TestVerboEntry. The .moc include supplies the meta-object code that Q_OBJECT needs, because this
// class is declared in a .cpp file.
QTEST_MAIN(TestVerboEntry)
#include "tst_verbo_entry.moc"
