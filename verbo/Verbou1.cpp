/*
 * Runs a word game in one window. Players enter names, then take turns to take a letter from a
 * shared rack into their hand, redraw the whole rack, or spend hand letters on a word. The verbo
 * functions hold rules with no widgets: the weighted letter draw, change quotas, scoring and row
 * text. TVerbof1 keeps the game state in members shared by its handlers: bCurPlayer and
 * bLastPlayer, the rack as parallel letter and value-digit strings, and each hand stored the same
 * way. Finishing player entry fixes bLastPlayer, which InitNewGame uses for rack size and quotas
 * before StartGame opens the first turn. NextTurn ends the round and restarts once a winning score
 * is reached.
 */
#include "Verbou1.h"

#include "Scrivex.h"
#include "vcl/Design.h"

#include <algorithm>

TVerbof1* Verbof1 = nullptr;

namespace {
// Verbo's text key and its two stored texts, prepared with tools/scramble.
const AnsiString kTextKey = "Qm7RtK2vXe9LpW4sNa8JdZ3hGc6UbY5fTo1iHr0kVnE";
// These are stored scrambled and restored with kTextKey; the title is then followed by kVersion
// and a closing bracket.
const AnsiString kStoredTitle = "D|EW;>vMN~LhG'XNIy8JZyX:c&DHY*VTUzQ1g0\\CP?7`+R|n~XLY,<`E4j4TFJ";
const AnsiString kStoredFirstMessage = "E|?X; \\XZ)LG='V>b8zQ@t\\-c{DW?(f:fv\\Br!X8h+D{";
const AnsiString kVersion = "2 Feb 09";
const char CR = 13;
} // namespace

// --- The pieces without widgets -----------------------------------------------------------------
namespace verbo {

// Tables are indexed by entry minus 1. Entries 1 to 26 give the letters a to z, and entry 27 gives
// the wildcard '*', which is worth 0. The weights add up to 87, and every value is a single digit.
const std::array<uint8_t, kLetterCount> kLetterWeights
    = { 6, 2, 2, 4, 7, 2, 3, 2, 5, 1, 5, 4, 2, 5, 5, 2, 1, 6, 4, 6, 3, 2, 2, 1, 2, 1, 2 };
const std::array<uint8_t, kLetterCount> kLetterValues
    = { 1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 1, 1, 3, 1, 1, 3, 9, 1, 1, 1, 1, 4, 4, 8, 4, 9, 0 };

// The loop subtracts weights in table order until the draw is used up. For example, r = 7 leaves 1
// after entry 1's weight of 6 and −1 after entry 2's weight of 2, giving entry 2.
int LetterEntryForDraw(int32_t r, const std::array<uint8_t, kLetterCount>& weights)
{
    // The draw is below the weights' total, so the loop stops by the last entry; the bound only
    // keeps a bad draw inside the table.
    int i = 0;
    do {
        ++i;
        r -= weights[static_cast<size_t>(i - 1)];
    } while (r > 0 && i < kLetterCount);
    return i;
}

char LetterOfEntry(int entry)
{
    // Entry 1 gives 'a' (96 + 1), and entry 27 gives the wildcard.
    return entry <= 26 ? static_cast<char>(96 + entry) : '*';
}

uint8_t ChangeQuota(int players)
{
    // One player gets 2 changes, two to four players get 5, and five, six, and seven or eight
    // players get 4, 3 and 2. Counts outside 1 to 8 are clamped first.
    static constexpr uint8_t quota[] = { 2, 5, 5, 5, 4, 3, 2, 2 };
    return quota[std::clamp(players, 1, 8) - 1];
}

int32_t FindLetterInHand(const AnsiString& word, int32_t index, const AnsiString& hand)
{
    // Takes the word's character at 1-based index and looks it up in hand; callers treat a result
    // above 0 as its 1-based position there.
    return Pos(Copy(word, index, 1), hand);
}

int32_t ScoreAfterWord(int32_t score, int32_t wordCount, int32_t wordTotal, int32_t lettersLeft, int32_t handValue)
{
    // Worked in 64 bits so that a huge hand cannot overflow before the clamp.
    const int64_t s = int64_t(score) + int64_t(wordCount) * wordTotal - int64_t(lettersLeft) * handValue;
    // A score of 10 plus a 3-letter word worth 5 (3 × 5 = 15), with 2 letters left in a hand worth
    // 4 (2 × 4 = 8), gives 17. A negative result becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(s, 0, INT32_MAX));
}

int WinnerOf(const int32_t* scores, int last)
{
    // Only a strictly higher score replaces w, so ties go to the lower index. last is inclusive.
    int w = 0;
    for (int i = 0; i <= last; ++i)
        if (scores[i] > scores[w])
            w = i;
    return w;
}

AnsiString SpaceOutLetters(const AnsiString& hand)
{
    // A hand of 10 or more characters is returned unchanged. A shorter one gets a space after
    // every letter, so "ab" becomes "a b ".
    if (Length(hand) >= 10)
        return hand;
    AnsiString s;
    for (char c : hand) {
        s += c;
        s += ' ';
    }
    return s;
}

AnsiString LettersWithValues(const AnsiString& letters, const AnsiString& digits)
{
    AnsiString s;
    const int n = Length(letters);
    for (int i = 1; i <= n; ++i) {
        // Pairs each letter with the digit at the same position, so "ab" with "13" gives "a(1)
        // b(3) ". With more than 10 letters the pairs are not separated by spaces.
        s += Copy(letters, i, 1) + "(" + Copy(digits, i, 1) + ")";
        if (n <= 10)
            s += ' ';
    }
    return s;
}

AnsiString HelpText()
{
    const AnsiString lines[] = {
        "For information and help, please visit......",
        "",
        "    www.classroom-programs.example/verbo",
        "",
        "and send message to site owner, citing ",
        "Verbo and program version: " + kVersion,
        "",
        "With thanks for the idea of this game",
        "to second ever issue of British magazine",
        "Letters and Lines.",
        "",
    };
    AnsiString text;
    // Every line, including the final empty one, ends with CR, so the version note starts on its
    // own line.
    for (const AnsiString& line : lines)
        text += line + CR;
    return text + "(Scrivex version: " + ScrivexVersion() + ")";
}

} // namespace verbo

