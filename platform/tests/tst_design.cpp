/*
 * Tests the design helpers that build forms. Concepts and static_asserts check at compile time
 * which control kinds accept a tab order, so a wrong overload breaks the build. The runtime tests
 * compare what Place, PlaceFixedLabel, SetFont, SetDesign and MakeTimer produce against values
 * computed here straight from Qt: label boxes from QFontMetrics, font pixel heights, colours found
 * in a grabbed image, the focus chain, and a timer's countdown.
 */
#include "testing/Testing.h"
#include "vcl/Design.h"
#include "vcl/Internal.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {
// MakeTimer's target: Tick counts each tick heard, so a test can wait on ticks.
class Window : public TForm {
public:
    explicit Window(TComponent* owner)
        : TForm(owner)
    {
    }
    void Tick(TObject*) { ++ticks; }
    int ticks = 0;
};

// Only a control that takes the focus can be placed with a tab order.
template <class C>
concept PlacedWithTabOrder = requires(TWinControl* parent)
{
    Place<C>(parent, "c", TBounds {}, TTabOrder(0));
};
template <class C>
concept PlacedWithCaptionAndTabOrder = requires(TWinControl* parent)
{
    Place<C>(parent, "c", TBounds {}, "caption", TTabOrder(0));
};
static_assert(PlacedWithTabOrder<TEdit> && PlacedWithTabOrder<TMemo> && PlacedWithTabOrder<TStringGrid>);
static_assert(PlacedWithCaptionAndTabOrder<TButton> && PlacedWithCaptionAndTabOrder<TRadioButton>);
static_assert(!PlacedWithTabOrder<TLabel> && !PlacedWithTabOrder<TImage> && !PlacedWithTabOrder<TShape>);
static_assert(!PlacedWithCaptionAndTabOrder<TLabel>);

// The face a design names, as the screen shows it, built here without the platform's font code.
QFont screenFont(const QString& family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Scans every pixel of a grab for an exact match, so one exact pixel is enough even when edges are
// blended.
bool showsColour(QWidget* widget, const QColor& colour)
{
    const QImage shot = widget->grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == colour)
                return true;
    return false;
}
} // namespace

class TestDesign : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void autoSizeLabelFitsItsCaption_data();
    void autoSizeLabelFitsItsCaption();
    void labelsFitOrKeepTheirDesignSize();
    void fontTakesItsPixelHeightFromTheDesign_data();
    void fontTakesItsPixelHeightFromTheDesign();
    void fontKeepsItsColourUnlessOneIsGiven_data();
    void fontKeepsItsColourUnlessOneIsGiven();
    void tabOrderGivenAloneOrdersTheFocusChain();
    void timerCountsAsMade_data();
    void timerCountsAsMade();
};

void TestDesign::autoSizeLabelFitsItsCaption_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::newRow("sans") << "MS Sans Serif" << -11 << false << "Magenta team"
                          << "Liberation Sans";
    QTest::newRow("bold mono") << "Courier New" << -15 << true << "laLets- for debug"
                               << "Liberation Mono";
    QTest::newRow("large serif") << "Times New Roman" << -27 << false << "<Option 1>"
                                 << "Liberation Serif";
}

void TestDesign::autoSizeLabelFitsItsCaption()
{
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    Window w(nullptr);
    auto* label = Place<TLabel>(&w, "laFit", { 8, 12, 300, 40 }, FromQ(caption));
    SetFont(label, FromQ(face), height, bold ? fsBold : 0);
    // The box the caption's text takes when laid out from the top left in that face.
    const QRect text = QFontMetrics(screenFont(family, -height, bold))
                           .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, caption);
    QCOMPARE(QRect(label->Left(), label->Top(), label->Width(), label->Height()), text.translated(8, 12));
}

void TestDesign::labelsFitOrKeepTheirDesignSize()
{
    Window w(nullptr);
    auto* fitted = Place<TLabel>(&w, "laFit", { 8, 12, 300, 40 }, "Magenta team");
    auto* fixed = PlaceFixedLabel(&w, "laFixed", { 8, 44, 300, 40 }, "Magenta team");
    QCOMPARE(QPoint(fitted->Left(), fitted->Top()), QPoint(8, 12));
    // The fitted label keeps its corner and shrinks its width to the caption.
    QVERIFY(fitted->Width() < 300);
    QCOMPARE(QRect(fixed->Left(), fixed->Top(), fixed->Width(), fixed->Height()), QRect(8, 44, 300, 40));
    QCOMPARE(fixed->Caption(), AnsiString("Magenta team"));
}

void TestDesign::fontTakesItsPixelHeightFromTheDesign_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::newRow("character, sans") << "MS Sans Serif" << -11;
    QTest::newRow("character, serif") << "Times New Roman" << -27;
    QTest::newRow("character, chancery") << "BlackChancery" << -30;
    QTest::newRow("cell, sans") << "Arial" << 16;
    QTest::newRow("cell, mono") << "Courier New" << 20;
}

