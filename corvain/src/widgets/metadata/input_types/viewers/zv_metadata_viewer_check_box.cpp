/*
 * Draws a flag as a mark and registers the viewers for "CheckBox" and "IntegerCheckBox" fields.
 * checked() picks the value to show, with reads() judging the stored value and flagOf() turning
 * the outcome into a flag. The integer viewer brings its own versions of these two and shares the
 * drawing.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_check_box.h"

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_check_box.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"
#include "widgets/zv_boolean_viewer.h"

#include <QHBoxLayout>

namespace {

// The initialiser does the registering while this file's statics are set up.
const bool zvMetadataViewerCheckBoxRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerCheckBox>(QStringLiteral("CheckBox"));
const bool metadataViewerCheckBoxIntegerRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerIntegerCheckBox>(QStringLiteral("IntegerCheckBox"));

constexpr int kRowHeight = 42;
constexpr int kIndent = 20;

} // namespace

ZVMetadataViewerCheckBox::ZVMetadataViewerCheckBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewerCheckBox(Deferred {}, key, parameters, parent)
{
    redraw();
}

// Leaves the drawing to the subclass. A redraw() here would run before the subclass part exists,
// so virtual calls would reach this class's flagOf() and reads() instead of the integer ones.
ZVMetadataViewerCheckBox::ZVMetadataViewerCheckBox(
    Deferred, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{ }

ZVMetadataViewerCheckBox* ZVMetadataViewerCheckBox::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerCheckBox(key, parameters);
}

bool ZVMetadataViewerCheckBox::checked() const
{
    // The test goes through the virtual reads(): this class accepts every stored value, the
    // integer viewer only those that readsAsIntegerFlag accepts.
    return flagOf(MetadataValueRules::readableValue(
        entity(), metadataDefinition(), [this](const JsonValue& value) { return reads(value); }));
}

bool ZVMetadataViewerCheckBox::flagOf(const JsonValue& value) const
{
    return MetadataValueRules::checkBoxFlag(value);
}

QWidget* ZVMetadataViewerCheckBox::_renderForViewtype()
{
    switch (viewtype()) {
    case ViewType::form:
    case ViewType::tile:
        return _renderAsForm();
    // List and order-line view land here too.
    default:
        return _renderAsTable();
    }
}

QWidget* ZVMetadataViewerCheckBox::_renderAsForm()
{
    // The flag and the dimming are read once, when the mark is made, so a change in either needs a
    // redraw.
    auto* mark = new ZVBooleanViewer(checked(), isDimmed());
    mark->setObjectName(QStringLiteral("mark"));
    return mark;
}

QWidget* ZVMetadataViewerCheckBox::_renderAsTable()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("rowBox"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(kIndent, 0, 0, 0);
    // The layout belongs to the box, so adding the mark, which was made without a parent, also
    // makes the box its owner.
    layout->addWidget(_renderAsForm(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch takes the remaining width and keeps the mark at the left, behind the indent.
    layout->addStretch(1);
    box->setFixedHeight(kRowHeight);
    return box;
}

ZVMetadataViewerIntegerCheckBox::ZVMetadataViewerIntegerCheckBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewerCheckBox(Deferred {}, key, parameters, parent)
{
    // The base part is complete by now, so this drawing uses the overrides below.
    redraw();
}

ZVMetadataViewerIntegerCheckBox* ZVMetadataViewerIntegerCheckBox::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerIntegerCheckBox(key, parameters);
}

bool ZVMetadataViewerIntegerCheckBox::flagOf(const JsonValue& value) const
{
    return MetadataValueRules::integerCheckBoxFlag(value);
}

bool ZVMetadataViewerIntegerCheckBox::reads(const JsonValue& value) const
{
    return MetadataValueRules::readsAsIntegerFlag(value);
}
