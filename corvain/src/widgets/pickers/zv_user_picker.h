#pragma once

#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/vo/database_object.h"

#include <pkg_vantle_flux/zv_store_watcher.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVUserPicker)

class QComboBox;
class UsersStore;
class ZVCheckBox;

// The toolbar control with which an administration screen chooses one user of the current customer: a dropdown
// of the customer's users after an empty entry, and a check box that also lists inactive users. The owner learns
// the chosen user's id through the callback ("" for none).
class ZVUserPicker : public QWidget, public ZVStoreWatcherMixin, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    using Selection = std::function<void(const QString& id)>;

    explicit ZVUserPicker(Selection onSelected, QWidget* parent = nullptr);
    ~ZVUserPicker() override;

    [[nodiscard]] const QString& selectedId() const { return _selectedId; }
    [[nodiscard]] bool showsInactive() const { return _showInactive; }
    // The empty entry ({"active": 1}), then the current customer's users, inactive ones only when shown.
    [[nodiscard]] QList<DatabaseObject> items() const;
    // The dropdown and the check box, or null while the picker shows its progress indicator.
    [[nodiscard]] QComboBox* dropdown() const { return m_dropdown; }
    [[nodiscard]] ZVCheckBox* checkBox() const { return m_checkBox; }

    void _ON_UserClick(const QString& id);
    void _ON_ShowInactive(std::optional<bool> value);

protected:
    void rebuild() override;
    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }

private:
    void _doSaveSettings();
    void report(const QString& id);
    // The first selection: on the own customer the user himself, else the first of the customer's users the list
    // shows; "" when it shows none.
    [[nodiscard]] QString initialChoice() const;
    // Once the settings are loaded and the first selection is known.
    void reportInitialChoice();

    Selection m_onSelected;
    QString _selectedId;
    QPointer<UsersStore> _datastore;
    bool _showInactive = false;
    bool m_settingsLoaded = false;
    bool m_choiceKnown = false;
    bool m_initialReported = false;
    QString _cookieSettingsName;
    QComboBox* m_dropdown = nullptr;
    ZVCheckBox* m_checkBox = nullptr;
    QWidget* m_content = nullptr;
};
