/*
 * Builds and runs the Morse trainer's window. The constructor creates the labels, the lamp shape,
 * the timer and the menu, and FormCreate then sets the tick thresholds and switches the timer to
 * 20 ms. The key handlers only record the key state and append a dit or dah. tiMorsesTimer counts
 * the ticks of press and pause up to 255, adds a word mark after a long pause, and after a
 * character gap decodes the pending symbols onto the ticker. Label1 and Label2 stay hidden and
 * hold the recent press and pause lengths as padded entries.
 */
#include "Dahzu1.h"

#include "vcl/Design.h"

#include <array>
#include <utility>

// FormCreate sets the caption through this pointer rather than through this, so the pointer must
// already hold the form by then.
TDahzf1* Dahzf1 = nullptr;

namespace {
// Used only by UnScrambleText.
const AnsiString kTextKey = "morsekey";
// "Tonnik, Ditz: the Morse keying trainer of Fernwick Software"
const AnsiString kAboutFirstLine = "DbbTUQ&m4\\h`&enVUrAU^Y_m[XmOZMybbT]TQXy]Vr:K^TqWS^s9[LneQeY";
const AnsiString kWebAddress = "http://www.fernwick.example/";
const AnsiString kVersion = "14 July 00";

// Every code of 1 to 4 symbols, then the 18 known codes of 5 and 6 symbols.
// clang-format off
constexpr std::array<std::pair<const char*, const char*>, 48> kCodes {{
    {".", "E"},         {"-", "T"},
    {"..", "I"},        {".-", "A"},       {"-.", "N"},       {"--", "M"},
    {"...", "S"},       {"..-", "U"},      {".-.", "R"},      {".--", "W"},
    {"-..", "D"},       {"-.-", "K"},      {"--.", "G"},      {"---", "O"},
    {"....", "H"},      {"...-", "V"},     {"..-.", "F"},     {"..--", "/..--/"},
    {".-..", "L"},      {".-.-", "/.-.-/"}, {".--.", "P"},    {".---", "J"},
    {"-...", "B"},      {"-..-", "X"},     {"-.-.", "C"},     {"-.--", "Y"},
    {"--..", "Z"},      {"--.-", "Q"},     {"---.", "/---./"}, {"----", "Ch"},
    {".....", "5"},     {"-....", "6"},    {"--...", "7"},    {"---..", "8"},
    {"----.", "9"},     {".-.-.-", "<stop>"}, {"-....-", "-"}, {"-..-.", "/"},
    {"..--..", "?"},    {"---...", ":"},
    {"-----", "0"},     {".----", "1"},    {"..---", "2"},    {"...--", "3"},
    {"....-", "4"},     {"--..--", ","},   {".----.", "'"},   {".-..-.", "\""},
}};
// clang-format on
} // namespace

// Searches the 48 codes in order. An empty text, or any code not in the table, gives "/unknown/".
// tiMorsesTimer only passes at most 6 symbols, because longer runs are replaced by blanks.
AnsiString DecodeDitDah(const AnsiString& sDitDah)
{
    for (const auto& [code, output] : kCodes)
        if (sDitDah == code)
            return output;
    return "/unknown/";
}

// The padding lines entries up: 9 blanks + "7" and 8 blanks + "12" are both 10 characters. Values
// from 100 to 255 make 11.
AnsiString HistoryEntry(uint16_t value)
{
    return AnsiString(value < 10 ? 9 : 8, ' ') + IntToStr(value);
}

AnsiString CutHistory(const AnsiString& history)
{
    // Copy counts from 1. For a 50-character history it starts at 50 - 39 = 11 and keeps positions
    // 11 to 50.
    return Length(history) > 40 ? Copy(history, Length(history) - 39, 40) : history;
}

AnsiString UnScrambleText(const AnsiString& scrambled)
{
    return UnScramble(kTextKey, scrambled);
}

