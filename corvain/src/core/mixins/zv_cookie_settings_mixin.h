#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QFuture>
#include <QObject>
#include <QString>

// Per-user settings of a screen component: one JSON object kept as the per-user setting named by the host's
// settings name followed by "-vantle".
class ZVCookieSettingsMixin
{
public:
    virtual ~ZVCookieSettingsMixin() = default;

    [[nodiscard]] JsonObjectV2& cookieSettings() { return m_cookieSettings; }
    [[nodiscard]] bool isCookieSettingsLoaded() const { return m_cookieSettingsLoaded; }

    // Reads the setting; a stored, non-empty text replaces the settings object. Errors are ignored: the settings
    // stay as they were. Always completes, also without an application to ask; context guards the completion.
    QFuture<JsonObjectV2> doLoadCookieSettings(QObject* context);
    // Stores the settings object's JSON text.
    QFuture<void> doSaveCookieSettings();

protected:
    [[nodiscard]] virtual QString cookieSettingsName() const = 0;

private:
    JsonObjectV2 m_cookieSettings;
    bool m_cookieSettingsLoaded = false;
};
