// Making a word: the match against the hand, the boxes, the score and the winning score.
#include "VerboFixture.h"

using namespace testing;
using namespace verbo_test;
using P = VerboProbe;

namespace {
// The message texts the make-word flow is expected to show, compared exactly, including the \r
// line breaks.
const AnsiString kMissing = "You don't have the letters to make that word!";
const AnsiString kHint = "To abandon \"make word\", click cancel.";
const AnsiString kRealWord = "Is that a real word?";
// Expected when the score reaches 200 while other players still have a turn to come in the round.
const AnsiString kPossiblyWinning
    = "A possibly winning score! Game will\rend when all players have had the\rsame number of turns.";
// Expected when the player who reaches 200 is the last one in the round, as in a one-player game.
const AnsiString kWinning = "A winning score! Everyone has had\rthe same number of turns, so the\rgame will end.";
} // namespace

class TestVerboWords : public VerboFixture {
    Q_OBJECT
private slots:
    void findLetterInHand();
    void wordAgainstHand_data();
    void wordAgainstHand();
    void realWordBox();
    void answeredNo();
    void emptyAttemptsAndHint();
    void cancelOnSecondBox();
    void winningScore_data();
    void winningScore();
    void laterWinnerGetsNoMessage();
    void onePlayerWins();
    void bigHandDoesNotWrap();
};

// The second argument is a 1-based index into the word, and the result is the 1-based position of
// that letter in the hand, or 0 if it is absent. "cab"[1] is c, which sits at position 3 of "abc",
// and the first a of "abca" is found, giving 1. The match is case-sensitive, and an empty hand
// gives 0.
void TestVerboWords::findLetterInHand()
{
    QCOMPARE(verbo::FindLetterInHand("cab", 1, "abc"), 3);
    QCOMPARE(verbo::FindLetterInHand("cab", 2, "abca"), 1);
    QCOMPARE(verbo::FindLetterInHand("Cab", 1, "abc"), 0);
    QCOMPARE(verbo::FindLetterInHand("cab", 3, ""), 0);
}

// Digits hold one value per letter, in step with the letters. A successful word scores its letter
// count times its summed values. In "blank stands in", that is 3 x 4 = 12, less 3 for the c left
// over, giving 9.
void TestVerboWords::wordAgainstHand_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("startScore");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("lettersAfter");
    QTest::addColumn<int>("valueAfter");
    QTest::addColumn<int>("scoreAfter");
    // b and a found, d takes the blank: total 4, count 3; 3 x 4 - 1 x 3.
    QTest::newRow("blank stands in") << "abc*"
                                     << "1330"
                                     << "bad" << 0 << false << "c" << 3 << 9;
    // All three letters are used: 3 x 5 = 15 is added to the starting 20, giving 35, and nothing
    // is left to take off.
    QTest::newRow("whole hand") << "cat"
                                << "311"
                                << "cat" << 20 << false << "" << 0 << 35;
    // 'C' does not match 'c', and with no blank to cover it, the word is refused and the hand is
    // untouched.
    QTest::newRow("case counts") << "cat"
                                 << "311"
                                 << "Cat" << 0 << true << "cat" << 5 << 0;
    // The blank covers C, so the word is worth 0+1+1 = 2. Then 3 x 2 = 6, less the 3 of the unused
    // c, gives 3.
    QTest::newRow("case, blank for C") << "cat*"
                                       << "3110"
                                       << "Cat" << 0 << false << "c" << 3 << 3;
    // x takes the leftmost blank, so the right-hand blank is what stays in the hand.
    QTest::newRow("leftmost blank first") << "*a*"
                                          << "010"
                                          << "xa" << 0 << false << "*" << 0 << 2;
    // A space and a digit are each covered by a blank like any other character: 3 x 1 = 3.
    QTest::newRow("space and digit") << "a**"
                                     << "100"
                                     << "a 1" << 0 << false << "" << 0 << 3;
    QTest::newRow("space, no blank") << "ab"
                                     << "13"
                                     << "a b" << 0 << true << "ab" << 4 << 0;
    // Several unmatched letters still bring a single refusal box.
    QTest::newRow("several missing") << "ab"
                                     << "13"
                                     << "axyz" << 0 << true << "ab" << 4 << 0;
    // The second a takes the blank: 2 x 1 = 2, plus 5, less the 3 of the b left, gives 4.
    QTest::newRow("twice, one held") << "a*b"
                                     << "103"
                                     << "aa" << 5 << false << "b" << 3 << 4;
    // 1 x 1 - 6 x 20 is below 0: the score becomes 0.
    QTest::newRow("clamped at 0") << "aqqzzxj"
                                  << "1998888"
                                  << "a" << 50 << false << "qqzzxj" << 50 << 0;
}

