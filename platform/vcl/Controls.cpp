/*
 * Builds each standard control on a Qt widget handed to its base, then pushes caption, font and
 * colour into that widget through its own applyCaption, applyFont and applyColor overrides. A
 * label strips access-key ampersands from its caption and resizes to its text while it auto-sizes
 * without wrapping. Buttons and radio buttons route Qt's click and toggle signals into Click, and
 * the edit box routes every text change to OnChange. A memo keeps its lines in a TStrings and
 * copies them into the widget at most once per message-loop pass, and only while it shows text;
 * typing with the focus copies the widget's text back into the list.
 */
#include "vcl/Controls.h"

#include "vcl/Internal.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vcl_internal;

namespace {
// True while a form's constructor is still laying out its design.
bool constructing(const TControl* c)
{
    // A control with no parent form is never under construction, so this gives false for it.
    const TForm* f = c->ParentForm();
    return f && !VclAccess::created(f);
}
} // namespace

TLabel::TLabel(TWinControl* parent)
    : TControl(parent, parent, new QLabel)
{
    auto* l = static_cast<QLabel*>(widget_);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label must receive mouse events, or the click filter below would never see a click.
    l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    new ClickFilter(this, l);
    // Called in the label's own constructor, so the label's override runs; from the base
    // constructor only the base version would be reached.
    applyFont();
}

void TLabel::applyCaption()
{
    auto* l = static_cast<QLabel*>(widget_);
    QString text = ToQLines(caption_);
    // "&&" shows one "&"; a single "&" marks an access key and is not shown.
    QString shown;
    // For example, "Save && E&xit" shows "Save & Exit": the pair becomes one ampersand and the
    // lone one is dropped, as is a trailing one.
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
    // A new text changes the size the label asks for.
    fit();
}

void TLabel::applyFont()
{
    vcl_internal::setPaletteColor(widget_, QPalette::WindowText, ToQColor(font_.Color()));
    TControl::applyFont();
    // New metrics change the fitted size.
    fit();
}

void TLabel::applyColor()
{
    vcl_internal::setPaletteColor(widget_, QPalette::Window, ToQColor(color_));
    // A label that takes its parent's colour fills nothing, so the parent shows through it.
    widget_->setAutoFillBackground(!parentColor_);
}

void TLabel::setAlignment(TAlignment a)
{
    alignment_ = a;
    // taCenter and taRightJustify choose their own side, and anything else is left; the text
    // always sits at the top.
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

void TLabel::fit()
{
    // A wrapping label keeps its given size, because its height depends on the width it is given.
    if (!autoSize_ || wordWrap_)
        return;
    const QSize s = static_cast<QLabel*>(widget_)->sizeHint();
    widget_->resize(s);
}

namespace {
// Return or the keypad's Enter on a focused button presses it, as Space does.
class ButtonView : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Any modifier other than the keypad flag lets Qt handle the key; an auto-repeated press
        // is swallowed, so holding the key clicks once.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!e->isAutoRepeat())
                click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};
} // namespace

QPushButton* vcl_internal::newPushButton(QWidget* parent)
{
    return new ButtonView(parent);
}

TButton::TButton(TWinControl* parent)
    : TWinControl(parent, parent, newPushButton())
{
    auto* b = static_cast<QPushButton*>(widget_);
    b->setAutoDefault(false);
    // Default size until the design's SetBounds replaces it.
    widget_->resize(75, 25);
    // The connection's context is the widget itself, so it ends when the widget is destroyed.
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
    // Disabled text is always drawn in fixed grey, whatever the font colour.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    widget_->setPalette(p);
    TControl::applyFont();
}

TRadioButton::TRadioButton(TWinControl* parent)
    : TWinControl(parent, parent, new QRadioButton)
{
    auto* b = static_cast<QRadioButton*>(widget_);
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) {
        // toggled fires both when checking and when unchecking; only a check counts, and none made
        // while the form lays out its design.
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
    vcl_internal::setPaletteColor(widget_, QPalette::WindowText, ToQColor(font_.Color()));
    TControl::applyFont();
}

TEdit::TEdit(TWinControl* parent)
    : TWinControl(parent, parent, new QLineEdit)
{
    auto* e = static_cast<QLineEdit*>(widget_);
    widget_->resize(121, 21);
    // Fires for setText as well as for typing, so a program's own assignment reaches OnChange too.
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
void TEdit::applyFont()
{
    vcl_internal::setPaletteColor(widget_, QPalette::Text, ToQColor(font_.Color()));
    TControl::applyFont();
}
void TEdit::applyColor()
{
    vcl_internal::setPaletteColor(widget_, QPalette::Base, ToQColor(color_));
}

namespace {
class MemoView : public QPlainTextEdit {
public:
    // Called after each show event and each resize event.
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
    // An empty size has a zero width or height.
    return w->isVisible() && !w->size().isEmpty();
}
} // namespace

TMemo::TMemo(TWinControl* parent)
    : TWinControl(parent, parent, new MemoView)
{
    auto* m = static_cast<MemoView*>(widget_);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A sync left pending while the memo showed nothing is done as soon as it can show text.
    m->onShow = [this] {
        if (syncPending_ && showsText(widget_))
            sync();
    };
    // Clicks land on the viewport, not the frame, so the filter goes there.
    new ClickFilter(this, m->viewport());
    lines_.OnChange = [this] { scheduleSync(); };
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [this, m] {
        // Skipped while the list is newer than the widget, and when the program changed the text
        // while the memo had no focus.
        if (syncPending_ || !m->hasFocus())
            return;
        // The user typed: the line list follows the widget.
        auto handler = lines_.OnChange;
        // Detached so that copying the text in does not schedule a sync that would rewrite what
        // the user is typing.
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
    // No change to the list from here on calls back into the memo.
    lines_.OnChange = nullptr;
}

// A shown memo takes the list over once per pass of the message loop, not on every change: a
// load that adds its lines one by one would otherwise lay the whole text out again per line.
void TMemo::scheduleSync()
{
    // Only the first change in a pass posts a call: 1000 added lines post one. A memo that shows
    // nothing posts none and is caught up by onShow.
    const bool queued = syncPending_;
    syncPending_ = true;
    if (showsText(widget_) && !queued)
        QMetaObject::invokeMethod(
            widget_,
            [this] {
                // Checked again, because the memo may have been hidden or synced since the call
                // was posted.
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
    // Keeps the textChanged handler above from copying the text straight back into the list.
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
    vcl_internal::setPaletteColor(widget_, QPalette::Text, ToQColor(font_.Color()));
    TControl::applyFont();
}

void TMemo::applyColor()
{
    // A memo that takes its parent's colour gets the window colour as its background instead.
    vcl_internal::setPaletteColor(widget_, QPalette::Base, ToQColor(parentColor_ ? clWindow : color_));
}
