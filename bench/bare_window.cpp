// The reference for the start-up and idle figures: a bare Qt Widgets program that opens one
// empty window, with the same measuring hooks as the programs.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

class Bare : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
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
    w.setWindowTitle("Bare");
    w.resize(600, 400);
    w.show();
    if (const char* ms = std::getenv("CLASSROOM_BENCH_RUN_MS"))
        QTimer::singleShot(std::atoi(ms), [] { ::_exit(0); });
    return app.exec();
}
