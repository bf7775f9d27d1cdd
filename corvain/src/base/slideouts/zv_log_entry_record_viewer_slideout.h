/*
 * Narrows the JSON record panel to one launch tag and logger name; drawing, widening and closing
 * are the base class's.
 */
#pragma once

#include "base/slideouts/zv_json_record_viewer_slideout.h"

// One server log entry, opened from the log overview.
class ZVLogEntryRecordViewerSlideout : public ZVJsonRecordViewerSlideout
{
    Q_OBJECT

public:
    // The factory key; a launch has to use exactly this text.
    static constexpr char tag[] = "zv-log-entry-record-viewer-slideout";

    explicit ZVLogEntryRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVLogEntryRecordViewerSlideout* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVLogEntryRecordViewerSlideout* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);
};