// --- The window ---------------------------------------------------------------------------------
namespace {
// The left edges of the rack's fifteen buttons and of the value labels under them.
constexpr int kRackLeft[15] = { 80, 114, 147, 181, 215, 249, 282, 316, 350, 383, 417, 451, 485, 518, 552 };
} // namespace

TVerbof1::TVerbof1(TComponent* owner)
    : TForm(owner)
{
    SetDesign(this, "Verbof1", { 181, 239, 669, 540 }, "Verbof1");
    setColor(clBtnFace);
    SetFont(this, "MS Sans Serif", -11);
    OnCreate = Bind(this, &TVerbof1::FormCreate);
    OnPaint = Bind(this, &TVerbof1::FormPaint);
    // These builders only place widgets and hook events. FormCreate, run through OnCreate, hides
    // or disables what must not show at start.
    createCommandRow();
    createRack();
    createMessageLine();
    createPlayerEntry();
}

// The buttons along the top, and the reminder beside the rack's debug lines.
void TVerbof1::createCommandRow()
{
    buMakeWord = Place<TButton>(this, "buMakeWord", { 96, 16, 75, 25 }, "&Make Word", TTabOrder(3));
    buMakeWord->OnClick = Bind(this, &TVerbof1::buMakeWordClick);
    buNewLetters = Place<TButton>(this, "buNewLetters", { 192, 16, 113, 25 }, "&Draw New Letters", TTabOrder(4));
    buNewLetters->OnClick = Bind(this, &TVerbof1::buNewLettersClick);
    buHelp = Place<TButton>(this, "buHelp", { 408, 16, 75, 25 }, "&Help", TTabOrder(5));
    buHelp->OnClick = Bind(this, &TVerbof1::buHelpClick);
    buQuit = Place<TButton>(this, "buQuit", { 496, 16, 75, 25 }, "Quit", TTabOrder(6));
    buQuit->OnClick = Bind(this, &TVerbof1::buQuitClick);
    laReminder = Place<TLabel>(this, "laReminder", { 328, 48, 261, 24 }, "YES: 13 needed (for 8  players)");
    SetFont(laReminder, "MS Sans Serif", -19);
}

