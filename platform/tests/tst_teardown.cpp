/*
 * Checks the order in which a form and its panel take their controls apart. ProbeLabel sits inside
 * TPanelForm's panel and, as it is destroyed, writes into a flag owned by the test. The flag says
 * whether its parent still was a TWinControl, whether the whole form or only the panel was
 * deleted.
 */
#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QTest>

namespace {
// Notes, as it goes, whether its parent is still a whole windowed control.
class ProbeLabel : public TLabel {
public:
    ProbeLabel(TWinControl* parent, bool& parentWhole)
        : TLabel(parent)
        , parentWhole_(parentWhole)
    {
    }
    // Runs during the parent's teardown: the cast finds a TWinControl only while that part of the
    // parent is still alive, and a null parent gives false.
    ~ProbeLabel() override
    {
        TObject* parent = Parent();
        parentWhole_ = dynamic_cast<TWinControl*>(parent) != nullptr;
    }

private:
    // Refers to the test's own flag, which must outlive the label.
    bool& parentWhole_;
};

class TPanelForm : public TForm {
public:
    TPanelForm(TComponent* owner, bool& parentWhole)
        : TForm(owner)
    {
        Panel1 = new TPanel(this);
        Panel1->SetBounds(10, 10, 200, 60);
        Label1 = new ProbeLabel(Panel1, parentWhole);
        Label1->SetBounds(5, 5, 80, 13);
        Label1->setCaption("inside");
    }
    TPanel* Panel1;
    ProbeLabel* Label1;
};
} // namespace

class TestTeardown : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }

    void childrenOfAPanelGoFirst()
    {
        bool parentWhole = false;
        auto* f = new TPanelForm(nullptr, parentWhole);
        f->Show();
        delete f;
        QVERIFY(parentWhole);
    }

    void aPanelDeletedAloneLetsGoOfItsChildren()
    {
        bool parentWhole = false;
        auto* f = new TPanelForm(nullptr, parentWhole);
        delete f->Panel1;
        QVERIFY(parentWhole);
        // Deleting the panel alone also took it out of the form's list of controls.
        QVERIFY(f->Controls().empty());
        delete f;
    }
};

QTEST_MAIN(TestTeardown)
#include "tst_teardown.moc"
