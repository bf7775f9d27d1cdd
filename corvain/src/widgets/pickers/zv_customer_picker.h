#pragma once

#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/vo/database_object.h"
#include "widgets/leave_after_saves.h"

#include <pkg_vantle_flux/zv_store_watcher.h>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class CustomersStore;
class QComboBox;
class ZVCheckBox;
class ZVYesNoDialog;

// The app-bar control with which a user who may see several customers switches the session to another one: a
// dropdown of the customers and a check box that also lists inactive ones. A switch changes the session's
// customer and theme, drops every cached record, renews every push subscription and reloads the customer's
// user groups.
class ZVCustomerPicker : public QWidget, public ZVStoreWatcherMixin, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    explicit ZVCustomerPicker(QWidget* parent = nullptr);
    ~ZVCustomerPicker() override;

    // The id of the customer shown as selected.
    [[nodiscard]] const QString& customerId() const { return m_customerId; }
    [[nodiscard]] bool showsInactive() const { return m_showInactive; }
    // The dropdown and the check box, or null while the picker shows its progress indicator.
    [[nodiscard]] QComboBox* dropdown() const { return m_dropdown; }
    [[nodiscard]] ZVCheckBox* checkBox() const { return m_checkBox; }

    // Chooses a customer as the dropdown does; with edits on screen not saved, once the user has given them up.
    void _ON_CustomerClick(const QString& id);
    void _ON_ShowInactive(std::optional<bool> value);

    // The pickers' setting of whether inactive entries are listed, and the colours of their active and inactive
    // entries.
    static inline const QString showInactiveKey = QStringLiteral("showInactive");
    static inline const QColor activeText = QColor(0, 0, 0, 222);
    static inline const QColor inactiveText = QColor::fromRgba(0xFFDCDCDC);

    // The pickers' content made anew in place of content in host's layout: the dropdown of the entries ("--" for a
    // missing name, inactive ones grey) with the selected one chosen, or, when selectedId is not among them, the
    // progress indicator and null. kind names the widgets ("customerDropdown", "customerPickerProgress").
    static QComboBox* rebuildEntries(QWidget* host, QWidget*& content, const QList<DatabaseObject>& entries,
        const QString& selectedId, const QString& kind);
    // The show-inactive check box of the pickers, with its tooltip.
    [[nodiscard]] static ZVCheckBox* showInactiveBox(
        QWidget* parent, bool value, std::function<void(bool)> onChanged, const QString& objectName);

protected:
    void rebuild() override;
    void changeEvent(QEvent* event) override;
    [[nodiscard]] QString cookieSettingsName() const override { return m_cookieSettingsName; }

private:
    void takeBarColours();
    void _doSaveSettings();
    void _doSwitchCustomer(const QString& id);
    [[nodiscard]] QList<DatabaseObject> shownCustomers() const;

    QString m_customerId;
    QPointer<CustomersStore> m_datastore;
    bool m_showInactive = false;
    QString m_cookieSettingsName;
    QComboBox* m_dropdown = nullptr;
    ZVCheckBox* m_checkBox = nullptr;
    QWidget* m_content = nullptr;
    LeaveAfterSaves m_leave;
};
