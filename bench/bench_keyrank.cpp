// Keyrank's load of coded data files of 1, 10 and 100 MB into a memo that stands in a shown
// window as Pairo's does (visible, no size). The files are made with the encoder in a temporary
// folder. Prints the time, the rate, how the time grows from one size to the next, and the time
// the message loop then takes to show the lines in the memo.
//   bench_keyrank [MB ...]
#include "BenchKit.h"
#include "Keyrank.h"
#include "KeyrankEncoder.h"

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <string>

namespace {
// Pairo-like data lines until the body holds about `bytes` bytes.
AnsiString plainBody(size_t bytes)
{
    AnsiString body;
    body.reserve(bytes + 64);
    for (long i = 0; body.size() < bytes; ++i)
        body += "word " + std::to_string(i) + "\\palabra " + std::to_string(i * 7 % 100003) + "\r\n";
    return body;
}

AnsiString codedFile(double megabytes)
{
    const AnsiString header = "Pairo pairs: bench set Ab";
    // The coded file is longer than its body by the fillers: scale the body from a trial.
    const AnsiString trial = plainBody(1 << 16);
    const double grow = static_cast<double>(EncodeKeyrank(header, trial, {}).size()) / trial.size();
    return EncodeKeyrank(header, plainBody(static_cast<size_t>(megabytes * 1e6 / grow)), {});
}

class BenchForm : public TForm {
public:
    explicit BenchForm(TComponent* owner)
        : TForm(owner)
    {
        SetBounds(0, 0, 400, 300);
        memo = new TMemo(this);
        memo->SetBounds(308, 448, 57, 49);
        memo->setWordWrap(false);
        memo->setWidth(0);
        memo->setHeight(0);
    }
    TMemo* memo;
};
} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreen();
    const std::vector<double> sizes = bench::sizesFrom(argc, argv, { 1, 10, 100 });
    int one = 1;
    ProgramStartup startup(one, argv);
    bench::AnsweringBoxHost boxes;
    BenchForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    Application->ProcessMessages();

    QTemporaryDir dir;
    std::printf("%-14s %8s %9s %10s %8s %8s %22s %10s\n", "Keyrank load", "file MB", "lines", "time ms", "MB/s",
        "x time", "target", "shown ms");
    double lastMs = 0, lastMb = 0;
    for (const double mb : sizes) {
        const std::string name = dir.filePath("coded.bin").toStdString();
        const AnsiString coded = codedFile(mb);
        std::ofstream(name, std::ios::binary) << coded;
        const double fileMb = coded.size() / 1e6;
        std::vector<double> times, shown;
        uint16_t err = 0;
        const int runs = 3;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            LoadCodedFile(form->memo, name, err);
            times.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            Application->ProcessMessages(); // the memo takes the lines over
            shown.push_back(t.nsecsElapsed() / 1e6);
        }
        const double ms = bench::median(times);
        char growth[32] = "-", target[32] = "-";
        if (lastMs > 0) {
            std::snprintf(growth, sizeof growth, "%.2f", ms / lastMs);
            std::snprintf(target, sizeof target, "<= %.1f", 1.2 * fileMb / lastMb);
        }
        if (mb == 10)
            std::snprintf(target + std::strlen(target), sizeof target - std::strlen(target), ", < 1000 ms");
        std::printf("%-14s %8.1f %9d %10.1f %8.1f %8s %22s %10.1f%s\n", "", fileMb, form->memo->Lines()->Count(), ms,
            fileMb / (ms / 1000), growth, target, bench::median(shown), err ? "  (error code set!)" : "");
        std::fflush(stdout);
        lastMs = ms;
        lastMb = fileMb;
    }
    delete form;
    return 0;
}
