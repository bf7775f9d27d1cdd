/*
 * Provides a line edit for whole or decimal numbers that drops unfit characters and shows range
 * errors below the field. Each edit by the user passes through applyEdit(), which cleans the text
 * and tells whether it differs from the last accepted one; if so, edited() calls onChanged and
 * then validates. m_lastText holds that accepted text and has to be kept in step with the line
 * edit.
 */
#include "pkg_widgets/input/zv_number_input.h"

#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/input/zv_input_decoration.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// Describes the pieces to keep and not the whole text. A minus is part of it only when min is
// below zero, and a decimal may end in its point, as in "7.", so that typing can go on.
QRegularExpression ZVNumberInputRules::pattern(ZVNumberKind kind, double min)
{
    const bool sign = min < 0;
    if (kind == ZVNumberKind::whole)
        return QRegularExpression(sign ? QStringLiteral("-?[0-9]+") : QStringLiteral("[0-9]+"));
    return QRegularExpression(sign ? QStringLiteral("-?[0-9]+[.]?[0-9]*") : QStringLiteral("[0-9]+[.]?[0-9]*"));
}

// Joins all matches and moves the cursor along with the characters kept before it. "12a3" with the
// cursor at 3 and digits only becomes "123" with the cursor at 2. The cursor may be null.
QString ZVNumberInputRules::filter(const QString& text, const QRegularExpression& pattern, int* cursor)
{
    QString kept;
    int keptBeforeCursor = 0;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        kept += match.captured();
        if (cursor) {
            const qsizetype start = match.capturedStart();
            const qsizetype end = match.capturedEnd();
            keptBeforeCursor += int(std::max<qsizetype>(0, std::min<qsizetype>(end, *cursor) - start));
        }
    }
    if (cursor)
        *cursor = keptBeforeCursor;
    return kept;
}

bool ZVNumberInputRules::applyEdit(
    QLineEdit* edit, const QString& text, const QRegularExpression& pattern, QString& lastText)
{
    // Read before setText() below, which moves the cursor to the end.
    int cursor = edit->cursorPosition();
    // A Dutch hand types a decimal comma: taken as the point, not dropped, or 7,3 would silently become 73.
    static const QString decimal = QStringLiteral("0.5");
    QString typed = text;
    // The pattern itself tells whether decimals are allowed: it matches all of 0.5 for decimals,
    // but just the 0 for whole numbers. One character replaces one, so the cursor position stays
    // valid.
    if (pattern.match(decimal).capturedLength() == decimal.size())
        typed.replace(u',', u'.');
    const QString kept = filter(typed, pattern, &cursor);
    // An unchanged text is not written back, since setText() would drop the selection and the undo
    // history. It does not emit textEdited, so edited() is not entered again.
    if (kept != text) {
        edit->setText(kept);
        edit->setCursorPosition(cursor);
    }
    // Typing a character that is dropped leaves the text as it was and is not reported.
    if (kept == lastText)
        return false;
    lastText = kept;
    return true;
}

std::optional<QString> ZVNumberInputRules::validate(
    const QString& text, ZVNumberKind kind, double min, double max, const PkgWidgetsText& texts)
{
    // The range is tested only when both bounds are finite; an empty text is an error either way,
    // with a different message.
    const bool bounded = std::isfinite(min) && std::isfinite(max);
    const QString minText = ZVNumberText::plain(min, kind);
    const QString maxText = ZVNumberText::plain(max, kind);
    if (text.isEmpty())
        return bounded ? texts.outOfRange(minText, maxText) : texts.emptyUnbounded();
    bool ok = false;
    double value = 0;
    if (kind == ZVNumberKind::whole)
        value = double(text.toLongLong(&ok));
    else
        value = text.toDouble(&ok);
    // Digits that go beyond 64 bits fail to convert, so they are reported as invalid and not as
    // too large.
    if (!ok)
        return texts.invalidNumber(text);
    if (!bounded)
        return std::nullopt;
    if (value < min)
        return texts.tooSmall(minText);
    if (value > max)
        return texts.tooLarge(maxText);
    return std::nullopt;
}

// The pattern is built from m_options because options has been moved from by then, so m_options
// must be declared before m_pattern.
ZVNumberInputBase::ZVNumberInputBase(ZVNumberKind kind, const QString& value, Options options, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_options(std::move(options))
    , m_pattern(ZVNumberInputRules::pattern(kind, m_options.min))
    , m_edit(new QLineEdit)
    , m_lastText(value)
{
    m_edit->setText(value);
    QFont font = m_edit->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    m_edit->setFont(font);
    m_edit->setInputMethodHints(m_options.min < 0 ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    m_field = new ZVDecoratedField(m_edit,
        { .labelText = ZVInputDecoration::labelFrom(m_options.label),
            .hintText = ZVInputDecoration::hintFrom(m_options.hint),
            .hintSize = 10.5,
            .errorSize = 10.5,
            .hintColor = ZVDecoratedField::numberHintColor });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZVDisabled(m_field, false));
    setFocusProxy(m_edit);

    // textEdited comes from the user's changes alone, so setValue() and clear() do not trigger
    // onChanged.
    connect(m_edit, &QLineEdit::textEdited, this, &ZVNumberInputBase::edited);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted();
    });
    // A field opened with an empty or wrong value shows its message once the current frame is done.
    QTimer::singleShot(0, this, &ZVNumberInputBase::validate);
}

QString ZVNumberInputBase::text() const
{
    return m_edit->text();
}

void ZVNumberInputBase::clear()
{
    m_edit->clear();
    // Otherwise typing the same text again would look unchanged and go unreported.
    m_lastText.clear();
}

void ZVNumberInputBase::setValue(const QString& value)
{
    // An owner that hands back the value it was just told about does not move the cursor.
    if (value == m_edit->text())
        return;
    m_edit->setText(value);
    m_lastText = value;
}

void ZVNumberInputBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Takes the focus on the first show only; later shows leave it where the user has put it.
    if (!m_focused) {
        m_focused = true;
        m_edit->setFocus(Qt::OtherFocusReason);
    }
}

void ZVNumberInputBase::edited(const QString& text)
{
    if (!ZVNumberInputRules::applyEdit(m_edit, text, m_pattern, m_lastText))
        return;
    if (m_options.onChanged)
        m_options.onChanged(m_lastText);
    // Comes after the callback, so a text that the callback sets is the one checked.
    validate();
}

void ZVNumberInputBase::validate()
{
    std::optional<QString> message
        = ZVNumberInputRules::validate(m_edit->text(), m_kind, m_options.min, m_options.max, PkgWidgetsText::of(this));
    // Compared before the message is moved away. The signal is sent only when the message differs
    // from the last.
    const bool changed = message != m_errorText;
    m_errorText = std::move(message);
    m_field->setErrorText(m_errorText);
    if (changed)
        Q_EMIT errorTextChanged();
}
