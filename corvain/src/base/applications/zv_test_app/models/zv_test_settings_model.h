#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_state_management/zv_change_notifier.h"

// What a metadata input test page shares between its settings form, editors and viewers: the definition settings
// and the test value. Both are stored as given (no copy, no check); every write notifies once, also when nothing
// changed, and there is no write of both at once.
class ZVTestSettingsModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVTestSettingsModel(QObject* parent = nullptr);

    [[nodiscard]] const JsonObjectV2& settings() const { return m_settings; }
    void setSettings(const JsonObjectV2& settings);

    [[nodiscard]] const JsonValue& value() const { return m_value; }
    void setValue(const JsonValue& value);

private:
    JsonObjectV2 m_settings;
    JsonValue m_value;
};
