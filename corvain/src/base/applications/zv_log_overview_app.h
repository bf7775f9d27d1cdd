#pragma once

#include "base/applications/zv_list_overview_app.h"

class LogEntriesStore;

// The server log entries of the user's customer, up to 500 loaded once when the screen opens, with the user's name
// beside each entry; the information button opens the entry in the log entry viewer.
class ZVLogOverviewApp : public ZVListOverviewApp
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-log-overview-app";
    static constexpr char viewerTag[] = "zv-log-entry-record-viewer-slideout";

    [[nodiscard]] static ZVLogOverviewApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVLogOverviewApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVLogOverviewApp() override;

    [[nodiscard]] LogEntriesStore* datastore() const { return _datastore.get(); }
    // The column header of a definition.
    [[nodiscard]] QString _ON_Label(const DatabaseObject& definition) const;
    // The "user" column's own definition, for customers without one.
    [[nodiscard]] static DatabaseObject userDefinition();

protected:
    ZVLogOverviewApp(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] RecordListStore* store() const override;
    void configureList(ZVRecordList::Parameters& parameters) const override;

private:
    std::unique_ptr<LogEntriesStore> _datastore;
};
