// Start-up: the settings file, its clp line, the command-line clps and the window they leave.
#include "QuizlTestKit.h"

using namespace quizltest;

namespace {
// The start-up box texts are compared whole, so every blank and \r in them counts.
const AnsiString kNo7th = "7th line of Quizlini.txt does not start 'clp:'  so it is being ignored. Be sure you "
                          "don't have any spaces-only lines.";
const AnsiString kTooManyOnLine = "There are too many clps after clp: in your Quizlini.txt. Excess clps will be "
                                  "ignored.";
const AnsiString kTooManyParams = "There seem to be too many clps. Some \rwill be ignored. Contact author if you "
                                  "think so \rmany are needed.";
const AnsiString kUnknown = "There is an unrecognised clp, either on the command line or in Quizlini.txt on a clp: "
                            "line";

// Six notes lines, then the given 7th line and what follows it.
QStringList withClpLine(const QString& seventh, const QStringList& after = {})
{
    // The first line's leading characters give the version: "07 settings" gives 07, and the rows
    // show "7" giving 7 and an empty file giving nothing. The seventh line is the one read for
    // clps.
    return QStringList { "07 settings", "2", "3", "4", "5", "6", seventh } + after;
}

// Converts each entry with toStdString into the line type that Folder::write and freshRun take.
std::vector<AnsiString> fromQ(const QStringList& l)
{
    std::vector<AnsiString> out;
    for (const QString& s : l)
        out.push_back(s.toStdString());
    return out;
}
} // namespace

class TestQuizlStartup : public QObject {
    Q_OBJECT
private slots:
    void noSettingsFile();
    void makersNoticeFitsItsLabel();
    void settingsAndClps_data();
    void settingsAndClps();
    void longClpsAreCut();
    void tooManyLinesEndsTheRun();
};

// With no settings file and no arguments, start-up shows no box and keeps the built-in path and
// file name, and the About text's third line ends in (no Quizlini.txt read). The rest checks the
// window as it stands before activation.
void TestQuizlStartup::noSettingsFile()
{
    Folder folder;
    freshRun();
    testing::ScriptedBoxHost boxes;
    Window w;
    QVERIFY(boxes.boxes().empty());
    QCOMPARE(sQuestionPath, AnsiString("data\\"));
    QCOMPARE(sQuestionFileName, AnsiString("QuizlQ1d.TXT"));
    QVERIFY(!boQFD);
    QCOMPARE(w->meAbout->Lines()->Strings(2),
        AnsiString("                       Quizl version: 18 May 04.      (no Quizlini.txt read)"));
    QCOMPARE(w->meAbout->Lines()->Strings(0), AnsiString("                       Welcome to Quizl, the phrase quiz."));
    QCOMPARE(w->meAbout->Lines()->Strings(1), AnsiString(""));
    // The help file lies in the program's own folder.
    const AnsiString exe = Application->ExeName();
    // Everything up to and including the last '/' of the executable path, then Quizl.HLP. A path
    // without '/' gives npos + 1 = 0, and so just Quizl.HLP.
    QCOMPARE(Application->HelpFile(), exe.substr(0, exe.find_last_of('/') + 1) + "Quizl.HLP");
    QCOMPARE(Application->Title(), AnsiString("Quizl"));
    QCOMPARE(testing::shownText(Quizlf1), QString("Quizl"));
    QCOMPARE(w->OpenDialog1->InitialDir, AnsiString("data\\"));
    // No set has been read, since the window is never activated here.
    QCOMPARE(QuizlProbe::questionFile(Quizlf1), AnsiString());
    // The window as start-up leaves it.
    for (TLabel* l : { w->laHelp1, w->laHelp2, w->laHelp3, w->laHelp4 })
        QCOMPARE(l->Caption(), AnsiString());
    for (TLabel* l : { w->laDBa, w->laDBb, w->laDBc, w->laDBd })
        QVERIFY(!l->Visible());
    QVERIFY(!w->meAbout->Visible());
    QCOMPARE(w->meAbout->Align(), alClient);
    QVERIFY(!w->meAbout->Enabled());
    QVERIFY(!w->bAboutHide->Visible());
    QCOMPARE(w->pScoresEtc->Caption(), AnsiString());
    QVERIFY(!w->meQuestions->Visible());
    // The questions memo is hidden, has zero size and doesn't wrap, so it only holds set lines.
    QCOMPARE(w->meQuestions->Width(), 0);
    QCOMPARE(w->meQuestions->Height(), 0);
    QVERIFY(!w->meQuestions->WordWrap());
    QCOMPARE(w->Color(), clWindow);
    QVERIFY(!w->mOmDbug1->Checked());
    // Design places and captions, as the user sees them.
    QCOMPARE(w->Left(), 49);
    QCOMPARE(w->Top(), 66);
    QCOMPARE(w->Width(), 729);
    QCOMPARE(w->Height(), 420);
    QCOMPARE(w->lQ3->Left(), 70);
    QCOMPARE(w->lQ4->Top(), 350);
    QCOMPARE(w->lQ1->Width(), 775);
    QCOMPARE(w->lQ1->Font()->Name(), AnsiString("Times New Roman"));
    QCOMPARE(w->lRightWrong->Font()->Name(), AnsiString("BlackChancery"));
    QCOMPARE(w->laClickRtOne->Font()->Style(), fsItalic);
    QCOMPARE(w->Button4->Top(), 350);
    QCOMPARE(testing::shownText(w->Button3), QString("C"));
    QCOMPARE(w->laPerRt->Parent(), static_cast<TWinControl*>(w->pScoresEtc));
    // Menu captions are compared exactly, trailing blanks and & accelerator marks included.
    QCOMPARE(w->Startround1->Caption(), AnsiString("&Start round   "));
    QCOMPARE(w->mQuit1->Caption(), AnsiString("&Quit      "));
    QCOMPARE(w->mOptions1->Caption(), AnsiString("&Options    "));
    QCOMPARE(w->mAbout2->Caption(), AnsiString("&About      "));
    QCOMPARE(w->OpenDialog1->Filter, AnsiString("Quizl*.T* files|Quizl*.T*|Any file (*.*)|*.*"));
    QCOMPARE(w->Button1->TabOrder(), 3);
}

