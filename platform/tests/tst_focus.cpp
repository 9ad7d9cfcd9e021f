#include "testing/Folder.h"
#include "testing/Testing.h"
#include "vcl/Internal.h"
#include "vcl/Vcl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <fstream>
#include <map>
#include <vector>

// Where the keyboard goes: after a click (on what cannot take it, it stays with the control that
// has it), after the menu bar's use, a control hidden or disabled, at start, in a grid, for a key a
// control lets pass, and into view in a scrolling form only where it moves; Alt and F10 tapped,
// letters with Alt and without, and a menu bar replaced while in use. Every click and key goes
// through the window, as the user's do.
class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void clickLeavesOrTakesTheKeyboard_data();
    void clickLeavesOrTakesTheKeyboard();
    void formWithoutControlsHearsEveryKey_data();
    void formWithoutControlsHearsEveryKey();
    void menuBarDoneGivesTheKeyboardBack_data();
    void menuBarDoneGivesTheKeyboardBack();
    void hiddenOrDisabledControlLeavesItToTheForm_data();
    void hiddenOrDisabledControlLeavesItToTheForm();
    void firstControlAtStart_data();
    void firstControlAtStart();
    void gridMovesOnlyItsSelection_data();
    void gridMovesOnlyItsSelection();
    void keysAControlLetsPassGoToNoOtherControl_data();
    void keysAControlLetsPassGoToNoOtherControl();
    void controlGivenTheKeyboardIsScrolledIntoView_data();
    void controlGivenTheKeyboardIsScrolledIntoView();
    void keyboardComingBackLeavesTheView_data();
    void keyboardComingBackLeavesTheView();
    void altOrF10TappedIsHeardThenTheBarHasTheKeyboard_data();
    void altOrF10TappedIsHeardThenTheBarHasTheKeyboard();
    void letterWithAltTypesNothing_data();
    void letterWithAltTypesNothing();
    void menuLetterWhateverItsCase_data();
    void menuLetterWhateverItsCase();
    void letterWorksTheControlThatUnderlinesIt_data();
    void letterWorksTheControlThatUnderlinesIt();
    void menuBarReplacedWhileInUse_data();
    void menuBarReplacedWhileInUse();
    void altLetterIsHeardThenWorksOnce_data();
    void altLetterIsHeardThenWorksOnce();
    void heldButtonIsNotClickedAgainByItsLetter_data();
    void heldButtonIsNotClickedAgainByItsLetter();
    void altLetterOnTheBarInUseIsTheBars_data();
    void altLetterOnTheBarInUseIsTheBars();
    void heldTapKeyStartsOrEndsTheBarsUseOnce_data();
    void heldTapKeyStartsOrEndsTheBarsUseOnce();
    void altReachesTheBarWhateverWatchesItsWindow_data();
    void altReachesTheBarWhateverWatchesItsWindow();
    void altLetterTypesNothingInABox_data();
    void altLetterTypesNothingInABox();
    void boxAnswersOnItsLetterAtOnce_data();
    void boxAnswersOnItsLetterAtOnce();
    void keyTypedAheadStaysWithAWindowNoBoxBlocks_data();
    void keyTypedAheadStaysWithAWindowNoBoxBlocks();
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

// A menu item of the form's with this caption, added to its menu or to a drop-down.
template <class Menu> TMenuItem* addItem(TForm& form, Menu* to, const char* caption)
{
    auto* item = new TMenuItem(&form);
    item->setCaption(caption);
    to->Add(item);
    return item;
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

    explicit Window(bool autoScroll = false)
    {
        form.SetBounds(100, 100, 400, 300);
        form.setAutoScroll(autoScroll);
        auto* menu = new TMainMenu(&form);
        barCommand = addItem(form, menu, "&Start round");
        dropDown = addItem(form, menu, "&Options");
        dropDownCommand = addItem(form, dropDown, "Debug");
        boxCommand = addItem(form, menu, "&About");
        boxCommand->OnClick = [](TObject*) { ShowMessage("About"); };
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
    QTest::addColumn<bool>("autoScroll"); // the form scrolls what lies beyond its client area
    for (const char* kept : { "label", "label in a panel", "panel", "image", "shape", "background",
             "command on the menu bar", "command in a drop-down", "command that opens a box" })
        QTest::newRow(kept) << kept << "edit" << false;
    QTest::newRow("background, scrolling form") << "background"
                                                << "edit" << true;
    QTest::newRow("label, scrolling form") << "label"
                                           << "edit" << true;
    for (const char* taker : { "other edit", "button", "radio button", "grid" })
        QTest::newRow(taker) << taker << taker << false;
}

void TestFocus::clickLeavesOrTakesTheKeyboard()
{
    QFETCH(QString, clicked);
    QFETCH(QString, keyboard);
    QFETCH(bool, autoScroll);
    Window w(autoScroll);
    if (QTest::currentTestFailed())
        return;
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
        testing::inspectBox([&] { w.clickMenu(w.boxCommand); }, [](QWidget*) {});
        QVERIFY(QTest::qWaitForWindowActive(w.form.widget()));
    } else {
        TControl* c = w.controls.at(clicked);
        clickAt(c->widget(), QPoint(c->Width() / 2, c->Height() / 2));
    }
    TControl* expected = w.controls.at(keyboard);
    QCOMPARE(QApplication::focusWidget(), expected->widget());
    QTest::keyClick(w.window(), Qt::Key_Down);
    QCOMPARE(w.heardDown, std::vector<const TObject*> { expected }); // and no other control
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

namespace {
using Heard = std::vector<std::pair<const TObject*, uint16_t>>; // who heard each key-down, in order

// Records every key-down the given controls hear.
TKeyEvent recordInto(Heard& heard)
{
    return [&heard](TObject* sender, uint16_t& key, TShiftState) { heard.emplace_back(sender, key); };
}

// Keys typed into the window, as the user types them.
void type(TForm& form, std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key key : keys)
        QTest::keyClick(form.widget()->windowHandle(), key);
}

// The Alt key pressed and let go alone, which takes the menu bar in and out of keyboard use.
void tapAlt(TForm& form)
{
    QTest::keyClick(form.widget()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
}

// F10 pressed and let go alone, which does the same.
void tapF10(TForm& form)
{
    QTest::keyClick(form.widget()->windowHandle(), Qt::Key_F10);
}

// Each of these keys heard once, in turn, by this control alone.
Heard heardBy(const TObject* control, std::initializer_list<uint16_t> keys)
{
    Heard heard;
    for (uint16_t key : keys)
        heard.emplace_back(control, key);
    return heard;
}
} // namespace

void TestFocus::menuBarDoneGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("withControl"); // an edit that had the keyboard, or none
    for (const char* way : { "Alt+H, Escape, Escape", "click on the bar, Escape, Escape", "Alt, Escape", "Alt, Alt",
             "Alt, a click on the background", "Alt, a click on a label", "Alt+H, a command chosen with Return",
             "Alt, the window left and come back to", "Alt, F (a command on the bar)",
             "Alt, a click on a command on the bar", "Alt, G (a disabled command on the bar), Alt", "Alt, F10",
             "F10, F10", "Alt+H, F10" }) {
        QTest::newRow(way) << way << false;
        QTest::newRow(qPrintable(QString::fromLatin1(way) + ", edit focused")) << way << true;
    }
}