// The letter buttons with their values under them, and the hidden debug lines of the rack.
void TVerbof1::createRack()
{
    laLets = Place<TLabel>(this, "laLets", { 120, 40, 153, 17 }, "laLets- for debug");
    SetFont(laLets, "Courier New", -15, fsBold);
    laLetVals = Place<TLabel>(this, "laLetVals", { 120, 56, 180, 17 }, "laLetVals- for debug");
    SetFont(laLetVals, "Courier New", -15, fsBold);
    for (int k = 0; k < 15; ++k) {
        // Button k sits at kRackLeft[k], with its value label 32 pixels lower at the same left
        // edge. Tab orders 7 to 21 follow the name box (0), its two buttons (1, 2) and the
        // commands (3 to 6), though rack buttons take no tab stop.
        buL[k] = Place<TButton>(this, "buL" + IntToStr(k), { kRackLeft[k], 80, 28, 28 }, TTabOrder(7 + k));
        SetFont(buL[k], "Courier New", -19, fsBold);
        buL[k]->setTabStop(false);
        // All fifteen buttons share one handler, which finds the button's index from Sender.
        buL[k]->OnClick = Bind(this, &TVerbof1::buLetterButtonClick);
        LaV[k] = PlaceFixedLabel(this, "LaV" + IntToStr(k), { kRackLeft[k], 112, 28, 28 }, "");
        LaV[k]->setAlignment(taCenter);
        SetFont(LaV[k], "Courier New", -19, fsBold);
    }
}

void TVerbof1::createMessageLine()
{
    laMessages = PlaceFixedLabel(this, "laMessages", { 152, 368, 481, 33 }, "laMessages");
    laMessages->setAlignment(taCenter);
    SetFont(laMessages, "MS Sans Serif", -19);
}

// The name box and its buttons at the bottom left, the score to win and the changes left that
// take their place, and the synchronized game at the bottom right.
void TVerbof1::createPlayerEntry()
{
    eEnterPlayer = Place<TEdit>(this, "eEnterPlayer", { 16, 376, 121, 21 }, TTabOrder(0));
    eEnterPlayer->OnChange = Bind(this, &TVerbof1::eEnterPlayerChange);
    eEnterPlayer->OnKeyPress = Bind(this, &TVerbof1::eEnterPlayerKeyPress);
    laPlayerEntryTxt = Place<TLabel>(
        this, "laPlayerEntryTxt", { 16, 416, 252, 13 }, "Enter Player Name. Press Enter when name complete");
    laToWinTxt = Place<TLabel>(this, "laToWinTxt", { 64, 416, 57, 20 }, "laToWin");
    SetFont(laToWinTxt, "MS Sans Serif", -16);
    buDeletePlayer
        = Place<TButton>(this, "buDeletePlayer", { 16, 440, 145, 25 }, "Delete Most Recent Player", TTabOrder(1));
    buDeletePlayer->OnClick = Bind(this, &TVerbof1::buDeletePlayerClick);
    laChanges = Place<TLabel>(this, "laChanges", { 232, 448, 50, 13 }, "laChanges");
    buDonePlayerEntry
        = Place<TButton>(this, "buDonePlayerEntry", { 16, 472, 145, 25 }, "Done Entering Players", TTabOrder(2));
    buDonePlayerEntry->setEnabled(false);
    buDonePlayerEntry->OnClick = Bind(this, &TVerbof1::buDonePlayerEntryClick);
    buSyncdGame = Place<TButton>(this, "buSyncdGame", { 488, 472, 153, 25 }, "&Synchronized Game", TTabOrder(22));
    buSyncdGame->OnClick = Bind(this, &TVerbof1::buSyncdGameClick);
}

AnsiString TVerbof1::UnScrambleText(const AnsiString& stored)
{
    return UnScramble(kTextKey, stored);
}

