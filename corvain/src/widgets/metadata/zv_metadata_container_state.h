#pragma once

#include "widgets/zv_form_field.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_rows.h"

#include "pkg_vantle_flux/zv_store_watcher.h"

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVMetadataContainer)

class FormulaProvider;
class IMetadataEditorState;
class RecordStore;
class ZVHistoryDiffModel;
class ZVMetadataTabs;
class ZVValidationReportModel;
class ZVValueModel;

// The state of a metadata container: which definitions it shows and in which order, the editor of each field, the
// per-field hidden flags and validation notes, and the operations its owner calls. Every rebuild makes every field
// component anew; a rebuild happens only when asked for: a change of the watched store, a new definition set, a new
// configuration that changes the layout, doUpdateEditor.
class ZVMetadataContainerState : public QObject, public ZVStoreWatcherMixin
{
    Q_OBJECT

public:
    using Parameters = ZVMetadataContainerParameters;

    ZVMetadataContainerState(ZVMetadataContainer* container, Parameters parameters);
    // A state that is never mounted: record lists make one per record to obtain its table and grid rows. It takes
    // the configuration of its first row call and keeps it for every later one.
    explicit ZVMetadataContainerState(QObject* parent = nullptr);
    ~ZVMetadataContainerState() override;

    [[nodiscard]] const Parameters& configuration() const { return m_config; }

    // {"active": 1} plus, for every shown field with a mounted editor, name -> the editor's getValue().
    [[nodiscard]] DatabaseObject fetchData() const;
    [[nodiscard]] IMetadataEditorState* getEditor(const QString& name) const;
    // The editor component of the field (the widget), or null.
    [[nodiscard]] QWidget* editorWidget(const QString& name) const;
    [[nodiscard]] QStringList getEditors() const { return m_editorOrder; }
    void doUpdateEditor();
    void doUpdateFormulaTargets(const DatabaseObject& record);
    void doUpdateVisibilityTargets();
    void doUpdateValidationReport(const JsonObjectV2& report);

    [[nodiscard]] QList<DatabaseObject> _fetchNormalFields(DatabaseObject record) const;
    [[nodiscard]] QList<DatabaseObject> _fetchSystemFields(DatabaseObject record, QList<DatabaseObject> list) const;
    [[nodiscard]] QList<DatabaseObject> _filtered(const QList<DatabaseObject>& list) const;
    [[nodiscard]] static QList<DatabaseObject> _sorted(QList<DatabaseObject> list);
    [[nodiscard]] QList<DatabaseObject> _fetch(DatabaseObject record) const;
    [[nodiscard]] bool _showWhenFileType(const QString& name) const;
    [[nodiscard]] bool _isFile() const;
    [[nodiscard]] bool _isInSomeSystemFolder() const;
    [[nodiscard]] bool _isNotInSomeSystemFolder() const { return !_isInSomeSystemFolder(); }
    [[nodiscard]] QString _translateSystemField(const QString& name) const;
    // The system field's label as a text read each time it is shown.
    [[nodiscard]] std::function<QString()> _systemFieldLabel(const QString& name) const;
    [[nodiscard]] bool _isHiddenByVisibilityProvider(
        const QString& fieldName, const DatabaseObject& record, const QString& tag) const;

    [[nodiscard]] MetadataDefinitionsStore* metadataDefinitionsStore() const;
    [[nodiscard]] ZVValidationReportModel* validationReportModel() const { return m_validationReportModel; }
    [[nodiscard]] ZVHistoryDiffModel* historyDiffModel() const { return m_historyDiffModel; }
    [[nodiscard]] ZVValueModel* hiddenFlag(const QString& name) const { return m_hiddenFields.value(name); }
    [[nodiscard]] ZVValueModel* validationNote(const QString& name) const { return m_validationReports.value(name); }
    [[nodiscard]] const QStringList& excludedFieldNames() const { return m_excludedFieldNames; }
    // What the container shows now.
    [[nodiscard]] QWidget* content() const { return m_content; }
    // The DNA tabs while the form is shown with them.
    [[nodiscard]] ZVMetadataTabs* tabs() const;
    [[nodiscard]] int buildCount() const { return m_buildCount; }

    // The rows of an unmounted state, built from its first configuration.
    [[nodiscard]] ZVDataTableRow renderTableRow(const Parameters& parameters);
    [[nodiscard]] ZVDataGridRow renderGridRow(const Parameters& parameters);
    // The rows of an unmounted state for another record's configuration (a list recycling its row): the field
    // components of the last row show the new record where they can take it, the others are made anew and the old
    // ones left to the row. None, with nothing changed, when the state cannot take the configuration.
    [[nodiscard]] std::optional<ZVDataTableRow> renderTableRowAgain(const Parameters& parameters);
    [[nodiscard]] std::optional<ZVDataGridRow> renderGridRowAgain(const Parameters& parameters);
    // The rows of the configuration the state holds.
    [[nodiscard]] ZVDataTableRow _renderAsTable();
    [[nodiscard]] ZVDataGridRow _renderAsGrid();
    // "meta1_", "@rid", "_", "@version", "_", the field list, "_" and the selected flag.
    [[nodiscard]] QString tableRowKey() const;
    // The amount an order line reports for the text of its input: the whole number, 1 when it is none.
    [[nodiscard]] static qint64 _orderLineAmount(const QString& text);

    // The owner's new configuration.
    void didUpdateWidget(Parameters parameters);
    // Builds now; the container's constructor draws its first content this way.
    void rebuildNow();

signals:
    // After every rebuild.
    void rebuilt();

protected:
    void handleStoreChanged(ZVStore* store) override;
    void rebuild() override;

private:
    struct Entry
    {
        QString key;
        QWidget* widget;
    };
    // A field component of an unmounted state's row, with the tag it was made for.
    struct RowComponent
    {
        QString tag;
        QPointer<QWidget> widget;
    };