TDahzf1::TDahzf1(TComponent* owner)
    : TForm(owner)
{
    SetDesign(this, "Dahzf1", { 16, 22, 435, 187 }, "Dahzf1");
    SetFont(this, "MS Sans Serif", -11);
    OnCreate = Bind(this, &TDahzf1::FormCreate);
    // The keys are the form's: no control takes the focus.
    OnKeyDown = Bind(this, &TDahzf1::FormKeyDown);
    OnKeyUp = Bind(this, &TDahzf1::FormKeyUp);
    createDisplay();
    // FormCreate later sets the 20 ms interval and re-enables the timer, so the ticks run at that
    // rate only once the form is created.
    tiMorses = MakeTimer(this, "tiMorses", 3000, false, &TDahzf1::tiMorsesTimer);
    createMenus();
}

void TDahzf1::createDisplay()
{
    Label3 = PlaceFixedLabel(this, "Label3", { 13, 20, 342, 17 }, "Label3");
    // Right-justified, so the newest decoded characters sit at the right edge while tiMorsesTimer
    // trims old ones from the left.
    Label3->setAlignment(taRightJustify);

    laPrevDitDah = PlaceFixedLabel(this, "laPrevDitDah", { 149, 38, 110, 33 }, "");
    laPrevDitDah->setAlignment(taRightJustify);
    SetFont(laPrevDitDah, "MS Sans Serif", -32, 0, clBlack);

    shOnOff = Place<TShape>(this, "shOnOff", { 274, 54, 25, 17 });
    shOnOff->setShape(stCircle);
    shOnOff->setBrushColor(clWhite);

    laDitDah = PlaceFixedLabel(this, "laDitDah", { 307, 38, 118, 33 }, "");
    laDitDah->setAlignment(taLeftJustify);
    SetFont(laDitDah, "MS Sans Serif", -32, 0, clBlack);

    // The hidden histories of press and pause lengths.
    Label2 = PlaceFixedLabel(this, "Label2", { 24, 105, 377, 17 }, "Label2");
    Label2->setVisible(false);
    Label1 = PlaceFixedLabel(this, "Label1", { 48, 120, 377, 17 }, "Label1");
    Label1->setVisible(false);
}

void TDahzf1::createMenus()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setName("MainMenu1");
    miQuit1 = MakeMenuItem(this, "miQuit1", "&Quit", &TDahzf1::miQuit1Click);
    miHelp1 = MakeMenuItem(this, "miHelp1", "&Help");
    miHelpHelp1 = MakeMenuItem(this, "miHelpHelp1", "&Help topics", &TDahzf1::miHelpHelp1Click);
    miHelpMorsetolearnfirst1 = MakeMenuItem(
        this, "miHelpMorsetolearnfirst1", "&Morse to learn first", &TDahzf1::miHelpMorsetolearnfirst1Click);
    miHelpTblofMorse = MakeMenuItem(this, "miHelpTblofMorse", "&Table of Morse codes", &TDahzf1::miHelpTblofMorseClick);
    miHelpAbout1 = MakeMenuItem(this, "miHelpAbout1", "&About", &TDahzf1::miHelpAbout1Click);
    miHelp1->Add(miHelpHelp1);
    miHelp1->Add(miHelpMorsetolearnfirst1);
    miHelp1->Add(miHelpTblofMorse);
    miHelp1->Add(miHelpAbout1);
    MainMenu1->Add(miQuit1);
    MainMenu1->Add(miHelp1);
    setMenu(MainMenu1);
}

void TDahzf1::FormCreate(TObject*)
{
    // The ticker may be 10 pixels narrower than its label; tiMorsesTimer drops leading characters
    // until the text fits this width.
    iMaxTickerWidth = Label3->Width() - 10;
    Dahzf1->setCaption("Tonnik, Ditz");
    Application->setHelpFile("Ditz.HLP");
    Label1->setCaption("");
    Label2->setCaption("");
    Label3->setCaption("    Welcome to Fernwick Software's Tonnik, Ditz -   -   -   -   -   -   -  ");
    tiMorses->setEnabled(false);
    tiMorses->setInterval(20);
    tiMorses->setEnabled(true);
    boKeyUp = true;
    wKeyUpTicks = 0;
    wKeyDownTicks = 0;
    // The thresholds are in 20 ms ticks. A press over 2 ticks is a dah, a pause over 12 ticks ends
    // a character, and a pause over 26 ticks adds a word mark.
    bDahAfter = 2;
    bCharGap = 12;
    bWordGap = 26;
    sDitDah = "";
    boCharPending = false;
}

