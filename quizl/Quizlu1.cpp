/*
 * Runs a phrase quiz. Start-up reads a settings file and command-line clps into globals; each
 * round loads a question set into a hidden memo's line list; each problem shows one line beginning
 * 'r' and three beginning 'w' in shuffled order. Globals and form members such as sWork,
 * iLineCount and iScanLine carry working state between methods instead of parameters, so call
 * order matters: FormCreate before any round, LoadQuestionFile before ChooseAndDisplay, and
 * FindCodedMarker's iScanLine before DecodeCodedFile. A set with a marker line is deciphered in
 * place, using the line after the marker as its key. Clicks are judged against acOptKind, which
 * ChooseAndDisplay fills, and both counters are shown on the score panel.
 */
#include "Quizlu1.h"

#include "Morfela.h"
#include "vcl/Design.h"

#include <utility>

// The form object the program block passes to Application->CreateForm.
TQuizlf1* Quizlf1 = nullptr;

// Up to six clps, taken from the settings file's seventh line or from the command line. Slot 0
// holds kNoClpsMarker while none have been read, which is how FormCreate knows to skip applying
// them.
AnsiString asClps[6];
// Index of the last filled slot in asClps: slots 0 to bLastClp are applied, so six clps give 5.
uint8_t bLastClp = 0;
// Set by a QFD clp. The question file is then built from sQuestionPath and sQuestionFileName
// without the open box, and every round after the first reuses the list already loaded.
bool boQFD = false;
// Start at "data\\" and "QuizlQ1d.TXT"; a QP: or QF: clp replaces them.
AnsiString sQuestionPath;
AnsiString sQuestionFileName;
AnsiString sIniVersion;
// One of the Load* codes. StartRoundClick sets LoadReady, the loading steps replace it with the
// reason a round cannot start, and its switch picks the message.
uint8_t bLoadStatus = LoadNoFileChosen;
// Set by FindCodedMarker and by HasRightAndWrong.
bool boFound = false;
uint8_t bWork = 0;
// Both reset by InitScoresEtc at each round and shown by UpAndDispScore.
int32_t iProblemsDone = 0;
int32_t iClicksUsed = 0;
// The first character, 'r' or 'w', of the line behind each shown option, indexed 0 to 3 as the
// buttons are; JudgeClick reads it.
char acOptKind[4] = {};