void TestFocus::menuBarDoneGivesTheKeyboardBack()
{
    QFETCH(QString, way);
    QFETCH(bool, withControl);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* menu = new TMainMenu(&form);
    auto* file = addItem(form, menu, "&File"); // a command on the bar itself
    int files = 0;
    file->OnClick = [&](TObject*) { ++files; };
    auto* help = addItem(form, menu, "&Help");
    auto* about = addItem(form, help, "&About");
    int abouts = 0;
    about->OnClick = [&](TObject*) { ++abouts; };
    auto* giveUp = addItem(form, menu, "&Give up");
    giveUp->OnClick = [&](TObject*) { ++files; };
    giveUp->setEnabled(false);
    form.setMenu(menu);
    auto* label = new TLabel(&form);
    label->SetBounds(10, 10, 100, 20);
    Heard heard;
    form.OnKeyDown = recordInto(heard);
    TEdit* edit = nullptr;
    if (withControl) {
        edit = new TEdit(&form);
        edit->SetBounds(10, 40, 100, 25);
        edit->OnKeyDown = recordInto(heard);
    }
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    auto* bar = form.widget()->findChild<QMenuBar*>();
    QWindow* window = form.widget()->windowHandle();
    QMenu* drop = help->menu();
    auto openHelp = [&](bool byMouse) {
        if (byMouse)
            clickAt(bar, bar->actionGeometry(help->action()).center());
        else
            QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(drop->isVisible());
    };
    if (way.startsWith("Alt+H"))
        openHelp(false);
    else if (way.startsWith("click on the bar"))
        openHelp(true);
    else if (way.startsWith("F10"))
        tapF10(form);
    else
        tapAlt(form);
    if (!way.startsWith("click"))
        QCOMPARE(QApplication::focusWidget(), bar); // the menu bar is in keyboard use
    if (way.endsWith(", F10")) {
        tapF10(form);
        QTRY_VERIFY(!drop->isVisible());
    } else if (way.endsWith("Escape, Escape")) {
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drop->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
    } else if (way == "Alt, Escape") {
        QTest::keyClick(window, Qt::Key_Escape);
    } else if (way == "Alt, Alt") {
        tapAlt(form);
    } else if (way.startsWith("Alt, F (")) {
        QTest::keyClick(window, Qt::Key_F);
        QCOMPARE(files, 1);
    } else if (way.endsWith("a command on the bar")) {
        clickAt(bar, bar->actionGeometry(file->action()).center());
        QCOMPARE(files, 1);
    } else if (way.startsWith("Alt, G")) {
        QTest::keyClick(window, Qt::Key_G);
        QCOMPARE(QApplication::focusWidget(), bar); // it runs nothing
        tapAlt(form);
    } else if (way.endsWith("background")) {
        clickBackground(form);
    } else if (way.endsWith("label")) {
        clickAt(label->widget(), QPoint(5, 5));
    } else if (way.endsWith("Return")) {
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!drop->isVisible());
        QCOMPARE(abouts, 1);
    } else {
        TForm other(nullptr);
        other.SetBounds(500, 100, 200, 100);
        showActive(other);
        form.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.widget()));
    }
    heard.clear();
    type(form, { Qt::Key_A, Qt::Key_Space, Qt::Key_Down });
    if (withControl)
        QCOMPARE(QApplication::focusWidget(), edit->widget());
    else
        QVERIFY(form.hasKeyboard());
    QCOMPARE(heard, heardBy(withControl ? static_cast<TObject*>(edit) : &form, { 'A', VK_SPACE, VK_DOWN }));
    QCOMPARE(abouts, way.endsWith("Return") ? 1 : 0); // no key chose a command
    QCOMPARE(files, way.startsWith("Alt, F (") || way.endsWith("a command on the bar") ? 1 : 0);
    QCOMPARE(bar->activeAction(), nullptr); // no title stays highlighted
    tapAlt(form); // and the menu bar answers the keyboard again
    QCOMPARE(QApplication::focusWidget(), bar);
}

void TestFocus::hiddenOrDisabledControlLeavesItToTheForm_data()
{
    QTest::addColumn<bool>("hidden"); // or disabled
    QTest::addColumn<bool>("inPanel"); // the panel around the button changes, not the button
    QTest::addColumn<bool>("beside"); // an edit, first of the tab order, stands beside it
    QTest::newRow("hidden, alone") << true << false << false;
    QTest::newRow("hidden, beside another") << true << false << true;
    QTest::newRow("disabled, beside another") << false << false << true;
    QTest::newRow("panel around it hidden") << true << true << true;
    QTest::newRow("panel around it disabled") << false << true << true;
}

void TestFocus::hiddenOrDisabledControlLeavesItToTheForm()
{
    QFETCH(bool, hidden);
    QFETCH(bool, inPanel);
    QFETCH(bool, beside);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    Heard heard;
    form.OnKeyDown = recordInto(heard);
    TEdit* other = nullptr;
    if (beside) {
        other = new TEdit(&form);
        other->SetBounds(10, 10, 100, 25);
        other->OnKeyDown = recordInto(heard);
    }
    TPanel* panel = nullptr;
    if (inPanel) {
        panel = new TPanel(&form);
        panel->SetBounds(10, 50, 150, 60);
    }
    auto* button = new TButton(panel ? static_cast<TWinControl*>(panel) : &form);
    button->SetBounds(10, panel ? 10 : 50, 100, 25);
    button->OnKeyDown = recordInto(heard);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    button->SetFocus();
    QCOMPARE(QApplication::focusWidget(), button->widget());
    TControl* changed = panel ? static_cast<TControl*>(panel) : button;
    if (hidden)
        changed->Hide();
    else
        changed->setEnabled(false);
    QVERIFY(form.hasKeyboard());
    type(form, { Qt::Key_Space, Qt::Key_Return, Qt::Key_Down });
    QCOMPARE(heard, heardBy(&form, { VK_SPACE, VK_RETURN, VK_DOWN }));
    QCOMPARE(clicks, 0);
    // Tab goes on to the first control that can take the keyboard; with none, the form keeps it.
    type(form, { Qt::Key_Tab });
    if (other)
        QCOMPARE(QApplication::focusWidget(), other->widget());
    else
        QVERIFY(form.hasKeyboard());
}

void TestFocus::firstControlAtStart_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("first"); // the control that has the keyboard once shown; "" the form
    QTest::newRow("tab order as created") << "as created"
                                          << "a";
    QTest::newRow("tab order reversed") << "reversed"
                                        << "c";
    QTest::newRow("first of the tab order disabled") << "reversed, c disabled"
                                                     << "b";
    QTest::newRow("first of the tab order hidden") << "reversed, c hidden"
                                                   << "b";
    QTest::newRow("first of the tab order no tab stop") << "reversed, c no tab stop"
                                                        << "b";
    QTest::newRow("first of the tab order a panel") << "panel first"
                                                    << "in panel";
    QTest::newRow("keyboard given by the program") << "reversed, a given the keyboard"
                                                   << "a";
    QTest::newRow("no control can take it") << "all disabled"
                                            << "";
}

void TestFocus::firstControlAtStart()
{
    QFETCH(QString, layout);
    QFETCH(QString, first);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    std::map<QString, TWinControl*> controls;
    int top = 10;
    for (const char* name : { "a", "b", "c" }) {
        auto* edit = new TEdit(&form);
        edit->SetBounds(10, top, 100, 25);
        top += 30;
        controls[name] = edit;
    }
    if (layout.startsWith("reversed"))
        for (const char* name : { "c", "b", "a" })
            controls[name]->setTabOrder('c' - name[0]);
    if (layout == "panel first") {
        auto* panel = new TPanel(&form);
        panel->SetBounds(150, 10, 120, 60);
        panel->setTabOrder(-1);
        auto* inPanel = new TEdit(panel);
        inPanel->SetBounds(10, 10, 100, 25);
        controls["in panel"] = inPanel;
    }
    if (layout.endsWith("c disabled"))
        controls["c"]->setEnabled(false);
    if (layout.endsWith("c hidden"))
        controls["c"]->Hide();
    if (layout.endsWith("c no tab stop"))
        controls["c"]->setTabStop(false);
    if (layout.endsWith("a given the keyboard"))
        controls["a"]->SetFocus();
    if (layout == "all disabled")
        for (const char* name : { "a", "b", "c" })
            controls[name]->setEnabled(false);
    showActive(form);
    if (first.isEmpty())
        QVERIFY(form.hasKeyboard());
    else
        QCOMPARE(QApplication::focusWidget(), controls.at(first)->widget());
}

