#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <map>
#include <vector>

// Where the keyboard goes after a click with the mouse: a click on what cannot take it (a label,
// a panel, an image, a shape, the background, the menu bar and its commands) leaves it with the
// control that has it; a click on a control that can take it moves it there. Every click and key
// goes through the window, as the user's do.
class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void clickLeavesOrTakesTheKeyboard_data();
    void clickLeavesOrTakesTheKeyboard();
    void formWithoutControlsHearsEveryKey_data();
    void formWithoutControlsHearsEveryKey();
};

namespace {
// Shown, and the active window, as a window the user works in.
void showActive(TForm& form)
{
    form.Show();
    form.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.widget()));
}

// A click where the user sees this point of a widget.
void clickAt(QWidget* w, QPoint at)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(w->window(), at));
}

// A click on the form's empty background, in the corner of its client area.
void clickBackground(TForm& form)
{
    clickAt(form.container(), form.container()->rect().bottomRight() - QPoint(4, 4));
}

// A window with a control of each kind, an edit that has the keyboard, and a menu of a command
// on the bar, a drop-down with a command, and a command that opens a box.
struct Window {
    TForm form { nullptr };
    TEdit* edit = nullptr;
    std::map<QString, TControl*> controls;
    TMenuItem* barCommand = nullptr;
    TMenuItem* dropDown = nullptr;
    TMenuItem* dropDownCommand = nullptr;
    TMenuItem* boxCommand = nullptr;
    std::vector<const TObject*> heardDown; // who heard each key-down of the Down key, in order

    Window()
    {
        form.SetBounds(100, 100, 400, 300);
        auto* menu = new TMainMenu(&form);
        barCommand = new TMenuItem(&form);
        barCommand->setCaption("&Start round");
        dropDown = new TMenuItem(&form);
        dropDown->setCaption("&Options");
        dropDownCommand = new TMenuItem(&form);
        dropDownCommand->setCaption("Debug");
        boxCommand = new TMenuItem(&form);
        boxCommand->setCaption("&About");
        boxCommand->OnClick = [](TObject*) { ShowMessage("About"); };
        dropDown->Add(dropDownCommand);
        for (TMenuItem* i : { barCommand, dropDown, boxCommand })
            menu->Add(i);
        form.setMenu(menu);
        form.OnKeyDown = recordDown();
        edit = place(new TEdit(&form), "edit", 10, 10);
        place(new TEdit(&form), "other edit", 10, 40);
        place(new TButton(&form), "button", 10, 70);
        place(new TRadioButton(&form), "radio button", 10, 100);
        place(new TStringGrid(&form), "grid", 200, 10, 150, 100);
        place(new TLabel(&form), "label", 10, 130);
        place(new TImage(&form), "image", 10, 160);
        place(new TShape(&form), "shape", 10, 190);
        auto* panel = new TPanel(&form);
        place(panel, "panel", 200, 130, 150, 100);
        place(new TLabel(panel), "label in a panel", 10, 10);
        showActive(form);
        edit->SetFocus();
        QCOMPARE(QApplication::focusWidget(), edit->widget());
    }
    template <class C> C* place(C* c, const char* name, int left, int top, int width = 100, int height = 25)
    {
        c->SetBounds(left, top, width, height);
        if constexpr (std::is_base_of_v<TWinControl, C>)
            c->OnKeyDown = recordDown();
        controls[QString::fromLatin1(name)] = c;
        return c;
    }
    TKeyEvent recordDown()
    {
        return [this](TObject* sender, uint16_t& key, TShiftState) {
            if (key == VK_DOWN)
                heardDown.push_back(sender);
        };
    }
    QWindow* window() const { return form.widget()->windowHandle(); }
    void clickMenu(TMenuItem* item)
    {
        auto* bar = form.widget()->findChild<QMenuBar*>();
        clickAt(bar, bar->actionGeometry(item->action()).center());
    }
    void clickDropDownCommand(TMenuItem* dropDownItem, TMenuItem* command)
    {
        clickMenu(dropDownItem);
        QMenu* drop = dropDownItem->menu();
        QVERIFY(QTest::qWaitForWindowExposed(drop));
        clickAt(drop, drop->actionGeometry(command->action()).center());
        QTRY_VERIFY(!drop->isVisible());
    }
};
} // namespace