// The notice stops short of the result box that stands to its right.
void TestQuizlStartup::makersNoticeFitsItsLabel()
{
    Folder folder;
    freshRun();
    testing::ScriptedBoxHost boxes;
    Window w;
    const TLabel* notice = w->Label1;
    QVERIFY(!notice->Caption().empty());
    QCOMPARE(QPoint(notice->Left(), notice->Top()), QPoint(40, 20));
    // An auto-size label takes the width of its text in its own font.
    QVERIFY(notice->AutoSize());
    QCOMPARE(notice->Width(), notice->widget()->sizeHint().width());
    QVERIFY2(notice->Width() <= 155, qPrintable(QString("%1 pixels wide").arg(notice->Width())));
}

// Each row gives whether a Quizlini.txt exists and its lines, the command-line arguments, the
// expected box texts in order, and the version, path, file name and QFD flag that start-up must
// leave.
void TestQuizlStartup::settingsAndClps_data()
{
    QTest::addColumn<bool>("hasIni");
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("qfd");

    const QString v07 = "Quizlini.txt file version: 07";
    const QString dflt = "QuizlQ1d.TXT";
    // A file of fewer than seven lines sets only the version and shows no box.
    QTest::newRow("three lines: version only") << true << QStringList { "07 notes", "x", "y" } << QStringList {}
                                               << QStringList {} << v07 << "data\\" << dflt << false;
    QTest::newRow("short first line") << true << QStringList { "7" } << QStringList {} << QStringList {}
                                      << "Quizlini.txt file version: 7"
                                      << "data\\" << dflt << false;
    QTest::newRow("empty file") << true << QStringList {} << QStringList {} << QStringList {}
                                << "Quizlini.txt file version: "
                                << "data\\" << dflt << false;
    QTest::newRow("only empty lines") << true << QStringList { "", "", "" } << QStringList {} << QStringList {}
                                      << "Quizlini.txt file version: "
                                      << "data\\" << dflt << false;
    QTest::newRow("seven lines then empty lines")
        << true << withClpLine("clp:QF:set2.txt", { "", "" }) << QStringList {} << QStringList {} << v07 << "data\\"
        << "set2.txt" << false;
    // The clp: prefix and the clp names after it are matched regardless of case. A prefix with any
    // other character, as in the next two rows, is refused with kNo7th and its clps are ignored.
    QTest::newRow("CLP: in capitals") << true << withClpLine("CLP:qf:set2.txt") << QStringList {} << QStringList {}
                                      << v07 << "data\\"
                                      << "set2.txt" << false;
    QTest::newRow("clp; refused") << true << withClpLine("clp;qf:set2.txt") << QStringList {}
                                  << QStringList { QString::fromStdString(kNo7th) } << v07 << "data\\" << dflt << false;
    QTest::newRow("clq: refused") << true << withClpLine("clq:qf:set2.txt") << QStringList {}
                                  << QStringList { QString::fromStdString(kNo7th) } << v07 << "data\\" << dflt << false;
    QTest::newRow("clp: alone") << true << withClpLine("clp:") << QStringList {} << QStringList {} << v07 << "data\\"
                                << dflt << false;
    QTest::newRow("clp: and blanks") << true << withClpLine("clp:    ") << QStringList {} << QStringList {} << v07
                                     << "data\\" << dflt << false;
    // Runs of blanks between and after clps are skipped, and QP: gains a trailing backslash.
    QTest::newRow("blanks between clps") << true << withClpLine("clp:   qp:c:\\quiz   QF:set2.txt  ") << QStringList {}
                                         << QStringList {} << v07 << "c:\\quiz\\"
                                         << "set2.txt" << false;
    // Only six clps are kept: the too-many box appears, and the last kept clp, QF:6, sets the file
    // name.
    QTest::newRow("eight clps on the line")
        << true << withClpLine("clp:QF:1 QF:2 QF:3 QF:4 QF:5 QF:6 QF:7 QF:8") << QStringList {}
        << QStringList { QString::fromStdString(kTooManyOnLine) } << v07 << "data\\"
        << "6" << false;
    // XYZ and a QF without a colon each raise kUnknown in the order they stand. SIC passes
    // silently, and QF:a.txt still applies.
    QTest::newRow("unrecognised clps in slot order")
        << true << withClpLine("clp:XYZ SIC QF QF:a.txt") << QStringList {}
        << QStringList { QString::fromStdString(kUnknown), QString::fromStdString(kUnknown) } << v07 << "data\\"
        << "a.txt" << false;
    // A command-line argument stops the file's clps from applying: QFD sets the flag, and QF:a.txt
    // and QP:x have no effect.
    QTest::newRow("command line replaces the file's clps")
        << true << withClpLine("clp:QF:a.txt QP:x") << QStringList { "QFD" } << QStringList {} << v07 << "data\\"
        << dflt << true;
    // This string as the argument leaves the defaults: neither it nor the file's QF:a.txt takes
    // effect, and no box appears.
    QTest::newRow("marker as a parameter")
        << true << withClpLine("clp:QF:a.txt") << QStringList { "RoGuE for no clps found" } << QStringList {} << v07
        << "data\\" << dflt << false;
    // Seven arguments give the too-many box, and as on a clp line only the first six count, so
    // QF:6 names the file.
    QTest::newRow("seven parameters") << false << QStringList {}
                                      << QStringList { "QF:1", "QF:2", "QF:3", "QF:4", "QF:5", "QF:6", "QF:7" }
                                      << QStringList { QString::fromStdString(kTooManyParams) }
                                      << "(no Quizlini.txt read)"
                                      << "data\\"
                                      << "6" << false;
    QTest::newRow("qfd") << false << QStringList {} << QStringList { "qfd" } << QStringList {}
                         << "(no Quizlini.txt read)"
                         << "data\\" << dflt << true;
    QTest::newRow("Qfd") << false << QStringList {} << QStringList { "Qfd" } << QStringList {}
                         << "(no Quizlini.txt read)"
                         << "data\\" << dflt << true;
    // QP: appends a backslash only when the value lacks one, as the next row shows.
    QTest::newRow("qp: without backslash")
        << false << QStringList {} << QStringList { "qp:data2" } << QStringList {} << "(no Quizlini.txt read)"
        << "data2\\" << dflt << false;
    QTest::newRow("QP: with backslash") << false << QStringList {} << QStringList { "QP:data2\\" } << QStringList {}
                                        << "(no Quizlini.txt read)"
                                        << "data2\\" << dflt << false;
    // An empty QP: value stays empty, with no backslash added.
    QTest::newRow("empty QP: is the current folder")
        << false << QStringList {} << QStringList { "QP:" } << QStringList {} << "(no Quizlini.txt read)"
        << "" << dflt << false;
    QTest::newRow("QF: keeps case and blanks")
        << false << QStringList {} << QStringList { "qf:My Set.Txt" } << QStringList {} << "(no Quizlini.txt read)"
        << "data\\"
        << "My Set.Txt" << false;
    QTest::newRow("XYZ") << false << QStringList {} << QStringList { "XYZ" }
                         << QStringList { QString::fromStdString(kUnknown) } << "(no Quizlini.txt read)"
                         << "data\\" << dflt << false;
    QTest::newRow("SIC") << false << QStringList {} << QStringList { "SIC" } << QStringList {}
                         << "(no Quizlini.txt read)"
                         << "data\\" << dflt << false;
    QTest::newRow("QF alone") << false << QStringList {} << QStringList { "QF" }
                              << QStringList { QString::fromStdString(kUnknown) } << "(no Quizlini.txt read)"
                              << "data\\" << dflt << false;
    // Each QF: overwrites the file name, so the last one wins.
    QTest::newRow("two QF: the later holds") << false << QStringList {} << QStringList { "QF:one.txt", "QF:two.txt" }
                                             << QStringList {} << "(no Quizlini.txt read)"
                                             << "data\\"
                                             << "two.txt" << false;
}

