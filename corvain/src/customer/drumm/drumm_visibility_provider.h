#pragma once

#include "core/providers/customer_rule_bases.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDrummVisibilityProvider)

// The Drumm edition's hidden fields: members of a group stay hidden until the group's check box is ticked, and some
// fields show only for certain furniture types, suppliers or choices. Reads the record and never writes it.
class DrummVisibilityProvider : public VisibilityProvider
{
public:
    [[nodiscard]] bool doCalculateVisibility(
        const QString& fieldName, const DatabaseObject& record, const QString& rootFolder) override;
    [[nodiscard]] bool isVisibilityTarget(const QString& fieldName, const QString& rootFolder) override;
    [[nodiscard]] bool isVisibilitySource(const QString& fieldName, const QString& rootFolder) override;

    // The rule table alone; true: hidden.
    [[nodiscard]] static bool _triggerVisibility(
        const QString& field, const DatabaseObject& record, const QString& rootFolder);
    // True for a value that leaves a check box unticked: missing, null or false.
    [[nodiscard]] static bool _falseForNull(const JsonValue& value);
};
