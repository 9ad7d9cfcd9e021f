/*
 * Data-driven check that a key press on the scroll-area viewport of a memo, a file list box or a
 * string grid reaches that control's OnKeyDown exactly once, with the pressed key as the handler's
 * key code.
 */
#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QAbstractScrollArea>
#include <QTest>

// A key event that reaches a scrolling control's viewport (memos, lists, grids) reaches the control's
// key handler once.
class TestViewportKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void keyOnViewportReachesHandler_data();
    void keyOnViewportReachesHandler();
};

void TestViewportKeys::keyOnViewportReachesHandler_data()
{
    // kind picks the control built in the test: 0 makes a memo, 1 a file list box and anything
    // else a string grid.
    QTest::addColumn<int>("kind");
    QTest::newRow("memo") << 0;
    QTest::newRow("file list") << 1;
    QTest::newRow("grid") << 2;
}

void TestViewportKeys::keyOnViewportReachesHandler()
{
    QFETCH(int, kind);
    TForm form(nullptr);
    TWinControl* control = kind == 0 ? static_cast<TWinControl*>(new TMemo(&form))
        : kind == 1                  ? static_cast<TWinControl*>(new TFileListBox(&form))
                                     : new TStringGrid(&form);
    uint16_t seen = 0;
    int calls = 0;
    control->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
        seen = key;
        ++calls;
    };
    auto* area = qobject_cast<QAbstractScrollArea*>(control->widget());
    QVERIFY(area);
    QTest::keyPress(area->viewport(), Qt::Key_F);
    // Qt::Key_F must arrive in the handler as the character code 'F'.
    QCOMPARE(seen, uint16_t('F'));
    // A press handled by both the viewport and the control would show up here as two calls.
    QCOMPARE(calls, 1);
}

QTEST_MAIN(TestViewportKeys)
#include "tst_viewportkeys.moc"
