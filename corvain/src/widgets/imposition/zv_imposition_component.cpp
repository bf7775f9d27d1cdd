#include "widgets/imposition/zv_imposition_component.h"

#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "core/validation/zv_server_validation.h"
#include "core/vo/database_object.h"
#include "l10n/melvane_text.h"
#include "widgets/input/zv_float_input.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/zv_form_field.h"

#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

void onChangesOfATurn(ZVChangeNotifier* notifier, QObject* context, std::function<void()> work)
{
    auto pending = std::make_shared<bool>(false);
    QObject::connect(notifier, &ZVChangeNotifier::changed, context, [context, pending, work] {
        if (*pending)
            return;
        *pending = true;
        QTimer::singleShot(0, context, [pending, work] {
            *pending = false;
            work();
        });
    });
}

ZVImpositionComponent::ZVImpositionComponent(ZVImpositionParametersModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    if (model)
        onChangesOfATurn(model, this, [this] { refreshNow(); });
}

void ZVImpositionComponent::refreshNow()
{
    if (m_model)
        refresh();
}

void ZVImpositionComponent::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts were picked in the language of their making. A new language reaches a widget as a language change
    // and, through the locale the window holds, as a locale change, in either order; once both have come, at the
    // next turn, the texts are said anew.
    if (event->type() != QEvent::LanguageChange && event->type() != QEvent::LocaleChange)
        return;
    if (m_sayingAnew)
        return;
    m_sayingAnew = true;
    QTimer::singleShot(0, this, [this] {
        m_sayingAnew = false;
        sayAnew();
    });
}

bool ZVImpositionComponent::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVImpositionComponent::pick(const QString& english, const QString& dutch) const
{
    return isDutch() ? dutch : english;
}

QString ZVImpositionComponent::nextValue(const QStringList& values, const QString& current)
{
    if (values.isEmpty())
        return current;
    const qsizetype at = values.indexOf(current);
    return at < 0 ? values.constFirst() : values.at((at + 1) % values.size());
}

std::optional<JsonValue> ZVImpositionComponent::numberOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (!trimmed.contains(u'.')) {
        const qint64 whole = trimmed.toLongLong(&ok);
        if (ok)
            return JsonValue(whole);
    }
    const double real = trimmed.toDouble(&ok);
    if (ok)
        return JsonValue(real);
    return std::nullopt;
}

QString ZVImpositionComponent::wholeNumberText(const JsonValue& value)
{
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    const QString text = value.isString() ? value.toText() : value.isInteger() ? value.textForm() : QString();
    return whole.match(text).hasMatch() ? text : QStringLiteral("0");
}

// ---- header

ZVImpositionHeader::ZVImpositionHeader(
    ZVImpositionParametersModel* model, const QString& english, const QString& dutch, QWidget* parent)
    : ZVImpositionComponent(model, parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(inset, 0, 12, 0);
    layout->setSpacing(0);
    auto* label = new ZVLabel([this, english, dutch] { return pick(english, dutch); }, ViewType::form,
        { .style = { .weight = QFont::Bold } });
    m_title = label;
    label->setObjectName(QStringLiteral("headerTitle"));
    // Below the title, not beside it: the summary items take the header's width.
    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    titles->addStretch(1);
    titles->addWidget(label, 0, Qt::AlignLeft);
    // Made without a parent, so that it follows the title among the header's children as it does on screen.
    m_findings = new QLabel;
    m_findings->setObjectName(QStringLiteral("headerFindings"));
    m_findings->setTextFormat(Qt::PlainText);
    m_findings->setStyleSheet(QStringLiteral("QLabel { color: #dc3545; }"));
    m_findings->hide();
    titles->addWidget(m_findings, 0, Qt::AlignLeft);
    titles->addStretch(1);
    layout->addLayout(titles);
    layout->addStretch(1);
    m_items = new QWidget(this);
    auto* items = new QHBoxLayout(m_items);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(20);
    layout->addWidget(m_items, 0, Qt::AlignVCenter | Qt::AlignRight);
    setMinimumHeight(48);
}