void TestFocus::gridMovesOnlyItsSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("keyboard"); // who has the keyboard after the key
    QTest::addColumn<int>("row"); // the grid's selected row after it
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << "after" << 0;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "before" << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << "grid" << 0;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << "grid" << 0;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << "grid" << 0;
    QTest::newRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << "grid" << 1;
}

void TestFocus::gridMovesOnlyItsSelection()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, keyboard);
    QFETCH(int, row);
    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 250);
    std::map<QString, TWinControl*> controls;
    controls["before"] = new TEdit(&form);
    controls["before"]->SetBounds(10, 10, 100, 25);
    auto* grid = new TStringGrid(&form);
    grid->setColCount(1);
    grid->setRowCount(4);
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    grid->SetBounds(10, 40, 150, 110);
    int r = 0;
    for (const char* word : { "dog", "cat", "apple", "ant" })
        grid->setCells(0, r++, word);
    controls["grid"] = grid;
    controls["after"] = new TEdit(&form);
    controls["after"]->SetBounds(10, 160, 100, 25);
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    auto* view = qobject_cast<QTableWidget*>(grid->widget());
    clickAt(view->viewport(), view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(QApplication::focusWidget(), view);
    QTest::keyClick(form.widget()->windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(QApplication::focusWidget(), controls.at(keyboard)->widget());
    const TGridRect s = grid->Selection();
    QCOMPARE(QList<int>({ s.Left, s.Top, s.Right, s.Bottom }), QList<int>({ 0, row, 0, row }));
    // The view highlights that selection and nothing else, its focus mark on it.
    const QList<QTableWidgetSelectionRange> shown = view->selectedRanges();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(QList<int>({ shown[0].leftColumn(), shown[0].topRow(), shown[0].rightColumn(), shown[0].bottomRow() }),
        QList<int>({ 0, row, 0, row }));
    QCOMPARE(view->currentIndex(), view->model()->index(row, 0));
}

void TestFocus::keysAControlLetsPassGoToNoOtherControl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inPanel"); // a panel with key handlers stands around it
    for (const char* kind : { "grid", "memo", "file list" }) {
        QTest::newRow(kind) << kind << false;
        QTest::newRow(qPrintable(QString::fromLatin1(kind) + " in a panel")) << kind << true;
    }
}

void TestFocus::keysAControlLetsPassGoToNoOtherControl()
{
    QFETCH(QString, kind);
    QFETCH(bool, inPanel);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    Heard heard;
    form.OnKeyDown = recordInto(heard);
    TWinControl* parent = &form;
    if (inPanel) {
        parent = new TPanel(&form);
        parent->SetBounds(5, 5, 250, 150);
        parent->OnKeyDown = recordInto(heard);
        parent->OnKeyUp = recordInto(heard);
    }
    TWinControl* control = kind == "grid" ? static_cast<TWinControl*>(new TStringGrid(parent))
        : kind == "memo"                  ? static_cast<TWinControl*>(new TMemo(parent))
                                          : new TFileListBox(parent);
    control->SetBounds(10, 10, 200, 100);
    control->OnKeyDown = recordInto(heard);
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    control->SetFocus();
    QCOMPARE(QApplication::focusWidget(), control->widget());
    type(form, { Qt::Key_F5, Qt::Key_Q });
    QCOMPARE(heard, heardBy(control, { VK_F1 + 4, 'Q' }));
}

namespace {
// A scrolling form whose client area shows its top: the control "far" lies below the view, a
// label near the top. The menu has a command on the bar and a drop-down with a command.
struct ScrollingForm {
    TForm form { nullptr };
    TEdit* near = nullptr;
    TEdit* far = nullptr;
    TLabel* label = nullptr;
    TMenuItem* options = nullptr;
    TMenuItem* debug = nullptr;
    QScrollArea* view = nullptr;
    int labelClicks = 0;

    explicit ScrollingForm(bool farFirst)
    {
        form.SetBounds(100, 100, 300, 200);
        form.setAutoScroll(true);
        auto* menu = new TMainMenu(&form);
        addItem(form, menu, "&File");
        options = addItem(form, menu, "&Options");
        debug = addItem(form, options, "Debug");
        form.setMenu(menu);
        near = new TEdit(&form);
        near->SetBounds(10, 10, 100, 25);
        label = new TLabel(&form);
        label->SetBounds(10, 50, 100, 20);
        label->setCaption("a phrase");
        label->OnClick = [this](TObject*) { ++labelClicks; };
        far = new TEdit(&form);
        far->SetBounds(10, 600, 100, 25);
        if (farFirst) {
            far->setTabOrder(0);
            near->setTabOrder(1);
        }
        view = form.widget()->findChild<QScrollArea*>();
    }
    QWindow* window() const { return form.widget()->windowHandle(); }
    QRect farShown() const { return QRect(far->widget()->mapTo(view->viewport(), QPoint()), far->widget()->size()); }
    bool farInView() const { return view->viewport()->rect().contains(farShown()); }
    void scrollToTop() { view->verticalScrollBar()->setValue(0); }
};
} // namespace

void TestFocus::controlGivenTheKeyboardIsScrolledIntoView_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : { "Tab from a control", "Shift+Tab from a control", "Tab from the form",
             "Shift+Tab from the form", "the program gives it", "first control at start" })
        QTest::newRow(way) << way;
}

void TestFocus::controlGivenTheKeyboardIsScrolledIntoView()
{
    QFETCH(QString, way);
    ScrollingForm w(way == "Tab from the form" || way == "first control at start");
    QVERIFY(w.view);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    if (way != "first control at start") {
        w.scrollToTop();
        QVERIFY(!w.farInView());
        w.near->SetFocus();
    }
    if (way.endsWith("from the form"))
        w.form.takeKeyboard();
    if (way.startsWith("Tab"))
        QTest::keyClick(w.window(), Qt::Key_Tab);
    else if (way.startsWith("Shift+Tab"))
        QTest::keyClick(w.window(), Qt::Key_Backtab, Qt::ShiftModifier);
    else if (way == "the program gives it")
        w.far->SetFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.far->widget());
    QVERIFY2(w.farInView(),
        qPrintable(QStringLiteral("the control stands at %1, %2 of a view %3 high")
                       .arg(w.farShown().x())
                       .arg(w.farShown().y())
                       .arg(w.view->viewport()->height())));
}

void TestFocus::keyboardComingBackLeavesTheView_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : { "after the menu bar", "after a box", "after help",
             "after a drop-down opened with the mouse and a command chosen",
             "after a drop-down opened with the mouse and dismissed", "after another window",
             "the bar given up on a press", "a click on a label after Alt",
             "the program gives it back between a press and its release" })
        QTest::newRow(way) << way;
}

