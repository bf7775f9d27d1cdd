#pragma once

#include "base/desktop/zv_keyed_creator.h"

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

// Flexible empty space (stretch 1) that pushes the components before and after it apart.
class ZVSpacer : public QWidget
{
    Q_OBJECT

public:
    explicit ZVSpacer(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("spacer"));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        policy.setHorizontalStretch(1);
        setSizePolicy(policy);
    }

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters)
    {
        return zvCreateKeyed<ZVSpacer>(key, parameters);
    }
};