void ZVImpositionHeader::setFindings(int fields, const QStringList& reasons)
{
    m_findingFields = fields;
    m_findings->setText(fields > 0 ? ZVServerValidation::message(fields, isDutch()) : QString());
    m_findings->setToolTip(reasons.join(u'\n'));
    m_findings->setVisible(fields > 0);
}

void ZVImpositionHeader::sayAnew()
{
    if (m_findingFields > 0)
        m_findings->setText(ZVServerValidation::message(m_findingFields, isDutch()));
    // The label asks its text again on a language change of its own.
    if (m_title) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_title, &change);
    }
}

void ZVImpositionHeader::addItem(Item item)
{
    auto* box = new QWidget(m_items);
    box->setObjectName(QStringLiteral("headerItem%1").arg(m_shown.size()));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    Shown shown { item, new ZVIcon(item.icon(), std::nullopt, 24.0, box), nullptr };
    layout->addWidget(shown.icon);
    if (item.text) {
        shown.text = new ZVText(item.text(), {}, box);
        layout->addWidget(shown.text);
    }
    const auto tooltip = item.tooltip;
    ZVTooltip::install(box, [tooltip] { return tooltip ? tooltip() : QString(); });
    m_items->layout()->addWidget(box);
    m_shown << shown;
    refresh();
}

void ZVImpositionHeader::refresh()
{
    for (const Shown& shown : std::as_const(m_shown)) {
        shown.icon->setIcon(shown.item.icon());
        if (shown.text) {
            const QString text = shown.item.text();
            shown.text->setText(text);
            shown.text->setVisible(!text.isEmpty());
        }
    }
}

ZVIcons ZVImpositionHeader::itemIcon(int index) const
{
    return m_shown.value(index).icon ? m_shown.at(index).icon->icon() : ZVImpositionParametersModel::unknownIcon;
}

QString ZVImpositionHeader::itemText(int index) const
{
    const Shown shown = m_shown.value(index);
    return shown.text && shown.text->isVisibleTo(this) ? shown.text->text() : QString();
}

QString ZVImpositionHeader::itemTooltip(int index) const
{
    const Shown shown = m_shown.value(index);
    return shown.item.tooltip ? shown.item.tooltip() : QString();
}

// ---- form

ZVImpositionForm::ZVImpositionForm(ZVImpositionParametersModel* model, QWidget* parent)
    : ZVImpositionComponent(model, parent)
{
    m_rows = new QVBoxLayout(this);
    // The frame of the metadata form: the labels line up with the panel titles. Nothing on the right: the rows'
    // label and field widths fill the side panel but for its scrollbar and the panel list's edges.
    m_rows->setContentsMargins(inset, inset, 0, inset);
    m_rows->setSpacing(0);
    // The rows are made once the derived form is complete.
    QTimer::singleShot(0, this, [this] {
        if (!m_built)
            rebuildRows();
    });
}

void ZVImpositionForm::sayAnew()
{
    if (m_built)
        rebuildRows();
}

