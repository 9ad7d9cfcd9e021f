#include "testing/Testing.h"
#include "vcl/Vcl.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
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
             "Alt, a click on a command on the bar", "Alt, G (a disabled command on the bar), Alt" }) {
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
    else
        tapAlt(form);
    if (!way.startsWith("click"))
        QCOMPARE(QApplication::focusWidget(), bar); // the menu bar is in keyboard use
    if (way.endsWith("Escape, Escape")) {
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drop->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
    } else if (way == "Alt, Escape") {
        QTest::keyClick(window, Qt::Key_Escape);
    } else if (way == "Alt, Alt") {
        tapAlt(form);
    } else if (way.startsWith("Alt, F")) {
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
    QCOMPARE(files, way.startsWith("Alt, F") || way.endsWith("a command on the bar") ? 1 : 0);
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
             "the bar given up on a press", "a click on a label after Alt" })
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
    QTest::newRow("Alt, the form") << int(Qt::Key_Alt) << false;
    QTest::newRow("Alt, an edit") << int(Qt::Key_Alt) << true;
    QTest::newRow("F10, the form") << int(Qt::Key_F10) << false;
    QTest::newRow("F10, an edit") << int(Qt::Key_F10) << true;
}

void TestFocus::altOrF10TappedIsHeardThenTheBarHasTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, withControl);
    MenuForm w(withControl);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    QTest::keyPress(w.window(), Qt::Key(key));
    QTest::keyRelease(w.window(), Qt::Key(key));
    const uint16_t vk = key == Qt::Key_Alt ? VK_MENU : uint16_t(VK_F1 + 9);
    QCOMPARE(w.keys.size(), size_t(2));
    for (const MenuForm::Key& k : w.keys) {
        QCOMPARE(k.key, vk);
        QVERIFY2(!k.barHadKeyboard, "the bar had the keyboard before the key was heard");
    }
    QVERIFY(w.keys[0].down && !w.keys[1].down); // down, then up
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
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("worked"); // the control clicked; "" none, the key heard as a press
    for (const char* holder : { "button", "radio button", "grid", "form" }) {
        const QString h = QString::fromLatin1(holder);
        QTest::newRow(qPrintable(h + ", n")) << h << 'n' << "New";
        QTest::newRow(qPrintable(h + ", N")) << h << 'N' << "New";
        QTest::newRow(qPrintable(h + ", a radio button's letter")) << h << 'a' << "Add";
        QTest::newRow(qPrintable(h + ", a letter no control has")) << h << 'x' << "";
    }
    QTest::newRow("edit, n") << "edit" << 'n' << "";
    QTest::newRow("a hidden control's letter") << "button" << 'h' << "";
    QTest::newRow("a disabled control's letter") << "button" << 'g' << "";
    QTest::newRow("a menu title's letter") << "button" << 'f' << "";
}

void TestFocus::letterWorksTheControlThatUnderlinesIt()
{
    QFETCH(QString, holder);
    QFETCH(char, letter);
    QFETCH(QString, worked);
    MenuForm w(false);
    testing::RunFormCreation(&w.form); // a radio button is clicked once its form is made
    std::map<QString, int> clicks;
    std::map<QString, TWinControl*> controls;
    auto add = [&](TWinControl* c, const char* caption, int top) {
        c->SetBounds(10, top, 100, 22);
        c->setCaption(caption);
        QString name = QString::fromLatin1(caption).remove('&');
        c->OnClick = [&clicks, name](TObject*) { ++clicks[name]; };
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
    auto* grid = new TStringGrid(&w.form);
    grid->SetBounds(150, 10, 120, 80);
    grid->OnKeyPress = [&w](TObject*, char& ch) { w.pressed.push_back(ch); };
    controls["Hidden"]->Hide();
    controls["Gone"]->setEnabled(false);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    if (holder == "form")
        w.form.takeKeyboard();
    else
        (holder == "button"                ? controls["Other"]
                : holder == "radio button" ? controls["Other radio"]
                : holder == "grid"         ? grid
                                           : controls[""])
            ->SetFocus();
    QTest::keyClick(w.window(), letter, QChar::fromLatin1(letter).isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    if (!worked.isEmpty())
        QTRY_COMPARE(clicks[worked], 1); // a button's click comes once its press has shown
    for (const auto& [name, count] : clicks)
        QCOMPARE(count, name == worked ? 1 : 0);
    QCOMPARE(w.pressed, worked.isEmpty() ? std::vector<char> { letter } : std::vector<char> {});
    QCOMPARE(w.files, 0); // a menu letter needs Alt
    if (holder == "edit")
        QCOMPARE(static_cast<TEdit*>(controls[""])->Text(), AnsiString(1, letter));
}

void TestFocus::menuBarReplacedWhileInUse_data()
{
    QTest::addColumn<bool>("another"); // another menu, or none
    QTest::addColumn<bool>("withControl");
    QTest::newRow("another menu") << true << false;
    QTest::newRow("another menu, edit focused") << true << true;
    QTest::newRow("no menu") << false << false;
    QTest::newRow("no menu, edit focused") << false << true;
}

void TestFocus::menuBarReplacedWhileInUse()
{
    QFETCH(bool, another);
    QFETCH(bool, withControl);
    MenuForm w(withControl);
    showActive(w.form);
    if (QTest::currentTestFailed())
        return;
    tapAlt(w.form);
    QCOMPARE(QApplication::focusWidget(), w.bar);
    TMainMenu* next = nullptr;
    if (another) {
        next = new TMainMenu(&w.form);
        addItem(w.form, next, "&Next");
    }
    w.form.setMenu(next);
    QVERIFY(w.holderHasKeyboard());
    w.keys.clear();
    type(w.form, { Qt::Key_Down });
    QCOMPARE(w.keys.size(), size_t(2)); // its key-down and key-up, heard where the keyboard went
    if (another) {
        tapAlt(w.form);
        QCOMPARE(QApplication::focusWidget(), w.form.widget()->findChild<QMenuBar*>());
    }
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
