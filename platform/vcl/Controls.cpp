#include "vcl/Internal.h"
#include "vcl/Vcl.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

// --- TComponent ---------------------------------------------------------------------------------
TComponent::TComponent(TComponent* owner)
    : owner_(owner)
{
    if (owner_)
        owner_->owned_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_)
        owner_->removeOwned(this);
}

void TComponent::DestroyComponents()
{
    while (!owned_.empty()) {
        TComponent* c = owned_.back();
        owned_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::removeOwned(TComponent* c)
{
    owned_.erase(std::remove(owned_.begin(), owned_.end(), c), owned_.end());
}

// --- Event plumbing -----------------------------------------------------------------------------
namespace vcl_internal {
TShiftState shiftOf(Qt::KeyboardModifiers m)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

// The character a key press types, as OnKeyPress sees it; 0 for none.
char charOfKey(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    return CharFromUnicode(t.toUcs4().value(0));
}

KeyFilter::KeyFilter(TWinControl* control)
    : QObject(control->widget())
    , control_(control)
{
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_->widget())
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const bool down = event->type() == QEvent::KeyPress;
    // A held key gives repeated key-downs and one key-up: releases flagged as repeats are dropped.
    if (!down && e->isAutoRepeat())
        return false;
    if (auto* self = dynamic_cast<TForm*>(control_)) {
        // The form hears keys only when no control of its own has the focus; a key that a
        // focused control let pass reaches the window too, and is not the form's.
        QWidget* fw = QApplication::focusWidget();
        if (fw && fw != self->widget() && fw != self->container() && fw->window() == self->widget()
            && !qobject_cast<QAbstractScrollArea*>(fw))
            return false;
    }
    uint16_t key = VirtualKeyFromQt(e->key(), e->text());
    const TShiftState shift = shiftOf(e->modifiers());
    TForm* form = control_->ParentForm();
    if (form && form != control_ && form->KeyPreview())
        form->DoKey(down, key, shift);
    TKeyEvent& handler = down ? control_->OnKeyDown : control_->OnKeyUp;
    if (handler) {
        Dispatch([&] { handler(control_, key, shift); });
        if (key == 0)
            return true;
    }
    if (down && control_->OnKeyPress) {
        char ch = charOfKey(e);
        if (ch != 0) {
            const char before = ch;
            Dispatch([&] { control_->OnKeyPress(control_, ch); });
            if (ch == 0)
                return true;
            if (ch != before) {
                if (auto* edit = qobject_cast<QLineEdit*>(control_->widget())) {
                    edit->insert(ToQ(AnsiString(1, ch)));
                    return true;
                }
            }
        }
    }
    return false;
}

ClickFilter::ClickFilter(TControl* control, QWidget* target)
    : QObject(target)
    , control_(control)
{
    target->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* w = static_cast<QWidget*>(parent());
        if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint()) && control_->Enabled())
            control_->Click();
    }
    return false;
}

Qt::CursorShape qtCursor(TCursor c)
{
    switch (c) {
    case crHourGlass: return Qt::WaitCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    default: return Qt::ArrowCursor;
    }
}

bool constructing(const TControl* c)
{
    const TForm* f = c->ParentForm();
    return f && !f->created();
}
} // namespace vcl_internal

using namespace vcl_internal;

// --- TControl -----------------------------------------------------------------------------------
TControl::TControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TComponent(owner)
    , widget_(widget)
    , parent_(parent)
{
    if (parent_) {
        widget_->setParent(parent_->container());
        parent_->addControl(this);
        font_.Assign(*parent_->Font());
        color_ = parent_->Color();
        widget_->show();
    }
    font_.OnChange = [this] { fontChanged(); };
}

void TControl::fontChanged()
{
    if (!inheritingFont_)
        parentFont_ = false;
    applyFont();
    if (auto* win = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : win->Controls()) {
            if (!child->parentFont_)
                continue;
            child->inheritingFont_ = true;
            child->font_.Assign(font_);
            child->inheritingFont_ = false;
        }
    }
}

TControl::~TControl()
{
    DestroyComponents(); // children first: their widgets live inside ours
    if (parent_)
        parent_->removeControl(this);
    delete widget_;
}

