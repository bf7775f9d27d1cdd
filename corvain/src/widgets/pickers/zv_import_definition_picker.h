#pragma once

#include <pkg_vantle_flux/zv_store_watcher.h>

#include <QPointer>
#include <QWidget>

#include <functional>

class ImportDefinitionsStore;
class ZVDropdownBase;

// Chooses one of the customer's active import definitions and reports its id to the owner. Disabled while the
// owner says so and until the definitions have been fetched once.
class ZVImportDefinitionPicker : public QWidget, public ZVStoreWatcherMixin
{
    Q_OBJECT

public:
    // initialText is kept for the owner's sake; the picker does not read it.
    ZVImportDefinitionPicker(bool disabled, std::function<void(const QString& id)> onSelected,
        QString initialText = {}, QWidget* parent = nullptr);
    ~ZVImportDefinitionPicker() override;

    void setDisabledState(bool disabled);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString& importDefinitionId() const { return m_importDefinitionId; }
    [[nodiscard]] ZVDropdownBase* dropdown() const { return m_dropdown; }
    // The name the closed dropdown shows.
    [[nodiscard]] QString selectedName() const;

    void _ON_ImportDefinitionClick(const QString& id);

protected:
    void rebuild() override;

private:
    bool m_disabled;
    std::function<void(const QString&)> m_onSelected;
    QString m_initialText;
    QString m_importDefinitionId;
    QPointer<ImportDefinitionsStore> m_datastore;
    bool m_showInactive = false;
    bool m_loading = true;
    ZVDropdownBase* m_dropdown = nullptr;
};
