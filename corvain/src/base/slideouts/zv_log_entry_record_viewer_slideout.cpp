/*
 * Makes the log entry panel available to the widget factory under its tag. A launch by that tag
 * runs through create() and fromMap() to the constructor, which gives the JSON panel its class
 * name.
 */
#include "base/slideouts/zv_log_entry_record_viewer_slideout.h"

#include "core/factories/zv_widget_factory.h"

namespace {

// The constant exists for its initialiser, which registers the creator as the program loads.
const bool zvLogEntryRecordViewerSlideoutRegistered
    = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVLogEntryRecordViewerSlideout::tag),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVLogEntryRecordViewerSlideout::create(key, parameters);
        });

} // namespace

ZVLogEntryRecordViewerSlideout::ZVLogEntryRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVJsonRecordViewerSlideout(QStringLiteral("ZVLogEntryRecordViewerSlideout"), parameters, parent)
{ }

ZVLogEntryRecordViewerSlideout* ZVLogEntryRecordViewerSlideout::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVLogEntryRecordViewerSlideout* ZVLogEntryRecordViewerSlideout::fromMap(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVLogEntryRecordViewerSlideout(parameters);
}
