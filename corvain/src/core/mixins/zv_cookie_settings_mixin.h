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
    // False from the start of a load until it has ended, whether the read succeeded or not.
    [[nodiscard]] bool isCookieSettingsDone() const { return m_cookieSettingsDone; }

    // Reads the setting; a stored, non-empty text replaces the settings object as a whole ("{}" too, and a text
    // that is not JSON by an empty object). A failed read leaves the settings as they were. Always completes,
    // also without an application to ask; context guards the completion.
    QFuture<JsonObjectV2> doLoadCookieSettings(QObject* context);
    // Stores the settings object's JSON text.
    QFuture<void> doSaveCookieSettings();

protected:
    [[nodiscard]] virtual QString cookieSettingsName() const = 0;

private:
    JsonObjectV2 m_cookieSettings;
    bool m_cookieSettingsDone = false;
};
