// Quizl's load and deciphering of coded question sets of 10,000, 100,000 and 1,000,000 lines,
// on a real shown window, with the longest time the message loop went unserved meanwhile (the
// load lets pending events run after each line). The sets are made with the encoder in a
// temporary folder.
//   bench_quizl [lines ...]
#include "BenchKit.h"
#include "QuizlEncoder.h"
#include "Quizlu1.h"

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <string>

// The load as a round start runs it, on a file already chosen.
struct QuizlProbe {
    static int32_t load(TQuizlf1* f, const AnsiString& file)
    {
        f->sQuestionFile = file;
        f->boLoading = true;
        f->LoadQuestionFile();
        f->boLoading = false;
        return f->iLineCount;
    }
};

namespace {
void writeCodedSet(const std::string& name, long lines)
{
    std::vector<AnsiString> plain;
    plain.reserve(static_cast<size_t>(lines));
    for (long i = 0; i < lines; ++i)
        plain.push_back(i % 50 == 49 ? AnsiString() // a blank line now and then, which the load drops
                : i % 4 == 0         ? "rThe mice ran under the floor, set " + std::to_string(i)
                                     : "wThe mouses ran under the floor, set " + std::to_string(i)
                    + "|The plural of \"mouse\" is \"mice\".");
    std::ofstream out(name, std::ios::binary);
    for (const AnsiString& l : QuizlEncodeFile({ "; Quizl bench set" }, "Quizl bench key 2004", plain))
        out << l << "\r\n";
}
} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreen();
    const std::vector<double> sizes = bench::sizesFrom(argc, argv, { 10000, 100000, 1000000 });
    QTemporaryDir dir;
    const AnsiString old = GetCurrentDir();
    SetCurrentDir(dir.path().toStdString()); // no settings file: the program's defaults
    int one = 1;
    ProgramStartup startup(one, argv);
    bench::AnsweringBoxHost boxes; // the first round's open dialog is cancelled
    Application->CreateForm(Quizlf1);
    Quizlf1->Show();
    Application->ProcessMessages();

    std::printf("%-14s %10s %10s %10s %8s %12s %14s\n", "Quizl load", "lines", "kept", "time ms", "x time", "target",
        "longest gap ms");
    bench::GapMeter gaps;
    double lastMs = 0;
    long lastLines = 0;
    for (const double size : sizes) {
        const long n = static_cast<long>(size);
        const std::string name = dir.filePath("set.TXT").toStdString();
        writeCodedSet(name, n);
        QElapsedTimer t;
        gaps.start();
        t.start();
        const int32_t kept = QuizlProbe::load(Quizlf1, name);
        const double ms = t.nsecsElapsed() / 1e6;
        const double gap = gaps.stop();
        char growth[32] = "-", target[32] = "-";
        if (lastMs > 0) {
            std::snprintf(growth, sizeof growth, "%.2f", ms / lastMs);
            std::snprintf(target, sizeof target, "<= %.1f", 1.2 * n / lastLines);
        }
        std::printf("%-14s %10ld %10d %10.1f %8s %12s %9.1f (<50)\n", "", n, kept, ms, growth, target, gap);
        std::fflush(stdout);
        lastMs = ms;
        lastLines = n;
    }
    delete Quizlf1;
    Quizlf1 = nullptr;
    SetCurrentDir(old);
    return 0;
}
