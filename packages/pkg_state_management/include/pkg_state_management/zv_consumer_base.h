#pragma once

#include <pkg_rate_limit/zv_next_turn_call.h>

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class ZVChangeNotifier;

// The machinery shared by consumers and selectors: a widget that shows the content its builder makes, listens to
// the provided change notifiers, and rebuilds when its integer holder changes. Holder changes are handed to the
// shared microtask of futureWrapper; rebuild requests before the next turn of the event loop make one rebuild.
class ZVConsumerBase : public QWidget
{
    Q_OBJECT

public:
    explicit ZVConsumerBase(QWidget* parent);
    ~ZVConsumerBase() override;

    // How often the builder ran.
    [[nodiscard]] int buildCount() const { return m_buildCount; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    // Whether the consumer still takes part: false once it is being destroyed or was disposed.
    [[nodiscard]] bool isMounted() const { return !m_disposed; }
    // Stops listening and ignores queued updates (leaving the tree for good).
    void dispose();

protected:
    // Reads the provided values again and listens to them (after construction and when the parent changes).
    virtual void dependenciesChanged() = 0;
    // Makes the content for the current values; null gives an empty content.
    virtual QWidget* buildContent() = 0;

    void listenTo(ZVChangeNotifier* notifier);
    void stopListening();
    virtual void onProvidedChanged() = 0;

    [[nodiscard]] int holder() const { return m_holder; }
    // Queues, in the shared microtask: when still mounted and the holder is not n, set it (a rebuild) and run
    // afterSet; then, mounted or not, run always.
    void updateNotifier(int n, std::function<void()> afterSet, std::function<void()> always = {});

    // The first build, done by the subclass's constructor once it can build.
    void initialize();

    bool event(QEvent* event) override;

private:
    void requestRebuild();
    void rebuildNow();

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    QList<QMetaObject::Connection> m_connections;
    int m_holder = -1;
    int m_buildCount = 0;
    ZVNextTurnCall m_rebuildCall { this, [this] {
                                      if (isMounted())
                                          rebuildNow();
                                  } };
    bool m_disposed = false;
    bool m_initialized = false;
};