// The keyboard comes back to the control that had it, out of view: the view stays where the user
// put it, and a click lands on what was under the pointer.
void TestFocus::keyboardComingBackLeavesTheView()
{
    QFETCH(QString, way);
    ScrollingForm w(false);
    QVERIFY(w.view);
    int debugs = 0;
    w.debug->OnClick = [&](TObject*) { ++debugs; };
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    w.far->SetFocus();
    QTRY_VERIFY(w.farInView());
    w.scrollToTop();
    QVERIFY(!w.farInView());
    auto* bar = w.form.widget()->findChild<QMenuBar*>();
    auto clickTitle = [&] { clickAt(bar, bar->actionGeometry(w.options->action()).center()); };
    QMenu* drop = w.options->menu();
    QTemporaryDir dir;
    if (way == "after the menu bar") {
        tapAlt(w.form);
        QTest::keyClick(w.window(), Qt::Key_Escape);
    } else if (way == "after a box") {
        // The real box, closed as the user closes it.
        testing::inspectBox([] { ShowMessage("A box"); }, [](QWidget*) {});
        QVERIFY(QTest::qWaitForWindowActive(w.form.widget()));
    } else if (way == "after help") {
        std::ofstream(dir.filePath("help.htm").toStdString()) << "<html><body>Help</body></html>";
        Application->setHelpFile(dir.filePath("help.htm").toStdString());
        Application->HelpCommand(HELP_CONTENTS, 0);
        QWidget* help = QApplication::activeWindow();
        QTRY_VERIFY((help = QApplication::activeWindow()) && help != w.form.widget());
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
        w.form.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.widget()));
    } else if (way.startsWith("after a drop-down")) {
        clickTitle();
        QVERIFY(QTest::qWaitForWindowExposed(drop));
        if (way.endsWith("chosen"))
            clickAt(drop, drop->actionGeometry(w.debug->action()).center());
        else
            clickTitle();
        QTRY_VERIFY(!drop->isVisible());
        QCOMPARE(debugs, way.endsWith("chosen") ? 1 : 0);
    } else if (way == "after another window") {
        TForm other(nullptr);
        other.SetBounds(500, 100, 200, 100);
        showActive(other);
        w.form.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.widget()));
    } else if (way == "the bar given up on a press") {
        tapAlt(w.form);
        QCOMPARE(QApplication::focusWidget(), bar);
        QWidget* client = w.form.container();
        const QPoint at = client->mapTo(w.form.widget(), client->rect().bottomRight() - QPoint(4, 4));
        QTest::mousePress(w.window(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(QApplication::focusWidget(), w.far->widget());
        QVERIFY(!w.farInView()); // not between the press and the release
        QTest::mouseRelease(w.window(), Qt::LeftButton, Qt::NoModifier, at);
    } else if (way.startsWith("the program gives it back")) {
        // It moves from another control, as the program's timer may move it while the user holds
        // the pointer down: the view still waits for the release.
        w.near->SetFocus();
        QCOMPARE(w.view->verticalScrollBar()->value(), 0);
        QWidget* background = w.view->viewport();
        const QPoint at = background->mapTo(w.form.widget(), background->rect().bottomRight() - QPoint(4, 4));
        QTest::mousePress(w.window(), Qt::LeftButton, Qt::NoModifier, at);
        w.far->SetFocus();
        QCOMPARE(QApplication::focusWidget(), w.far->widget());
        QVERIFY(!w.farInView());
        QTest::mouseRelease(w.window(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
        tapAlt(w.form);
        clickAt(w.label->widget(), QPoint(5, 5));
        QCOMPARE(w.labelClicks, 1);
    }
    QTRY_COMPARE(QApplication::focusWidget(), w.far->widget());
    QCOMPARE(w.view->verticalScrollBar()->value(), 0);
    QCOMPARE(w.labelClicks, way == "a click on a label after Alt" ? 1 : 0);
}

namespace {
// A form with a menu: a command on the bar, File, and a drop-down, Help, with its command About;
// an edit that has the keyboard, or none, and every key-down and key-up its holder hears.
struct MenuForm {
    TForm form { nullptr };
    TEdit* edit = nullptr;
    TMenuItem* help = nullptr;
    TMenuItem* about = nullptr;
    int files = 0, abouts = 0;
    QMenuBar* bar = nullptr;
    struct Key {
        bool down;
        uint16_t key;
        TShiftState shift;
        bool barHadKeyboard;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    std::vector<char> pressed; // OnKeyPress

    explicit MenuForm(bool withControl)
    {
        form.SetBounds(100, 100, 300, 200);
        auto* menu = new TMainMenu(&form);
        addItem(form, menu, "&File")->OnClick = [this](TObject*) { ++files; };
        help = addItem(form, menu, "&Help");
        about = addItem(form, help, "&About");
        about->OnClick = [this](TObject*) { ++abouts; };
        form.setMenu(menu);
        TWinControl* holder = &form;
        if (withControl) {
            edit = new TEdit(&form);
            edit->SetBounds(10, 40, 100, 25);
            holder = edit;
        }
        holder->OnKeyDown = record(true);
        holder->OnKeyUp = record(false);
        holder->OnKeyPress = [this](TObject*, char& c) { pressed.push_back(c); };
        bar = form.widget()->findChild<QMenuBar*>();
    }
    TKeyEvent record(bool down)
    {
        return [this, down](TObject*, uint16_t& key, TShiftState shift) {
            keys.push_back({ down, key, shift, QApplication::focusWidget() == bar });
        };
    }
    QWindow* window() const { return form.widget()->windowHandle(); }
    // The holder has the keyboard again, once the bar's use is done.
    bool holderHasKeyboard() const { return edit ? QApplication::focusWidget() == edit->widget() : form.hasKeyboard(); }
};
} // namespace

void TestFocus::altOrF10TappedIsHeardThenTheBarHasTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("withControl");
    QTest::addColumn<QString>("between"); // what comes between the key going down and up
    for (const char* between : { "", "OnKeyDown sets it to 0", "OnKeyUp sets it to 0", "a click", "the wheel" })
        for (int key : { int(Qt::Key_Alt), int(Qt::Key_F10) })
            for (bool withControl : { false, true }) {
                const QString name = QString(key == Qt::Key_Alt ? "Alt" : "F10")
                    + (withControl ? ", an edit" : ", the form") + (*between ? QString(", ") + between : QString());
                QTest::newRow(qPrintable(name)) << key << withControl << between;
            }
}

// Alt or F10 pressed and let go alone is heard down and up by the holder, then the menu bar has
// the keyboard; a key a handler uses up, a click or the wheel in between makes it no tap.
void TestFocus::altOrF10TappedIsHeardThenTheBarHasTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, withControl);
    QFETCH(QString, between);
    MenuForm w(withControl);
    TWinControl* holder = withControl ? static_cast<TWinControl*>(w.edit) : &w.form;
    for (bool down : { true, false }) {
        TKeyEvent& handler = down ? holder->OnKeyDown : holder->OnKeyUp;
        const bool usedUp = between == (down ? "OnKeyDown sets it to 0" : "OnKeyUp sets it to 0");
        handler = [usedUp, record = handler](TObject* sender, uint16_t& k, TShiftState shift) {
            record(sender, k, shift);
            if (usedUp)
                k = 0;
        };
    }
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    QTest::keyPress(w.window(), Qt::Key(key));
    if (between == "a click") {
        clickBackground(w.form);
    } else if (between == "the wheel") {
        QWidget* on = w.form.container();
        const QPointF at(on->rect().center());
        QWheelEvent wheel(at, on->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::AltModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(on, &wheel);
    }
    QTest::keyRelease(w.window(), Qt::Key(key));
    const uint16_t vk = key == Qt::Key_Alt ? VK_MENU : uint16_t(VK_F1 + 9);
    QCOMPARE(w.keys.size(), size_t(2));
    for (const MenuForm::Key& k : w.keys) {
        QCOMPARE(k.key, vk);
        QVERIFY2(!k.barHadKeyboard, "the bar had the keyboard before the key was heard");
    }
    QVERIFY(w.keys[0].down && !w.keys[1].down); // down, then up
    if (!between.isEmpty()) {
        QVERIFY(w.holderHasKeyboard());
        QCOMPARE(w.bar->activeAction(), nullptr);
        return;
    }
    QCOMPARE(QApplication::focusWidget(), w.bar);
    QCOMPARE(w.bar->activeAction(), w.bar->actions().value(0)); // the first title highlighted
    QTest::keyClick(w.window(), Qt::Key_F);
    QCOMPARE(w.files, 1);
    QTRY_VERIFY(w.holderHasKeyboard());
    QVERIFY(w.pressed.empty());
}

void TestFocus::letterWithAltTypesNothing_data()
{
    QTest::addColumn<bool>("withControl");
    QTest::addColumn<char>("letter");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("typed"); // the letter is text: typed, and heard as a key press
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    for (bool withControl : { true, false }) {
        const QString on = withControl ? ", an edit" : ", the form";
        QTest::newRow(qPrintable("Alt+Z" + on)) << withControl << 'z' << alt << false;
        QTest::newRow(qPrintable("Alt+S, its button disabled" + on)) << withControl << 's' << alt << false;
        QTest::newRow(qPrintable("Alt+Shift+Z" + on))
            << withControl << 'Z' << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << false;
        QTest::newRow(qPrintable("Alt+1" + on)) << withControl << '1' << alt << false;
        QTest::newRow(qPrintable("AltGr+Z" + on))
            << withControl << 'z' << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << true;
    }
}

void TestFocus::letterWithAltTypesNothing()
{
    QFETCH(bool, withControl);
    QFETCH(char, letter);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, typed);
    MenuForm w(withControl);
    auto* start = new TButton(&w.form);
    start->SetBounds(150, 40, 100, 25);
    start->setCaption("&Start");
    int starts = 0;
    start->OnClick = [&](TObject*) { ++starts; };
    start->setEnabled(false);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    if (w.edit) {
        w.edit->setText("Ann");
        w.edit->SetFocus();
    }
    QTest::keyClick(w.window(), letter, modifiers);
    if (w.edit)
        QCOMPARE(w.edit->Text(), AnsiString(typed ? "Ann" + std::string(1, letter) : "Ann"));
    QCOMPARE(w.pressed, typed ? std::vector<char> { letter } : std::vector<char> {});
    // Its key-down is heard, with Alt.
    const uint16_t vk = uint16_t(QChar::fromLatin1(letter).toUpper().unicode());
    std::vector<TShiftState> downs;
    for (const MenuForm::Key& k : w.keys)
        if (k.down && k.key == vk)
            downs.push_back(k.shift);
    const TShiftState shift = (modifiers & Qt::AltModifier ? ssAlt : 0) | (modifiers & Qt::ShiftModifier ? ssShift : 0);
    QCOMPARE(downs, std::vector<TShiftState> { shift });
    QCOMPARE(w.files + w.abouts + starts, 0);
    QVERIFY(w.holderHasKeyboard());
}

void TestFocus::menuLetterWhateverItsCase_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("inDropDown"); // the command is About, in the Help drop-down; else File
    for (const char* way : { "Alt, Shift+F", "Alt+Shift+F", "Alt, F with Caps Lock", "Alt+F with Caps Lock" })
        QTest::newRow(way) << way << false;
    for (const char* way :
        { "Alt, Shift+H, Shift+A", "Alt+Shift+H, Shift+A", "Alt, H with Caps Lock, A with Caps Lock" })
        QTest::newRow(way) << way << true;
}

