#pragma once

#include "base/slideouts/unsaved_edits.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ZVCancelButton;
class ZVSaveButton;
class ZVSlideoutScaffold;

// The side panel that changes one order: its delivery address and the flags "finalized", "processed" and
// "sendProcessedMail", with the order name, production folder, reference and user shown read-only. Save lays the
// form's values over the cached order and sends it; Cancel closes. The order's edit lock, taken by the orders
// application, is given back however the panel closes.
class ZVShopOrderRecordEditorSlideout : public QWidget
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-shop-order-record-editor-slideout";

    explicit ZVShopOrderRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVShopOrderRecordEditorSlideout() override;

    [[nodiscard]] static ZVShopOrderRecordEditorSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVShopOrderRecordEditorSlideout* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    // The order the parameters name: a copy of the cached record for an id, else the parsed JSON text.
    [[nodiscard]] DatabaseObject payload() const;

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] ZVSaveButton* saveButton() const { return m_save; }

    // The fields shown read-only; their editors' values are never sent.
    [[nodiscard]] static const QStringList& readOnlyFields();
    // What the office decides about an order, and whether the logged-in user is of the office.
    [[nodiscard]] static const QStringList& officeFields();
    [[nodiscard]] static bool managesOrders();

    void _init(DatabaseObject& record);
    void _ON_SaveClick();
    void _ON_CancelClick();

signals:
    // A Save press came to its end without closing the panel.
    void saveFailed();

private:
    void trace(const char* method) const;
    void setSaving(bool saving);
    void _close();

    std::optional<JsonObjectV2> m_parameters;
    DatabaseObject _record;
    QString m_lockKlass;
    QString m_lockId;
    bool m_saving = false;
    bool m_closed = false;
    ZVSlideoutScaffold* m_frame = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    ZVCancelButton* m_cancel = nullptr;
    ZVSaveButton* m_save = nullptr;
    std::unique_ptr<UnsavedEdits> m_unsaved;
};
