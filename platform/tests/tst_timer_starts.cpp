/*
 * Checks when a timer counts a new countdown in Starts: on enabling it, or on a new Interval while
 * enabled. A repeated value, a change while disabled and a stop count nothing.
 */
#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QTest>

class TestTimerStarts : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void startsCountRestarts();
};

void TestTimerStarts::startsCountRestarts()
{
    TTimer t(nullptr);
    t.setEnabled(false);
    const int base = t.Starts();
    t.setInterval(500); // disabled: no countdown
    QCOMPARE(t.Starts(), base);
    t.setEnabled(true);
    QCOMPARE(t.Starts(), base + 1);
    t.setInterval(500); // the same value changes nothing
    t.setEnabled(true);
    QCOMPARE(t.Starts(), base + 1);
    t.setInterval(700);
    QCOMPARE(t.Starts(), base + 2);
    t.setEnabled(false);
    QCOMPARE(t.Starts(), base + 2);
}

QTEST_MAIN(TestTimerStarts)
#include "tst_timer_starts.moc"