void TestFocus::menuLetterWhateverItsCase()
{
    QFETCH(QString, way);
    QFETCH(bool, inDropDown);
    for (bool withControl : { false, true }) {
        MenuForm w(withControl);
        showActive(w.form);
        if (QTest::currentTestFailed())
            return;
        const QStringList steps = way.split(", ");
        for (const QString& step : steps) {
            const char letter = step.at(step.size() - (step.endsWith("Caps Lock") ? 16 : 1)).toLatin1();
            if (step == "Alt")
                tapAlt(w.form);
            else if (step.endsWith("Caps Lock")) // the letter comes upper case, without Shift
                QTest::keyClick(w.window(), letter, step.startsWith("Alt+") ? Qt::AltModifier : Qt::NoModifier);
            else if (step.startsWith("Alt+Shift+"))
                QTest::keyClick(w.window(), letter, Qt::AltModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(w.window(), letter, Qt::ShiftModifier);
            if (inDropDown && step != steps.first() && step != steps.last())
                QTRY_VERIFY(w.help->menu()->isVisible());
        }
        QTRY_VERIFY(!w.help->menu()->isVisible());
        QCOMPARE(w.files, inDropDown ? 0 : 1);
        QCOMPARE(w.abouts, inDropDown ? 1 : 0);
        QTRY_VERIFY(w.holderHasKeyboard());
        QVERIFY(w.pressed.empty()); // no letter was text
    }
}

void TestFocus::letterWorksTheControlThatUnderlinesIt_data()
{
    QTest::addColumn<QString>("holder"); // who has the keyboard
    QTest::addColumn<char>("letter"); // typed once, or twice for a letter two buttons share
    QTest::addColumn<QString>("worked"); // the control clicked; "" none, the key heard as a press
    QTest::addColumn<QString>("keyboard"); // who has the keyboard after it; "" the holder still
    for (const char* holder : { "button", "radio button", "grid", "form" }) {
        const QString h = QString::fromLatin1(holder);
        QTest::newRow(qPrintable(h + ", n")) << h << 'n' << "New"
                                             << "";
        QTest::newRow(qPrintable(h + ", N")) << h << 'N' << "New"
                                             << "";
        QTest::newRow(qPrintable(h + ", a radio button's letter")) << h << 'a' << "Add"
                                                                   << "Add";
        QTest::newRow(qPrintable(h + ", a digit")) << h << '1' << "1 player"
                                                   << "";
        QTest::newRow(qPrintable(h + ", a letter no control has")) << h << 'x' << ""
                                                                   << "";
    }
    QTest::newRow("edit, n") << "edit" << 'n' << ""
                             << "";
    QTest::newRow("file list, n") << "file list" << 'n' << ""
                                  << "";
    QTest::newRow("a hidden control's letter") << "button" << 'h' << ""
                                               << "";
    QTest::newRow("a disabled control's letter") << "button" << 'g' << ""
                                                 << "";
    QTest::newRow("a menu title's letter") << "button" << 'f' << ""
                                           << "";
    QTest::newRow("a letter two buttons share, typed twice") << "button" << 'p' << ""
                                                             << "Play";
    QTest::newRow("a letter that OnKeyDown sets to 0") << "button" << 'z' << ""
                                                       << "";
}

void TestFocus::letterWorksTheControlThatUnderlinesIt()
{
    QFETCH(QString, holder);
    QFETCH(char, letter);
    QFETCH(QString, worked);
    QFETCH(QString, keyboard);
    MenuForm w(false);
    testing::RunFormCreation(&w.form); // a radio button is clicked once its form is made
    testing::CurrentFolderGuard guard;
    testing::WorkFolder folder; // the file list's
    folder.write("note.txt", {});
    folder.write("apple.txt", {});
    std::map<QString, int> clicks;
    std::map<QString, TWinControl*> controls;
    std::vector<QString> order; // the holder's key-down and key-up, and each click, as they come
    auto add = [&](TWinControl* c, const char* caption, int top) {
        c->SetBounds(10, top, 100, 22);
        c->setCaption(caption);
        QString name = QString::fromLatin1(caption).remove('&');
        c->OnClick = [&clicks, &order, name](TObject*) {
            ++clicks[name];
            order.push_back(name);
        };
        c->OnKeyPress = [&w](TObject*, char& ch) { w.pressed.push_back(ch); };
        controls[name] = c;
    };
    add(new TButton(&w.form), "&New", 10);
    add(new TRadioButton(&w.form), "&Add", 35);
    add(new TButton(&w.form), "&Hidden", 60);
    add(new TButton(&w.form), "&Gone", 85);
    add(new TButton(&w.form), "Other", 110);
    add(new TRadioButton(&w.form), "Other radio", 135);
    add(new TEdit(&w.form), "", 160);
    add(new TButton(&w.form), "&1 player", 185);
    add(new TButton(&w.form), "&Pass", 210);
    add(new TButton(&w.form), "&Play", 235);
    add(new TButton(&w.form), "&Zero", 260);
    auto* grid = new TStringGrid(&w.form);
    grid->SetBounds(150, 10, 120, 80);
    grid->OnKeyPress = [&w](TObject*, char& ch) { w.pressed.push_back(ch); };
    controls["grid"] = grid;
    auto* files = new TFileListBox(&w.form);
    files->SetBounds(150, 100, 120, 80);
    files->OnKeyPress = [&w](TObject*, char& ch) { w.pressed.push_back(ch); };
    controls["file list"] = files;
    controls["Hidden"]->Hide();
    controls["Gone"]->setEnabled(false);
    w.form.SetBounds(100, 100, 300, 330);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    TWinControl* had = holder == "form" ? static_cast<TWinControl*>(&w.form)
        : holder == "button"            ? controls["Other"]
        : holder == "radio button"      ? controls["Other radio"]
        : holder == "edit"              ? controls[""]
                                        : controls[holder];
    if (holder == "form")
        w.form.takeKeyboard();
    else
        had->SetFocus();
    had->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_SHIFT)
            return;
        order.push_back("down");
        if (key == 'Z')
            key = 0;
    };
    had->OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) {
        if (key != VK_SHIFT)
            order.push_back("up");
    };
    const int times = keyboard == "Play" ? 2 : 1;
    for (int i = 0; i < times; ++i)
        QTest::keyClick(w.window(), letter, QChar::fromLatin1(letter).isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    // Heard first, then worked at once, on the key going down; its key-up goes where the keyboard
    // is then.
    if (times == 1) {
        std::vector<QString> expected { "down" };
        if (!worked.isEmpty())
            expected.push_back(worked);
        if (keyboard.isEmpty())
            expected.push_back("up");
        QCOMPARE(order, expected);
    }
    for (const auto& [name, count] : clicks)
        QCOMPARE(count, name == worked ? 1 : 0);
    const bool typed = worked.isEmpty() && keyboard.isEmpty() && letter != 'z';
    QCOMPARE(w.pressed, typed ? std::vector<char> { letter } : std::vector<char> {});
    QCOMPARE(w.files, 0); // a menu letter needs Alt
    if (holder == "edit")
        QCOMPARE(static_cast<TEdit*>(controls[""])->Text(), AnsiString(1, letter));
    if (holder == "file list")
        QCOMPARE(files->FileName(), folder.path() + "/note.txt"); // the list found it
    if (holder == "form" && keyboard.isEmpty())
        QVERIFY(w.form.hasKeyboard());
    else
        QCOMPARE(QApplication::focusWidget(), (keyboard.isEmpty() ? had : controls[keyboard])->widget());
}