void TDahzf1::FormKeyDown(TObject*, uint16_t&, TShiftState)
{
    shOnOff->setBrushColor(clRed);
    boCharPending = true;
    boDownSeen = true;
    // Only the first key down of a press resets the press count. Auto-repeated downs find boKeyUp
    // false and leave the count running.
    if (boKeyUp) {
        wKeyDownTicks = 0;
        // The pause that just ended goes onto the pause history. Label1 is only trimmed here and
        // grows on key up.
        sWork = Label2->Caption() + HistoryEntry(wKeyUpTicks);
        Label2->setCaption(sWork);
        Label1->setCaption(CutHistory(Label1->Caption()));
    }
    boKeyUp = false;
}

void TDahzf1::FormKeyUp(TObject*, uint16_t&, TShiftState)
{
    shOnOff->setBrushColor(clWhite);
    // wKeyDownTicks > 2 means 3 or more ticks give '-', and 0 to 2 ticks give '.'.
    sDitDah += wKeyDownTicks > bDahAfter ? "-" : ".";
    laDitDah->setCaption(sDitDah);
    boKeyUp = true;
    // A key up with no key down since the last up leaves the pause count running, so repeated ups
    // do not restart it.
    if (boDownSeen)
        wKeyUpTicks = 0;
    boDownSeen = false;
    // Mirrors the key-down step: the press length is appended to Label1 and Label2 is trimmed.
    sWork = CutHistory(Label1->Caption()) + HistoryEntry(wKeyDownTicks);
    Label1->setCaption(sWork);
    Label2->setCaption(CutHistory(Label2->Caption()));
}

void TDahzf1::tiMorsesTimer(TObject*)
{
    // Both counts stop at 255, which is 5.1 s of ticks and above every threshold.
    if (wKeyDownTicks < 255)
        ++wKeyDownTicks;
    if (wKeyUpTicks < 255)
        ++wKeyUpTicks;
    sWork = Label3->Caption();
    // Adds one '_' per long pause: once the ticker ends in '_' no more are added until a decoded
    // character follows. An empty ticker gets none.
    if (!sWork.empty() && boKeyUp && wKeyUpTicks > bWordGap && sWork.back() != '_')
        Label3->setCaption(Label3->Caption() + "_");
    // boCharPending is set only by a key down, so a pause with no keying decodes nothing. The key
    // must also be up.
    if (boCharPending && boKeyUp && wKeyUpTicks > bCharGap) {
        laPrevDitDah->setCaption(laDitDah->Caption());
        laDitDah->setCaption("");
        // Seven or more symbols cannot be in the table, so they become three blanks without a
        // lookup.
        sWork = Length(sDitDah) > 6 ? AnsiString("   ") : DecodeDitDah(sDitDah);
        AnsiString ticker = Label3->Caption() + sWork;
        // Stops at the empty text, so a label narrower than its margin cannot hang the tick.
        while (!ticker.empty() && Canvas()->TextWidth(ticker) > iMaxTickerWidth)
            Delete(ticker, 1, 1);
        Label3->setCaption(ticker);
        // Clearing the symbols and the pending flag keeps later ticks of the same pause from
        // decoding again.
        sDitDah = "";
        boCharPending = false;
    }
}

void TDahzf1::miQuit1Click(TObject*)
{
    Application->Terminate();
}

void TDahzf1::miHelpHelp1Click(TObject*)
{
    Application->HelpCommand(HELP_CONTENTS, 0);
}

void TDahzf1::miHelpMorsetolearnfirst1Click(TObject*)
{
    // Opens the topic by its context string in the help file that FormCreate names.
    Application->HelpJump("Scribble35");
}

void TDahzf1::miHelpTblofMorseClick(TObject*)
{
    Application->HelpJump("Scribble30");
}

void TDahzf1::miHelpAbout1Click(TObject*)
{
    // If the stored line does not restore to printable text, UnScramble gives the unit's fallback
    // text here; a bad character can instead make it raise ERangeError.
    AnsiString text = UnScrambleText(kAboutFirstLine);
    text += "\n" + kWebAddress;
    text += "\nDitz/Dotz version:" + kVersion;
    // Adds the version of the unscrambling unit this program links.
    text += "\n(Uses Morfela ver:" + MorfelaVersion() + ")";
    ShowMessage(text);
}
