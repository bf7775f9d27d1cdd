#pragma once

#include "application/zv_application_events.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QWidget>

#include <optional>

class QLabel;

// Stands where an application was asked for whose kind the program does not know, or which is not built yet;
// opened by tag like any other. Its tab and its page name the application asked for in the user's language.
class ZVUnknownApp : public QWidget, public ZVApplicationComponentMixin
{
    Q_OBJECT

public:
    explicit ZVUnknownApp(QWidget* parent = nullptr);

    [[nodiscard]] static ZVUnknownApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The name of the application asked for, else "Unknown application" (Dutch "Onbekende applicatie"), by the
    // widget's locale.
    [[nodiscard]] QString caption() const;

    // The tag that was asked for, shown by its application's name as not available yet; none shows nothing more.
    void setRequestedTag(const QString& tag);
    [[nodiscard]] QString detail() const;

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QString captionIn(bool dutch) const;
    [[nodiscard]] bool isDutch() const;

    QLabel* m_caption;
    QLabel* m_detail;
    QString m_requestedTag;
    QString m_requestedUnique;
    QString m_id;
};