TForm* TControl::ParentForm() const
{
    const TControl* c = this;
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::setName(const AnsiString& n)
{
    TComponent::setName(n);
    widget_->setObjectName(ToQ(n));
}

int TControl::Left() const
{
    return widget_->x();
}
int TControl::Top() const
{
    return widget_->y();
}
int TControl::Width() const
{
    return widget_->width();
}
int TControl::Height() const
{
    return widget_->height();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TControl::setVisible(bool v)
{
    visible_ = v;
    widget_->setVisible(v);
}

void TControl::setEnabled(bool v)
{
    enabled_ = v;
    widget_->setEnabled(v);
}

void TControl::setCaption(const AnsiString& c)
{
    caption_ = c;
    applyCaption();
}

void TControl::setColor(TColor c)
{
    color_ = c;
    parentColor_ = false;
    applyColor();
}

void TControl::setCursor(TCursor c)
{
    cursor_ = c;
    if (c == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(qtCursor(c));
}

void TControl::setAlign(TAlign a)
{
    align_ = a;
    realign();
}

void TControl::realign()
{
    if (align_ == alClient && parent_) {
        QWidget* c = parent_->container();
        widget_->setGeometry(0, 0, c->width(), c->height());
    }
}

void TControl::BringToFront()
{
    widget_->raise();
}

void TControl::Click()
{
    if (OnClick)
        Dispatch([this] { OnClick(this); });
}

void TControl::applyFont()
{
    widget_->setFont(font_.toQFont());
}

void TControl::applyColor()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, ToQColor(color_));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(!parentColor_);
}

// --- TWinControl --------------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TControl(owner, parent, widget)
{
    // A key that a scroll area's viewport does not take goes on to the area itself, where this
    // filter hears it once; a second filter on the viewport would report it twice.
    widget->installEventFilter(new KeyFilter(this));
    if (parent)
        tabOrder_ = static_cast<int>(std::count_if(parent->Controls().begin(), parent->Controls().end(),
                        [](TControl* c) { return dynamic_cast<TWinControl*>(c); }))
            - 1;
}

TWinControl::~TWinControl()
{
    // Children first, while this is still a windowed control that they can leave.
    DestroyComponents();
}

void TWinControl::setTabStop(bool v)
{
    tabStop_ = v;
    if (widget_->focusPolicy() != Qt::NoFocus)
        widget_->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetFocus()
{
    widget_->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return widget_->hasFocus();
}

void TWinControl::removeControl(TControl* c)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void TWinControl::applyTabOrder(QWidget*& previous)
{
    std::vector<TWinControl*> wins;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            wins.push_back(w);
    std::stable_sort(
        wins.begin(), wins.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : wins) {
        if (w->widget()->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, w->widget());
            previous = w->widget();
        }
        w->applyTabOrder(previous);
    }
}

// --- TStrings -----------------------------------------------------------------------------------
void TStrings::changed()
{
    if (OnChange)
        OnChange();
}

AnsiString TStrings::Strings(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    return items_[static_cast<size_t>(i)];
}

void TStrings::setStrings(int i, const AnsiString& s)
{
    if (i < 0 || i >= Count())
        return;
    items_[static_cast<size_t>(i)] = s;
    changed();
}

int TStrings::Add(const AnsiString& s)
{
    items_.push_back(s);
    changed();
    return Count() - 1;
}

void TStrings::Insert(int i, const AnsiString& s)
{
    if (i < 0 || i > Count())
        return;
    items_.insert(items_.begin() + i, s);
    changed();
}

void TStrings::Delete(int i)
{
    if (i < 0 || i >= Count())
        return;
    items_.erase(items_.begin() + i);
    changed();
}

void TStrings::Clear()
{
    items_.clear();
    changed();
}

int TStrings::IndexOf(const AnsiString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)] == s)
            return i;
    return -1;
}

void TStrings::LoadFromFile(const AnsiString& name)
{
    items_ = SplitLines(ReadWholeFile(name));
    changed();
}

AnsiString TStrings::Text() const
{
    AnsiString t;
    for (const auto& l : items_) {
        t += l;
        t += "\r\n";
    }
    return t;
}

void TStrings::setText(const AnsiString& text)
{
    items_ = SplitLines(text);
    changed();
}

void TStrings::Assign(const std::vector<AnsiString>& lines)
{
    items_ = lines;
    changed();
}

// --- TLabel -------------------------------------------------------------------------------------
TLabel::TLabel(TWinControl* parent)
    : TControl(parent, parent, new QLabel)
{
    auto* l = static_cast<QLabel*>(widget_);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    new ClickFilter(this, l);
    applyFont();
}

void TLabel::applyCaption()
{
    auto* l = static_cast<QLabel*>(widget_);
    QString text = ToQLines(caption_);
    // "&&" shows one "&"; a single "&" marks an access key and is not shown.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar('&')) {
            if (i + 1 < text.size() && text[i + 1] == QChar('&')) {
                shown += QChar('&');
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    l->setText(shown);
    fit();
}

void TLabel::applyFont()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, ToQColor(font_.Color()));
    widget_->setPalette(p);
    TControl::applyFont();
    fit();
}

