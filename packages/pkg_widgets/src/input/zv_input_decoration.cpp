/*
 * Wraps an input widget with a label above and an error message below, and styles the input from
 * its decoration and the active theme. A new decoration, error text or theme goes through apply(),
 * which refreshes texts, placeholder, palette and style sheet, while setTexts() touches the texts
 * alone. Label and message widgets are kept once made and hidden when they have no text.
 */
#include "pkg_widgets/input/zv_input_decoration.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

const QColor ZVDecoratedField::numberHintColor = QColor(0xFFDCDCDC);
const QColor ZVDecoratedField::errorColor = QColor(0xFFDC3545);

// A label that is missing, empty or just two dashes counts as none, so the field shows no label
// row.
std::optional<QString> ZVInputDecoration::labelFrom(const std::function<QString()>& label)
{
    const QString text = label ? label() : QString();
    if (text.isEmpty() || text == QLatin1String("--"))
        return std::nullopt;
    return text;
}

// Unlike a label, a hint yields a text in every case: "Amount" becomes "amount", and a missing or
// empty one becomes two dashes.
QString ZVInputDecoration::hintFrom(const std::function<QString()>& hint)
{
    const QString text = (hint ? hint() : QString()).toLower();
    return text.isEmpty() || text == QLatin1String("--") ? QStringLiteral("--") : text;
}

ZVDecoratedField::ZVDecoratedField(QWidget* field, ZVInputDecoration decoration, QWidget* parent)
    : QWidget(parent)
    , m_field(field)
    , m_decoration(std::move(decoration))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_field);
    // Fields that already exist follow a change of theme; the connection ends with this widget.
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVDecoratedField::apply);
    apply();
}

// The label and the message are made once they have a text (or are asked for): most fields show neither, and a
// form holds many fields.
QLabel* ZVDecoratedField::labelWidget() const
{
    if (!m_label) {
        m_label = new QLabel;
        m_label->setTextFormat(Qt::PlainText);
        // Hidden explicitly before the layout adopts it, so that a label without text does not
        // appear along with the field.
        m_label->setVisible(false);
        // Index 0 keeps the label above the field even when the message was made first.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_label);
        // Fills the new label from the current decoration; it writes to m_label, so the member
        // must be set by now.
        styleLabel();
    }
    return m_label;
}

QLabel* ZVDecoratedField::errorWidget() const
{
    if (!m_error) {
        m_error = new QLabel;
        m_error->setTextFormat(Qt::PlainText);
        m_error->setWordWrap(true);
        m_error->setVisible(false);
        static_cast<QVBoxLayout*>(layout())->addWidget(m_error);
        styleError();
    }
    return m_error;
}

// Needs an existing m_label; apply() tests for it and labelWidget() has just made it.
void ZVDecoratedField::styleLabel() const
{
    m_label->setVisible(m_decoration.labelText.has_value());
    m_label->setText(m_decoration.labelText.value_or(QString()));
    QFont labelFont = m_label->font();
    labelFont.setPixelSize(12);
    m_label->setFont(labelFont);
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, ZVActiveTheme::theme().colorScheme.onSurfaceVariant);
    m_label->setPalette(labelPalette);
}

void ZVDecoratedField::styleError() const
{
    m_error->setVisible(m_decoration.errorText.has_value());
    m_error->setText(m_decoration.errorText.value_or(QString()));
    QFont errorFont = m_error->font();
    // Font pixel sizes are whole numbers: an errorSize of 10.5 is rounded to 11, and 12 is used
    // when none is given.
    errorFont.setPixelSize(qRound(m_decoration.errorSize.value_or(12)));
    m_error->setFont(errorFont);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, errorColor);
    m_error->setPalette(errorPalette);
}

void ZVDecoratedField::setDecoration(ZVInputDecoration decoration)
{
    m_decoration = std::move(decoration);
    apply();
}

// Passing no text hides the message and gives the line under the field its normal colour again.
void ZVDecoratedField::setErrorText(std::optional<QString> errorText)
{
    m_decoration.errorText = std::move(errorText);
    apply();
}

// Leaves palette and style sheet alone, which spares the cost of restyling when only the wording
// changes.
void ZVDecoratedField::setTexts(std::optional<QString> labelText, std::optional<QString> hintText)
{
    m_decoration.labelText = std::move(labelText);
    m_decoration.hintText = std::move(hintText);
    if (m_label) {
        m_label->setVisible(m_decoration.labelText.has_value());
        m_label->setText(m_decoration.labelText.value_or(QString()));
    } else if (m_decoration.labelText) {
        // The new label styles itself from the text stored above, so the returned pointer is not
        // needed.
        static_cast<void>(labelWidget());
    }
    const QString hint = m_decoration.hintText.value_or(QString());
    if (auto* line = qobject_cast<QLineEdit*>(m_field))
        line->setPlaceholderText(hint);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(m_field))
        text->setPlaceholderText(hint);
}

void ZVDecoratedField::apply()
{
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    if (m_label)
        styleLabel();
    else if (m_decoration.labelText)
        static_cast<void>(labelWidget());
    if (m_error)
        styleError();
    else if (m_decoration.errorText)
        static_cast<void>(errorWidget());

    const QString hint = m_decoration.hintText.value_or(QString());
    if (auto* line = qobject_cast<QLineEdit*>(m_field))
        line->setPlaceholderText(hint);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(m_field))
        text->setPlaceholderText(hint);
    QPalette fieldPalette = m_field->palette();
    // By default the hint is the field's own ink, lighter: it reads wherever the typed text reads.
    QColor hintInk = m_decoration.hintColor.value_or(QColor());
    // A colour that was given but is invalid counts as not given.
    if (!hintInk.isValid()) {
        hintInk = fieldPalette.color(QPalette::Active, QPalette::Text);
        hintInk.setAlphaF(0.7);
    }
    fieldPalette.setColor(QPalette::PlaceholderText, hintInk);
    m_field->setPalette(fieldPalette);

    const int vertical = m_decoration.dense ? 10 : 14;
    const QColor line = m_decoration.errorText ? errorColor : theme.colorScheme.onSurfaceVariant;
    // The colour is written with its alpha, so a translucent theme colour stays translucent.
    const QString border = m_decoration.border
        ? QStringLiteral("border: none; border-bottom: 1px solid %1;").arg(line.name(QColor::HexArgb))
        : QStringLiteral("border: none;");
    // The class name serves as the selector. Without one, the rules would pass on to the child
    // widgets of the field as well, such as the scroll bars of a text edit.
    const QString kind = QString::fromLatin1(m_field->metaObject()->className());
    QString sheet = QStringLiteral("%1 { %2 padding: %3px 0px %3px 0px; background: transparent; }")
                        .arg(kind, border)
                        .arg(vertical);
    // The field with the keyboard: its line thicker in the accent colour, the text where it was.
    if (m_decoration.border) {
        const QColor accent = m_decoration.errorText ? errorColor : theme.colorScheme.primary;
        // The padding gives up the pixel that the line gains: 14 + 1 equals 13 + 2, so the height
        // stays the same. The :focus rule overrides just these two properties.
        sheet += QStringLiteral(" %1:focus { border-bottom: 2px solid %2; padding-bottom: %3px; }")
                     .arg(kind, accent.name(QColor::HexArgb))
                     .arg(vertical - 1);
    }
    m_field->setStyleSheet(sheet);
}