void TestVerboWords::wordAgainstHand()
{
    QFETCH(QString, letters);
    QFETCH(QString, digits);
    QFETCH(QString, word);
    QFETCH(int, startScore);
    QFETCH(bool, missing);
    QFETCH(QString, lettersAfter);
    QFETCH(int, valueAfter);
    QFETCH(int, scoreAfter);
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob" });
    // Clearing after setup leaves only the make-word boxes to count.
    boxes.clear();
    P::setHand(f, 0, letters.toStdString(), digits.toStdString());
    P::scores(f)[0] = startScore;
    boxes.type(word.toStdString());
    // A refusal box is dismissed with OK. Otherwise the real-word question gets Yes.
    boxes.answer(missing ? "OK" : "Yes");
    click(f->buMakeWord);
    const auto texts = boxes.texts();
    // Exactly two boxes appear: the word prompt, then either the refusal or the real-word
    // question.
    QCOMPARE(texts.size(), size_t(2));
    QCOMPARE(boxes.boxes()[0].request.caption, AnsiString("Computer checks you have letters"));
    QCOMPARE(texts[0], AnsiString("What word do you want to make?"));
    QCOMPARE(texts[1], missing ? kMissing : kRealWord);
    QCOMPARE(QString::fromStdString(P::letters(f)[0]), lettersAfter);
    // Letters and digits must shrink together so each value stays aligned with its letter.
    QCOMPARE(P::digits(f)[0].size(), P::letters(f)[0].size());
    QCOMPARE(P::handValue(f)[0], valueAfter);
    QCOMPARE(P::scores(f)[0], missing ? startScore : scoreAfter);
    // The turn moves to player 1 only when the word is accepted.
    QCOMPARE(P::curPlayer(f), uint8_t(missing ? 0 : 1));
}

void TestVerboWords::realWordBox()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann" });
    P::setHand(f, 0, "cat", "311");
    boxes.type("at").answer("Yes");
    click(f->buMakeWord);
    const BoxRequest& r = boxes.boxes().back().request;
    QCOMPARE(r.text, kRealWord);
    QCOMPARE(r.type, mtConfirmation);
    QCOMPARE(r.buttons, mbYes | mbNo);
    QCOMPARE(*r.position, QPoint(30, 200)); // x from the window's Top, not its Left
    // The box x follows the window's Top plus 20, so a Top of 57 moves it to 77 while y stays 200.
    f->setTop(57);
    boxes.type("c").answer("Yes");
    click(f->buMakeWord);
    QCOMPARE(*boxes.boxes().back().request.position, QPoint(77, 200));
}

void TestVerboWords::answeredNo()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob" });
    P::setHand(f, 0, "cat", "311");
    // Answering No to the real-word question leaves the hand, score and turn as they were.
    boxes.type("cat").answer("No");
    click(f->buMakeWord);
    QCOMPARE(P::letters(f)[0], AnsiString("cat"));
    QCOMPARE(P::handValue(f)[0], 5);
    QCOMPARE(P::scores(f)[0], 0);
    QCOMPARE(P::curPlayer(f), uint8_t(0));
    QCOMPARE(boxes.boxes().size(), size_t(3)); // the coin question, the word, the real-word question
}

void TestVerboWords::emptyAttemptsAndHint()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann" });
    P::setHand(f, 0, "cat", "311");
    // Two empty entries bring the hint, and after three more empty entries it shows again. Each
    // hint is dismissed with OK before the prompt returns.
    boxes.type("").type("").answer("OK").type("").type("").type("").answer("OK").type("cat").answer("No");
    click(f->buMakeWord);
    const AnsiString q = "What word do you want to make?";
    QCOMPARE(boxes.texts(), (std::vector<AnsiString> { q, q, kHint, q, q, q, kHint, q, kRealWord }));
}

void TestVerboWords::cancelOnSecondBox()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob" });
    boxes.clear();
    P::setHand(f, 0, "cat", "311");
    // Cancel on the repeated prompt ends the attempt with no hint box, so only two boxes appear
    // and nothing changes.
    boxes.type("").answer("Cancel");
    click(f->buMakeWord);
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QCOMPARE(P::letters(f)[0], AnsiString("cat"));
    QCOMPARE(P::curPlayer(f), uint8_t(0));
}