void TestFocus::menuBarReplacedWhileInUse_data()
{
    QTest::addColumn<QString>("way"); // what replaces the bar: the program while the bar is in use,
                                      // or the bar's own command File, worked as the row says
    QTest::addColumn<bool>("another"); // another menu, or none
    QTest::addColumn<bool>("withControl");
    for (const char* way :
        { "while in use", "by its command, Alt then F", "by its command, Alt+F", "by its command, clicked" }) {
        const QString wy = QString::fromLatin1(way);
        QTest::newRow(qPrintable(wy + ", another menu")) << wy << true << false;
        QTest::newRow(qPrintable(wy + ", another menu, edit focused")) << wy << true << true;
        QTest::newRow(qPrintable(wy + ", no menu")) << wy << false << false;
        QTest::newRow(qPrintable(wy + ", no menu, edit focused")) << wy << false << true;
    }
}

// The old bar goes at once, out of the window, and is deleted once Qt is done with it, even from
// inside its own handlers; the keyboard is back where it was.
void TestFocus::menuBarReplacedWhileInUse()
{
    QFETCH(QString, way);
    QFETCH(bool, another);
    QFETCH(bool, withControl);
    MenuForm w(withControl);
    TMainMenu* next = nullptr;
    if (another) {
        next = new TMainMenu(&w.form);
        addItem(w.form, next, "&Next");
    }
    QPointer<QMenuBar> old = w.bar;
    bool keptForItsHandler = true; // the bar whose command this is, still there as the command ends
    w.form.Menu()->Items().front()->OnClick = [&](TObject*) {
        w.form.setMenu(next);
        keptForItsHandler = !old.isNull();
    };
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    if (way == "while in use") {
        tapAlt(w.form);
        QCOMPARE(QApplication::focusWidget(), w.bar);
        w.form.setMenu(next);
    } else if (way.endsWith("Alt then F")) {
        tapAlt(w.form);
        QTest::keyClick(w.window(), Qt::Key_F);
    } else if (way.endsWith("Alt+F")) {
        QTest::keyClick(w.window(), Qt::Key_F, Qt::AltModifier);
    } else {
        clickAt(w.bar, w.bar->actionGeometry(w.bar->actions().front()).center());
    }
    QCOMPARE(w.form.Menu(), next);
    QVERIFY(keptForItsHandler);
    QCOMPARE(w.form.widget()->findChildren<QMenuBar*>().size(), another ? 1 : 0);
    QVERIFY(!old || !old->isVisible());
    QVERIFY(w.holderHasKeyboard());
    w.keys.clear();
    type(w.form, { Qt::Key_Down });
    QCOMPARE(w.keys.size(), size_t(2)); // its key-down and key-up, heard where the keyboard went
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    if (another) {
        tapAlt(w.form);
        QCOMPARE(QApplication::focusWidget(), w.form.widget()->findChild<QMenuBar*>());
    }
}

void TestFocus::altLetterIsHeardThenWorksOnce_data()
{
    QTest::addColumn<QString>("holder"); // "edit", "form" or "button"
    QTest::addColumn<char>("letter");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("usedUp"); // OnKeyDown sets the key to 0
    QTest::addColumn<QString>("worked"); // "New", a button; "File", a command on the bar; "Help", a drop-down
    const Qt::KeyboardModifiers alt(Qt::AltModifier), altShift(Qt::AltModifier | Qt::ShiftModifier);
    for (const char* holder : { "edit", "form", "button" }) {
        const QString h = QString::fromLatin1(holder);
        QTest::newRow(qPrintable(h + ", Alt+N, a button's letter")) << h << 'n' << alt << false << "New";
        QTest::newRow(qPrintable(h + ", Alt+Shift+N")) << h << 'N' << altShift << false << "New";
        QTest::newRow(qPrintable(h + ", Alt+F, a command on the bar")) << h << 'f' << alt << false << "File";
        QTest::newRow(qPrintable(h + ", Alt+Shift+F")) << h << 'F' << altShift << false << "File";
        QTest::newRow(qPrintable(h + ", Alt+H, a drop-down")) << h << 'h' << alt << false << "Help";
        QTest::newRow(qPrintable(h + ", Alt+N, set to 0 by OnKeyDown")) << h << 'n' << alt << true << "";
        QTest::newRow(qPrintable(h + ", Alt+F, set to 0 by OnKeyDown")) << h << 'f' << alt << true << "";
        QTest::newRow(qPrintable(h + ", Alt+H, set to 0 by OnKeyDown")) << h << 'h' << alt << true << "";
    }
}