// --- Start-up and player entry ------------------------------------------------------------------
void TVerbof1::FormCreate(TObject*)
{
    boSyncdGame = false;
    asPlayerNames[0] = "";
    setTop(10);
    setLeft(10);
    laChanges->Hide();
    laToWinTxt->Hide();
    laReminder->Hide();
    Application->setTitle("Verbo");
    setCaption(UnScrambleText(kStoredTitle) + kVersion + ")");
    buDeletePlayer->setEnabled(false);
    buMakeWord->setEnabled(false);
    buNewLetters->setEnabled(false);
    laMessages->setCaption(UnScramble(kTextKey, kStoredFirstMessage));
    boPlayerEntered = false;
    iRowTop = 160;
    iLeftMargin = 30;
    iRowHeight = 24;
    bHeadingFontSize = 8;
    bRowFontSize = 11;
    // These are the columns' offsets from iLeftMargin: score, value, player, letters, an unused
    // slot and letters with values. DrawCell never reads index 4.
    aiColumnX = { 0, 40, 80, 200, 0, 310 };
    // Headings are drawn 20 pixels above the first row, at y 140.
    iHeadingTop = iRowTop - 20;
    laLets->Hide();
    laLetVals->Hide();
    for (TButton* b : buL)
        b->Hide();
    bMaxPlayers = 8;
    // Only a score above this, so 200 or more, counts as a winning score.
    iScoreToWin = 199;
}

void TVerbof1::eEnterPlayerKeyPress(TObject*, char& Key)
{
    // Only Enter (13) with text in the box stores a name, cut to 14 characters, into slot
    // bCurPlayer; bCurPlayer then equals the number of names stored.
    if (Key != 13 || eEnterPlayer->Text().empty())
        return;
    boPlayerEntered = true;
    asPlayerNames[bCurPlayer] = Copy(eEnterPlayer->Text(), 1, 14);
    eEnterPlayer->setText("");
    DrawPlayerRow(bCurPlayer);
    buDeletePlayer->setEnabled(true);
    buDonePlayerEntry->setEnabled(true);
    ++bCurPlayer;
    // After the eighth name, bCurPlayer + 1 exceeds bMaxPlayers and the box is disabled.
    if (bCurPlayer + 1 > bMaxPlayers) {
        ShowMessage("That is all the players allowed.");
        eEnterPlayer->setEnabled(false);
    }
}

void TVerbof1::eEnterPlayerChange(TObject*)
{
    const bool boxEmpty = eEnterPlayer->Text().empty();
    const bool nameStored = !asPlayerNames[0].empty();
    // The synchronized game is offered only while the box is empty and no name is stored, and Done
    // only while the box is empty and a name exists. Typing disables Delete until Enter stores the
    // name.
    buSyncdGame->setEnabled(boxEmpty && !nameStored);
    buDonePlayerEntry->setEnabled(boxEmpty && nameStored);
    buDeletePlayer->setEnabled(false);
}

void TVerbof1::buDeletePlayerClick(TObject*)
{
    if (!asPlayerNames[0].empty()) {
        const uint8_t n = bCurPlayer;
        // The last stored name is replaced by 24 spaces and drawn, painting over its old text,
        // before the slot is emptied and bCurPlayer steps back.
        asPlayerNames[n - 1] = AnsiString(24, ' ');
        DrawPlayerRow(n - 1);
        bCurPlayer = n - 1;
        asPlayerNames[bCurPlayer] = "";
        if (asPlayerNames[0].empty())
            buDonePlayerEntry->setEnabled(false);
        Repaint();
        eEnterPlayer->setEnabled(true);
        eEnterPlayer->SetFocus();
    }
    // This check runs even when no name was deleted, so an empty box with no names re-enables the
    // synchronized game.
    if (eEnterPlayer->Text().empty() && asPlayerNames[0].empty())
        buSyncdGame->setEnabled(true);
}

void TVerbof1::buQuitClick(TObject*)
{
    Close();
}