// Runs start-up with the row's file and arguments and answers each expected box with OK. It then
// checks the box texts, that no box was positioned, and the values start-up left, including the
// dialog's start folder, which must equal the path.
void TestQuizlStartup::settingsAndClps()
{
    QFETCH(bool, hasIni);
    QFETCH(QStringList, ini);
    QFETCH(QStringList, args);
    QFETCH(QStringList, messages);
    QFETCH(QString, version);
    QFETCH(QString, path);
    QFETCH(QString, file);
    QFETCH(bool, qfd);
    Folder folder;
    if (hasIni)
        folder.write("Quizlini.txt", fromQ(ini));
    freshRun(fromQ(args));
    testing::ScriptedBoxHost boxes;
    // One OK per expected box, queued before the window is built.
    for (int i = 0; i < messages.size(); ++i)
        boxes.answer("OK");
    Window w;
    QCOMPARE(toQ(boxes.texts()), messages);
    for (const auto& b : boxes.boxes())
        QVERIFY(!b.request.position); // centred on the screen
    QCOMPARE(QString::fromStdString(sIniVersion), version);
    // The version also ends the About text's third line.
    QVERIFY(w->meAbout->Lines()->Strings(2).ends_with(version.toStdString()));
    QCOMPARE(QString::fromStdString(sQuestionPath), path);
    QCOMPARE(QString::fromStdString(w->OpenDialog1->InitialDir), path);
    QCOMPARE(QString::fromStdString(sQuestionFileName), file);
    QCOMPARE(boQFD, qfd);
    QVERIFY(!Application->Terminated());
}

