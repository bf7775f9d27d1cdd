/*
 * Shows one text field per offered locale and turns the set of them into one JSON object text and
 * back. The constructor builds the fields and files them by locale code; after that the fields
 * hold the current texts, and text() builds the JSON anew from them on each call. An edit in one
 * field therefore reports the whole object to the owner.
 */
#include "widgets/input/zv_locale_text_input.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QVBoxLayout>

JsonObjectV2 ZVLocaleTextInput::parse(const QString& json)
{
    if (json.trimmed().isEmpty())
        return {};
    return JsonObjectV2::fromJsonString(json);
}

QString ZVLocaleTextInput::memberText(const JsonObjectV2& value, const QString& key)
{
    const JsonValue member = value[key];
    if (member.isNull())
        return {};
    // A member that is not a string still shows up, in its text form, so a number 12 fills the
    // field with 12.
    return member.isString() ? member.toText() : member.textForm();
}

ZVLocaleTextInput::ZVLocaleTextInput(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , _value(parse(m_options.defaultValue))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const ZVLocaleInfo& locale : ZVLocaleModel::locales()) {
        const QString name = locale.label();
        ZVTextInput::Options inputOptions;
        inputOptions.value = memberText(_value, locale.code());
        inputOptions.showBorder = m_options.showBorder;
        inputOptions.maxLines = std::max(1, m_options.maxLines);
        inputOptions.onChanged = [this](const QString&) {
            if (m_options.onChanged)
                m_options.onChanged(text());
        };
        auto* input = new ZVTextInput([name] { return name; }, [name] { return name.toLower(); }, inputOptions);
        input->setObjectName(locale.code());
        _editingControllers.insert(locale.code(), input);
        layout->addWidget(input);
    }
}

// Walks the locale list because the map is sorted by code and would lose the offered order. Each
// listed locale must have had its field made in the constructor, since the lookup is used without
// a null check.
QString ZVLocaleTextInput::text() const
{
    JsonObjectV2 object;
    for (const ZVLocaleInfo& locale : ZVLocaleModel::locales())
        object.put(locale.code(), _editingControllers.value(locale.code())->text());
    return object.toString();
}

void ZVLocaleTextInput::setText(const QString& json)
{
    const JsonObjectV2 value = parse(json);
    // Goes by the fields, not the members: a locale missing from the JSON has its field emptied,
    // and a member without a field is ignored.
    for (auto it = _editingControllers.cbegin(); it != _editingControllers.cend(); ++it)
        it.value()->setText(memberText(value, it.key()));
}

void ZVLocaleTextInput::clear()
{
    for (ZVTextInput* input : std::as_const(_editingControllers))
        input->clear();
}
