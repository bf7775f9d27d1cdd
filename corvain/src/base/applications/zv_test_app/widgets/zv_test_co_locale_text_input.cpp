#include "base/applications/zv_test_app/widgets/zv_test_co_locale_text_input.h"

#include "core/intl/intl.h"
#include "widgets/input/zv_locale_text_input.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_locale_label.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVTestCoLocaleTextInput, "ZVTestCoLocaleTextInput")

namespace {

constexpr int inputValuePadding = 20;

ZVFormField* testCoLocaleTextInputField(
    const QString& label, QWidget* control, ZVFormFieldDividerLines lines = ZVFormFieldDividerLines::bottomOnly)
{
    auto* row = new ZVFormField([label] { return label; }, control, { .dividerLines = lines });
    row->setObjectName(label);
    return row;
}

} // namespace

ZVTestCoLocaleTextInput::ZVTestCoLocaleTextInput(QWidget* parent)
    : QWidget(parent)
    , _localeTextInputValue(Intl::getLabelObject(QStringLiteral("Only existing records"), QStringLiteral("Alleen bestaande records")).toString())
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ZVTestCoLocaleTextInput"));
    setFixedWidth(600);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The input keeps its fields (and the focus) while the rows below follow its value.
    m_input = new ZVLocaleTextInput({ .defaultValue = _localeTextInputValue,
        .onChanged = [this](const QString& text) { _ON_LocaleTextInputChanged(text); },
        .showBorder = true,
        .maxLines = 1 });
    m_input->setObjectName(QStringLiteral("plainInput"));
    ZVFormField* row = testCoLocaleTextInputField(QStringLiteral("plain input"), m_input, ZVFormFieldDividerLines::both);
    // The input fills its column, less the column's left padding; at its own narrow width the fields showed only
    // the ends of their texts.
    m_input->setFixedWidth(int(row->dataWidth()) - inputValuePadding);
    m_layout->addWidget(row);
    rebuild();
}

void ZVTestCoLocaleTextInput::_ON_LocaleTextInputChanged(const QString& text)
{
    ZVTracerMixin::trace(lcZVTestCoLocaleTextInput(), text);
    _localeTextInputValue = text;
    rebuild();
}

void ZVTestCoLocaleTextInput::rebuild()
{
    delete m_rows.data();
    auto* rows = new QWidget(this);
    rows->setObjectName(QStringLiteral("localeRows"));
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString value = _localeTextInputValue;
    auto* label = new ZVLocaleLabel(JsonObjectV2::fromJsonString(value), ViewType::form);
    label->setObjectName(QStringLiteral("localeLabel"));
    column->addWidget(testCoLocaleTextInputField(QStringLiteral("locale label"), label));
    auto* current = new ZVLabel([value] { return Intl::translationFromJsonString(JsonValue(value)); }, ViewType::form);
    current->setObjectName(QStringLiteral("currentLocale"));
    column->addWidget(testCoLocaleTextInputField(QStringLiteral("current locale"), current));
    // The text as it travels, not a tree of it: a form label would draw JSON as one.
    auto* json = new ZVText(value, { .softWrap = true });
    json->setObjectName(QStringLiteral("json"));
    json->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ZVFormField* jsonRow = testCoLocaleTextInputField(QStringLiteral("json"), json);
    // Wrapped in the whole value column, as the input above it.
    json->setFixedWidth(int(jsonRow->dataWidth()) - inputValuePadding);
    column->addWidget(jsonRow);
    m_layout->addWidget(rows);
    rows->show();
    m_rows = rows;
}