void ZVImpositionForm::rebuildRows()
{
    m_built = true;
    m_updaters.clear();
    for (ZVFormField* field : std::as_const(m_fields))
        delete field;
    m_fields.clear();
    m_rowsKey = rowsKey();
    buildRows();
    const QList<Row> rows = std::exchange(m_pendingRows, {});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        ZVFormFieldOptions options;
        // Every row draws its line at the top; the last one also at the bottom.
        options.dividerLines = i + 1 == rows.size() ? ZVFormFieldDividerLines::both : ZVFormFieldDividerLines::topOnly;
        options.showLabel = !row.label.isEmpty();
        QWidget* control = row.control;
        const QString name = row.control->objectName();
        // Every named control may be the one a finding of the server concerns.
        if (row.checked || !name.isEmpty()) {
            // The control with the strip that shows the report's finding for its field.
            control = new QWidget;
            control->setObjectName(row.control->objectName() + QStringLiteral("Box"));
            auto* column = new QVBoxLayout(control);
            column->setContentsMargins(0, 0, 0, 0);
            // At the left, as in the rows without a message: a stepper would centre itself over the strip. Pushed
            // there by a stretch, not aligned: an aligned control is measured at the strip's width, so a message
            // that wraps under a narrower field would get the height of one line, and squeeze the field's number.
            auto* line = new QHBoxLayout;
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(row.control);
            line->addStretch(1);
            column->addLayout(line);
            auto* strip = new QLabel(control);
            strip->setObjectName(row.control->objectName() + QStringLiteral("Message"));
            strip->setTextFormat(Qt::PlainText);
            strip->setWordWrap(true);
            strip->setStyleSheet(
                QStringLiteral("QLabel { background-color: #dc3545; color: rgba(255, 255, 255, 178); padding: 6px; }"));
            strip->hide();
            column->addWidget(strip);
            DatabaseObject definition;
            std::function<JsonObjectV2()> report;
            if (row.checked) {
                definition.put(QStringLiteral("active"), qint64(1));
                definition.put(QStringLiteral("name"), row.checked->fieldName);
                // A long press on the label offers the field's name.
                options.metadataDefinition = definition;
                report = row.checked->report;
            }
            m_updaters << [this, strip, report, definition, name] {
                QStringList messages = m_findings.value(name);
                if (report) {
                    const QString own = ZVValidationErrorMessageMixin::fetchErrorMessage(report(), definition);
                    if (!own.isEmpty())
                        messages.prepend(own);
                }
                strip->setText(messages.join(u'\n'));
                strip->setVisible(!messages.isEmpty());
            };
        }
        const QString label = row.label;
        auto* field = new ZVFormField([label] { return label; }, control, options, this);
        field->setObjectName(row.control->objectName() + QStringLiteral("Row"));
        m_fields << field;
        m_rows->addWidget(field);
    }
    for (const auto& updater : std::as_const(m_updaters))
        updater();
}

QList<ZVFormField*> ZVImpositionComponent::rows() const
{
    return findChildren<ZVFormField*>(QString(), Qt::FindDirectChildrenOnly);
}

void ZVImpositionForm::setFindings(const QHash<QString, QStringList>& byControl)
{
    if (byControl == m_findings)
        return;
    m_findings = byControl;
    for (const auto& updater : std::as_const(m_updaters))
        updater();
}

void ZVImpositionForm::refresh()
{
    if (!m_built || rowsKey() != m_rowsKey) {
        rebuildRows();
        return;
    }
    for (const auto& updater : std::as_const(m_updaters))
        updater();
}

void ZVImpositionForm::addRow(const QString& english, const QString& dutch, QWidget* control, std::optional<Checked> checked)
{
    m_pendingRows << Row { pick(english, dutch), control, std::move(checked) };
}

ZVIconButton* ZVImpositionForm::choiceButton(std::function<ZVIcons()> icon, std::function<QString()> value,
    QStringList values, std::function<void(const QString&)> store)
{
    auto* button = new ZVIconButton(
        icon(), [value, values, store] { store(nextValue(values, value())); }, { .label = value });
    onRefresh([button, icon] {
        button->setIcon(icon());
        button->refresh();
    });
    return button;
}

QWidget* ZVImpositionForm::numberField(const QString& name, bool decimal, const JsonValue& stored,
    const QString& hintEnglish, const QString& hintDutch, const JsonValue& minimum, const JsonValue& maximum,
    std::function<void(const QString&)> onChanged)
{
    ZVBoundedNumberInput::Options options;
    options.defaultValue = stored.textForm();
    options.hint = [hint = pick(hintEnglish, hintDutch)] { return hint; };
    options.minimum = minimum.toDouble();
    options.maximum = maximum.toDouble();
    options.boundsKind = minimum.isInteger() && maximum.isInteger() ? ZVNumberKind::whole : ZVNumberKind::decimal;
    options.onChanged = std::move(onChanged);
    QWidget* field = decimal ? static_cast<QWidget*>(new ZVFloatInput(options)) : new ZVIntegerInput(options);
    field->setObjectName(name);
    return field;
}

QWidget* ZVImpositionForm::stepperField(const QString& name, const QString& start, double minimum, double maximum,
    std::function<void(const QString&)> onChanged, bool disabled)
{
    ZVBoundedNumberInput::Options options;
    options.defaultValue = start;
    options.withSteppers = true;
    options.minimum = minimum;
    options.maximum = maximum;
    options.disabled = disabled;
    options.onChanged = std::move(onChanged);
    auto* field = new ZVIntegerInput(options);
    field->setObjectName(name);
    return field;
}
