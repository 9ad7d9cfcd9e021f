// Games, the letter rack, turns, quotas, the end of a game and the synchronized game number.
#include "VerboFixture.h"

using namespace testing;
using namespace verbo_test;
using P = VerboProbe;

// Tests of the game phase: letter draws, seeded racks, coin flips, quotas, turns and the end of a
// game. Most slots fix the random sequence through the synchronized-game number so that racks can
// be compared letter by letter.
class TestVerboGame : public VerboFixture {
    Q_OBJECT
private slots:
    void init()
    {
        VerboFixture::init();
        // The seed is reset after the fixture's own setup, so every slot starts from seed 0. Slots
        // that need a particular sequence change it afterwards through syncGame or by assigning
        // RandSeed.
        RandSeed = 0;
    }
    void letterDraw_data();
    void letterDraw();
    void sampleRacks_data();
    void sampleRacks();
    void coinFlipThreePlayers_data();
    void coinFlipThreePlayers();
    void playersTable_data();
    void playersTable();
    void numberBox_data();
    void numberBox();
    void numberBoxCancel();
    void syncDroppedSeedsFromClock();
    void takingRackLetter();
    void takingBlank();
    void drawNewLetters();
    void quotaUsedUp();
    void turnsGoRound();
    void winnerEndsGame_data();
    void winnerEndsGame();
    void newLettersEndsGame();
};

void TestVerboGame::letterDraw_data()
{
    // A draw in 0..86 picks a letter by cumulative weight. Draws 0 to 6 give 'a' and draw 7 gives
    // 'b', so 'a' covers seven draws; the last draw, 86, gives the blank '*'.
    QTest::addColumn<int>("draw");
    QTest::addColumn<char>("letter");
    QTest::newRow("0") << 0 << 'a';
    QTest::newRow("6") << 6 << 'a';
    QTest::newRow("7") << 7 << 'b';
    QTest::newRow("21") << 21 << 'e';
    QTest::newRow("22") << 22 << 'f';
    QTest::newRow("58") << 58 << 'q';
    QTest::newRow("85") << 85 << 'z';
    QTest::newRow("86") << 86 << '*';
}

void TestVerboGame::letterDraw()
{
    QFETCH(int, draw);
    QFETCH(char, letter);
    QCOMPARE(verbo::LetterOfEntry(verbo::LetterEntryForDraw(draw, verbo::kLetterWeights)), letter);
    // The weights must add up to 87, which is why draws run from 0 to 86 and why drawNewLetters
    // replays them with Random(87).
    int total = 0;
    for (uint8_t w : verbo::kLetterWeights)
        total += w;
    QCOMPARE(total, 87);
}

void TestVerboGame::sampleRacks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("coin");
    QTest::addColumn<QString>("rack");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("first");
    // A rack holds the player count plus five letters: six for one player, seven for two. The
    // digits are the letter values shown under the rack buttons, in the same order.
    QTest::newRow("1, one player") << "1" << QStringList { "Ann" } << ""
                                   << "atefqh"
                                   << "111494"
                                   << "Ann";
    QTest::newRow("2, one player") << "2" << QStringList { "Ann" } << ""
                                   << "arniay"
                                   << "111114"
                                   << "Ann";
    QTest::newRow("100, one player") << "100" << QStringList { "Ann" } << ""
                                     << "d*aedi"
                                     << "201121"
                                     << "Ann";
    // With two players and no coin, the rack is game 1's one-player rack with the seventh draw 'd'
    // added on the end.
    QTest::newRow("1, two, no coin") << "1" << QStringList { "Ann", "Bob" } << "No"
                                     << "atefqhd"
                                     << "1114942"
                                     << "Ann";
    // The coin's draw comes first: Random(10) gives 0, three rotations swap two names.
    QTest::newRow("1, two, coin") << "1" << QStringList { "Ann", "Bob" } << "Yes"
                                  << "tefqhdi"
                                  << "1149421"
                                  << "Bob";
}