void TestFocus::clickLeavesOrTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("clicked"); // a control, or "background", or a menu command
    QTest::addColumn<QString>("keyboard"); // the control that has the keyboard after it
    QTest::addColumn<bool>("keyPreview"); // the form sees the key first
    for (const char* kept : { "label", "label in a panel", "panel", "image", "shape", "background",
             "command on the menu bar", "command in a drop-down", "command that opens a box" })
        QTest::newRow(kept) << kept << "edit" << false;
    QTest::newRow("label, key preview") << "label"
                                        << "edit" << true;
    for (const char* taker : { "other edit", "button", "radio button", "grid" })
        QTest::newRow(taker) << taker << taker << false;
}

void TestFocus::clickLeavesOrTakesTheKeyboard()
{
    QFETCH(QString, clicked);
    QFETCH(QString, keyboard);
    QFETCH(bool, keyPreview);
    Window w;
    if (QTest::currentTestFailed())
        return;
    w.form.setKeyPreview(keyPreview);
    int boxes = 0;
    if (clicked == "background") {
        clickBackground(w.form);
    } else if (clicked == "command on the menu bar") {
        int clicks = 0;
        w.barCommand->OnClick = [&](TObject*) { ++clicks; };
        w.clickMenu(w.barCommand);
        QCOMPARE(clicks, 1);
    } else if (clicked == "command in a drop-down") {
        int clicks = 0;
        w.dropDownCommand->OnClick = [&](TObject*) { ++clicks; };
        w.clickDropDownCommand(w.dropDown, w.dropDownCommand);
        QCOMPARE(clicks, 1);
    } else if (clicked == "command that opens a box") {
        // The real box, closed as the user closes it.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            ++boxes;
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        w.clickMenu(w.boxCommand);
        QCOMPARE(boxes, 1);
        QVERIFY(QTest::qWaitForWindowActive(w.form.widget()));
    } else {
        TControl* c = w.controls.at(clicked);
        clickAt(c->widget(), QPoint(c->Width() / 2, c->Height() / 2));
    }
    TControl* expected = w.controls.at(keyboard);
    QCOMPARE(QApplication::focusWidget(), expected->widget());
    QTest::keyClick(w.window(), Qt::Key_Down);
    std::vector<const TObject*> heard;
    if (keyPreview)
        heard.push_back(&w.form);
    heard.push_back(expected); // and no other control
    QCOMPARE(w.heardDown, heard);
}

void TestFocus::formWithoutControlsHearsEveryKey_data()
{
    QTest::addColumn<QString>("clicked");
    for (const char* clicked : { "", "label", "background" })
        QTest::newRow(*clicked ? clicked : "nothing clicked") << clicked;
}

void TestFocus::formWithoutControlsHearsEveryKey()
{
    QFETCH(QString, clicked);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* label = new TLabel(&form);
    label->SetBounds(10, 10, 100, 20);
    std::vector<uint16_t> downs, ups;
    form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { downs.push_back(key); };
    form.OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) { ups.push_back(key); };
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    if (clicked == "label")
        clickAt(label->widget(), QPoint(5, 5));
    else if (clicked == "background")
        clickBackground(form);
    for (Qt::Key key : { Qt::Key_A, Qt::Key_Space, Qt::Key_Down })
        QTest::keyClick(form.widget()->windowHandle(), key);
    const std::vector<uint16_t> keys { 'A', VK_SPACE, VK_DOWN };
    QCOMPARE(downs, keys);
    QCOMPARE(ups, keys);
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
