#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A zip archive as the server's folder downloads make it: every entry stored, so that any unzip tool and any reader
// of the format open it. The entry names are paths with "/" between the folders.
class ZipArchive
{
public:
    struct Entry
    {
        QString name;
        QByteArray content;
    };

    void add(const QString& name, const QByteArray& content) { m_entries.append({ name, content }); }
    [[nodiscard]] QByteArray bytes() const;

    // The entries of an archive whose entries are all stored; nothing for anything else or a damaged archive.
    [[nodiscard]] static std::optional<QList<Entry>> read(const QByteArray& archive);
    [[nodiscard]] static quint32 crc32(const QByteArray& data);

private:
    QList<Entry> m_entries;
};