void TLabel::applyColor()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, ToQColor(color_));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(!parentColor_ && !transparent_);
}

void TLabel::setAlignment(TAlignment a)
{
    alignment_ = a;
    const Qt::Alignment h = a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    static_cast<QLabel*>(widget_)->setAlignment(h | Qt::AlignTop);
}

void TLabel::setAutoSize(bool v)
{
    autoSize_ = v;
    fit();
}

void TLabel::setWordWrap(bool v)
{
    wordWrap_ = v;
    static_cast<QLabel*>(widget_)->setWordWrap(v);
    fit();
}

void TLabel::setTransparent(bool v)
{
    transparent_ = v;
    applyColor();
}

void TLabel::fit()
{
    if (!autoSize_ || wordWrap_)
        return;
    const QSize s = static_cast<QLabel*>(widget_)->sizeHint();
    widget_->resize(s);
}

// --- Buttons ------------------------------------------------------------------------------------
namespace {
// Enter on a focused button presses it, as Space does.
class ButtonView : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            if (!e->isAutoRepeat())
                click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};
} // namespace

TButton::TButton(TWinControl* parent)
    : TWinControl(parent, parent, new ButtonView)
{
    auto* b = static_cast<QPushButton*>(widget_);
    b->setAutoDefault(false);
    widget_->resize(75, 25);
    QObject::connect(b, &QPushButton::clicked, b, [this] { Click(); });
    applyFont();
}

void TButton::applyCaption()
{
    static_cast<QPushButton*>(widget_)->setText(ToQ(caption_));
}

void TButton::applyFont()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::ButtonText, ToQColor(font_.Color()));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    widget_->setPalette(p);
    TControl::applyFont();
}

TRadioButton::TRadioButton(TWinControl* parent)
    : TWinControl(parent, parent, new QRadioButton)
{
    auto* b = static_cast<QRadioButton*>(widget_);
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) {
        if (on && !constructing(this))
            Click();
    });
    applyFont();
}

bool TRadioButton::Checked() const
{
    return static_cast<QRadioButton*>(widget_)->isChecked();
}
void TRadioButton::setChecked(bool v)
{
    static_cast<QRadioButton*>(widget_)->setChecked(v);
}
void TRadioButton::applyCaption()
{
    static_cast<QRadioButton*>(widget_)->setText(ToQ(caption_));
}
void TRadioButton::applyFont()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, ToQColor(font_.Color()));
    widget_->setPalette(p);
    TControl::applyFont();
}

// --- TEdit --------------------------------------------------------------------------------------
TEdit::TEdit(TWinControl* parent)
    : TWinControl(parent, parent, new QLineEdit)
{
    auto* e = static_cast<QLineEdit*>(widget_);
    widget_->resize(121, 21);
    QObject::connect(e, &QLineEdit::textChanged, e, [this] {
        if (OnChange)
            Dispatch([this] { OnChange(this); });
    });
    applyFont();
}

AnsiString TEdit::Text() const
{
    return FromQ(static_cast<QLineEdit*>(widget_)->text());
}
void TEdit::setText(const AnsiString& t)
{
    static_cast<QLineEdit*>(widget_)->setText(ToQ(t));
}
void TEdit::setMaxLength(int n)
{
    maxLength_ = n;
    static_cast<QLineEdit*>(widget_)->setMaxLength(n > 0 ? n : 32767);
}
void TEdit::applyFont()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Text, ToQColor(font_.Color()));
    widget_->setPalette(p);
    TControl::applyFont();
}
void TEdit::applyColor()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, ToQColor(color_));
    widget_->setPalette(p);
}

// --- TMemo --------------------------------------------------------------------------------------
namespace {
class MemoView : public QPlainTextEdit {
public:
    std::function<void()> onShow; // shown, or given a new size

protected:
    void showEvent(QShowEvent* e) override
    {
        QPlainTextEdit::showEvent(e);
        if (onShow)
            onShow();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QPlainTextEdit::resizeEvent(e);
        if (onShow)
            onShow();
    }
};

// A memo without an area shows nothing, like a hidden one (a program may keep its list in one).
bool showsText(const QWidget* w)
{
    return w->isVisible() && !w->size().isEmpty();
}
} // namespace

