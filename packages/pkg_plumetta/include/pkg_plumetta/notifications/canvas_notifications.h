#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

// A message sent up the element tree (the QObject parent chain) from a context inside the canvas. It reaches the
// listeners attached to the context and to each of its ancestors, nearest first, until one of them stops it.
class PlumettaNotification
{
public:
    virtual ~PlumettaNotification() = default;

    // Returns true when a listener stopped it.
    bool dispatch(const QObject* context) const;
};

// Listens on host for notifications of type T; handler returns true to stop the notification there. Owned by
// host, which it listens on.
class PlumettaNotificationListener : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(const PlumettaNotification&)>;

    PlumettaNotificationListener(QObject* host, Handler handler);

    template <typename T>
    static PlumettaNotificationListener* listen(QObject* host, std::function<bool(const T&)> handler)
    {
        return new PlumettaNotificationListener(host, [handler = std::move(handler)](const PlumettaNotification& n) {
            const auto* typed = dynamic_cast<const T*>(&n);
            return typed && handler(*typed);
        });
    }

    [[nodiscard]] bool handle(const PlumettaNotification& notification) const { return m_handler(notification); }

private:
    Handler m_handler;
};

// A dragged selection container ended on another page.
class ContainerReparentNotification final : public PlumettaNotification
{ };

// offset: the element's new offset relative to the page parentId, mm
class ElementReparentNotification final : public PlumettaNotification
{
public:
    ElementReparentNotification(QString id, QString parentId, QPointF offset)
        : id(std::move(id))
        , parentId(std::move(parentId))
        , offset(offset)
    { }
    const QString id;
    const QString parentId;
    const QPointF offset;
};

// id: the dragged page while it is dragged; none when the drag ends
class PageMoveNotification final : public PlumettaNotification
{
public:
    explicit PageMoveNotification(std::optional<QString> id)
        : id(std::move(id))
    { }
    const std::optional<QString> id;
};

class PageSwapNotification final : public PlumettaNotification
{
public:
    PageSwapNotification(int from, int to)
        : from(from)
        , to(to)
    { }
    const int from;
    const int to;
};
