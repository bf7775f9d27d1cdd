#pragma once

#include <QString>
#include <QtGlobal>

// Counts the lines logged while it lives that hold a text, and hands every line on to the handler that was in place
// before it (the test library's, so that ignoreMessage keeps working). One at a time.
class LogWatch
{
public:
    explicit LogWatch(QString text)
    {
        s_text = std::move(text);
        s_count = 0;
        s_previous = qInstallMessageHandler(&keep);
    }
    ~LogWatch() { qInstallMessageHandler(s_previous); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    [[nodiscard]] int count() const { return s_count; }

private:
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(s_text))
            ++s_count;
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QString s_text;
    static inline int s_count = 0;
};