// OnKeyDown hears Alt with a letter first; then the letter works its button, its command or its
// drop-down at once, and only once.
void TestFocus::altLetterIsHeardThenWorksOnce()
{
    QFETCH(QString, holder);
    QFETCH(char, letter);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, usedUp);
    QFETCH(QString, worked);
    MenuForm w(holder == "edit");
    std::vector<QString> order;
    auto* button = new TButton(&w.form);
    button->SetBounds(150, 40, 100, 25);
    button->setCaption("&New");
    button->OnClick = [&](TObject*) { order.push_back("New"); };
    auto* other = new TButton(&w.form);
    other->SetBounds(150, 70, 100, 25);
    other->setCaption("Other");
    w.form.Menu()->Items().front()->OnClick = [&](TObject*) { order.push_back("File"); };
    TWinControl* had = holder == "edit" ? static_cast<TWinControl*>(w.edit)
        : holder == "button"            ? static_cast<TWinControl*>(other)
                                        : &w.form;
    had->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
        if (key == VK_MENU || key == VK_SHIFT)
            return;
        order.push_back(QString("down %1%2").arg(QChar(key)).arg(shift & ssAlt ? " with Alt" : ""));
        if (usedUp)
            key = 0;
    };
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    if (holder == "form")
        w.form.takeKeyboard();
    else
        had->SetFocus();
    QTest::keyClick(w.window(), letter, modifiers);
    const QString down = QString("down %1 with Alt").arg(QChar::fromLatin1(letter).toUpper());
    const std::vector<QString> expected
        = worked.isEmpty() || worked == "Help" ? std::vector<QString> { down } : std::vector<QString> { down, worked };
    QCOMPARE(order, expected);
    QCOMPARE(w.help->menu()->isVisible(), worked == "Help");
    if (worked == "Help") {
        QCOMPARE(QApplication::focusWidget(), w.bar);
        QTest::keyClick(w.window(), Qt::Key_Escape);
        QTest::keyClick(w.window(), Qt::Key_Escape);
    }
    QTest::qWait(200); // Qt's own letter, had it run too, clicks a button 100 ms late
    QCOMPARE(order, expected);
    if (holder == "button")
        QTRY_COMPARE(QApplication::focusWidget(), other->widget());
    else
        QTRY_VERIFY(w.holderHasKeyboard());
    if (w.edit)
        QCOMPARE(w.edit->Text(), AnsiString());
}

namespace {
// A button of the form's with this caption, at this height beside the menu form's edit, its
// clicks counted.
QAbstractButton* addButton(TForm& form, const char* caption, int top, int& clicks)
{
    auto* button = new TButton(&form);
    button->SetBounds(150, top, 100, 25);
    button->setCaption(caption);
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    return qobject_cast<QAbstractButton*>(button->widget());
}
} // namespace

void TestFocus::heldButtonIsNotClickedAgainByItsLetter_data()
{
    QTest::addColumn<bool>("byPointer"); // held down by the pointer, else by Space
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers"); // of its letter
    for (bool byPointer : { true, false })
        for (Qt::KeyboardModifiers m : { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier) })
            QTest::newRow(
                qPrintable(QString(byPointer ? "held by the pointer" : "held by Space") + (m ? ", Alt+N" : ", N")))
                << byPointer << m;
}

// A button held down, by the pointer or by Space, is clicked by that press once it is let go; its
// letter typed meanwhile clicks it no more.
void TestFocus::heldButtonIsNotClickedAgainByItsLetter()
{
    QFETCH(bool, byPointer);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    MenuForm w(false);
    int clicks = 0;
    QAbstractButton* button = addButton(w.form, "&New", 40, clicks);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    const QPoint at = button->mapTo(w.form.widget(), button->rect().center());
    if (byPointer) {
        QTest::mousePress(w.window(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
        button->setFocus();
        QTest::keyPress(w.window(), Qt::Key_Space);
    }
    QVERIFY(button->isDown());
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(w.window(), 'n', modifiers);
    QCOMPARE(clicks, 0);
    if (byPointer)
        QTest::mouseRelease(w.window(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::keyRelease(w.window(), Qt::Key_Space);
    QCOMPARE(clicks, 1);
}

void TestFocus::altLetterOnTheBarInUseIsTheBars_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("worked"); // "File", the command on the bar; "Help", its drop-down
    QTest::newRow("Alt+F, a command on the bar and a button's letter") << 'f' << "File";
    QTest::newRow("Alt+H, a drop-down and a button's letter") << 'h' << "Help";
    QTest::newRow("Alt+N, a button's letter alone") << 'n' << "";
}

// With the menu bar in keyboard use, Alt with a letter is the bar's, as without Alt: it runs the
// bar's command or opens its drop-down, and never works a button of the form through Qt's
// shortcuts.
void TestFocus::altLetterOnTheBarInUseIsTheBars()
{
    QFETCH(char, letter);
    QFETCH(QString, worked);
    MenuForm w(true);
    int clicks = 0; // of every button
    std::vector<QAbstractButton*> buttons;
    int top = 40;
    for (const char* caption : { "&Fetch", "&Hold", "&New" }) {
        buttons.push_back(addButton(w.form, caption, top, clicks));
        top += 30;
    }
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    tapAlt(w.form);
    QCOMPARE(QApplication::focusWidget(), w.bar);
    QTest::keyClick(w.window(), letter, Qt::AltModifier);
    QCOMPARE(w.files, worked == "File" ? 1 : 0);
    QCOMPARE(w.help->menu()->isVisible(), worked == "Help");
    // Qt's shortcut, had it had the letter, would press its button at once, to click it later.
    for (QAbstractButton* b : buttons)
        QVERIFY2(!b->isDown(), qPrintable(b->text()));
    QCOMPARE(clicks, 0);
    if (worked == "File")
        QTRY_VERIFY(w.holderHasKeyboard());
    else
        QCOMPARE(QApplication::focusWidget(), w.bar); // its drop-down open, or still in use
}

void TestFocus::heldTapKeyStartsOrEndsTheBarsUseOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pairs"); // repeats come as release and press pairs, else as presses
    QTest::addColumn<bool>("fromBar"); // the bar has the keyboard as the key goes down
    for (int key : { int(Qt::Key_Alt), int(Qt::Key_F10) })
        for (bool pairs : { false, true })
            for (bool fromBar : { false, true })
                QTest::newRow(qPrintable(QString(key == Qt::Key_Alt ? "Alt" : "F10")
                    + (pairs ? ", repeats as release and press pairs" : ", repeats as presses")
                    + (fromBar ? ", the bar in use" : ", the edit has the keyboard")))
                    << key << pairs << fromBar;
}

// A held Alt or F10, its repeats in either form, starts or ends the bar's use once, as it is let
// go or at its first repeat.
void TestFocus::heldTapKeyStartsOrEndsTheBarsUseOnce()
{
    QFETCH(int, key);
    QFETCH(bool, pairs);
    QFETCH(bool, fromBar);
    MenuForm w(true);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    if (fromBar) {
        tapAlt(w.form);
        QCOMPARE(QApplication::focusWidget(), w.bar);
    }
    int into = 0, outOf = 0;
    QObject scope;
    QObject::connect(qApp, &QApplication::focusChanged, &scope, [&](QWidget* old, QWidget* now) {
        into += now == w.bar;
        outOf += old == w.bar;
    });
    // A repeat goes where Qt sends a key: to the focused widget, first offered as a shortcut.
    auto repeat = [&](QEvent::Type type) {
        QWidget* to = QApplication::focusWidget();
        QVERIFY(to);
        const Qt::KeyboardModifiers m = key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier;
        if (type == QEvent::KeyPress) {
            QKeyEvent offered(QEvent::ShortcutOverride, key, m, QString(), true);
            QCoreApplication::sendEvent(to, &offered);
        }
        QKeyEvent e(type, key, m, QString(), true);
        QCoreApplication::sendEvent(to, &e);
    };
    QTest::keyPress(w.window(), Qt::Key(key));
    for (int i = 0; i < 3; ++i) {
        if (pairs)
            repeat(QEvent::KeyRelease);
        repeat(QEvent::KeyPress);
    }
    QTest::keyRelease(w.window(), Qt::Key(key));
    QTRY_COMPARE(QApplication::focusWidget(), fromBar ? w.edit->widget() : static_cast<QWidget*>(w.bar));
    QCOMPARE(into, fromBar ? 0 : 1);
    QCOMPARE(outOf, fromBar ? 1 : 0);
    // The edit heard the key down, repeated, then up, while it had the keyboard.
    if (!fromBar) {
        QCOMPARE(w.keys.size(), size_t(5));
        QVERIFY(w.keys.front().down && !w.keys.back().down);
    }
}

void TestFocus::altReachesTheBarWhateverWatchesItsWindow_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the bar watching its window again") << "parent change";
    QTest::newRow("border icons set after the menu") << "border icons";
}

// Qt's bar watches its window for Alt going down; whatever makes it watch again, the holder hears
// Alt tapped down and up before the bar has the keyboard.
void TestFocus::altReachesTheBarWhateverWatchesItsWindow()
{
    QFETCH(QString, way);
    MenuForm w(true);
    if (way == "border icons")
        w.form.setBorderIcons(biSystemMenu | biMinimize);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    if (way == "parent change") {
        QEvent change(QEvent::ParentChange);
        QCoreApplication::sendEvent(w.bar, &change);
    }
    QTest::keyPress(w.window(), Qt::Key_Alt);
    QTest::keyRelease(w.window(), Qt::Key_Alt);
    QCOMPARE(w.keys.size(), size_t(2));
    for (const MenuForm::Key& k : w.keys) {
        QCOMPARE(k.key, VK_MENU);
        QVERIFY2(!k.barHadKeyboard, "the bar had the keyboard before the key was heard");
    }
    QCOMPARE(QApplication::focusWidget(), w.bar);
    QTest::keyClick(w.window(), Qt::Key_F);
    QCOMPARE(w.files, 1);
}

void TestFocus::altLetterTypesNothingInABox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<char>("letter");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("shown"); // what the box's edit then shows; "" the box was accepted
    const Qt::KeyboardModifiers none, alt(Qt::AltModifier);
    for (const char* box : { "input box", "open dialog" }) {
        const QString b = QString::fromLatin1(box);
        QTest::newRow(qPrintable(b + ", Alt+Z")) << b << 'z' << alt << "Ann";
        QTest::newRow(qPrintable(b + ", Alt+Shift+Z"))
            << b << 'Z' << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << "Ann";
        QTest::newRow(qPrintable(b + ", Z")) << b << 'z' << none << "Annz";
        QTest::newRow(qPrintable(b + ", AltGr+Z"))
            << b << 'z' << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "Annz";
    }
    QTest::newRow("open dialog, Alt+Z with its completer's list showing") << "completer" << 'z' << alt << "Ann";
    QTest::newRow("open dialog, Alt+O works Open") << "open dialog" << 'o' << alt << "";
}

