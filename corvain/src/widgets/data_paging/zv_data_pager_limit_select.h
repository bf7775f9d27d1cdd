#pragma once

#include "core/mixins/zv_cookie_settings_mixin.h"

#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store_watcher.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class DataPagingStore;

// The page-size select of a paged list's toolbar: the sizes of choices in a dropdown, the user's choice kept per
// host in the per-user settings and reported to the host, which sets its store's page length. Disabled while every
// record fits on the smallest page.
class ZVDataPagerLimitSelect : public QWidget, public ZVStoreWatcherMixin, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    ZVDataPagerLimitSelect(DataPagingStore* datastore, QString choices, const QString& settingsName,
        std::function<void(const QString& value)> onChanged, std::function<QString()> tooltip,
        QWidget* parent = nullptr);
    ~ZVDataPagerLimitSelect() override;

    [[nodiscard]] const QString& value() const { return m_value; }
    [[nodiscard]] bool isDisabled() const { return m_disabled; }
    [[nodiscard]] ZVDropdown<QString>* dropdown() const { return m_dropdown; }
    [[nodiscard]] const QList<ZVDropdownOption<QString>>& options() const { return m_options; }

    // What a host does with a choice: the whole number it reads, 10 when it reads none.
    [[nodiscard]] static qint64 pageLengthOf(const QString& value);

    void _ON_DataCountChanged(const qint64& count);
    void _ON_CookieSettings(const JsonObjectV2& settings);
    void _ON_Select(const QString& value);

protected:
    void rebuild() override;
    [[nodiscard]] QString cookieSettingsName() const override { return m_cookieSettingsName; }

private:
    QPointer<DataPagingStore> m_datastore;
    QString m_choices;
    std::function<void(const QString&)> m_onChanged;
    std::function<QString()> m_tooltip;
    QString m_cookieSettingsName;
    QList<ZVDropdownOption<QString>> m_options;
    bool m_disabled = false;
    QString m_value = QStringLiteral("10");
    ZVActionSubscription m_storeDataCountStream;
    ZVDropdown<QString>* m_dropdown = nullptr;
};