// A 40-character clp is cut to 35 characters, so the file name keeps 32 of the 37 letters after
// QF:. From a clp line the cut brings the kTooLong box; from an argument it brings no box.
void TestQuizlStartup::longClpsAreCut()
{
    const AnsiString forty = "QF:" + AnsiString(37, 'n');
    {
        Folder folder;
        folder.write("Quizlini.txt", fromQ(withClpLine(QString::fromStdString("clp:" + forty + " SIC"))));
        freshRun();
        testing::ScriptedBoxHost boxes;
        boxes.answer("OK");
        Window w;
        QCOMPARE(boxes.texts(), std::vector<AnsiString> { kTooLong });
        // The cut clp fills slot 0 and SIC fills slot 1, so bLastClp holds the last filled index,
        // 1.
        QCOMPARE(asClps[0], forty.substr(0, 35));
        QCOMPARE(asClps[1], AnsiString("SIC"));
        QCOMPARE(bLastClp, uint8_t(1));
        QCOMPARE(sQuestionFileName, AnsiString(32, 'n'));
    }
    {
        Folder folder;
        freshRun({ forty });
        testing::ScriptedBoxHost boxes; // no message for a parameter
        Window w;
        QCOMPARE(asClps[0], forty.substr(0, 35));
        QCOMPARE(sQuestionFileName, AnsiString(32, 'n'));
    }
}

// An eighth, blanks-only line makes the settings file too long: its box is shown and the run is
// ended. The XYZ argument's kUnknown box then closes unseen, and the file's clp line is not
// applied.
void TestQuizlStartup::tooManyLinesEndsTheRun()
{
    Folder folder;
    folder.write("Quizlini.txt", fromQ(withClpLine("clp:QFD", { "   " })));
    freshRun({ "XYZ" });
    testing::ScriptedBoxHost boxes;
    // One OK is enough, since only the first box is shown.
    boxes.answer("OK");
    Window w;
    QVERIFY(Application->Terminated());
    QCOMPARE(boxes.texts(), (std::vector<AnsiString> { kTooManyLines, kUnknown }));
    QVERIFY(!boxes.boxes()[0].unseen);
    QVERIFY(boxes.boxes()[1].unseen); // after the request to end, boxes close at once
    QVERIFY(!boQFD); // the clp line of a refused file gives nothing
    // The window is still shown and activated once: its round start's dialog closes unseen too.
    Application->Run();
    QVERIFY(Quizlf1->widget()->isVisible());
    QCOMPARE(boxes.boxes().size(), size_t(4));
    QCOMPARE(boxes.boxes()[2].request.kind, BoxKind::Open);
    QVERIFY(boxes.boxes()[2].unseen && boxes.boxes()[3].unseen);
}

QTEST_MAIN(TestQuizlStartup)
#include "tst_quizl_startup.moc"