// --- Games, the rack and turns ------------------------------------------------------------------
void TVerbof1::buDonePlayerEntryClick(TObject*)
{
    buSyncdGame->Hide();
    // A synchronized game keeps the seed set in buSyncdGameClick, so machines given the same
    // number deal the same letters.
    if (!boSyncdGame)
        Randomize();
    laToWinTxt->Show();
    laMessages->setLeft(20);
    laMessages->setWidth(Width() - 40);
    eEnterPlayer->Hide();
    buDeletePlayer->Hide();
    buDonePlayerEntry->Hide();
    laPlayerEntryTxt->Hide();
    buMakeWord->setEnabled(true);
    buNewLetters->setEnabled(true);
    // bCurPlayer counted the names, so one less is the last player's index. A single player gives
    // bLastPlayer 0 and no coin flip.
    bCurPlayer = bCurPlayer - 1;
    bLastPlayer = bCurPlayer;
    if (bLastPlayer >= 1) {
        const AnsiString question = bLastPlayer == 1
            ? "Would you like the computer to flip a coin to see who starts?"
            : "Would you like the computer to flip a coin to decide who starts, for fairness?";
        if (MessageDlg(question, mtConfirmation, mbYes | mbNo, 0) == mrYes) {
            // The flip rotates the names right by one, 3 to 12 times; with three players, 4
            // rotations put the former last player first. Only names move, and InitNewGame then
            // resets every other per-player array.
            const int32_t turns = Random(10) + 3;
            for (int32_t t = 0; t < turns; ++t) {
                sTemp = asPlayerNames[bLastPlayer];
                for (int i = bLastPlayer; i >= 1; --i)
                    asPlayerNames[i] = asPlayerNames[i - 1];
                asPlayerNames[0] = sTemp;
            }
        }
    }
    InitNewGame();
    StartGame();
    UpdateLetterButtons(sRackLets, sRackLetVals);
    laToWinTxt->setCaption("Score to win: " + IntToStr(iScoreToWin));
    // Every player starts with the same quota, so the first player's count stands for all.
    const AnsiString q = IntToStr(abChangesLeft[0]);
    laChanges->setCaption(bLastPlayer == 0 ? "You can change the letters " + q + " times."
                                           : "Each player can change the letters " + q + " times.");
    laChanges->Show();
}

void TVerbof1::InitNewGame()
{
    // One player gets a rack of 6 letters and eight players get 13, both within the 15 buttons.
    bRackSize = bLastPlayer + 6;
    sRackLets = "";
    const uint8_t q = verbo::ChangeQuota(bLastPlayer + 1);
    for (int i = 0; i <= bLastPlayer; ++i) {
        abChangesLeft[i] = q;
        aiScores[i] = 0;
        abHandValue[i] = 0;
        asPlayerLetters[i] = "";
        asPlayerLetterVals[i] = "";
    }
    abLetterWeights = verbo::kLetterWeights;
    abLetterValues = verbo::kLetterValues;
    // The summed weights are the range of the draw in DrawOneLetter.
    bWeightTotal = 0;
    for (uint8_t w : abLetterWeights)
        bWeightTotal += w;
    DealRack();
}

void TVerbof1::DealRack()
{
    sRackLets = "";
    sRackLetVals = "";
    for (int k = 0; k < bRackSize; ++k)
        DrawOneLetter();
}

void TVerbof1::DrawOneLetter()
{
    // The draw lies below bWeightTotal. The letter and its value digit ('0' + value) are appended
    // together, so position k of both strings always describes the same letter.
    const int32_t r = Random(bWeightTotal);
    const int i = verbo::LetterEntryForDraw(r, abLetterWeights);
    sRackLets += verbo::LetterOfEntry(i);
    sRackLetVals += static_cast<char>(48 + abLetterValues[static_cast<size_t>(i - 1)]);
}

void TVerbof1::ShowRack()
{
    laLets->setCaption(sRackLets);
    UpdateLetterButtons(sRackLets, sRackLetVals);
    laLetVals->setCaption(sRackLetVals);
}

void TVerbof1::TakeLetterAt(int32_t position, AnsiString& letters, AnsiString& digits)
{
    // Removes the letter and its digit at the same 1-based position, adding the digit's value to
    // bWordTotal and 1 to bWordCount. Callers zero those totals first.
    Delete(letters, position, 1);
    int32_t v = 0;
    Val(Copy(digits, position, 1), v, iValCode);
    bWordTotal += v;
    Delete(digits, position, 1);
    ++bWordCount;
}

