#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QString>

// One option of a choice list: a key, the value stored when it is chosen, a label in every user language, a sort
// key and two flags. Callers make one with the defaults and then set the fields.
class DataObject
{
public:
    // Active, unselected, empty texts and the label {"en_US": "", "nl_NL": ""}.
    DataObject();

    // Reads "active" (a boolean), "key", "value" and "sortKey" (texts), "selected" (true only for the boolean
    // true) and "label" (missing or null: "--"; a text: getLabelString of it; a map: a deep copy). Throws
    // JsonTypeError for a flag or text of another kind (or missing), and MessageException for a label of any
    // other kind.
    [[nodiscard]] static DataObject fromJson(const JsonObjectV2& json);
    [[nodiscard]] static DataObject fromJson(const JsonMapPtr& map);
    // A text that looks like a JSON object is returned as it is; any other text t gives the compact JSON of
    // {"en_US": t, "nl_NL": t}.
    [[nodiscard]] static QString getLabelString(const QString& text);

    // {"active", "key", "value", "label", "sortKey", "selected"} in this order; label a shallow copy of its map.
    [[nodiscard]] JsonMapPtr toMap() const;
    [[nodiscard]] JsonObjectV2 toJson() const;
    // toMap in the plain map notation: {active: true, key: , value: , label: {en_US: , nl_NL: }, ...}.
    [[nodiscard]] QString toString() const;
    // "*", the sort key, "*" and the label's text for the locale ("null" without one).
    [[nodiscard]] QString sortString(const QString& locale) const;
    // Code-unit comparison of the two sortString texts: negative, zero or positive.
    [[nodiscard]] int compareTo(const DataObject& other, const QString& locale = QStringLiteral("nl_NL")) const;

    bool active = true;
    QString key;
    QString value;
    JsonObjectV2 label;
    QString sortKey;
    bool selected = false;
};
