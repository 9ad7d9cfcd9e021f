// Windowed controls that hold others: a memo hears each key once, and a panel with labels in it
// is destroyed child first (clean under the sanitizers).
#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QTest>

class TestOwnedControls : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void memoHearsEachKeyOnce()
    {
        auto* form = new TForm(Application);
        auto* memo = new TMemo(form);
        std::vector<uint16_t> downs;
        memo->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { downs.push_back(key); };
        testing::keyDown(memo, Qt::Key_A);
        QCOMPARE(downs, std::vector<uint16_t> { uint16_t('A') });
        delete form;
    }
    void panelWithLabelsIsDestroyed()
    {
        auto* form = new TForm(Application);
        auto* panel = new TPanel(form);
        auto* label = new TLabel(panel);
        label->setCaption("inside");
        QCOMPARE(panel->Controls().size(), size_t(1));
        delete panel;
        QVERIFY(form->Controls().empty());
        delete form;
    }
};

QTEST_MAIN(TestOwnedControls)
#include "tst_owned_controls.moc"
