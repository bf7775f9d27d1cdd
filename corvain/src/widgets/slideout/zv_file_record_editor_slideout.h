#pragma once

#include "base/slideouts/zv_file_preview_gallery.h"
#include "base/slideouts/zv_record_editor_slideout.h"
#include "core/vo/database_object.h"

#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_rate_limit/zv_call_debouncer.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QPointer>

#include <memory>

class DataPagingStore;
class ZVLateFormulaResults;
class ZVFormFieldInfoModel;
class ZVScrollContainer;

// The side panel of one File record's metadata (see ZVRecordEditorSlideout), with the edition's rules of the
// record's root folder, live validation after every change, tabs for the files of a root folder with tabs and,
// for a "with-preview" file, the server's page previews beside the form with a pager and Refresh.
class ZVFileRecordEditorSlideout : public ZVRecordEditorSlideout
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-file-record-editor-slideout");
    static constexpr int previewDebounceMs = 250;

    explicit ZVFileRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVFileRecordEditorSlideout() override;
    [[nodiscard]] static ZVFileRecordEditorSlideout* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // A copy with the ids of the definitions active, name and sortKey (those the store knows) appended where missing.
    [[nodiscard]] static DatabaseObject doTransformRecord(DatabaseObject record);
    // A copy without those of them that belong to another customer than the record's.
    [[nodiscard]] static DatabaseObject doUnTransformRecord(DatabaseObject record);
    // The ids of the three system definitions the store knows, in the order active, name, sortKey.
    [[nodiscard]] static QStringList systemDefinitionIds();

    [[nodiscard]] bool _withPreviews() const;
    [[nodiscard]] bool withTabs() const { return m_tabs; }
    [[nodiscard]] const QString& rootFolderName() const { return m_rootFolderName; }
    [[nodiscard]] qint64 previewCount() const { return m_previewCount; }
    [[nodiscard]] int previewGeneration() const { return m_previewGeneration; }
    [[nodiscard]] DataPagingStore* dataPaging() const { return _datapaging; }
    [[nodiscard]] ZVFilePreviewGallery* gallery() const { return m_gallery; }
    [[nodiscard]] ZVLabelledButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] QWidget* pager() const { return m_pager; }
    [[nodiscard]] const ZVFormFieldInfoModel* formFieldInfo() const;
    [[nodiscard]] const DatabaseObject& originalEntity() const { return _originalEntity; }
    // True once a Refresh has written the form to the server.
    [[nodiscard]] bool refreshWrote() const { return m_refreshWrote; }
    // Live checks of changed values whose answers have not come yet.
    [[nodiscard]] int checksUnderWay() const { return m_checksUnderWay; }

    void _updatePreviews();
    void _ON_PageChanged(qint64 index);
    void _ON_DataPaging();
    void _KW_EntityChanged(const QString& changedId);
    void _ON_RefreshClick();
    void _CB_CheckNameChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _CB_CheckRegioChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _CB_CalculateMetadataFormulas(IMetadataEditorComponent* component);
    void _CB_CalculateMetadataVisibility(IMetadataEditorComponent* component);
    void _CB_ValidateData(IMetadataEditorComponent* component);

protected:
    [[nodiscard]] QFuture<void> validateCall(const DatabaseObject& object) override;
    [[nodiscard]] QFuture<QString> saveCall(const DatabaseObject& object) override;
    [[nodiscard]] QFuture<QString> createCall(const DatabaseObject& object) override;
    [[nodiscard]] QFuture<DatabaseObject> fetchCall(const QString& id) override;
    [[nodiscard]] std::optional<DatabaseObject> cached(const QString& id) const override;
    [[nodiscard]] QFuture<std::optional<DatabaseObject>> editionCheck(const DatabaseObject& record) override;
    void configure(ZVMetadataContainer::Parameters& parameters) const override;
    void configureScaffold(ZVSlideoutScaffoldConfig& config) const override;
    void afterValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state) override;
    [[nodiscard]] QWidget* wrapForm(QWidget* form) override;
    void beforeCancel() override;

private:
    [[nodiscard]] DatabaseObject _ON_InitializeEntity(const DatabaseObject& record) const;
    void lookUpRoot();
    // The form in tabs or in one column: its column widths, the panel's width and who scrolls the form.
    void setTabs(bool tabs);
    // Beside the previews: the form scrolled in its area, or, in tabs that scroll their pages, as tall as the area.
    void scrollPreviewForm(QWidget* form, bool scrolls);
    void answerCaption(const QString& componentId);
    void requestDebouncedPreviews();
    void refreshThen(DatabaseObject toStore, bool stored);

    bool m_withPreviews = false;
    QWidget* m_formArea = nullptr;
    QPointer<ZVScrollContainer> m_formScroll;
    bool m_tabs = false;
    bool m_refreshWrote = false;
    DataPagingStore* _datapaging = nullptr;
    ZVStreamSubscription m_pagingWatch;
    qint64 m_previewCount = 0;
    int m_previewGeneration = 0;
    quint64 m_validationSerial = 0;
    int m_checksUnderWay = 0;
    ZVCallDebouncer m_debouncer;
    VertxHandler m_entityChanged;
    QString m_entityCustomer;
    std::unique_ptr<ZVLateFormulaResults> m_lateFormulas;
    QPointer<ZVFilePreviewGallery> m_gallery;
    ZVLabelledButton* m_refresh = nullptr;
    QWidget* m_pager = nullptr;
};

// Registers the record panels of files and folders with the component registry.
void registerRecordPanelComponentTags();