// In a box or the open dialog, too, a character with Alt is never text; a letter that a button
// underlines still works the button.
void TestFocus::altLetterTypesNothingInABox()
{
    QFETCH(QString, box);
    QFETCH(char, letter);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, shown);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    testing::CurrentFolderGuard guard;
    testing::WorkFolder folder;
    folder.write("Ann", {});
    folder.write("Annabel.txt", {});
    QString text;
    int buttonClicks = 0; // of the button that underlines the letter
    testing::inspectBox(
        [&] {
            if (box == "input box") {
                AnsiString value = "Ann";
                InputQuery("Name", "Your name?", value);
            } else {
                TOpenDialog open(nullptr); // the open dialog, or its completer
                open.InitialDir = folder.path();
                open.Execute();
            }
        },
        [&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(box == "input box" ? "inputEdit" : "fileNameEdit");
            QVERIFY(edit);
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                if (b->text().contains(QStringLiteral("&") + QChar::fromLatin1(letter).toUpper()))
                    QObject::connect(b, &QAbstractButton::clicked, [&] { ++buttonClicks; });
            edit->setFocus();
            QWindow* to = dialog->windowHandle();
            edit->setText("Ann");
            edit->end(false);
            if (box == "completer") {
                // The list of the files the name begins, as typing brings it up: the keys then go
                // to that list, a window of its own, which types them into the name.
                QCompleter* completer = edit->completer();
                QVERIFY(completer);
                completer->setCompletionPrefix("Ann");
                QTRY_VERIFY(completer->completionCount() > 0);
                completer->complete();
                QTRY_VERIFY(QApplication::activePopupWidget());
                to = QApplication::activePopupWidget()->windowHandle();
            }
            QTest::keyClick(to, letter, modifiers);
            text = edit->text();
            if (shown.isEmpty()) // the button's click comes once its press has shown
                QTRY_VERIFY(!dialog->isVisible());
        });
    QCOMPARE(buttonClicks, shown.isEmpty() ? 1 : 0);
    if (!shown.isEmpty())
        QCOMPARE(text, shown);
}

void TestFocus::boxAnswersOnItsLetterAtOnce_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("answer");
    QTest::newRow("N") << 'n' << Qt::KeyboardModifiers() << int(mrNo);
    QTest::newRow("Shift+N") << 'N' << Qt::KeyboardModifiers(Qt::ShiftModifier) << int(mrNo);
    QTest::newRow("Alt+Y") << 'y' << Qt::KeyboardModifiers(Qt::AltModifier) << int(mrYes);
}

// A box answers on its button's letter as the key goes down, as a form's button does, so that a
// key typed right after it goes to the window given the keyboard back.
void TestFocus::boxAnswersOnItsLetterAtOnce()
{
    QFETCH(char, letter);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, answer);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    bool openAfterTheKey = true;
    int answered = -1;
    testing::inspectBox([&] { answered = MessageDlg("Go on?", mtConfirmation, mbYes | mbNo | mbCancel, 0); },
        [&](QWidget* box) {
            QTest::keyClick(box->windowHandle(), letter, modifiers);
            openAfterTheKey = box->isVisible();
        });
    QVERIFY(!openAfterTheKey);
    QCOMPARE(answered, answer);
}

void TestFocus::keyTypedAheadStaysWithAWindowNoBoxBlocks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("the form, no box up") << "form alone" << true;
    QTest::newRow("the form, a box up") << "form" << false;
    QTest::newRow("the box") << "box" << true;
    QTest::newRow("a window opened from the box") << "from the box" << true;
    QTest::newRow("a window hidden") << "hidden" << false;
}

// A key typed ahead goes where Qt hands it, unless a box blocks that window or it has gone: only
// then is it the box's, or the window's given the keyboard back.
void TestFocus::keyTypedAheadStaysWithAWindowNoBoxBlocks()
{
    QFETCH(QString, window);
    QFETCH(bool, reaches);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    showActive(form);
    if (QTest::currentTestFailed())
        return;
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    QWidget fromBox;
    if (window != "form alone") {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        fromBox.winId();
        fromBox.windowHandle()->setTransientParent(box.windowHandle());
        fromBox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fromBox));
    }
    const std::map<QString, QWidget*> windows { { "form alone", form.widget() }, { "form", form.widget() },
        { "box", &box }, { "from the box", &fromBox }, { "hidden", &fromBox } };
    if (window == "hidden")
        fromBox.hide();
    QCOMPARE(vcl_internal::keyReachesWindow(windows.at(window)->windowHandle()), reaches);
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