namespace {
const AnsiString kNoClpsMarker = "RoGuE for no clps found";
const AnsiString kNoIniRead = "(no Quizlini.txt read)";
const AnsiString kCodedMarker = ";Global coded file";
// Every help label gets this caption before the option's own explanation, when there is one,
// replaces it.
const AnsiString kNoExplanation = "<no explanation provided by question set author>";
const AnsiString kTextKey = "k7q2mzp9x4wd1rf8ht3nb6yc0v";

// Counters of the old 32-bit kind: they wrap instead of overflowing.
void Increment(int32_t& counter)
{
    // The addition is done unsigned so the wrap is defined: 2147483647 plus one becomes
    // 2147483648u, which converts back to -2147483648.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}

// A static object whose constructor runs during this file's initialization, after the globals
// above are constructed, so they hold their starting values before main runs.
struct UnitStart {
    UnitStart() { InitQuizlu1(); }
} unitStart;
} // namespace

// Kept scrambled. FillKeyArray unscrambles it with UnScrambleText and requires letters A to Z
// only, with no letter next to a copy of itself.
const char* const kStoredScrambleSpec = "d3dD@=hNgI:ZM2]BH[D1j<";

// FormCreate sets several of these again; this only makes their values defined from the start.
void InitQuizlu1()
{
    asClps[0] = kNoClpsMarker;
    for (int i = 1; i < 6; ++i)
        asClps[i].clear();
    bLastClp = 0;
    boQFD = false;
    sQuestionPath = "data\\";
    sQuestionFileName = "QuizlQ1d.TXT";
    sIniVersion = kNoIniRead;
    bLoadStatus = LoadNoFileChosen;
    boFound = false;
    bWork = 0;
    iProblemsDone = 0;
    iClicksUsed = 0;
    for (char& kind : acOptKind)
        kind = 0;
}

AnsiString UnScrambleText(const AnsiString& text)
{
    return UnScramble(kTextKey, text);
}

// Returns an empty string when the first lineCount lines can make a problem, otherwise the message
// to show. ChooseAndDisplay asks first because its walks loop until they find one 'r' line and
// three distinct 'w' lines, and on a set lacking them they would never end.
AnsiString ProblemSetFault(const TStrings& lines, int32_t lineCount)
{
    // ChooseAndDisplay walks with a uint8_t index, which can reach only 256 lines, indices 0 to
    // 255.
    if (lineCount > 256)
        return "The phrases file has more than 256 lines, and only 256 can be used. Split it into smaller "
               "sets of phrases. Click Start Round.";
    int rights = 0, wrongs = 0;
    for (int32_t i = 0; i < lineCount; ++i) {
        const AnsiString line = lines.Strings(i);
        // Each comparison adds 0 or 1; an empty line adds to neither count.
        rights += !line.empty() && line[0] == 'r';
        wrongs += !line.empty() && line[0] == 'w';
    }
    // Three wrong lines because the three wrong options must be different lines: one 'r' and two
    // 'w' lines get this message.
    if (rights < 1 || wrongs < 3)
        return "The phrases file cannot make a problem: it needs at least one line beginning 'r' and at least "
               "three lines beginning 'w'. Click Start Round.";
    return {};
}

// Controls are created in a fixed order because a later one is drawn above an earlier one;
// FormCreate, fired later through OnCreate, finishes setting them up.
TQuizlf1::TQuizlf1(TComponent* owner)
    : TForm(owner)
{
    SetDesign(this, "Quizlf1", { 49, 66, 729, 420 }, "Quizlf1");
    SetFont(this, "System", -16);
    // FormActivate starts a round, so the window opens with the question box or the loaded set.
    OnCreate = Bind(this, &TQuizlf1::FormCreate);
    OnActivate = Bind(this, &TQuizlf1::FormActivate);
    createMenus();
    createHeading();
    createOptions();
    // The About text covers the window: it is made after all it covers, and before its OK button
    // and the score panel, which stay above it.
    createAboutText();
    createScorePanel();
    createQuestionList();
    createOpenDialog();
    setAutoScroll(true);
}

void TQuizlf1::createMenus()
{
    // Items made with a handler run it through Bind; mOptions1 has none and only holds the Debug
    // item.
    MainMenu1 = new TMainMenu(this);
    Startround1 = MakeMenuItem(this, "Startround1", "&Start round   ", &TQuizlf1::StartRoundClick);
    mQuit1 = MakeMenuItem(this, "mQuit1", "&Quit      ", &TQuizlf1::mQuit1Click);
    mOptions1 = MakeMenuItem(this, "mOptions1", "&Options    ");
    mOmDbug1 = MakeMenuItem(this, "mOmDbug1", "Debug", &TQuizlf1::mOmDbug1Click);
    mAbout2 = MakeMenuItem(this, "mAbout2", "&About      ", &TQuizlf1::bAboutClick);
    mHelp = MakeMenuItem(this, "mHelp", "&Help", &TQuizlf1::mHelpClick);
    mOptions1->Add(mOmDbug1);
    for (TMenuItem* i : { Startround1, mQuit1, mOptions1, mAbout2, mHelp })
        MainMenu1->Add(i);
    setMenu(MainMenu1);
}

// The maker's notice and the version at the top left, and beside them the verdict on a click.
void TQuizlf1::createHeading()
{
    // The two verdict labels are coloured together by StartRoundClick, Y and N.
    lRtWrgBkGnd = PlaceFixedLabel(this, "lRtWrgBkGnd", { 200, 20, 121, 20 }, "");
    lVer2 = Place<TLabel>(this, "lVer2", { 40, 80, 51, 25 }, "18 May 04");
    lVer1 = Place<TLabel>(this, "lVer1", { 40, 50, 81, 25 }, "Version:");
    lRightWrong = PlaceFixedLabel(this, "lRightWrong", { 200, 40, 121, 41 }, "");
    lRightWrong->setAlignment(taCenter);
    SetFont(lRightWrong, "BlackChancery", -30, 0, clBlack);
    Label1 = Place<TLabel>(this, "Label1", { 40, 20, 155, 25 }, "Made for schools");
}

// The four options in rows 75 pixels apart: the button at the left, the phrase beside it, the
// explanation under the phrase and the debug ID under the button; then the prompt under them. A
// click on an option's phrase counts as a click on its button.
void TQuizlf1::createOptions()
{
    // Each field points at one of the form's members, so one loop can make all four rows and store
    // every control where the rest of the code finds it.
    struct Option {
        TButton** button;
        TLabel** phrase;
        TLabel** help;
        TLabel** id;
        const char* letter;
        int phraseLeft;
        const char* helpCaption;
        int helpWidth;
        void (TQuizlf1::*click)(TObject*);
    };
    const Option options[] = {
        { &Button1, &lQ1, &laHelp1, &laDBa, "A", 71, "<Help1>", 79, &TQuizlf1::Button1Click },
        { &Button2, &lQ2, &laHelp2, &laDBb, "B", 70, "<Help2>", 79, &TQuizlf1::Button2Click },
        { &Button3, &lQ3, &laHelp3, &laDBc, "C", 70, "<Help 3>", 84, &TQuizlf1::Button3Click },
        { &Button4, &lQ4, &laHelp4, &laDBd, "D", 71, "<Help4>", 79, &TQuizlf1::Button4Click },
    };
    for (int k = 0; k < 4; ++k) {
        const Option& o = options[k];
        const AnsiString number = IntToStr(k + 1);
        // Rows at tops 125, 200, 275 and 350.
        const int top = 125 + 75 * k;
        *o.button = Place<TButton>(this, "Button" + number, { 20, top, 31, 31 }, o.letter, TTabOrder(3 + k));
        *o.phrase = PlaceFixedLabel(this, "lQ" + number, { o.phraseLeft, top, 775, 41 }, "<Option " + number + ">");
        SetFont(*o.phrase, "Times New Roman", -27, 0, clBlack);
        (*o.button)->OnClick = (*o.phrase)->OnClick = Bind(this, o.click);
        *o.help = Place<TLabel>(this, "laHelp" + number, { 71, top + 34, o.helpWidth, 25 }, o.helpCaption);
        *o.id = Place<TLabel>(this, AnsiString("laDB") + char('a' + k), { 20, top + 35, 5, 17 }, "-");
        SetFont(*o.id, "Arial", -15, 0, clBlack);
    }
    laClickRtOne = Place<TLabel>(this, "laClickRtOne", { 250, 410, 338, 31 }, "Click the one that has no fault");
    SetFont(laClickRtOne, "Times New Roman", -27, fsItalic, clBlack);
}

// The About text with its OK button over the text's top left corner. Start-up puts the version
// line third, level with the welcome line, and both stand clear of the button.
void TQuizlf1::createAboutText()
{
    // Placed here but sized again by FormCreate, which makes it fill the client area whenever it
    // is shown.
    meAbout = Place<TMemo>(this, "meAbout", { 720, 340, 861, 421 }, TTabOrder(2));
    meAbout->Lines()->Assign({
        "                       Welcome to Quizl, the phrase quiz.",
        "",
        "",
        "Each problem shows four phrases, A to D. One of them has no fault; click it, or its letter.",
        "A wrong click marks the phrase with NO and shows why it is wrong, when the set says why.",
        "The score panel counts the problems done and the clicks used, and from the fourth",
        "problem on it shows the percent of clicks that were right.",
        "Start round picks a question set and starts counting again. Question sets are plain",
        "text files: lines beginning r are right phrases, lines beginning w are wrong ones,",
        "and a | after the phrase begins its explanation. The help file says more.",
    });
    // Disabled, so the text cannot be edited while it covers the window.
    meAbout->setEnabled(false);
    meAbout->OnClick = Bind(this, &TQuizlf1::meAboutClick);
    // Tab order 0 puts the OK button first when About is shown; bAboutClick also gives it the
    // focus.
    bAboutHide = Place<TButton>(this, "bAboutHide", { 10, 10, 71, 61 }, "OK", TTabOrder(0));
    bAboutHide->OnClick = Bind(this, &TQuizlf1::bAboutHideClick);
}

void TQuizlf1::createScorePanel()
{
    // Hidden while About is shown and shown again by bAboutHideClick.
    pScoresEtc = Place<TPanel>(this, "pScoresEtc", { 360, 10, 481, 81 }, "pScoresEtc", TTabOrder(7));
    Label2 = PlaceFixedLabel(pScoresEtc, "Label2", { 10, 10, 141, 23 }, "Problems Done");
    Label3 = PlaceFixedLabel(pScoresEtc, "Label3", { 160, 10, 111, 23 }, "Clicks Used");
    Label4 = PlaceFixedLabel(pScoresEtc, "Label4", { 280, 10, 181, 23 }, "Percent Correct Clicks");
    laPDone = PlaceFixedLabel(pScoresEtc, "laPDone", { 50, 30, 53, 20 }, "0");
    laClUsed = PlaceFixedLabel(pScoresEtc, "laClUsed", { 190, 30, 53, 20 }, "0");
    laPerRt = PlaceFixedLabel(pScoresEtc, "laPerRt", { 350, 30, 53, 20 }, "xxx");
    for (TLabel* l : { Label2, Label3, Label4, laPDone, laClUsed, laPerRt })
        l->setAlignment(taCenter);
}

void TQuizlf1::createQuestionList()
{
    // A memo used only as a line store: FormCreate hides it at zero size, and its lines are what
    // the loading, decoding and choosing steps read and rewrite.
    meQuestions = Place<TMemo>(this, "meQuestions", { 659, 316, 206, 100 }, TTabOrder(1));
    meQuestions->Lines()->Assign({
        "This hidden list holds the lines",
        "of the settings file at start-up,",
        "then the lines of the question set",
        "loaded for the round.",
    });
    meQuestions->setWordWrap(false);
    meQuestions->Hide();
}

void TQuizlf1::createOpenDialog()
{
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setName("OpenDialog1");
    OpenDialog1->Title = "Select a question set";
    // Both filters start with "Quizl" so a name typed without extension still matches the sample
    // sets.
    OpenDialog1->DefaultExt = "*";
    OpenDialog1->Filter = "Quizl*.T* files|Quizl*.T*|Any file (*.*)|*.*";
    // The open box refuses names of files that do not exist.
    OpenDialog1->Options = ofHideReadOnly | ofFileMustExist;
}

// --- Start-up -----------------------------------------------------------------------------------

void TQuizlf1::FormCreate(TObject*)
{
    // The settings file is read into the same list that the first question set later replaces.
    TStrings* lines = meQuestions->Lines();

    // In one cut: a clp line may hold megabytes of blanks.
    auto dropLeadingBlanks = [](AnsiString& s) { s.erase(0, s.find_first_not_of(' ')); };

    auto ReadIniFile = [&] {
        if (!FileExists("Quizlini.txt"))
            return;
        try {
            lines->LoadFromFile("Quizlini.txt");
        } catch (const Exception& e) {
            // The platform's box says why; start-up goes on as without the file.
            Application->ShowException(e);
            return;
        }
        // The last non-empty line; an empty file stops at -1.
        iLineCount = lines->Count();
        while (iLineCount >= 0 && lines->Strings(iLineCount).empty())
            --iLineCount;
        sWork = lines->Strings(0);
        sIniVersion = "Quizlini.txt file version: " + Copy(sWork, 1, 2);
        // iLineCount is the index of the last non-empty line, so 6 means seven lines.
        if (iLineCount == 6) {
            sWork = lines->Strings(6);
            // "clp:" is matched in any case: "CLP:qf:a.txt" passes.
            if (UpperCase(Copy(sWork, 1, 3)) != "CLP" || Copy(sWork, 4, 1) != ":") {
                ShowMessage("7th line of Quizlini.txt does not start 'clp:'  so it is being ignored. Be sure you "
                            "don't have any spaces-only lines.");
                return;
            }
            // From the fifth character on, dropping "clp:".
            sWork = Copy(sWork, 5, Length(sWork));
            while (!sWork.empty() && sWork.back() == ' ')
                sWork.pop_back();
            dropLeadingBlanks(sWork);
            if (sWork.empty())
                return;
            bLastClp = 0;
            int stored = 0;
            // Cuts at the first blank, then drops the blanks that follow, so a run of blanks
            // counts as one break: "qf:a.txt   qfd" gives "qf:a.txt" then "qfd", with bLastClp 1.
            while (!sWork.empty()) {
                // A seventh clp is reported and the rest of the line left unread.
                if (stored == 6) {
                    ShowMessage("There are too many clps after clp: in your Quizlini.txt. Excess clps will be "
                                "ignored.");
                    break;
                }
                const int blank = Pos(" ", sWork);
                sHelpText = blank == 0 ? sWork : Copy(sWork, 1, blank - 1);
                sWork = blank == 0 ? AnsiString() : Copy(sWork, blank + 1, Length(sWork));
                dropLeadingBlanks(sWork);
                // The same 35-character cap is put on command-line clps.
                if (Length(sHelpText) > 35) {
                    sHelpText = Copy(sHelpText, 1, 35);
                    ShowMessage("A clp in Quizlini.txt was too long, and has been truncated. This may have been "
                                "because you wanted to specify a long path? Only the author can alter program to "
                                "allow longer clps. Quote 01729c if writing.");
                }
                asClps[stored] = sHelpText;
                bLastClp = static_cast<uint8_t>(stored);
                ++stored;
            }
        } else if (iLineCount > 6) {
            ShowMessage("Quizlini.txt file has too many lines. For help from program author, quote error 01729b. "
                        "Rename or delete your Quizlini.txt file, and you can get limited function from the "
                        "program. The problem might be due to blank, or spaces-only lines at the end of the file.");
            Application->Terminate();
        }
    };

    // Leaves the clp upper-cased in sWork, which ApplyClps reads next; an unrecognised kind is
    // only reported and then matches none of ApplyClps' branches.
    auto CheckClp = [&](int slot) {
        sWork = UpperCase(asClps[slot]);
        const AnsiString kind = Copy(sWork, 1, 3);
        if (kind != "SIC" && kind != "QF:" && kind != "QP:" && kind != "QFD")
            ShowMessage("There is an unrecognised clp, either on the command line or in Quizlini.txt on a clp: "
                        "line");
    };

    auto ApplyClps = [&] {
        for (int slot = 0; slot <= bLastClp; ++slot) {
            CheckClp(slot);
            // sWork holds the clp upper-cased: the kind letters compare in either case.
            const AnsiString kind = Copy(sWork, 1, 3);
            if (kind == "QF:") {
                // The value is cut from the clp as typed, not from sWork, so names keep their
                // case: "qf:MySet.txt" gives "MySet.txt".
                sQuestionFileName = Copy(asClps[slot], 4, Length(asClps[slot]));
            } else if (kind == "QP:") {
                sQuestionPath = Copy(asClps[slot], 4, Length(asClps[slot]));
                // An empty value leaves the current folder as the question folder.
                if (!sQuestionPath.empty() && sQuestionPath.back() != '\\')
                    sQuestionPath += '\\';
            } else if (kind == "QFD") {
                boQFD = true;
            }
        }
    };

    // 1-2: the help file lies in the program's own folder.
    sWork = Application->ExeName();
    // Trims back to the last '/', keeping it: "/opt/quizl/quizl" gives "/opt/quizl/"; a name
    // without '/' leaves the help file name bare.
    while (!sWork.empty() && sWork.back() != '/')
        sWork.pop_back();
    Application->setHelpFile(sWork + "Quizl.HLP");
    // 3-5
    sIniVersion = kNoIniRead;
    sQuestionPath = "data\\";
    sQuestionFileName = "QuizlQ1d.TXT";
    boQFD = false;
    meQuestions->setWordWrap(false);
    asClps[0] = kNoClpsMarker;
    // 6
    ReadIniFile();
    // 7
    sWork = "                       Quizl version: 18 May 04.      " + sIniVersion;
    // Inserted as the third line of the About text.
    meAbout->Lines()->Insert(2, sWork);
    // 8: command-line clps replace the settings file's as a whole.
    if (ParamCount() > 0) {
        if (ParamCount() > 6)
            ShowMessage("There seem to be too many clps. Some \rwill be ignored. Contact author if you think so "
                        "\rmany are needed.");
        // At most six are kept; a seventh or later parameter is dropped.
        const int n = ParamCount() > 6 ? 6 : ParamCount();
        for (int i = 0; i < n; ++i)
            asClps[i] = Copy(ParamStr(i + 1), 1, 35);
        bLastClp = static_cast<uint8_t>(n - 1);
    }
    // 9
    if (asClps[0] != kNoClpsMarker)
        ApplyClps();
    // 10-18
    OpenDialog1->InitialDir = sQuestionPath;
    for (TLabel* l : { laHelp1, laHelp2, laHelp3, laHelp4 })
        l->setCaption("");
    meAbout->Hide();
    meAbout->setAlign(alClient);
    bAboutHide->Hide();
    // The option IDs stay hidden until the Debug menu item turns them on.
    DBLabelsMakeHidden();
    Application->setTitle("Quizl");
    setCaption("Quizl");
    // An empty name makes the first round go through ChooseQuestionFile even under QFD.
    sQuestionFile.clear();
    pScoresEtc->setCaption("");
    // Seeds the Random calls of ChooseAndDisplay.
    Randomize();
    meQuestions->setHeight(0);
    meQuestions->setWidth(0);
    setColor(clWindow);
}

void TQuizlf1::DBLabelsMakeVis()
{
    laDBa->Show();
    laDBb->Show();
    laDBc->Show();
    laDBd->Show();
}

void TQuizlf1::DBLabelsMakeHidden()
{
    laDBa->Hide();
    laDBb->Hide();
    laDBc->Hide();
    laDBd->Hide();
}

// --- Question files -----------------------------------------------------------------------------

void TQuizlf1::ChooseQuestionFile()
{
    // With QFD there is no open box. A missing file is reported and the program asked to end;
    // bLoadStatus stays LoadReady, so LoadQuestionFile then finds the file missing and sets
    // LoadFileMissing.
    if (boQFD) {
        sQuestionFile = sQuestionPath + sQuestionFileName;
        if (!FileExists(sQuestionFile)) {
            ShowMessage("The question file you wanted (" + sQuestionFile + ") does not exist. You need to change the "
                + "clps in the command line or in Quizlini.txt. " + "Program will terminate.");
            Application->Terminate();
        }
        return;
    }
    // The box starts on the default name. Cancelling sets LoadNoFileChosen, which StartRoundClick
    // checks before loading.
    OpenDialog1->FileName = sQuestionFileName;
    if (OpenDialog1->Execute())
        sQuestionFile = OpenDialog1->FileName;
    else
        bLoadStatus = LoadNoFileChosen;
}

// Replaces the list with the file's lines, deciphers a coded part if there is one, then requires
// 'r' and 'w' lines near the top. An exception from LoadFromFile goes up to StartRoundClick, which
// clears boLoading before passing it on.
void TQuizlf1::LoadQuestionFile()
{
    if (!FileExists(sQuestionFile)) {
        bLoadStatus = LoadFileMissing;
        return;
    }
    TStrings* lines = meQuestions->Lines();
    lines->LoadFromFile(sQuestionFile);
    iLineCount = lines->Count();
    FindCodedMarker();
    if (!HasRightAndWrong())
        bLoadStatus = LoadNoRightOrWrong;
}

// Looks for the first line whose first 18 characters, the marker's whole length, equal
// kCodedMarker. On finding it, iScanLine is one past the marker, which is the key line's index
// that DecodeCodedFile starts from.
void TQuizlf1::FindCodedMarker()
{
    TStrings* lines = meQuestions->Lines();
    iScanLine = 0;
    boFound = false;
    while (!boFound && iScanLine < iLineCount) {
        if (Copy(lines->Strings(iScanLine), 1, 18) == kCodedMarker)
            boFound = true;
        ++iScanLine;
        // Keeps the window answering during a long scan; boLoading makes StartRoundClick and
        // JudgeClick ignore clicks meanwhile.
        Application->ProcessMessages();
    }
    if (boFound)
        DecodeCodedFile();
}

// The marker line stays and the key line is removed; each later line is deciphered by character
// position. Per character the steps give ((c - 32 + 95) - key) % 95 + 32: 'B' (66) with key entry
// 3 gives 34, 129, 126, 31, then 63, which is '?'.
void TQuizlf1::DecodeCodedFile()
{
    TStrings* lines = meQuestions->Lines();

    auto LineToCodes = [this](const AnsiString& line) {
        // The position i starts at 1, so aiKey's entry 0 is never used here.
        bLineLen = static_cast<uint8_t>(Length(line));
        for (int i = 1; i <= bLineLen; ++i)
            aiCodes[i] = static_cast<unsigned char>(line[static_cast<size_t>(i - 1)]);
    };
    auto CodesMinus32 = [this] {
        for (int i = 1; i <= bLineLen; ++i)
            aiCodes[i] = aiCodes[i] - 32;
    };
    auto CodesPlus95 = [this] {
        for (int i = 1; i <= bLineLen; ++i)
            aiCodes[i] = aiCodes[i] + 95;
    };
    auto CodesMinusKey = [this] {
        for (int i = 1; i <= bLineLen; ++i)
            aiCodes[i] = (aiCodes[i] - aiKey[i]) % 95;
    };
    auto CodesPlus32 = [this] {
        for (int i = 1; i <= bLineLen; ++i)
            aiCodes[i] = aiCodes[i] + 32;
    };
    auto CodesToLine = [this] {
        AnsiString line(bLineLen, ' ');
        for (int i = 1; i <= bLineLen; ++i)
            line[static_cast<size_t>(i - 1)] = static_cast<char>(aiCodes[i]);
        return line;
    };
    // Lines that the cipher cannot hold are left out, never read past the key's 256 entries.
    auto dropCodedPart = [&](const AnsiString& why) {
        ShowMessage("The coded question file (" + sQuestionFile + ") " + why
            + " Its coded lines cannot be read and have been left out.");
        // Cuts the list back to iScanLine lines, keeping everything up to the marker line.
        while (iLineCount > iScanLine) {
            lines->Delete(iLineCount - 1); // from the end: nothing after it has to move up
            --iLineCount;
        }
    };

    sWork = lines->Strings(iScanLine);
    if (iScanLine >= iLineCount || sWork.empty()) {
        dropCodedPart("has no key line after its marker line.");
        return;
    }
    if (Length(sWork) > 255) {
        dropCodedPart("has a key line longer than 255 characters.");
        return;
    }
    // With the key line gone, iScanLine now indexes the first coded line.
    lines->Delete(iScanLine);
    --iLineCount;
    FillKeyArray(sWork);
    bool longLineReported = false;
    // Each deciphered line takes its place in one write, and the lines that empty ones leave over
    // go from the end: a removal or insertion per line would move the whole rest of a long file.
    int32_t readLine = iScanLine;
    // readLine runs ahead of iDecodeLine by one for each line that comes out empty, and iLineCount
    // drops by one for it, so the loop stops once every coded line has been read. Five coded lines
    // with the second empty are read from offsets 0 to 4 and written to 0 to 3.
    iDecodeLine = iScanLine;
    while (iDecodeLine < iLineCount) {
        sCodedLine = lines->Strings(readLine);
        ++readLine;
        // Longer lines are reported once per file and turned into empty results, so they are
        // dropped like empty lines.
        if (Length(sCodedLine) > 255) {
            if (!longLineReported)
                ShowMessage("The coded question file (" + sQuestionFile
                    + ") has lines longer than 255 "
                      "characters. They cannot be read and have been left out.");
            longLineReported = true;
            sWork.clear();
        } else {
            LineToCodes(sCodedLine);
            CodesMinus32();
            CodesPlus95();
            CodesMinusKey();
            CodesPlus32();
            sWork = CodesToLine();
        }
        if (!sWork.empty()) {
            lines->setStrings(iDecodeLine, sWork);
            ++iDecodeLine;
        } else {
            --iLineCount;
        }
        Application->ProcessMessages();
    }
    // Removes the surplus lines that dropped lines left at the end.
    while (lines->Count() > iLineCount)
        lines->Delete(lines->Count() - 1);
}

// Looks at the first 26 lines at most and stops as soon as both kinds are seen; a set whose only
// 'r' line is the 30th fails here.
bool TQuizlf1::HasRightAndWrong()
{
    TStrings* lines = meQuestions->Lines();
    boFound = false;
    bWork = static_cast<uint8_t>(iLineCount <= 26 ? iLineCount : 26);
    bIndex = 0;
    bool rightSeen = false, wrongSeen = false;
    while (bIndex < bWork && !(rightSeen && wrongSeen)) {
        sWork = lines->Strings(bIndex);
        rightSeen |= Copy(sWork, 1, 1) == "r";
        wrongSeen |= Copy(sWork, 1, 1) == "w";
        ++bIndex;
    }
    boFound = rightSeen && wrongSeen;
    return boFound;
}

void TQuizlf1::FillKeyArray(const AnsiString& keyLine)
{
    // Key entry i is the key line's character at position i mod L, taken mod 95, or 0 where i is a
    // multiple of L. Key "abc" gives 0, 2, 3, 0, 2, 3 and so on.
    const int L = Length(keyLine);
    for (int i = 0; i < 256; ++i) {
        const int m = i % L;
        aiKey[i] = m == 0 ? 0 : static_cast<unsigned char>(keyLine[static_cast<size_t>(m - 1)]) % 95;
    }
    sScrambleSpec = UnScrambleText(kStoredScrambleSpec);
    bool lettersOk = true;
    // Each bad character ends the program, but the loop goes on; lettersOk stops the swaps below.
    for (int j = 1; j <= Length(sScrambleSpec); ++j) {
        bWork = static_cast<uint8_t>(sScrambleSpec[static_cast<size_t>(j - 1)]);
        if (bWork < 'A' || bWork > 'Z') {
            lettersOk = false;
            ShowMessage("Scramble spec needs change... something outside A-Z present.");
            Application->Terminate();
        }
    }
    for (int j = 1; j < Length(sScrambleSpec); ++j) {
        if (sScrambleSpec[static_cast<size_t>(j - 1)] == sScrambleSpec[static_cast<size_t>(j)]) {
            ShowMessage("Scramble spec needs change... a letter repeats.");
            Application->Terminate();
        }
    }
    if (!lettersOk)
        return;
    // Each run of three neighbouring letters drives one swap, so a spec of n letters gives n-2
    // swaps.
    for (int j = 1; j <= Length(sScrambleSpec) - 2; ++j)
        SwapKeyEntries(sScrambleSpec[static_cast<size_t>(j - 1)], sScrambleSpec[static_cast<size_t>(j)],
            sScrambleSpec[static_cast<size_t>(j + 1)]);
}

// Swaps key entry a-'A' with entry (b-'A') * ((c-'A') % 11). Letters C, D and M give 2, 3 and 1,
// swapping entries 2 and 3. The largest index is 25 * 10 = 250, within the 256 entries.
void TQuizlf1::SwapKeyEntries(char a, char b, char c)
{
    bWork = static_cast<uint8_t>(a - 65);
    bIndex = static_cast<uint8_t>(b - 65);
    bFactor = static_cast<uint8_t>((c - 65) % 11);
    bHeld = static_cast<uint8_t>(aiKey[bWork]);
    aiKey[bWork] = aiKey[bIndex * bFactor];
    aiKey[bIndex * bFactor] = bHeld;
}

// --- Rounds -------------------------------------------------------------------------------------

void TQuizlf1::FormActivate(TObject*)
{
    StartRoundClick(this);
}

// The box stands 200 pixels right of and 130 below the form's top left corner.
void TQuizlf1::ShowStatusMessage(const AnsiString& msg)
{
    ShowMessagePos(msg, Left() + 200, Top() + 130);
}

void TQuizlf1::StartRoundClick(TObject*)
{
    if (boLoading)
        return; // the load under way keeps its list; the user can start again when it is done
    InitScoresEtc();
    UpAndDispScore();
    lRtWrgBkGnd->setColor(clBtnFace);
    lRightWrong->setColor(clBtnFace);
    lRightWrong->setCaption("Hi!");
    bLoadStatus = LoadReady;
    // Without QFD every round goes through the open box; with QFD only the first does, and later
    // rounds keep the loaded list.
    if (sQuestionFile.empty() || !boQFD) {
        ChooseQuestionFile();
        if (bLoadStatus == LoadReady) {
            boLoading = true;
            // boLoading is cleared before the exception goes on, so a failed load does not leave
            // rounds and clicks blocked.
            try {
                LoadQuestionFile();
            } catch (...) {
                boLoading = false;
                throw;
            }
            boLoading = false;
        }
    }
    switch (bLoadStatus) {
    case LoadReady: ChooseAndDisplay(); break;
    case LoadNoFileChosen:
        ShowStatusMessage("You have to select a file of phrases. You appear to have cancelled the selection "
                          "process. Click Start Round.");
        break;
    case LoadNoRightOrWrong:
        ShowStatusMessage("The data in your phrases file is VERY bad... You should have many lines beginning 'r' "
                          "and even more beginning 'w', but you seem to be lacking even one of one, the other, or "
                          "both. (One of each must appear before the 26th line of the file.)");
        break;
    case LoadFileMissing:
        ShowStatusMessage("The data file with the phrases to be presented to the user could not be found.");
        // The two messages come as two boxes, one after the other.
        ShowStatusMessage("See help file for details of creating one. A sample question set, QuizlQ1d.TXT, comes "
                          "with the program in its data folder.");
        break;
    default: ShowStatusMessage("Please tell author: Err 00621");
    }
}

void TQuizlf1::InitScoresEtc()
{
    iProblemsDone = 0;
    iClicksUsed = 0;
    laPerRt->setCaption("- - -");
}

void TQuizlf1::UpAndDispScore()
{
    laPDone->setCaption(IntToStr(iProblemsDone));
    laClUsed->setCaption(IntToStr(iClicksUsed));
    // Until the fourth problem the percent stays at "- - -".
    if (iProblemsDone > 3) {
        // In 64 bits: the product of a long round does not overflow.
        rPerCentWrong = static_cast<double>((static_cast<int64_t>(iClicksUsed) - iProblemsDone) * 100) / iClicksUsed;
        if (rPerCentWrong > 100)
            ShowMessage("Please contact author. Tell him Err 00620");
        laPerRt->setCaption(IntToStr(100 - Round(rPerCentWrong)));
    }
}

void TQuizlf1::HideHelps()
{
    laHelp1->Hide();
    laHelp2->Hide();
    laHelp3->Hide();
    laHelp4->Hide();
}

// Starts from a random line and walks forward, wrapping at the end, to an 'r' line; then, for each
// wrong option, from a new random line to a 'w' line not yet chosen. Each step advances before
// reading, so the start line is checked last: with n = 10, index 9 steps to 0.
void TQuizlf1::ChooseAndDisplay()
{
    TStrings* lines = meQuestions->Lines();
    const AnsiString fault = ProblemSetFault(*lines, iLineCount);
    if (!fault.empty()) {
        ShowStatusMessage(fault); // the walks below could not end on this set
        return;
    }
    const int32_t n = iLineCount;
    uint8_t slot[4] = {};
    uint8_t i = 0;
    auto step = [&] {
        ++i;
        if (i >= n)
            i = 0;
        sWork = lines->Strings(i);
    };
    auto begins = [&](char kind) { return !sWork.empty() && sWork[0] == kind; };

    HideHelps();
    i = static_cast<uint8_t>(Random(n));
    do
        step();
    while (!begins('r'));
    slot[0] = i;
    for (int k = 1; k <= 3; ++k) {
        i = static_cast<uint8_t>(Random(n));
        // Only wrong slots 1 to k-1 are checked; slot 0 holds an 'r' line, which a 'w' walk cannot
        // land on.
        auto taken = [&] {
            for (int s = 1; s < k; ++s)
                if (slot[s] == i)
                    return true;
            return false;
        };
        do
            step();
        while (!begins('w') || taken());
        slot[k] = i;
    }
    // Ten swaps of two different positions, so the right phrase is not always A.
    for (int swaps = 0; swaps < 10; ++swaps) {
        int a, b;
        do {
            a = Random(4);
            b = Random(4);
        } while (a == b);
        std::swap(slot[a], slot[b]);
    }
    TLabel* helps[] = { laHelp1, laHelp2, laHelp3, laHelp4 };
    TLabel* phrases[] = { lQ1, lQ2, lQ3, lQ4 };
    TLabel* ids[] = { laDBa, laDBb, laDBc, laDBd };
    // Reset here because an option whose line has no '|' keeps this caption.
    for (TLabel* h : helps)
        h->setCaption(kNoExplanation);
    for (int k = 0; k < 4; ++k) {
        ids[k]->setCaption(IntToStr(slot[k]));
        sWork = lines->Strings(slot[k]);
        // The first character is the kind, the phrase is what follows up to the first '|', and the
        // rest is the explanation: "wTeh cat|spelling" gives kind 'w', phrase "Teh cat" and
        // explanation "spelling".
        acOptKind[k] = sWork[0];
        sWork = Copy(sWork, 2, Length(sWork));
        const int bar = Pos("|", sWork);
        sHelpText = bar == 0 ? AnsiString() : Copy(sWork, bar + 1, Length(sWork));
        if (bar != 0)
            sWork = Copy(sWork, 1, bar - 1);
        phrases[k]->setCaption(sWork);
        if (!sHelpText.empty())
            helps[k]->setCaption(sHelpText);
    }
}

// A right click shows the verdict and puts up the next problem at once, then counts the problem.
void TQuizlf1::Y()
{
    lRtWrgBkGnd->setColor(clLime);
    lRightWrong->setColor(clLime);
    lRightWrong->setCaption("Yes!");
    ChooseAndDisplay();
    Increment(iProblemsDone);
}

// The problem stays up, so the player can click again.
void TQuizlf1::N()
{
    lRtWrgBkGnd->setColor(clBtnFace);
    lRightWrong->setColor(clBtnFace);
    lRightWrong->setCaption("No!");
}

void TQuizlf1::JudgeClick(int option)
{
    if (boLoading)
        return; // the list under the problem is being replaced
    TLabel* phrases[] = { lQ1, lQ2, lQ3, lQ4 };
    TLabel* helps[] = { laHelp1, laHelp2, laHelp3, laHelp4 };
    // After Y or N the click is counted and the score shown, so a right click also counts as a
    // click.
    if (acOptKind[option] == 'r') {
        Y();
    } else {
        N();
        // Each wrong click adds " NO" again: two clicks on the same option give "... NO NO".
        phrases[option]->setCaption(phrases[option]->Caption() + " NO");
        helps[option]->Show();
    }
    Increment(iClicksUsed);
    UpAndDispScore();
}

void TQuizlf1::Button1Click(TObject*)
{
    JudgeClick(0);
}
void TQuizlf1::Button2Click(TObject*)
{
    JudgeClick(1);
}
void TQuizlf1::Button3Click(TObject*)
{
    JudgeClick(2);
}
void TQuizlf1::Button4Click(TObject*)
{
    JudgeClick(3);
}

// --- The window's shell -------------------------------------------------------------------------

void TQuizlf1::bAboutClick(TObject*)
{
    // The option buttons are disabled and the score panel hidden while the text covers the window;
    // bAboutHideClick undoes each step.
    meAbout->Show();
    bAboutHide->Show();
    bAboutHide->SetFocus();
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    pScoresEtc->Hide();
}

void TQuizlf1::bAboutHideClick(TObject*)
{
    meAbout->Hide();
    bAboutHide->Hide();
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    Button3->setEnabled(true);
    Button4->setEnabled(true);
    pScoresEtc->Show();
}

void TQuizlf1::meAboutClick(TObject*)
{
    meAbout->Show();
}

void TQuizlf1::mOmDbug1Click(TObject*)
{
    // Toggles: a checked item hides the IDs; an unchecked one shows them and explains them.
    if (mOmDbug1->Checked()) {
        mOmDbug1->setChecked(false);
        DBLabelsMakeHidden();
        return;
    }
    mOmDbug1->setChecked(true);
    DBLabelsMakeVis();
    ShowStatusMessage("When you turn on the Debug option the program begins displaying the ID number of each phrase. "
                      "Report the phrase, it's ID number, and what you think it ought to be (right or wrong) if you "
                      "feel the program is marking you unfairly.");
}

void TQuizlf1::mHelpClick(TObject*)
{
    // Opens the contents of the help file that FormCreate set beside the program.
    Application->HelpCommand(HELP_CONTENTS, 0);
}

void TQuizlf1::mQuit1Click(TObject*)
{
    Application->Terminate();
}
