/*
 * Each setter stores its argument before it notifies, so a listener that reads back already sees
 * the new value.
 */
#include "base/applications/zv_test_app/models/zv_test_settings_model.h"

ZVTestSettingsModel::ZVTestSettingsModel(QObject* parent)
    : ZVChangeNotifier(parent)
{ }

void ZVTestSettingsModel::setSettings(const JsonObjectV2& settings)
{
    m_settings = settings;
    notifyListeners();
}

void ZVTestSettingsModel::setValue(const JsonValue& value)
{
    m_value = value;
    notifyListeners();
}
