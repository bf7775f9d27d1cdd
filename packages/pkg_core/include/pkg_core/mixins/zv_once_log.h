#pragma once

#include <QSet>
#include <QString>

// Remembers the messages already written, so that a message that would repeat for every record, rebuild or paint is
// written once per cause; forget() starts over, for instance at a login or logout.
class ZVOnceLog
{
public:
    // True the first time message is met since the last forget().
    [[nodiscard]] bool isFirst(const QString& message);
    void forget() { m_written.clear(); }

private:
    QSet<QString> m_written;
};
