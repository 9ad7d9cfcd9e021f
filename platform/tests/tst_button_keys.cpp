/*
 * Checks that a focused TButton counts exactly one OnClick for each key that presses it: Return,
 * keypad Enter with or without the keypad modifier, and Space. Each row builds a fresh form whose
 * button has the focus, then sends a single press and release of the key to the button's widget.
 */
#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QTest>

// A focused button is pressed by Enter as well as by Space.
class TestButtonKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void pressedByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const Qt::KeyboardModifiers none;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << none;
        QTest::newRow("keypad Enter, with the keypad's modifier")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << none;
    }
    void pressedByKey()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        TForm form(nullptr);
        auto* button = new TButton(&form);
        int clicks = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        form.Show();
        button->SetFocus();
        // keyClick sends a press and a release, so a click fired on each half would make the count
        // 2.
        QTest::keyClick(button->widget(), static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(TestButtonKeys)
#include "tst_button_keys.moc"