    void initState();
    void _switchToCustomerDefinitions();
    void _remapCustomerDefinitions();
    void _updateValidationReportTargets();
    void _reportInitialValue();
    [[nodiscard]] QWidget* _renderForViewtype();
    [[nodiscard]] QWidget* _renderAsForm();
    [[nodiscard]] QWidget* _renderAsFormWithoutTabs();
    [[nodiscard]] QWidget* _renderAsFormWithTabs();
    [[nodiscard]] bool _hasLabels() const;
    [[nodiscard]] QWidget* _renderAsList();
    [[nodiscard]] QWidget* _renderAsTile();
    [[nodiscard]] QWidget* _renderAsShop();
    [[nodiscard]] QWidget* _renderAsTileOrShop(bool shop);
    [[nodiscard]] QWidget* _renderAsOrderLine();
    [[nodiscard]] QWidget* _renderAsOrderLineGeneric(const QList<QWidget*>& children = {});
    [[nodiscard]] QWidget* _renderAsOrderLineEdit();
    // A mounted table or grid view: the row's cells side by side.
    [[nodiscard]] QWidget* rowWidget(const QList<ZVRowComponent>& cells) const;
    // The tag of a definition in the table and grid views; empty when neither registry knows its input type.
    [[nodiscard]] QString rowTag(const DatabaseObject& definition) const;
    // The system fields named in "fields" that the table and grid views show, with their components.
    [[nodiscard]] QList<std::pair<QString, QWidget*>> namedSystemFieldComponents();
    void adoptFirstConfiguration(const Parameters& parameters);
    [[nodiscard]] bool reconfigure(const Parameters& parameters);
    [[nodiscard]] ZVDataTableRow tableRowOrEmpty();
    [[nodiscard]] ZVDataGridRow gridRowOrEmpty();
    // The last row's component of the field when it is of the tag and key and takes the parameters; else null.
    [[nodiscard]] QWidget* reusedComponent(
        const QString& name, const QString& tag, const QString& key, const JsonObjectV2& parameters);
    // Keeps a new component of an unmounted state's row for the next record.
    void keepRowComponent(const QString& name, const QString& tag, QWidget* component);
    [[nodiscard]] QList<Entry> _collectFieldsForForm();
    [[nodiscard]] QWidget* _instantiateComponent(DatabaseObject definition, QString tag);
    [[nodiscard]] QWidget* _instantiateSystemComponent(const QString& name, const QString& tag);
    [[nodiscard]] QString _generateMetadataEditorInstance(const QString& name);
    [[nodiscard]] std::optional<ZVFormFieldDecoration> _generateFieldDecoration(
        const DatabaseObject& definition, ZVFormFieldDividerLines dividerLines) const;
    [[nodiscard]] QWidget* notImplementedLabel(const QString& tag, const QString& detail = {}) const;
    [[nodiscard]] QList<std::pair<QString, QWidget*>> _systemFieldComponents();
    [[nodiscard]] QStringList formulaTargets() const;
    // What the installed formula provider lists for the container's root folder; nothing when it fails.
    [[nodiscard]] QStringList formulaFields(QStringList (FormulaProvider::*fields)(const QString&)) const;
    [[nodiscard]] bool isFileOutsideSystemFolders() const { return _isFile() && _isNotInSomeSystemFolder(); }
    [[nodiscard]] ZVFormFieldDividerLines dividerLines() const;
    [[nodiscard]] bool recordInactive() const;
    // Frame options of system fields and extra components.
    [[nodiscard]] ZVFormFieldOptions plainFieldOptions() const;
    [[nodiscard]] MetadataEditorValueChanged trackedValueChanged(const QString& name);
    void collect(DatabaseObject& into, const QString& name) const;
    void takeBackOwnedItems();
    void adoptItems(const Parameters& old);
    void keepTypedValues();
    void restoreTypedValues();
    [[nodiscard]] QString logText(const QString& key, const JsonValue& value) const;

    QPointer<ZVMetadataContainer> m_container;
    Parameters m_config;
    QPointer<MetadataDefinitionsStore> m_customerStore;
    std::unique_ptr<RecordStore> m_customerRecords;
    std::unique_ptr<MetadataDefinitionsStore> m_ownedCustomerStore;
    QHash<QString, QPointer<QWidget>> m_editorKeys;
    QStringList m_editorOrder;
    QHash<QString, ZVValueModel*> m_hiddenFields;
    QHash<QString, ZVValueModel*> m_validationReports;
    QStringList m_validationOrder;
    QStringList m_excludedFieldNames;
    ZVValidationReportModel* m_validationReportModel = nullptr;
    ZVHistoryDiffModel* m_historyDiffModel = nullptr;
    mutable std::optional<bool> m_inSystemFolder;
    // Fields the user changed since they were made; a rebuild for a store change gives them back their values.
    QSet<QString> m_touched;
    QHash<QString, JsonValue> m_restore;
    QPointer<QWidget> m_content;
    // Kept over rebuilds while its key stays: it finds the root folder once.
    QPointer<ZVMetadataTabs> m_tabs;
    // The field components of an unmounted state's last row by field name, and while a row is made again those of
    // the row before that are still free.
    QHash<QString, RowComponent> m_rowComponents;
    QHash<QString, RowComponent> m_spareComponents;
    bool m_initialised = false;
    bool m_configured = false;
    bool m_storeChanged = false;
    // The definitions store the last build read, and how many changes it had announced by then.
    QPointer<const ZVStore> m_builtFrom;
    quint64 m_builtAtTrigger = 0;
    int m_buildCount = 0;
    int m_keyCounter = 0;
};
