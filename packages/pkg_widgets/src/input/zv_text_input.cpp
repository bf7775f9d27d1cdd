/*
 * Wraps a single-line or a multi-line editor in a decorated field. The constructor creates just
 * one of m_line and m_multi, and the other methods branch on which one exists. What the user types
 * goes through edited() to onChanged, while setText() changes the text silently. For the
 * multi-line editor, the event filter calls fitLines() to keep the height limits in step with the
 * style and font.
 */
#include "pkg_widgets/input/zv_text_input.h"

#include "pkg_widgets/display/zv_disabled.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

ZVInputDecoration ZVTextInput::decorationFor(const TextFn& label, const TextFn& hint, const Options& options)
{
    if (!options.decoration) {
        return { .labelText = ZVInputDecoration::labelFrom(label),
            .hintText = ZVInputDecoration::hintFrom(hint),
            .dense = options.dense,
            .border = options.showBorder };
    }
    // The caller's decoration is only a base: its dense flag, label and hint are overwritten.
    // Without a label function the label is present but empty. showBorder can take the border
    // away, but cannot add one that the decoration lacks.
    ZVInputDecoration decoration = *options.decoration;
    decoration.dense = options.dense;
    decoration.labelText = label ? label() : QString();
    decoration.hintText = ZVInputDecoration::hintFrom(hint);
    if (!options.showBorder)
        decoration.border = false;
    return decoration;
}

ZVTextInput::ZVTextInput(TextFn label, TextFn hint, Options options, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_hint(std::move(hint))
    , m_options(std::move(options))
{
    QWidget* editor = nullptr;
    if (isMultiLine()) {
        m_multi = new QPlainTextEdit;
        m_multi->setPlainText(m_options.value.value_or(QString()));
        m_multi->setTabChangesFocus(true);
        // Connected after the first text is set, so onChanged does not run for it. textChanged
        // also fires for changes made in code, which is why setText() blocks signals; textEdited
        // of the line editor does not.
        connect(m_multi, &QPlainTextEdit::textChanged, this, &ZVTextInput::edited);
        editor = m_multi;
    } else {
        m_line = new QLineEdit(m_options.value.value_or(QString()));
        m_line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(m_line, &QLineEdit::textEdited, this, &ZVTextInput::edited);
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            if (m_options.onSubmitted)
                m_options.onSubmitted();
        });
        editor = m_line;
    }
    editor->setInputMethodHints(Qt::ImhNoPredictiveText | (isMultiLine() ? Qt::ImhMultiLine : Qt::ImhNone));
    editor->setEnabled(!m_options.disabled);
    if (!m_options.autofillHints.isEmpty())
        editor->setProperty("autofillHints", m_options.autofillHints);
    QFont font = editor->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    if (!m_options.fontFamily.isEmpty())
        font.setFamily(m_options.fontFamily);
    editor->setFont(font);
    if (m_options.color) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, *m_options.color);
        editor->setPalette(palette);
    }
    m_field = new ZVDecoratedField(editor, decorationFor(m_label, m_hint, m_options));
    if (m_multi) {
        const QFontMetrics metrics(font);
        const int lines = std::max(1, m_options.maxLines);
        // A first estimate until fitLines() measures: with a line spacing of 17 and three lines it
        // gives 45 to 79 pixels.
        m_multi->setMinimumHeight(metrics.lineSpacing() + 2 * 10 + 8);
        m_multi->setMaximumHeight(metrics.lineSpacing() * lines + 2 * 10 + 8);
        // Once laid out, the heights follow what the field's style takes. The view inside is resized after the
        // field, so the two heights agree only once it is.
        m_multi->viewport()->installEventFilter(this);
        m_multi->installEventFilter(this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // An enabled input needs no dimming layer: one widget less in every form row.
    layout->addWidget(m_options.disabled ? new ZVDisabled(m_field, true) : static_cast<QWidget*>(m_field));
    // Focus given to this widget lands in the editor, so callers need not know which of the two it
    // is.
    setFocusProxy(editor);
}

QWidget* ZVTextInput::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_multi);
}

QString ZVTextInput::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

// Does not call onChanged, so an owner may set the text from within that callback without a loop.
// The cursor goes to the end each time, wherever the user had it.
void ZVTextInput::setText(const QString& text)
{
    if (m_line) {
        m_line->setText(text);
        m_line->setCursorPosition(int(text.size()));
        return;
    }
    const QSignalBlocker blocker(m_multi);
    m_multi->setPlainText(text);
    m_multi->moveCursor(QTextCursor::End);
}

void ZVTextInput::clear()
{
    setText(QString());
}

void ZVTextInput::edited()
{
    if (m_options.onChanged)
        m_options.onChanged(text());
}

void ZVTextInput::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !m_field)
        return;
    // A label or hint that the owner took away stays away.
    const ZVInputDecoration fresh = decorationFor(m_label, m_hint, m_options);
    const ZVInputDecoration& shown = m_field->decoration();
    m_field->setTexts(shown.labelText ? fresh.labelText : std::nullopt, shown.hintText ? fresh.hintText : std::nullopt);
}

void ZVTextInput::fitLines()
{
    // The frame, padding and border that the field's style gives are measured rather than assumed: a pixel too few
    // and the box scrolls by a whole line, hiding the first.
    const int frame = m_multi->height() - m_multi->viewport()->height();
    const QTextBlock first = m_multi->document()->firstBlock();
    const QTextLayout* layout = first.layout();
    // The height of a line as really laid out is preferred; the font's line spacing stands in
    // while the first block has no layout yet.
    const qreal line
        = layout && layout->lineCount() > 0 ? layout->lineAt(0).height() : QFontMetricsF(m_multi->font()).lineSpacing();
    const qreal margins = 2 * m_multi->document()->documentMargin();
    const int lines = std::max(1, m_options.maxLines);
    // The box scrolls unless its lines fit with a pixel to spare below the margins.
    const int lowest = frame + int(std::ceil(line + margins)) + 1;
    // With a frame of 22, lines of 17, margins of 8 in all and three lines, lowest is 22 + 25 + 1
    // = 48 and highest is 22 + 59 + 1 = 82.
    const int highest = frame + int(std::ceil(line * lines + margins)) + 1;
    // A new limit can resize the viewport, whose resize event leads back here. The frame is a
    // difference of two heights, so the next pass finds the same limits and changes nothing.
    if (m_multi->minimumHeight() != lowest)
        m_multi->setMinimumHeight(lowest);
    if (m_multi->maximumHeight() != highest)
        m_multi->setMaximumHeight(highest);
}

bool ZVTextInput::eventFilter(QObject* watched, QEvent* event)
{
    if (m_multi
        && ((watched == m_multi->viewport() && event->type() == QEvent::Resize)
            || (watched == m_multi && event->type() == QEvent::FontChange)))
        fitLines();
    return QWidget::eventFilter(watched, event);
}

void ZVTextInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show takes the focus; an input that is hidden and shown again leaves it where
    // it is.
    if (!m_shown && m_options.autofocus)
        editor()->setFocus(Qt::OtherFocusReason);
    m_shown = true;
}
