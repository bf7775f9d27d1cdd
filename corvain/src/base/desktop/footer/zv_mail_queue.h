#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

class ZVIcon;
struct MailQueueEvent;

// The server's mail queue: a green mail icon while it is empty, red while mails wait, from the mail-queue events
// while a user is logged in.
class ZVMailQueue : public QWidget
{
    Q_OBJECT

public:
    explicit ZVMailQueue(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    // The tooltip for a count, in English or Dutch.
    [[nodiscard]] static QString tooltipFor(qint64 count, bool dutch);

    [[nodiscard]] qint64 count() const { return m_count; }
    [[nodiscard]] QString tooltip() const;
    [[nodiscard]] QColor color() const;
    // Redraws so far; a count that did not change costs none.
    [[nodiscard]] int redrawCount() const { return m_redraws; }

    void _EB_MailQueue(const MailQueueEvent& event);

private:
    void redraw();

    qint64 m_count = 0;
    int m_redraws = 0;
    ZVIcon* m_icon = nullptr;
};
