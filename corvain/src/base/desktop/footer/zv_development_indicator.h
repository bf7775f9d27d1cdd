#pragma once

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_melvane_api/io/local_api_events.h>

#include <QFuture>
#include <QWidget>

#include <optional>

class ZVLabel;

// Which kind of server the client talks to, from the server's application title, asked once, at creation or, when the
// bus cannot carry the call yet, once it is connected (and again when a new connection drops the unanswered call): the
// title's leading bracketed word between "! " and " !" ("! TEST !"), "--" for a title without one (and while the
// answer is awaited), "" when the call failed.
class ZVDevelopmentIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDevelopmentIndicator(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    // The label of a title.
    [[nodiscard]] static QString labelFor(const QString& title);
    // The English tooltip of a label.
    [[nodiscard]] static QString tooltipFor(const QString& label);
    // Asks the server for its title and completes with the label; a failure is reported and gives "". A call the
    // bus cancelled (a customer switch clears it) is not reported and gives no value.
    [[nodiscard]] static QFuture<std::optional<QString>> getApplicationTitle(QObject* context);

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool isAnswered() const { return m_answered; }

private:
    void ask();
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);

    bool m_asked = false;
    QString m_text = QStringLiteral("--");
    bool m_answered = false;
    ZVLabel* m_label = nullptr;
};
