#pragma once

#include "core/flux/entity_store.h"
#include "pkg_core_vantle/enums/view_type.h"

#include <QList>
#include <QPair>

Q_DECLARE_LOGGING_CATEGORY(lcMetadataDefinitionsStore)

struct MetadataDefinitionsActions
{
    ZVAction<> fetch;
    ZVAction<> clear;
};

// The entity store of "MetadataDefinition" records, with an index from definition name to record id and the
// look-ups by name, input type and record class.
class MetadataDefinitionsStore : public EntityStore
{
    Q_OBJECT

public:
    // customerId: whose definitions fetch asks for; none means the session's customer at each fetch.
    explicit MetadataDefinitionsStore(
        RecordStore* recordStore, std::optional<QString> customerId = std::nullopt, QObject* parent = nullptr);

    MetadataDefinitionsActions actions;
    [[nodiscard]] const std::optional<QString>& customerId() const { return m_customerId; }

    [[nodiscard]] std::optional<DatabaseObject> fetchMutable(const QString& id) const { return fetch(id); }
    [[nodiscard]] std::optional<DatabaseObject> fetchByName(const QString& name) const;
    [[nodiscard]] bool isActive(const QString& name) const;
    [[nodiscard]] QList<DatabaseObject> fetchAllByInputType(const QString& inputType) const;
    [[nodiscard]] QList<DatabaseObject> fetchAllForClass(const QString& klass) const;
    [[nodiscard]] QStringList fetchAllNames() const;
    [[nodiscard]] QStringList fetchNamesFromIds(const QStringList& ids) const;
    [[nodiscard]] QStringList fetchExcludedViewerFieldsForViewType(ViewType viewtype = ViewType::form) const;
    [[nodiscard]] QStringList fetchExcludedEditorFieldsForViewType(ViewType viewtype = ViewType::form) const;

protected:
    void _ON_Store(const DatabaseObject& record) override;
    [[nodiscard]] bool hearsSilentStores() const override { return true; }
    void _ON_StoreSilent(const DatabaseObject& record) override;
    void _ON_Remove(const DatabaseObject& record) override;

private:
    QFuture<void> _doFetch();
    void index(const DatabaseObject& record);
    [[nodiscard]] QStringList excludedFields(ViewType viewtype, bool editor) const;

    // name -> "@rid", in insertion order
    QList<QPair<QString, QString>> m_nameIndex;
    std::optional<QString> m_customerId;
};