TMemo::TMemo(TWinControl* parent)
    : TWinControl(parent, parent, new MemoView)
{
    auto* m = static_cast<MemoView*>(widget_);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->onShow = [this] {
        if (syncPending_ && showsText(widget_))
            sync();
    };
    new ClickFilter(this, m->viewport());
    lines_.OnChange = [this] { scheduleSync(); };
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [this, m] {
        if (syncPending_ || !m->hasFocus())
            return;
        // The user typed: the line list follows the widget.
        auto handler = lines_.OnChange;
        lines_.OnChange = nullptr;
        lines_.setText(FromQ(m->toPlainText()));
        lines_.OnChange = handler;
    });
    widget_->resize(185, 89);
    applyFont();
    applyColor();
}

TMemo::~TMemo()
{
    lines_.OnChange = nullptr;
}

// A shown memo takes the list over once per pass of the message loop, not on every change: a
// load that adds its lines one by one would otherwise lay the whole text out again per line.
void TMemo::scheduleSync()
{
    const bool queued = syncPending_;
    syncPending_ = true;
    if (showsText(widget_) && !queued)
        QMetaObject::invokeMethod(
            widget_,
            [this] {
                if (syncPending_ && showsText(widget_))
                    sync();
            },
            Qt::QueuedConnection);
}

void TMemo::sync()
{
    auto* m = static_cast<QPlainTextEdit*>(widget_);
    QStringList shown;
    shown.reserve(lines_.Count());
    for (const auto& l : lines_.lines())
        shown << ToQ(l);
    const QSignalBlocker block(m);
    m->setPlainText(shown.join(QChar('\n')));
    syncPending_ = false;
}

void TMemo::setWordWrap(bool v)
{
    wordWrap_ = v;
    static_cast<QPlainTextEdit*>(widget_)->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::setReadOnly(bool v)
{
    readOnly_ = v;
    static_cast<QPlainTextEdit*>(widget_)->setReadOnly(v);
}

void TMemo::applyFont()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Text, ToQColor(font_.Color()));
    widget_->setPalette(p);
    TControl::applyFont();
}

void TMemo::applyColor()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, ToQColor(parentColor_ ? clWindow : color_));
    widget_->setPalette(p);
}

// --- TPicture and TImage ------------------------------------------------------------------------
TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const AnsiString& name)
{
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of("/\\");
    const AnsiString ext = (dot == AnsiString::npos || (slash != AnsiString::npos && slash > dot))
        ? AnsiString()
        : LowerCase(name.substr(dot));
    if (ext != ".bmp" && ext != ".ico" && ext != ".wmf" && ext != ".emf")
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    const AnsiString data = ReadWholeFile(name); // EFOpenError when it cannot be opened
    if (ext != ".bmp" && ext != ".ico")
        throw EInvalidGraphic("Metafile is not valid");
    QImage loaded;
    const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
    if (!loaded.loadFromData(bytes, ext == ".bmp" ? "BMP" : "ICO") || loaded.isNull())
        throw EInvalidGraphic(ext == ".bmp" ? "Bitmap image is not valid" : "Icon image is not valid");
    image = std::make_unique<QImage>(std::move(loaded));
    if (OnChange)
        OnChange();
}

bool TPicture::Empty() const
{
    return !image || image->isNull();
}
int TPicture::Width() const
{
    return Empty() ? 0 : image->width();
}
int TPicture::Height() const
{
    return Empty() ? 0 : image->height();
}

namespace {
class ImageView : public QWidget {
public:
    TPicture* picture = nullptr;
    QImage* bitmap = nullptr;
    bool* center = nullptr;
    bool* stretch = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QImage* img = (picture && !picture->Empty()) ? picture->image.get() : bitmap;
        if (!img || img->isNull())
            return;
        if (*stretch) {
            p.drawImage(rect(), *img);
        } else if (*center) {
            p.drawImage(QPoint((width() - img->width()) / 2, (height() - img->height()) / 2), *img);
        } else {
            p.drawImage(QPoint(0, 0), *img);
        }
    }
};
} // namespace

TImage::TImage(TWinControl* parent)
    : TControl(parent, parent, new ImageView)
{
    auto* v = static_cast<ImageView*>(widget_);
    v->picture = &picture_;
    v->center = &center_;
    v->stretch = &stretch_;
    widget_->resize(105, 105);
    picture_.OnChange = [this] { widget_->update(); };
    new ClickFilter(this, widget_);
}

TImage::~TImage()
{
    delete canvas_.image();
}

