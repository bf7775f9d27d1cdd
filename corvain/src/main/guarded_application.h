#pragma once

#include <QApplication>
#include <QLoggingCategory>
#include <QSet>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcGuardedApplication)

// The application object of the program. An exception that a handler lets out of an event (a paint, a resize, a
// key or a click, a timer, a queued call, and the slots these reach) would end the program; here it ends in notify(),
// which logs it and reports it once as an error, and the program goes on.
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // How many exceptions notify() caught.
    [[nodiscard]] int caughtCount() const { return m_caught; }

private:
    void caught(QObject* receiver, QEvent* event, const QString& what);

    // The texts reported so far: a handler that fails on every paint reports once.
    QSet<QString> m_reported;
    int m_caught = 0;
};
