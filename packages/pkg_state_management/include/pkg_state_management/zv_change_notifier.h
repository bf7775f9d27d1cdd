#pragma once

#include <QObject>

// The change-notifier base of the shared models: listeners connect to changed(); notifyListeners() emits it,
// but only while somebody listens and the model is not disposed.
class ZVChangeNotifier : public QObject
{
    Q_OBJECT

public:
    explicit ZVChangeNotifier(QObject* parent = nullptr);

    void notifyListeners();
    [[nodiscard]] bool hasListeners() const;

    // Marks the model disposed (the first time only) and drops its listeners; later notifications reach nobody.
    virtual void dispose();
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

signals:
    void changed();

private:
    bool m_disposed = false;
};