TCanvas* TImage::Canvas()
{
    if (!canvas_.image()) {
        auto* img = new QImage(std::max(1, Width()), std::max(1, Height()), QImage::Format_RGB32);
        img->fill(Qt::white);
        canvas_.bind(img, [this] { widget_->update(); });
        static_cast<ImageView*>(widget_)->bitmap = img;
    }
    return &canvas_;
}

void TImage::setCenter(bool v)
{
    center_ = v;
    widget_->update();
}

void TImage::setStretch(bool v)
{
    stretch_ = v;
    widget_->update();
}

// --- TShape -------------------------------------------------------------------------------------
class ShapeView : public QWidget {
public:
    TShape* shape = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(shape->brush_.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(shape->brush_.Color)));
        p.setPen(QPen(ToQColor(shape->pen_.Color), shape->pen_.Width));
        const int pw = shape->pen_.Width;
        QRect r = rect().adjusted(pw / 2, pw / 2, -(pw + 1) / 2, -(pw + 1) / 2);
        const bool square = shape->shape_ == stSquare || shape->shape_ == stCircle || shape->shape_ == stRoundSquare;
        if (square) {
            const int side = std::min(r.width(), r.height());
            r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
        }
        switch (shape->shape_) {
        case stEllipse:
        case stCircle: p.drawEllipse(r); break;
        case stRoundRect:
        case stRoundSquare:
            p.drawRoundedRect(r, std::min(r.width(), r.height()) / 4.0, std::min(r.width(), r.height()) / 4.0);
            break;
        default: p.drawRect(r); break;
        }
    }
};

TShape::TShape(TWinControl* parent)
    : TControl(parent, parent, new ShapeView)
{
    static_cast<ShapeView*>(widget_)->shape = this;
    widget_->resize(65, 65);
    new ClickFilter(this, widget_);
}

void TShape::setShape(TShapeType s)
{
    shape_ = s;
    widget_->update();
}

void TShape::setBrushColor(TColor c)
{
    brush_.Color = c;
    widget_->update();
}

// --- TPanel -------------------------------------------------------------------------------------
TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, parent, new QLabel)
{
    auto* l = static_cast<QLabel*>(widget_);
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setFocusPolicy(Qt::NoFocus);
    widget_->resize(185, 41);
    parentColor_ = true;
    new ClickFilter(this, widget_);
    applyFont();
}

void TPanel::applyCaption()
{
    static_cast<QLabel*>(widget_)->setText(ToQ(caption_));
}
void TPanel::applyFont()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, ToQColor(font_.Color()));
    widget_->setPalette(p);
    TControl::applyFont();
}
void TPanel::applyColor()
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, ToQColor(color_));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(true);
}

// --- TTimer -------------------------------------------------------------------------------------
namespace {
bool g_realTimers = true;
}

void TTimer::setRealTimers(bool on)
{
    g_realTimers = on;
}

TTimer::TTimer(TComponent* owner)
    : TComponent(owner)
    , timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        benchCountTick(interval_);
        Tick();
    });
    restart();
}

TTimer::~TTimer()
{
    delete timer_;
}

void TTimer::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    restart();
}

void TTimer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void TTimer::restart()
{
    timer_->stop();
    if (enabled_ && interval_ > 0) {
        ++starts_;
        if (g_realTimers)
            timer_->start(interval_);
    }
}

bool TTimer::Running() const
{
    return enabled_ && interval_ > 0;
}

void TTimer::Tick()
{
    if (OnTimer)
        Dispatch([this] { OnTimer(this); });
}

// --- Menus --------------------------------------------------------------------------------------
TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
    , action_(new QAction)
{
    QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    delete menu_;
    delete action_;
}

void TMenuItem::setCaption(const AnsiString& c)
{
    caption_ = c;
    action_->setText(ToQ(c));
}

void TMenuItem::setChecked(bool v)
{
    checked_ = v;
    action_->setCheckable(v || action_->isCheckable());
    action_->setChecked(v);
}

void TMenuItem::setEnabled(bool v)
{
    enabled_ = v;
    action_->setEnabled(v);
}

void TMenuItem::Add(TMenuItem* item)
{
    items_.push_back(item);
    if (!menu_) {
        menu_ = new QMenu;
        action_->setMenu(menu_);
    }
    menu_->addAction(item->action_);
}

void TMenuItem::Click()
{
    // A checkable action flips itself when triggered; the program owns the check mark.
    if (action_->isCheckable())
        action_->setChecked(checked_);
    if (OnClick)
        Dispatch([this] { OnClick(this); });
}

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner)
{
}

void TMainMenu::Add(TMenuItem* item)
{
    items_.push_back(item);
}
