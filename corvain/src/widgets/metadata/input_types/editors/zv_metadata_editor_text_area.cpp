#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_area.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_widgets/input/zv_text_input.h"
#include "pkg_widgets/scroll/zv_scrollbar.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace {

const bool registered = MetadataComponents::registerEditorOf<ZVMetadataEditorTextArea>(QStringLiteral("TextArea"));

constexpr int kMaxLines = 5;

// One line high at first, growing with the text up to five lines; beyond that it scrolls.
void followLines(QPlainTextEdit* edit)
{
    const auto fit = [edit](const QSizeF& size) {
        const int needed = int(std::ceil(size.height()));
        const int lines = std::clamp(needed, 1, kMaxLines);
        // The padding of the decorated field, the document's margins and the frame.
        const int chrome = 2 * 10 + 2 * int(std::ceil(edit->document()->documentMargin())) + 2 * edit->frameWidth();
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + chrome);
        edit->setVerticalScrollBarPolicy(needed > kMaxLines ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    };
    edit->setVerticalScrollBar(new ZVScrollbar(Qt::Vertical));
    QAbstractTextDocumentLayout* layout = edit->document()->documentLayout();
    QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, edit, fit);
    fit(layout->documentSize());
}

} // namespace

ZVMetadataEditorTextArea::ZVMetadataEditorTextArea(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorTextArea* ZVMetadataEditorTextArea::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorTextArea(key, parameters);
}

QString ZVMetadataEditorTextArea::_defaultValue() const
{
    const QString text = displayText();
    if (!looksLikeJson(text))
        return text;
    try {
        const JsonValue parsed = JsonObjectV2::fromJsonString(text).heldValue();
        return JsonObjectV2(parsed).toString(2);
    } catch (const std::exception&) {
        return text;
    }
}

QWidget* ZVMetadataEditorTextArea::_renderGeneric()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    ZVTextInput::Options options;
    options.value = _defaultValue();
    options.showBorder = showsInputBorder();
    options.maxLines = kMaxLines;
    options.onChanged = [this](const QString&) { reportChange(); };
    m_input = new ZVTextInput([] { return QString(); }, [] { return QStringLiteral("--"); }, options);
    m_input->setObjectName(QStringLiteral("textInput"));
    if (QPlainTextEdit* edit = m_input->textEdit())
        followLines(edit);
    return m_input;
}

JsonValue ZVMetadataEditorTextArea::getValue() const
{
    if (m_input)
        return MetadataFieldRules::emptyMarkValue(m_input->text(), emptyAllowed());
    return storedValue();
}

void ZVMetadataEditorTextArea::setValue(const JsonValue& value)
{
    if (m_input)
        m_input->setText(MetadataFieldRules::valueText(value));
    else
        storeAndRedraw(value);
}
