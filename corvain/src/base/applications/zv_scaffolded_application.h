#pragma once

#include "application/zv_application_events.h"
#include "application/zv_application_scaffold.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLoggingCategory;


// An application page: its ZVApplicationScaffold with the caption in the app bar and the body of renderBody. The
// registry makes applications without a parent, so the frame is built once the page sits below the window's
// scaffold model (when it is parented or first shown); without any model the body is shown alone.
class ZVScaffoldedApplication : public QWidget, public ZVApplicationComponentMixin
{
    Q_OBJECT

public:
    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] ZVApplicationScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    // The launch parameters; absent when the registry passed none.
    [[nodiscard]] const std::optional<JsonObjectV2>& parameters() const { return m_parameters; }

    // The Dutch text when the user's texts are the Dutch set, else the English one.
    [[nodiscard]] static QString pick(const QWidget* context, const QString& english, const QString& dutch);
    // The same text read each time it is shown, as a label's: the language may change while the screen is open.
    [[nodiscard]] std::function<QString()> picked(const QString& english, const QString& dutch) const;

protected:
    ZVScaffoldedApplication(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent);

    [[nodiscard]] virtual QWidget* renderBody() = 0;
    // Makes the drawer's content each time it opens; none for an application without a drawer.
    [[nodiscard]] virtual std::function<QWidget*()> renderDrawer() { return {}; }
    // Builds the frame now when a scaffold model is above; derived constructors call it last.
    void buildWhenPlaced();

    bool event(QEvent* event) override;

private:
    void build(bool withoutModel);

    QString m_id;
    std::optional<JsonObjectV2> m_parameters;
    QPointer<ZVApplicationScaffold> m_scaffold;
    QPointer<QWidget> m_body;
    bool m_built = false;
};
