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

    // How the last read ended.
    enum class CookieRead
    {
        // No read has ended since the last one started (or none was made).
        none,
        // A stored JSON object replaced the settings.
        stored,
        // A stored text that is no JSON object: the settings became an empty object.
        unreadable,
        // The setting does not exist (or is empty): the settings are as they were.
        nothingStored,
        // The read failed: the settings are as they were, and nothing is known of what is stored.
        failed,
    };

    [[nodiscard]] JsonObjectV2& cookieSettings() { return m_cookieSettings; }
    // False from the start of a load until it has ended, whether the read succeeded or not.
    [[nodiscard]] bool isCookieSettingsDone() const { return m_cookieSettingsDone; }
    [[nodiscard]] CookieRead cookieSettingsRead() const { return m_cookieRead; }
    // The full name of the setting, as stored.
    [[nodiscard]] QString cookieSettingsFullName() const;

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
    CookieRead m_cookieRead = CookieRead::none;
};
