#pragma once

#include <QFuture>
#include <QString>

// What the file-opening service answered: its result kind ("done" when the file was opened) and its message.
struct ZVFileOpenResult
{
    QString type;
    QString message;
};

// Opens local files with the application the desktop associates with them, through the host's file-opening
// channel. A file that cannot be opened is a result kind other than "done"; a missing channel or a failed call
// fails the future (MessageChannelError).
class ZVFileOpen
{
public:
    [[nodiscard]] static QFuture<ZVFileOpenResult> open(const QString& path);
};
