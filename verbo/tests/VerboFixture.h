#pragma once
// What the Verbo tests share: the fixture every test class derives from, a view of the form's
// fields, and the steps a user takes to get a game going (typing names, the synchronized-game
// number, ending entry).

#include "Verbou1.h"
#include "testing/Testing.h"

#include <QObject>
#include <QTest>

#include <vector>

struct VerboProbe {
    static auto& names(TVerbof1* f) { return f->asPlayerNames; }
    static auto& letters(TVerbof1* f) { return f->asPlayerLetters; }
    static auto& digits(TVerbof1* f) { return f->asPlayerLetterVals; }
    static auto& handValue(TVerbof1* f) { return f->abHandValue; }
    static auto& scores(TVerbof1* f) { return f->aiScores; }
    static auto& changesLeft(TVerbof1* f) { return f->abChangesLeft; }
    static uint8_t& curPlayer(TVerbof1* f) { return f->bCurPlayer; }
    static uint8_t lastPlayer(TVerbof1* f) { return f->bLastPlayer; }
    static bool& winningScoreReached(TVerbof1* f) { return f->boWinningScoreReached; }
    static bool syncdGame(TVerbof1* f) { return f->boSyncdGame; }
    static AnsiString rack(TVerbof1* f) { return f->sRackLets; }
    static AnsiString rackDigits(TVerbof1* f) { return f->sRackLetVals; }
    static void setHand(TVerbof1* f, int player, const AnsiString& letters, const AnsiString& digits)
    {
        f->asPlayerLetters[player] = letters;
        f->asPlayerLetterVals[player] = digits;
        int32_t sum = 0;
        for (char d : digits)
            sum += d - '0';
        f->abHandValue[player] = sum;
    }
};

// Each test starts with a fresh application and leaves no window behind.
class VerboFixture : public QObject {
    Q_OBJECT
protected slots:
    void init();
    void cleanup();
};

namespace verbo_test {

inline TVerbof1* makeForm()
{
    Application->CreateForm(Verbof1);
    Verbof1->Show();
    return Verbof1;
}

inline void enterName(TVerbof1* f, const QString& name)
{
    testing::typeText(f->eEnterPlayer, name);
    testing::pressKey(f->eEnterPlayer, Qt::Key_Return);
}

// The synchronized-game dialog, answered with one number.
inline void syncGame(TVerbof1* f, testing::ScriptedBoxHost& boxes, const AnsiString& number)
{
    boxes.answer("OK").answer("OK").type(number);
    testing::click(f->buSyncdGame);
}

// Names typed, then "Done Entering Players"; the coin question (two or more players) answered.
inline void startPlayers(
    TVerbof1* f, testing::ScriptedBoxHost& boxes, const std::vector<QString>& names, const AnsiString& coin = "No")
{
    for (const QString& n : names)
        enterName(f, n);
    if (names.size() >= 2)
        boxes.answer(coin);
    testing::click(f->buDonePlayerEntry);
}

// A new window, a game number, the names and the end of entry.
inline TVerbof1* startSyncdGame(testing::ScriptedBoxHost& boxes, const AnsiString& number,
    const std::vector<QString>& names, const AnsiString& coin = "No")
{
    TVerbof1* f = makeForm();
    syncGame(f, boxes, number);
    startPlayers(f, boxes, names, coin);
    return f;
}

// The rack as the buttons show it.
inline QString shownRack(TVerbof1* f)
{
    QString s;
    for (TButton* b : f->buL)
        if (testing::isShown(b))
            s += testing::shownText(b);
    return s;
}

inline QString shownDigits(TVerbof1* f, int count)
{
    QString s;
    for (int k = 0; k < count; ++k)
        s += testing::shownText(f->LaV[k]);
    return s;
}

} // namespace verbo_test