void TestVerboGame::sampleRacks()
{
    QFETCH(QString, number);
    QFETCH(QStringList, names);
    QFETCH(QString, coin);
    QFETCH(QString, rack);
    QFETCH(QString, digits);
    QFETCH(QString, first);
    ScriptedBoxHost boxes;
    // The clock is fixed as well as the seed, so a rack that matches proves the letters came from
    // the typed number.
    TestClock clock; // a clock seeding would show as a different rack
    TVerbof1* f = makeForm();
    syncGame(f, boxes, number.toStdString());
    QVERIFY(P::syncdGame(f));
    // After syncGame the global seed equals the typed number read as unsigned, for example 100 for
    // "100".
    QCOMPARE(RandSeed, uint32_t(number.toUInt()));
    startPlayers(f, boxes, std::vector<QString>(names.begin(), names.end()), coin.toStdString());
    QCOMPARE(shownRack(f), rack);
    QCOMPARE(shownDigits(f, rack.size()), digits);
    QCOMPARE(QString::fromStdString(P::names(f)[0]), first);
    // Once the coin has been settled, the player in slot 0 is the one named in the turn message.
    QCOMPARE(shownText(f->laMessages), "It is " + first + "'s turn. Click on the letter you want, or a button");
    // The Synchronized Game button is hidden once a game has started.
    QVERIFY(!isShown(f->buSyncdGame));
}

void TestVerboGame::coinFlipThreePlayers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("order");
    // Each coin turn moves the last name to the front. Three turns of A, B, C come back to A, B,
    // C, while four leave C, A, B.
    QTest::newRow("three turns") << "1" << QStringList { "A", "B", "C" };
    // The seed whose first Random(10) is 1: four turns.
    QTest::newRow("four turns") << "$C6B05733" << QStringList { "C", "A", "B" };
}

void TestVerboGame::coinFlipThreePlayers()
{
    QFETCH(QString, number);
    QFETCH(QStringList, order);
    ScriptedBoxHost boxes;
    TVerbof1* f = startSyncdGame(boxes, number.toStdString(), { "A", "B", "C" }, "Yes");
    // With three players the coin question uses the "for fairness" wording, has Yes and No buttons
    // and is given no screen position.
    QCOMPARE(boxes.boxes().back().request.text,
        AnsiString("Would you like the computer to flip a coin to decide who starts, for fairness?"));
    QCOMPARE(boxes.boxes().back().request.buttons, mbYes | mbNo);
    QVERIFY(!boxes.boxes().back().request.position);
    QStringList seen;
    for (int i = 0; i < 3; ++i)
        seen << QString::fromStdString(P::names(f)[i]);
    QCOMPARE(seen, order);
}

void TestVerboGame::playersTable_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("quota");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("question");
    const QString each = "Each player can change the letters %1 times.";
    const QString two = "Would you like the computer to flip a coin to see who starts?";
    const QString more = "Would you like the computer to flip a coin to decide who starts, for fairness?";
    QTest::newRow("1") << 1 << 2 << "You can change the letters 2 times."
                       << "";
    QTest::newRow("2") << 2 << 5 << each.arg(5) << two;
    QTest::newRow("3") << 3 << 5 << each.arg(5) << more;
    QTest::newRow("4") << 4 << 5 << each.arg(5) << more;
    QTest::newRow("5") << 5 << 4 << each.arg(4) << more;
    QTest::newRow("6") << 6 << 3 << each.arg(3) << more;
    QTest::newRow("7") << 7 << 2 << each.arg(2) << more;
    QTest::newRow("8") << 8 << 2 << each.arg(2) << more;
}

void TestVerboGame::playersTable()
{
    QFETCH(int, players);
    QFETCH(int, quota);
    QFETCH(QString, changes);
    QFETCH(QString, question);
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    std::vector<QString> names;
    for (int i = 0; i < players; ++i)
        names.push_back(QString("P%1").arg(i));
    // The eighth name raises the player-limit box, so its OK must be queued before startPlayers.
    if (players == 8)
        boxes.answer("OK"); // that is all the players allowed
    startPlayers(f, boxes, names);
    // With more than one player the last box is the coin question. With one player no box appears
    // at all, so the last text is empty.
    QCOMPARE(QString::fromStdString(boxes.lastText()), players > 1 ? question : QString());
    if (players == 1)
        QVERIFY(boxes.boxes().empty());
    QCOMPARE(P::lastPlayer(f), uint8_t(players - 1));
    // The rack holds the player count plus five letters. With eight players that is 13, filling
    // rack buttons 0 to 12.
    QCOMPARE(P::rack(f).size(), size_t(players + 5));
    QCOMPARE(shownRack(f).size(), players + 5); // buL13 and buL14 never show
    for (int i = 0; i < players; ++i)
        QCOMPARE(P::changesLeft(f)[i], uint8_t(quota));
    QVERIFY(isShown(f->laChanges));
    QCOMPARE(shownText(f->laChanges), changes);
    QVERIFY(isShown(f->laToWinTxt));
    QCOMPARE(shownText(f->laToWinTxt), QString("Score to win: 199"));
    // Once a game starts, the message label is stretched to left 20 and width 629: the form's 669
    // pixels less 20 on each side.
    QCOMPARE(f->laMessages->Left(), 20);
    QCOMPARE(f->laMessages->Width(), 669 - 40);
    for (TControl* c : { (TControl*)f->eEnterPlayer, (TControl*)f->buDeletePlayer, (TControl*)f->buDonePlayerEntry,
             (TControl*)f->laPlayerEntryTxt, (TControl*)f->buSyncdGame })
        QVERIFY2(!isShown(c), c->Name().c_str());
    QVERIFY(f->buMakeWord->Enabled());
    QVERIFY(f->buNewLetters->Enabled());
    QCOMPARE(P::curPlayer(f), uint8_t(0));
}