// "cat" is worth 3 x 5 = 15, so a start of 184 ends at 199 and a start of 185 reaches 200 exactly.
void TestVerboWords::winningScore_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("startScore");
    QTest::addColumn<QStringList>("messages");
    const QString winner = "Congratulations ! !\r\r%1 has won!";
    QTest::newRow("199 is not enough") << 0 << 184 << QStringList {};
    QTest::newRow("200, first of two") << 0 << 185 << QStringList { QString::fromStdString(kPossiblyWinning) };
    QTest::newRow("200, last of two") << 1 << 185
                                      << QStringList { QString::fromStdString(kWinning), winner.arg("Bob") };
    QTest::newRow("199 by the last") << 1 << 184 << QStringList {};
}

void TestVerboWords::winningScore()
{
    QFETCH(int, player);
    QFETCH(int, startScore);
    QFETCH(QStringList, messages);
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob" });
    // This click is needed before player 1 is the one who makes the word.
    if (player == 1)
        click(f->buL[0]);
    boxes.clear();
    P::setHand(f, player, "cat", "311");
    P::scores(f)[player] = startScore;
    boxes.type("cat").answer("Yes");
    // One OK is queued for each message box the row expects.
    for (int i = 0; i < messages.size(); ++i)
        boxes.answer("OK");
    click(f->buMakeWord);
    QStringList shown;
    // Index 2 skips the word prompt and the real-word question.
    for (size_t i = 2; i < boxes.boxes().size(); ++i)
        shown << QString::fromStdString(boxes.boxes()[i].request.text);
    QCOMPARE(shown, messages);
    if (messages.size() == 2) { // the game ended and the next one began
        QCOMPARE(P::scores(f)[1], 0);
        QVERIFY(!P::winningScoreReached(f));
    } else {
        // Without an ended game, the score simply gains the 15 of "cat".
        QCOMPARE(P::scores(f)[player], startScore + 15);
        QCOMPARE(P::winningScoreReached(f), startScore + 15 >= 200);
    }
}

void TestVerboWords::laterWinnerGetsNoMessage()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob", "Cy" });
    // Bob is the one who makes the first word.
    click(f->buL[0]);
    boxes.clear();
    P::setHand(f, 1, "cat", "311");
    P::scores(f)[1] = 190;
    boxes.type("cat").answer("Yes").answer("OK");
    click(f->buMakeWord);
    QCOMPARE(boxes.lastText(), kPossiblyWinning);
    // 190 + 15 = 205 earns only the possibly-winning message, because Cy still has a turn.
    QCOMPARE(P::scores(f)[1], 205);
    P::setHand(f, 2, "cat", "311");
    P::scores(f)[2] = 215;
    boxes.clear();
    boxes.type("cat").answer("Yes").answer("OK");
    click(f->buMakeWord);
    // Cy is last in the round with 230 and is named the winner. Neither kPossiblyWinning nor
    // kWinning is shown before the congratulations.
    QCOMPARE(boxes.texts(),
        (std::vector<AnsiString> {
            "What word do you want to make?", kRealWord, "Congratulations ! !\r\rCy has won!" }));
}

void TestVerboWords::onePlayerWins()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann" });
    P::setHand(f, 0, "cat", "311");
    P::scores(f)[0] = 190;
    boxes.type("cat").answer("Yes").answer("OK").answer("OK");
    click(f->buMakeWord);
    // A lone player closes the round, so kWinning comes before the congratulations, and the score
    // is reset for the next game.
    QCOMPARE(boxes.texts(),
        (std::vector<AnsiString> {
            "What word do you want to make?", kRealWord, kWinning, "Congratulations ! !\r\rAnn has won!" }));
    QCOMPARE(P::scores(f)[0], 0);
}

void TestVerboWords::bigHandDoesNotWrap()
{
    // Thirty q's are worth 270: beyond a byte, nothing wraps.
    ScriptedBoxHost boxes;
    TVerbof1* f = startSyncdGame(boxes, "1", { "Ann", "Bob" });
    P::setHand(f, 0, AnsiString(30, 'q'), AnsiString(30, '9'));
    click(f->buL[4]); // q of the rack a, t, e, f, q, h, d
    // 30 x 9 = 270, plus the drawn q's 9, gives 279.
    QCOMPARE(P::handValue(f)[0], 279);
    click(f->buL[0]);
    boxes.clear();
    // Thirty-one q's use the whole hand, so no leftover is taken off. Bob has yet to play, so only
    // the possibly-winning message appears.
    boxes.type(AnsiString(31, 'q')).answer("Yes").answer("OK");
    click(f->buMakeWord);
    QCOMPARE(boxes.lastText(), kPossiblyWinning);
    // 31 x 279 = 8649 is kept without any wrap.
    QCOMPARE(P::scores(f)[0], 31 * 279);
    QCOMPARE(P::handValue(f)[0], 0);
    QVERIFY(P::letters(f)[0].empty());
}

QTEST_MAIN(TestVerboWords)
#include "tst_verbo_words.moc"