void TVerbof1::buLetterButtonClick(TObject* Sender)
{
    const auto it = std::find(buL.begin(), buL.end(), Sender);
    if (it == buL.end())
        return;
    // l is the button's 1-based rack position. The letter moves to the player's hand, and
    // DrawOneLetter appends a replacement at the rack's end, so later letters shift left and the
    // rack keeps its size.
    const int32_t l = static_cast<int32_t>(it - buL.begin()) + 1;
    if (l > Length(sRackLets))
        return; // only a shown button has a rack letter behind it
    cPickedLetter = sRackLets[static_cast<size_t>(l - 1)];
    cPickedValue = sRackLetVals[static_cast<size_t>(l - 1)];
    bWordTotal = 0;
    TakeLetterAt(l, sRackLets, sRackLetVals);
    // bWordTotal holds only this letter's value here, which is added to the hand's value.
    abHandValue[bCurPlayer] += bWordTotal;
    asPlayerLetters[bCurPlayer] += cPickedLetter;
    asPlayerLetterVals[bCurPlayer] += cPickedValue;
    DrawOneLetter();
    DrawPlayerRow(bCurPlayer);
    // A result of 2 means NextTurn already restarted the game and StartGame announced its first
    // turn.
    if (NextTurn() == 0)
        AnnounceTurn(bCurPlayer);
}

void TVerbof1::buNewLettersClick(TObject*)
{
    // A change costs the player's turn: the whole rack is redealt and play moves to the next
    // player.
    if (abChangesLeft[bCurPlayer] == 0) {
        ShowMessage("You have used up your quota of letter changes- sorry!");
        return;
    }
    --abChangesLeft[bCurPlayer];
    DealRack();
    ShowRack();
    NextTurn();
    AnnounceTurn(bCurPlayer);
}

void TVerbof1::StartGame()
{
    ResetToFirstPlayer();
    DrawAllRows();
    // Each game clears the flag, so a winning score must be reached again.
    boWinningScoreReached = false;
    AnnounceTurn(bCurPlayer);
}

void TVerbof1::ResetToFirstPlayer()
{
    bCurPlayer = 0;
}

uint8_t TVerbof1::NextTurn()
{
    // Returns 0 when play continues, with bCurPlayer on the next player and wrapping to 0 after
    // bLastPlayer. Returns 2 when the round that followed a winning score has ended and a new game
    // has begun.
    ++bCurPlayer;
    if (bCurPlayer <= bLastPlayer)
        return 0;
    if (boWinningScoreReached) {
        const int w = verbo::WinnerOf(aiScores.data(), bLastPlayer);
        ShowMessage(AnsiString("Congratulations ! !") + CR + CR + asPlayerNames[w] + " has won!");
        InitNewGame();
        StartGame();
        return 2;
    }
    bCurPlayer = 0;
    return 0;
}

void TVerbof1::AnnounceTurn(uint8_t player)
{
    ShowRack();
    laMessages->setCaption("It is " + asPlayerNames[player] + "'s turn. Click on the letter you want, or a button");
}

// --- Words --------------------------------------------------------------------------------------
int32_t TVerbof1::FindLetterInHand(const AnsiString& word, int32_t index, const AnsiString& hand)
{
    return verbo::FindLetterInHand(word, index, hand);
}

