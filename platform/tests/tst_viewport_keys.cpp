/*
 * Checks that a key press sent straight to the viewport widget of a string grid and of a memo
 * fires each control's OnKeyDown, with both handlers counting into one shared counter.
 */
#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Scroll areas (grids, memos) take some key events on their viewport: those reach the control's
// key handler too.
class TestViewportKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void viewportKeysReachTheHandler();
};

void TestViewportKeys::viewportKeysReachTheHandler()
{
    TForm* f = nullptr;
    Application->CreateForm(f);
    auto* grid = new TStringGrid(f);
    auto* memo = new TMemo(f);
    int downs = 0;
    grid->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++downs; };
    memo->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++downs; };
    f->Show();
    // Each control's widget must be a scroll area; the press goes to its inner viewport, not to
    // the control's widget.
    for (TWinControl* c : { static_cast<TWinControl*>(grid), static_cast<TWinControl*>(memo) }) {
        auto* area = qobject_cast<QAbstractScrollArea*>(c->widget());
        QVERIFY(area);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
        QApplication::sendEvent(area->viewport(), &press);
    }
    // Two means one call per control, so a press that was dropped or handled twice would change
    // the count.
    QCOMPARE(downs, 2);
    delete f;
}

QTEST_MAIN(TestViewportKeys)
#include "tst_viewport_keys.moc"
