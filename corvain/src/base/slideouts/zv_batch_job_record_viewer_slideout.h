#pragma once

#include "base/slideouts/zv_json_record_viewer_slideout.h"

// The execution record of a batch job, opened from the batch job overview.
class ZVBatchJobRecordViewerSlideout : public ZVJsonRecordViewerSlideout
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-batch-job-record-viewer-slideout";

    explicit ZVBatchJobRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVBatchJobRecordViewerSlideout* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVBatchJobRecordViewerSlideout* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);
};