void TVerbof1::buMakeWordClick(TObject*)
{
    bWordTotal = 0;
    bWordCount = 0;
    AnsiString word;
    // Asks until a non-empty word is given, reminding before every third attempt that cancel
    // abandons. Cancel leaves the turn and the hand unchanged.
    for (int attempt = 1;; ++attempt) {
        if (attempt % 3 == 0)
            ShowMessage("To abandon \"make word\", click cancel.");
        AnsiString typed;
        if (!InputQuery("Computer checks you have letters", "What word do you want to make?", typed))
            return;
        if (!typed.empty()) {
            word = typed;
            break;
        }
    }

    // Works on copies, so a word refused here or judged not real leaves the hand as it was.
    AnsiString letters = asPlayerLetters[bCurPlayer];
    AnsiString digits = asPlayerLetterVals[bCurPlayer];
    bool match = true;
    // Each letter of the word takes a matching hand letter, or else a '*', and its value adds to
    // bWordTotal; with hand "ta*", the word "cat" uses the '*' for 'c'. A missing letter is
    // reported once, and the check runs to the end.
    for (int32_t i = 1; i <= Length(word); ++i) {
        int32_t p = FindLetterInHand(word, i, letters);
        if (p > 0) {
            TakeLetterAt(p, letters, digits);
            continue;
        }
        p = Pos("*", letters);
        if (p > 0) {
            TakeLetterAt(p, letters, digits);
            continue;
        }
        if (match) {
            ShowMessage("You don't have the letters to make that word!");
            match = false;
        }
    }
    if (!match)
        return;

    wRealWordAnswer = static_cast<uint16_t>(
        MessageDlgPos("Is that a real word?", mtConfirmation, mbYes | mbNo, 0, Top() + 20, 200));
    if (wRealWordAnswer == mrNo)
        return;

    asPlayerLetters[bCurPlayer] = letters;
    asPlayerLetterVals[bCurPlayer] = digits;
    // The hand value drops by the word's total but not below 0, and ScoreAfterWord then charges
    // the letters left at that reduced value.
    abHandValue[bCurPlayer] = abHandValue[bCurPlayer] < bWordTotal ? 0 : abHandValue[bCurPlayer] - bWordTotal;
    aiScores[bCurPlayer]
        = verbo::ScoreAfterWord(aiScores[bCurPlayer], bWordCount, bWordTotal, Length(letters), abHandValue[bCurPlayer]);
    // A winning score mid-round lets play continue until bLastPlayer has played, when NextTurn
    // names the winner. The message shows only when the flag is first set.
    if (aiScores[bCurPlayer] > iScoreToWin) {
        if (!boWinningScoreReached) {
            if (bCurPlayer == bLastPlayer)
                ShowMessage(AnsiString("A winning score! Everyone has had") + CR + "the same number of turns, so the"
                    + CR + "game will end.");
            else
                ShowMessage(AnsiString("A possibly winning score! Game will") + CR + "end when all players have had the"
                    + CR + "same number of turns.");
        }
        boWinningScoreReached = true;
    }
    DrawPlayerRow(bCurPlayer);
    if (NextTurn() == 0)
        AnnounceTurn(bCurPlayer);
}

// --- The board ----------------------------------------------------------------------------------
void TVerbof1::DrawCell(uint8_t column, const AnsiString& text, uint8_t row)
{
    TCanvas* c = Canvas();
    c->Font.setSize(bRowFontSize);
    // With the start-up values, row r is drawn at y 160 + 24 × r. Column 5 is clipped at x 600,
    // column 255 draws the headings at iHeadingTop, and column 4 draws nothing.
    const int y = iRowTop + row * iRowHeight;
    if (column <= 3) {
        c->TextOut(iLeftMargin + aiColumnX[column], y, text);
    } else if (column == 5) {
        const int x = iLeftMargin + aiColumnX[5];
        c->TextRect(Rect(x, y, 600, y + 16), x, y, text);
    } else if (column == 255) {
        c->Font.setSize(bHeadingFontSize);
        c->TextOut(iLeftMargin + aiColumnX[0], iHeadingTop, "  Score");
        c->TextOut(iLeftMargin + aiColumnX[1], iHeadingTop, "Value");
        c->TextOut(iLeftMargin + aiColumnX[2], iHeadingTop, "Player");
        c->TextOut(iLeftMargin + aiColumnX[3], iHeadingTop, "   Letters");
        c->TextOut(iLeftMargin + aiColumnX[5], iHeadingTop, "Letters with Values");
    }
}

