#include "testing/Testing.h"
#include "vcl/Design.h"

#include <QFontMetrics>
#include <QTest>

namespace {
class Window : public TForm {
public:
    explicit Window(TComponent* owner)
        : TForm(owner)
    {
    }
    void Clicked(TObject*) { ++clicks; }
    void KeyDown(TObject*, uint16_t& key, TShiftState) { lastKey = key; }
    void KeyPress(TObject*, char& key) { key = 'x'; }
    int clicks = 0;
    uint16_t lastKey = 0;
};
} // namespace

class TestDesign : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::ResetApplication(); }
    void placesNamedControls();
    void labelsFitOrKeepTheirDesignSize();
    void fontHeightKeepsTheDesignSign();
    void bindsMemberHandlers();
};

void TestDesign::placesNamedControls()
{
    Window w(nullptr);
    SetDesign(&w, "Window1", { 10, 20, 300, 200 }, "Design");
    auto* b = Place<TButton>(&w, "buGo", { 16, 344, 161, 25 }, "&Go", 2);
    QCOMPARE(w.Name(), AnsiString("Window1"));
    QCOMPARE(w.Caption(), AnsiString("Design"));
    QCOMPARE(w.Width(), 300);
    QCOMPARE(b->widget()->objectName(), QString("buGo"));
    QCOMPARE(b->Caption(), AnsiString("&Go"));
    QCOMPARE(b->TabOrder(), 2);
    QCOMPARE(QRect(b->Left(), b->Top(), b->Width(), b->Height()), QRect(16, 344, 161, 25));
}

void TestDesign::labelsFitOrKeepTheirDesignSize()
{
    Window w(nullptr);
    auto* fitted = Place<TLabel>(&w, "laFit", { 8, 12, 300, 40 }, "Magenta team");
    auto* fixed = PlaceFixedLabel(&w, "laFixed", { 8, 44, 300, 40 }, "Magenta team");
    QCOMPARE(QPoint(fitted->Left(), fitted->Top()), QPoint(8, 12));
    QVERIFY(fitted->Width() < 300);
    QCOMPARE(QRect(fixed->Left(), fixed->Top(), fixed->Width(), fixed->Height()), QRect(8, 44, 300, 40));
    QCOMPARE(fixed->Caption(), AnsiString("Magenta team"));
}

void TestDesign::fontHeightKeepsTheDesignSign()
{
    Window w(nullptr);
    auto* l = Place<TLabel>(&w, "l", { 0, 0, 50, 20 }, "x");
    SetFont(l, "Times New Roman", -27, fsItalic, clRed);
    QCOMPARE(l->Font()->Height(), -27);
    QCOMPARE(l->Font()->toQFont().pixelSize(), 27);
    QCOMPARE(l->Font()->Style(), fsItalic);
    QCOMPARE(l->Font()->Color(), clRed);
    SetFont(l, "Arial", 16);
    QCOMPARE(l->Font()->Height(), 16);
    QCOMPARE(l->Font()->Color(), clWindowText);
}

void TestDesign::bindsMemberHandlers()
{
    Window w(nullptr);
    TMenuItem* item = MakeMenuItem(&w, "mGo", "&Go", &Window::Clicked);
    TMenuItem* plain = MakeMenuItem(&w, "mHelp", "&Help");
    QCOMPARE(item->Caption(), AnsiString("&Go"));
    QCOMPARE(plain->Name(), AnsiString("mHelp"));
    QVERIFY(!plain->OnClick);
    item->Click();
    w.OnClick = Bind(&w, &Window::Clicked);
    w.OnClick(&w);
    QCOMPARE(w.clicks, 2);
    w.OnKeyDown = Bind(&w, &Window::KeyDown);
    uint16_t key = VK_F1;
    w.OnKeyDown(&w, key, 0);
    QCOMPARE(w.lastKey, VK_F1);
    w.OnKeyPress = Bind(&w, &Window::KeyPress);
    char c = 'a';
    w.OnKeyPress(&w, c);
    QCOMPARE(c, 'x');
}

QTEST_MAIN(TestDesign)
#include "tst_design.moc"
