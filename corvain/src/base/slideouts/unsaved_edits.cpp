/*
 * Decides whether an editor panel holds unsaved edits and keeps the announcement to UnsavedWork in
 * step. The change methods record a field or part and then call update(), which asks hasChanges()
 * and announces or withdraws. A recorded field is only a candidate: its current value is compared
 * with the cloned original each time. After settle() hasChanges() stays false, so later updates
 * only withdraw.
 */
#include "base/slideouts/unsaved_edits.h"

#include "core/application/unsaved_work.h"
#include "core/metadata/metadata_contract.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include <QLabel>

#include <utility>

namespace {

// An empty text and no value are the same to the user.
bool sameShownValue(const JsonValue& a, const JsonValue& b)
{
    const auto blank = [](const JsonValue& value) {
        return value.isNull() || (value.isString() && value.toText().trimmed().isEmpty());
    };
    // Null and "  " are the same, but null and 0 differ: a number is not blank.
    if (blank(a) || blank(b))
        return blank(a) && blank(b);
    return a == b || MetadataFieldRules::valueText(a) == MetadataFieldRules::valueText(b);
}

// Read as the edits are listed, in the language of that moment; of the panel only while it is there.
QString described(const QPointer<QWidget>& panel, const std::function<QString()>& description,
    const UnsavedEdits::Kind& kind, const QString& recordName)
{
    // The caller's description wins, then the first label in the frame's header that is not blank.
    // Failing both, kind "User" with an empty name gives "User '--'".
    if (description)
        return description();
    if (const auto* frame = panel ? panel->findChild<ZVSlideoutScaffold*>() : nullptr; frame && frame->header()) {
        for (const QLabel* label : frame->header()->findChildren<QLabel*>()) {
            if (!label->text().trimmed().isEmpty())
                return label->text().trimmed();
        }
    }
    const QString name = recordName.trimmed();
    const bool dutch = MelvaneText::of(panel).isDutch();
    return (dutch ? kind.dutch : kind.english) + QStringLiteral(" '") + (name.isEmpty() ? QStringLiteral("--") : name)
        + QLatin1Char('\'');
}

} // namespace

// The record is cloned, so that edits to the caller's own object do not shift what the values are
// compared with.
UnsavedEdits::UnsavedEdits(QWidget* panel, DatabaseObject original, Kind kind, Values values)
    : m_panel(panel)
    , m_original(DatabaseObject(original).clone())
    , m_kind(std::move(kind))
    , m_values(std::move(values))
{ }

void UnsavedEdits::fieldChanged(const QString& field)
{
    // Names are never taken out again; hasChanges() sorts out those whose value is back to the
    // original.
    m_fields.insert(field);
    update();
}

void UnsavedEdits::fieldChanged(const IMetadataEditorComponent* component)
{
    if (component)
        fieldChanged(editorFieldName(component));
}

void UnsavedEdits::setChanged(const QString& part, bool changed)
{
    if (changed)
        m_parts.insert(part);
    else
        m_parts.remove(part);
    update();
}

bool UnsavedEdits::hasChanges() const
{
    if (m_settled)
        return false;
    if (!m_parts.isEmpty())
        return true;
    if (m_fields.isEmpty() || !m_values)
        return false;
    const std::optional<DatabaseObject> values = m_values();
    // Without the form there is nothing to compare, so changed fields do not count; changed parts
    // were already dealt with above.
    if (!values)
        return false;
    for (const QString& field : m_fields) {
        // A field the form shows no editor for is missing from the values and is passed over.
        if (values->containsKey(field) && !sameShownValue((*values)[field], m_original[field]))
            return true;
    }
    return false;
}

void UnsavedEdits::update()
{
    if (!m_panel)
        return;
    // A value typed back to what the record held is nothing to lose.
    if (hasChanges())
        UnsavedWork::announce(
            m_panel, [panel = m_panel, description = m_description, kind = m_kind, name = m_original.name()] {
                // Uses the captured copies and not this object, so a new description takes effect
                // only when update() announces again.
                return described(panel, description, kind, name);
            });
    else
        UnsavedWork::withdraw(m_panel);
}

void UnsavedEdits::settle()
{
    m_settled = true;
    if (m_panel)
        UnsavedWork::withdraw(m_panel);
}

void UnsavedEdits::setDescription(std::function<QString()> description)
{
    m_description = std::move(description);
    update();
}

QString UnsavedEdits::description() const
{
    return described(m_panel, m_description, m_kind, m_original.name());
}