void TestVerboGame::numberBox_data()
{
    // Each row lists what is typed into successive number boxes. A bad entry just asks again
    // without any message, until a valid one is accepted. In the rows, "42x" and a trailing blank
    // are rejected, and so are 2147483648, a lone '-' and a lone '$'. Leading blanks are accepted,
    // and "-2147483648" is stored as 0x80000000. A '$' prefix reads the digits as hexadecimal.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<uint>("seed");
    QTest::newRow("empty, trailing letter, 42") << QStringList { "", "42x", "42" } << 42u;
    QTest::newRow("2147483648 asked again") << QStringList { "2147483648", "7" } << 7u;
    QTest::newRow("-2147483648") << QStringList { "-2147483648" } << 0x80000000u;
    QTest::newRow("blanks before") << QStringList { "   17" } << 17u;
    QTest::newRow("hexadecimal") << QStringList { "$FFFFFFFE" } << 0xFFFFFFFEu;
    QTest::newRow("blanks, sign alone, after") << QStringList { "  ", "-", "5 ", "$", "5" } << 5u;
}

void TestVerboGame::numberBox()
{
    QFETCH(QStringList, typed);
    QFETCH(uint, seed);
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    // The two OKs answer the two explanation boxes. Each queued string then answers one number box
    // in turn.
    boxes.answer("OK").answer("OK");
    for (const QString& t : typed)
        boxes.type(t.toStdString());
    click(f->buSyncdGame);
    const auto& b = boxes.boxes();
    // Expect two explanation boxes plus one input box for each string typed. A rejected number
    // only adds another input box.
    QCOMPARE(b.size(), size_t(2 + typed.size())); // no message for a bad number
    QCOMPARE(b[0].request.text,
        AnsiString("This option is to allow two players to enjoy a game across a Skype or similar connection. "
                   "They both will run an instance of the game, both will enter tile drawings, work makings, etc. "
                   "The computers will both draw the same lettters."));
    QCOMPARE(b[1].request.text,
        AnsiString("Next, you will be asked for a number. As long as both players enter the "
                   "same number, their machines will present the same letters."));
    for (size_t i = 2; i < b.size(); ++i) {
        QCOMPARE(b[i].request.kind, BoxKind::Input);
        QCOMPARE(b[i].request.caption, AnsiString("Sync with another?"));
        QCOMPARE(b[i].request.text, AnsiString("What game? (Enter a number or click cancel)"));
        // Every input box opens empty; earlier answers are not carried over as a default.
        QCOMPARE(b[i].request.value, AnsiString()); // shown empty each time
    }
    QCOMPARE(RandSeed, uint32_t(seed));
    QVERIFY(P::syncdGame(f));
    QVERIFY(!f->buSyncdGame->Enabled());
}

void TestVerboGame::numberBoxCancel()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    RandSeed = 12345;
    // The queued answers go in order: OK to both explanations, Cancel on the number box, then OK
    // to the "not established" message.
    boxes.answer("OK").answer("OK").answer("Cancel").answer("OK");
    click(f->buSyncdGame);
    QCOMPARE(boxes.lastText(), AnsiString("Sync'd game NOT established. Letters will be different each time."));
    // Cancelling leaves the seed set before the click untouched and keeps the game unsynchronized.
    // The button still ends up disabled.
    QCOMPARE(RandSeed, 12345u);
    QVERIFY(!P::syncdGame(f));
    QVERIFY(!f->buSyncdGame->Enabled());
    // Typing and erasing in the name box gives the button back.
    typeText(f->eEnterPlayer, "x");
    pressKey(f->eEnterPlayer, Qt::Key_Backspace);
    QVERIFY(f->buSyncdGame->Enabled());
}

