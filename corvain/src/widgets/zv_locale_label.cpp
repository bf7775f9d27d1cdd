/*
 * Builds one content widget from a JSON value keyed by locale: a single label with the
 * translation, or a column of rows, one for each key it can name. _renderForViewtype() throws the
 * old content away and builds it again, at construction and whenever the language, locale or
 * parent changes. The texts are fixed while building, so a change shows up through a rebuild, not
 * through an update in place.
 */
#include "widgets/zv_locale_label.h"

#include "core/intl/intl.h"
#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/input/zv_locale_text_input.h"
#include "widgets/zv_form_field.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_label.h"

#include <QEvent>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVLocaleLabel, "ZVLocaleLabel")

ZVLocaleLabel::ZVLocaleLabel(JsonObjectV2 value, ViewType viewType, bool disabled, QWidget* parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_viewType(viewType)
    , m_disabled(disabled)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _renderForViewtype();
}

QString ZVLocaleLabel::_translateLocale(const QString& key, const QWidget* context)
{
    const bool dutch = MelvaneText::of(context).isDutch();
    if (key == QLatin1String("nl_NL"))
        return dutch ? QStringLiteral("Nederlands") : QStringLiteral("Dutch");
    if (key == QLatin1String("en_US"))
        return dutch ? QStringLiteral("Engels") : QStringLiteral("English");
    throw MessageException(QStringLiteral("Unhandled ") + key + QStringLiteral(" locale"));
}

bool ZVLocaleLabel::_isLastEntry(const QString& key) const
{
    // Goes by the order of keys(), the same that _renderAsForm() walks; the empty check comes
    // first because last() needs a non-empty list.
    const QStringList keys = m_value.keys();
    return !keys.isEmpty() && keys.last() == key;
}

QList<ZVFormField*> ZVLocaleLabel::rows() const
{
    // A key without a known language name gets a plain label instead of a field, so there can be
    // fewer rows than keys. Only direct children count, which leaves out fields nested deeper.
    return m_content ? m_content->findChildren<ZVFormField*>(Qt::FindDirectChildrenOnly) : QList<ZVFormField*>();
}

void ZVLocaleLabel::_renderForViewtype()
{
    if (m_content) {
        layout()->removeWidget(m_content);
        // Deleted at once, not later, so that the old content and the new never stand in the
        // widget together. The render methods below must set m_content again, as it is added to
        // the layout afterwards.
        delete m_content;
        m_content = nullptr;
    }
    if (m_viewType == ViewType::form)
        _renderAsForm();
    else
        _renderGeneric();
    layout()->addWidget(m_content);
}

void ZVLocaleLabel::_renderGeneric()
{
    // The callback gets its own copy of the value and so does not depend on this widget.
    const JsonObjectV2 value = m_value;
    ZVLabel::Options options;
    options.disabled = m_disabled;
    m_content = new ZVLabel(
        [value] { return Intl::translationFromJsonString(JsonValue(value.toString())); }, ViewType::form, options);
}

void ZVLocaleLabel::_renderAsForm()
{
    double labelWidth = 150;
    double dataWidth = 450;
    // The search starts at the parent, so a label built without one keeps 150 and 450 until the
    // ParentChange rebuild finds the widths of its new surroundings.
    if (const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(parentWidget())) {
        labelWidth = info->labelWidth;
        dataWidth = info->dataWidth;
    }
    m_content = new QWidget;
    // The rows sit inside a form row and get narrower widths through a provider of their own: 150
    // and 450 become a label of 97.5 and data of 450 - 97.5 - 80 = 272.5.
    const double innerLabel = 0.65 * labelWidth;
    new ZVProvider<ZVFormFieldInfoModel>(m_content, [innerLabel, dataWidth](QObject*) {
        return new ZVFormFieldInfoModel(dataWidth - innerLabel - 80, innerLabel);
    });
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QString& key : m_value.keys()) {
        const QString text = ZVLocaleTextInput::memberText(m_value, key);
        QString name;
        // Caught per key, so that one unknown locale costs its own row and the others still
        // appear.
        try {
            name = _translateLocale(key, this);
        } catch (const MessageException& error) {
            // The row cannot be shown; the reason stands in its place.
            qCCritical(lcZVLocaleLabel).noquote() << error.message();
            auto* unhandled = new ZVLabel([message = error.message()] { return message; }, ViewType::form);
            column->addWidget(unhandled);
            continue;
        }
        ZVLabel::Options labelOptions;
        ZVFormField::Options options;
        options.tooltip = [key] { return key; };
        options.disabled = m_disabled;
        // With the keys en_US and nl_NL, the first row gets a line below it and the second only
        // padding.
        options.dividerLines
            = _isLastEntry(key) ? ZVFormFieldDividerLines::noneWithPadding : ZVFormFieldDividerLines::bottomOnly;
        auto* row = new ZVFormField([name] { return name; },
            new ZVLabel([text] { return text; }, ViewType::form, labelOptions), options, m_content);
        column->addWidget(row);
    }
}

void ZVLocaleLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The language names follow the window's language, which a label built before it was placed learns late.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange
        || event->type() == QEvent::ParentChange)
        _renderForViewtype();
}
