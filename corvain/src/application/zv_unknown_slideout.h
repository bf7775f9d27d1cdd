#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QWidget>

#include <optional>

class QPlainTextEdit;

// Stands where a side panel was asked for whose kind the program does not know: shows what it was given as JSON.
class ZVUnknownSlideout : public QWidget
{
    Q_OBJECT

public:
    explicit ZVUnknownSlideout(const QString& payload, QWidget* parent = nullptr);

    // The parameters are the map of an application info; its "payload" is shown, indented when it is JSON.
    [[nodiscard]] static ZVUnknownSlideout* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString shownText() const;

private:
    QPlainTextEdit* m_text;
};
