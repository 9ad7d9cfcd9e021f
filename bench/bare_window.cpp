// The reference for the start-up and idle figures: a bare Qt Widgets program that opens one
// empty window, with the same measuring hooks as the programs. With "text" it also draws one
// line of text in the default font, as every program's window does: the first text drawn loads
// the fonts, which the empty window never does.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <unistd.h>

namespace {
double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
} // namespace

class Bare : public QWidget {
public:
    bool text = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (text)
            p.drawText(20, 30, QStringLiteral("A line of text"));
        if (std::getenv("CLASSROOM_BENCH_FIRST_PAINT")) {
            p.end();
            std::fflush(stdout);
            ::_exit(0);
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Bare w;
    w.text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    w.setWindowTitle("Bare");
    w.resize(600, 400);
    w.show();
    if (const char* ms = std::getenv("CLASSROOM_BENCH_RUN_MS")) {
        QApplication::processEvents(); // the window shown, as the programs' hook starts after it
        const double cpuAtStart = cpuMs();
        QTimer::singleShot(std::atoi(ms), Qt::PreciseTimer, [cpuAtStart] {
            std::printf("cpu ms=%.1f\n", cpuMs() - cpuAtStart);
            std::fflush(stdout);
            ::_exit(0);
        });
    }
    return app.exec();
}
