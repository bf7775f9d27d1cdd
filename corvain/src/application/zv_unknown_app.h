#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QWidget>

#include <optional>

class QLabel;

// Stands where an application was asked for whose kind the program does not know; opened by tag like any other.
class ZVUnknownApp : public QWidget
{
    Q_OBJECT

public:
    explicit ZVUnknownApp(QWidget* parent = nullptr);

    [[nodiscard]] static ZVUnknownApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // "Unknown application", or Dutch "Onbekende applicatie", by the widget's locale.
    [[nodiscard]] QString caption() const;

    // The tag that was asked for, shown as not available yet; none shows nothing more.
    void setRequestedTag(const QString& tag);
    [[nodiscard]] QString detail() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_caption;
    QLabel* m_detail;
    QString m_requestedTag;
};