void TestVerboGame::syncDroppedSeedsFromClock()
{
    // 10:00:00.250 UTC: the clock seeding takes the milliseconds of the day.
    const int64_t day = 19000LL * 86400000, ms = 36000250;
    // day is 19000 whole days in milliseconds. ms is 10 h × 3,600,000 + 250 = 36,000,250, the
    // milliseconds into that day.
    TestClock clock(day + ms);
    QString fromNumber;
    {
        ScriptedBoxHost boxes;
        TVerbof1* f = makeForm();
        syncGame(f, boxes, std::to_string(ms));
        startPlayers(f, boxes, { "Ann" });
        fromNumber = shownRack(f);
        // The first form and application are torn down so that the second part starts from a new
        // form under the same clock.
        cleanup();
    }
    ResetApplication();
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    // The game is first synchronized on 1. Typing and erasing in the name box then re-enables the
    // button so that sync can be cancelled.
    syncGame(f, boxes, "1");
    typeText(f->eEnterPlayer, "x");
    pressKey(f->eEnterPlayer, Qt::Key_Backspace);
    boxes.answer("OK").answer("OK").answer("Cancel").answer("OK");
    click(f->buSyncdGame);
    QVERIFY(!P::syncdGame(f));
    startPlayers(f, boxes, { "Ann" });
    // With the sync dropped, the rack equals the one seeded by the number 36000250. So the
    // unsynchronized start seeds from the milliseconds of the day, not from the earlier number 1.
    QCOMPARE(shownRack(f), fromNumber);
    QVERIFY(fromNumber != "atefqh");
}

void TestVerboGame::takingRackLetter()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = startSyncdGame(boxes, "1", { "Ann" });
    QCOMPARE(shownRack(f), QString("atefqh"));
    // Clicking the third rack button gives its 'e' to Ann's hand.
    click(f->buL[2]);
    // The letters behind move one button left; the seventh draw of game 1 (d) fills buL5.
    QCOMPARE(shownRack(f), QString("atfqhd"));
    QCOMPARE(shownDigits(f, 6), QString("114942"));
    QCOMPARE(P::letters(f)[0], AnsiString("e"));
    QCOMPARE(P::digits(f)[0], AnsiString("1"));
    // The hand value is the sum of the taken letters' digits: 'e' is 1, and adding 'q' at 9 makes
    // 10.
    QCOMPARE(P::handValue(f)[0], 1);
    click(f->buL[3]); // q, 9
    QCOMPARE(P::letters(f)[0], AnsiString("eq"));
    QCOMPARE(P::digits(f)[0], AnsiString("19"));
    QCOMPARE(P::handValue(f)[0], 10);
    // With one player every action hands the turn back to the same player. The rack stays at six
    // letters because each taken letter is replaced.
    QCOMPARE(P::curPlayer(f), uint8_t(0)); // one player keeps the turn
    QCOMPARE(shownText(f->laMessages), QString("It is Ann's turn. Click on the letter you want, or a button"));
    QCOMPARE(P::rack(f).size(), size_t(6));
}

void TestVerboGame::takingBlank()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = startSyncdGame(boxes, "100", { "Ann" });
    QCOMPARE(shownRack(f), QString("d*aedi"));
    // Taking the blank '*' adds digit "0" and leaves the hand value at 0.
    click(f->buL[1]);
    QCOMPARE(P::letters(f)[0], AnsiString("*"));
    QCOMPARE(P::digits(f)[0], AnsiString("0"));
    QCOMPARE(P::handValue(f)[0], 0);
}

void TestVerboGame::drawNewLetters()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = startSyncdGame(boxes, "1", { "Ann", "Bob" });
    QCOMPARE(shownRack(f), QString("atefqhd"));
    click(f->buNewLetters);
    // Drawing new letters costs one change from Ann's quota of 5 and leaves Bob's untouched. It
    // also empties Ann's hand and passes the turn to Bob.
    QCOMPARE(P::changesLeft(f)[0], uint8_t(4));
    QCOMPARE(P::changesLeft(f)[1], uint8_t(5));
    QCOMPARE(shownRack(f).size(), 7);
    QVERIFY(shownRack(f) != "atefqhd");
    QVERIFY(P::letters(f)[0].empty());
    QCOMPARE(P::curPlayer(f), uint8_t(1));
    QCOMPARE(shownText(f->laMessages), QString("It is Bob's turn. Click on the letter you want, or a button"));
    // The same seven draws as the eighth to fourteenth of a fresh game 1.
    RandSeed = 1;
    AnsiString expected;
    for (int i = 0; i < 14; ++i) {
        const char c = verbo::LetterOfEntry(verbo::LetterEntryForDraw(Random(87), verbo::kLetterWeights));
        if (i >= 7)
            expected += c;
    }
    QCOMPARE(P::rack(f), expected);
}

