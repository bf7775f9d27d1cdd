#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QMap>
#include <QWidget>

#include <functional>

class ZVTextInput;

// One text per offered locale; its value is a JSON object text with a member per locale, "nl_NL" first.
class ZVLocaleTextInput : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString defaultValue {};
        std::function<void(const QString&)> onChanged {};
        bool showBorder = true;
        // 1 for a single-line text, more for a text area.
        int maxLines = 1;
    };

    explicit ZVLocaleTextInput(Options options, QWidget* parent = nullptr);

    // Compact JSON: one member per offered locale, in their order.
    [[nodiscard]] QString text() const;
    // Each locale's field gets the member of its code, "" when it is missing.
    void setText(const QString& json);
    void clear();

    [[nodiscard]] ZVTextInput* field(const QString& localeCode) const { return _editingControllers.value(localeCode); }
    [[nodiscard]] const JsonObjectV2& value() const { return _value; }

    // The members of a localized value as texts: null and missing give "".
    [[nodiscard]] static QString memberText(const JsonObjectV2& value, const QString& key);
    // Empty or unreadable text gives an empty object.
    [[nodiscard]] static JsonObjectV2 parse(const QString& json);

private:
    Options m_options;
    JsonObjectV2 _value;
    QMap<QString, ZVTextInput*> _editingControllers;
};