void TVerbof1::DrawPlayerRow(uint8_t row)
{
    auto SpaceOutLetters = [this](const AnsiString& hand) {
        sHandCopy = hand;
        return verbo::SpaceOutLetters(sHandCopy);
    };
    // 198 spaces first paint over the row, so shorter new text leaves no old characters behind.
    DrawCell(0, AnsiString(198, ' '), row);
    DrawCell(0, "  " + IntToStr(aiScores[row]), row);
    DrawCell(1, IntToStr(abHandValue[row]), row);
    DrawCell(2, asPlayerNames[row], row);
    DrawCell(5, LettersWithValues(asPlayerLetters[row], asPlayerLetterVals[row]), row);
    // An emptied hand is overpainted with spaces where its letters were.
    if (asPlayerLetters[row].empty())
        DrawCell(3, AnsiString(20, ' '), row);
    else
        DrawCell(3, "    " + SpaceOutLetters(asPlayerLetters[row]) + "    ", row);
}

AnsiString TVerbof1::LettersWithValues(const AnsiString& letters, const AnsiString& digits)
{
    sTemp = verbo::LettersWithValues(letters, digits);
    return sTemp;
}

void TVerbof1::FormPaint(TObject*)
{
    // The heading line is blanked before the headings are drawn again.
    Canvas()->TextOut(iLeftMargin, iHeadingTop, AnsiString(198, ' '));
    DrawCell(255, "", 0);
    UpdateLetterButtons(sRackLets, sRackLetVals);
    if (!boPlayerEntered)
        return;
    // When bCurPlayer is past bLastPlayer, the rows up to bCurPlayer − 1 are drawn.
    uint8_t n = bLastPlayer;
    if (bLastPlayer < bCurPlayer)
        n = bCurPlayer - 1;
    // With bCurPlayer at 0 before the game has started, no rows are drawn.
    if (bCurPlayer == 0 && !buMakeWord->Enabled())
        return;
    for (int r = 0; r <= n; ++r)
        DrawPlayerRow(static_cast<uint8_t>(r));
}

void TVerbof1::DrawAllRows()
{
    for (int r = 0; r <= bLastPlayer; ++r)
        DrawPlayerRow(static_cast<uint8_t>(r));
}

void TVerbof1::UpdateLetterButtons(const AnsiString& letters, const AnsiString& digits)
{
    // Only the first bRackSize buttons and labels get captions, and only those buttons are shown.
    for (int k = 0; k < 15; ++k)
        if (k < bRackSize)
            buL[k]->setCaption(Copy(letters, k + 1, 1));
    for (int k = 0; k < 15; ++k)
        if (k < bRackSize)
            LaV[k]->setCaption(Copy(digits, k + 1, 1));
    for (int k = 0; k < 15; ++k)
        buL[k]->setVisible(k < bRackSize);
}

// --- Synchronized game and help -----------------------------------------------------------------
void TVerbof1::buSyncdGameClick(TObject*)
{
    ShowMessage("This option is to allow two players to enjoy a game across a Skype or similar connection. They both "
                "will run an instance of the game, both will enter tile drawings, work makings, etc. The computers "
                "will both draw the same lettters.");
    ShowMessage("Next, you will be asked for a number. As long as both players enter the same number, their machines "
                "will present the same letters.");
    // Asks until a number is read or cancel is clicked. Val leaves errorPos at 0 only for a valid
    // number, and empty text keeps it at 1, so the question comes again.
    int32_t errorPos = 1;
    do {
        sTemp = "";
        errorPos = 1;
        boQueryOK = InputQuery("Sync with another?", "What game? (Enter a number or click cancel)", sTemp);
        if (boQueryOK && !sTemp.empty())
            Val(sTemp, iSyncNumber, errorPos);
    } while (boQueryOK && errorPos != 0);
    if (boQueryOK) {
        boSyncdGame = true;
        // Seeding here, with Randomize skipped when entry is done, makes machines given the same
        // number draw the same letters. A negative number becomes a large unsigned seed.
        RandSeed = static_cast<uint32_t>(iSyncNumber);
    } else {
        boSyncdGame = false;
        ShowMessage("Sync'd game NOT established. Letters will be different each time.");
    }
    buSyncdGame->setEnabled(false);
}

void TVerbof1::buHelpClick(TObject*)
{
    ShowMessage(verbo::HelpText());
}
