/*
 * Declares the read-only import definition panel, its launch accessors and the read access to what
 * it has built. The held record and its unfolded fields are the source; the widgets are thrown
 * away and made again from them.
 */
#pragma once

#include "base/slideouts/widgets/zv_import_definition_metadata.h"
#include "core/vo/database_object.h"

#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ImportDefinitionsStore;
class ZVDelayedBuilder;
class ZVImportDefinitionField;
class ZVSlideoutScaffold;

// A read-only side panel of one import definition: the settings form and the field cards in view mode, built
// anew from the stored record whenever that record is stored again. It locks and saves nothing.
class ZVImportDefinitionRecordViewerSlideout : public QWidget
{
    Q_OBJECT

public:
    explicit ZVImportDefinitionRecordViewerSlideout(
        const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVImportDefinitionRecordViewerSlideout() override;

    [[nodiscard]] static ZVImportDefinitionRecordViewerSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // Empty without launch parameters; the close event carries it.
    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;

    void _updateRecord(const DatabaseObject& record);
    void _ON_RecordUpdated(const DatabaseObject& record);
    void _ON_CloseClick();

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] const QList<JsonObjectV2>& fields() const { return _fields; }
    [[nodiscard]] ZVImportDefinitionMetadata* settings() const { return m_settings; }
    [[nodiscard]] QList<ZVImportDefinitionField*> cards() const;
    [[nodiscard]] int refreshes() const { return m_refreshes; }

private:
    void build();
    void trace(const char* method) const;
    [[nodiscard]] DatabaseObject payload() const;

    std::optional<JsonObjectV2> m_parameters;
    DatabaseObject _record;
    QList<JsonObjectV2> _fields;
    JsonObjectV2 _validationReport;
    QPointer<ImportDefinitionsStore> _datastore;
    // Reports a stored record, while m_storeWatch reports a change of the definitions store; the
    // destructor cancels both.
    ZVActionSubscription _messageSubscription;
    ZVStreamSubscription m_storeWatch;
    // Counts the redraws caused by a stored record; redraws from a store change alone are not
    // counted.
    int m_refreshes = 0;
    ZVSlideoutScaffold* m_frame = nullptr;
    QWidget* m_body = nullptr;
    // This pointer and the two below are set anew by each build(); a QPointer turns null by itself
    // once its widget is deleted.
    QPointer<QWidget> m_content;
    QPointer<ZVImportDefinitionMetadata> m_settings;
    QPointer<ZVDelayedBuilder> m_fieldList;
};