void TestVerboGame::quotaUsedUp()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob" });
    // The probe sets Ann's remaining changes straight to zero, so the refusal path can be reached
    // without spending the quota click by click.
    P::changesLeft(f)[0] = 0;
    const AnsiString rack = P::rack(f);
    boxes.answer("OK");
    click(f->buNewLetters);
    QCOMPARE(boxes.lastText(), AnsiString("You have used up your quota of letter changes- sorry!"));
    // After a refusal the rack, the turn and Bob's quota are all left as they were.
    QCOMPARE(P::rack(f), rack);
    QCOMPARE(P::curPlayer(f), uint8_t(0));
    QCOMPARE(P::changesLeft(f)[1], uint8_t(5));
}

void TestVerboGame::turnsGoRound()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob", "Cy" });
    // Each click on the first rack button takes a letter and moves the turn on. From Ann, the turn
    // goes to 1, 2, 0 and then 1 again.
    for (int expected : { 1, 2, 0, 1 }) {
        click(f->buL[0]);
        QCOMPARE(P::curPlayer(f), uint8_t(expected));
    }
    // Ann took letters on the first and fourth clicks and Cy on the third, giving hand sizes of 2
    // and 1.
    QCOMPARE(P::letters(f)[0].size(), size_t(2));
    QCOMPARE(P::letters(f)[2].size(), size_t(1));
    QCOMPARE(shownText(f->laMessages), QString("It is Bob's turn. Click on the letter you want, or a button"));
}

void TestVerboGame::winnerEndsGame_data()
{
    // The winner is the highest score, and equal highest scores go to the earlier player. Reaching
    // the target first does not matter, since the winner is chosen only when the round ends.
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QString>("winner");
    QTest::newRow("highest last") << QList<int> { 10, 50, 230 } << "Cy";
    QTest::newRow("equal highest, earliest wins") << QList<int> { 205, 120, 205 } << "Ann";
    QTest::newRow("first passer need not win") << QList<int> { 201, 260, 3 } << "Bob";
}

void TestVerboGame::winnerEndsGame()
{
    QFETCH(QList<int>, scores);
    QFETCH(QString, winner);
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob", "Cy" });
    // Ann and Bob each act once, so Cy's click below completes the round.
    click(f->buL[0]);
    click(f->buL[0]);
    for (int i = 0; i < 3; ++i)
        P::scores(f)[i] = scores[i];
    // Scores and the reached flag are set through the probe instead of being earned by making
    // words.
    P::winningScoreReached(f) = true;
    std::vector<int32_t> scoresWhileOpen;
    // whileOpen copies the scores while the congratulation box is open. This shows they are reset
    // only after the box closes.
    boxes.whileOpen
        = [&](const BoxRequest&) { scoresWhileOpen.assign(P::scores(f).begin(), P::scores(f).begin() + 3); };
    boxes.answer("OK");
    click(f->buL[0]); // the last player's action completes the round
    QCOMPARE(QString::fromStdString(boxes.lastText()), "Congratulations ! !\r\r" + winner + " has won!");
    QCOMPARE(scoresWhileOpen, (std::vector<int32_t>(scores.begin(), scores.end())));
    // The next game: same players and order, zero scores, empty hands, fresh quotas and rack.
    QCOMPARE(P::names(f)[0], AnsiString("Ann"));
    QCOMPARE(P::names(f)[2], AnsiString("Cy"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(P::scores(f)[i], 0);
        QVERIFY(P::letters(f)[i].empty());
        QCOMPARE(P::handValue(f)[i], 0);
        QCOMPARE(P::changesLeft(f)[i], uint8_t(5));
    }
    QVERIFY(!P::winningScoreReached(f));
    QCOMPARE(P::curPlayer(f), uint8_t(0));
    QCOMPARE(shownText(f->laMessages), QString("It is Ann's turn. Click on the letter you want, or a button"));
    // The new rack again holds three plus five letters.
    QCOMPARE(shownRack(f).size(), 8);
}

void TestVerboGame::newLettersEndsGame()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob" });
    click(f->buL[0]);
    P::scores(f)[0] = 210;
    P::winningScoreReached(f) = true;
    boxes.answer("OK");
    click(f->buNewLetters);
    // Drawing new letters as the last action of a round also ends the game. The quotas are then
    // reset and the turn returns to Ann.
    QCOMPARE(boxes.lastText(), AnsiString("Congratulations ! !\r\rAnn has won!"));
    QCOMPARE(P::curPlayer(f), uint8_t(0));
    QCOMPARE(P::changesLeft(f)[1], uint8_t(5));
    QCOMPARE(shownText(f->laMessages), QString("It is Ann's turn. Click on the letter you want, or a button"));
}

QTEST_MAIN(TestVerboGame)
#include "tst_verbo_game.moc"
