/*
 * Makes the batch job viewer obtainable from the widget factory by its tag; the showing of the
 * record is inherited from the JSON viewer, which gets the class name and the parameters.
 */
#include "base/slideouts/zv_batch_job_record_viewer_slideout.h"

#include "core/factories/zv_widget_factory.h"

namespace {

// Only the initialiser matters: it registers the creator while the program's static objects are
// set up.
const bool zvBatchJobRecordViewerSlideoutRegistered
    = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVBatchJobRecordViewerSlideout::tag),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVBatchJobRecordViewerSlideout::create(key, parameters);
        });

} // namespace

ZVBatchJobRecordViewerSlideout::ZVBatchJobRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVJsonRecordViewerSlideout(QStringLiteral("ZVBatchJobRecordViewerSlideout"), parameters, parent)
{ }

ZVBatchJobRecordViewerSlideout* ZVBatchJobRecordViewerSlideout::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVBatchJobRecordViewerSlideout* ZVBatchJobRecordViewerSlideout::fromMap(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    // Created without a parent, so whoever receives the panel must take ownership.
    return new ZVBatchJobRecordViewerSlideout(parameters);
}