// A negative design height is the character without its internal leading, Qt's pixel size; a
// positive one is the whole cell, so the face is the largest whose lines are no taller.
void TestDesign::fontTakesItsPixelHeightFromTheDesign()
{
    QFETCH(QString, face);
    QFETCH(int, height);
    Window w(nullptr);
    auto* label = Place<TLabel>(&w, "l", { 0, 0, 50, 20 }, "Ag");
    SetFont(label, FromQ(face), height);
    const QFont shown = label->widget()->font();
    // For a negative height, -27 must show as a 27 px face. For a positive one, 16 must fit the
    // line height within 16, and a face one pixel larger must not.
    if (height < 0) {
        QCOMPARE(QFontInfo(shown).pixelSize(), -height);
        return;
    }
    QVERIFY(QFontMetrics(shown).height() <= height);
    QFont larger = shown;
    larger.setPixelSize(QFontInfo(shown).pixelSize() + 1);
    QVERIFY(QFontMetrics(larger).height() > height);
}

void TestDesign::fontKeepsItsColourUnlessOneIsGiven_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("none given: kept") << false << QColor(255, 0, 0);
    QTest::newRow("given: changed") << true << QColor(0, 0, 255);
}

void TestDesign::fontKeepsItsColourUnlessOneIsGiven()
{
    QFETCH(bool, given);
    QFETCH(QColor, shown);
    Window w(nullptr);
    auto* label = Place<TLabel>(&w, "l", { 0, 0, 50, 20 }, "MW");
    // The first call sets red; the second call without a colour must keep it, while one with
    // clBlue must replace it.
    SetFont(label, "Arial", -27, fsBold, clRed);
    if (given)
        SetFont(label, "Courier New", -30, fsBold, clBlue);
    else
        SetFont(label, "Courier New", -30, fsBold);
    QCOMPARE(label->widget()->font().family(), QString("Liberation Mono"));
    QVERIFY(showsColour(label->widget(), shown));
}

// Controls made in one order and given another: the keyboard follows the tab orders, whether
// given with a caption or alone.
void TestDesign::tabOrderGivenAloneOrdersTheFocusChain()
{
    Window w(nullptr);
    SetDesign(&w, "Window1", { 10, 20, 300, 200 }, "Design");
    auto* button = Place<TButton>(&w, "buGo", { 8, 8, 75, 25 }, "&Go", TTabOrder(1));
    auto* edit = Place<TEdit>(&w, "eName", { 8, 40, 121, 21 }, TTabOrder(0));
    auto* memo = Place<TMemo>(&w, "meNotes", { 8, 70, 185, 89 }, TTabOrder(2));
    w.Show();
    const QList<QWidget*> placed { button->widget(), edit->widget(), memo->widget() };
    QList<QWidget*> chain;
    // The walk starts after the form's widget and stops on coming back to it; only the three
    // placed widgets are kept, so Qt's internal widgets do not count.
    for (QWidget* next = w.widget()->nextInFocusChain(); next != w.widget(); next = next->nextInFocusChain())
        if (placed.contains(next))
            chain << next;
    QCOMPARE(chain, QList<QWidget*>({ edit->widget(), button->widget(), memo->widget() }));
}

void TestDesign::timerCountsAsMade_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TestDesign::timerCountsAsMade()
{
    QFETCH(bool, enabled);
    // The guard lets the countdown run in Qt's event loop and restores the old setting at the end
    // of the test.
    testing::RealTimers real; // the countdown itself is watched, in Qt's event loop
    Window w(nullptr);
    TTimer* timer = MakeTimer(&w, "tiTick", 5, enabled, &Window::Tick);
    const QTimer* countdown = VclAccess::qtTimer(timer);
    QCOMPARE(timer->Name(), AnsiString("tiTick"));
    QCOMPARE(timer->Interval(), 5);
    // One countdown, from the given interval, when enabled; none when not.
    QCOMPARE(timer->Starts(), enabled ? 1 : 0);
    QCOMPARE(timer->Running(), enabled);
    QCOMPARE(countdown->isActive(), enabled);
    if (!enabled) {
        // No tick comes from the event loop while it is disabled; switched on, it counts down.
        QTest::qWait(50);
        QCOMPARE(w.ticks, 0);
        timer->setEnabled(true);
        QCOMPARE(timer->Starts(), 1);
    }
    QCOMPARE(countdown->interval(), 5);
    // Two ticks prove the countdown repeats; the 10 s timeout allows for a slow event loop.
    QTRY_VERIFY_WITH_TIMEOUT(w.ticks >= 2, 10000);
}

QTEST_MAIN(TestDesign)
#include "tst_design.moc"
