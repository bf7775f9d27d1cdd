#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>

class ZVIconButton;

// Saves a server temporary file into the Downloads folder, its progress in the status line of the active
// application; the path once saved.
QFuture<QString> zvSaveTempfile(const QWidget* context, const QString& tempfileId, const QString& tempfileExtension,
    const QString& targetFilename, qint64 tempfileSize);

// Downloads one file record: the server copies it into a temporary file, which is then saved.
class ZVFileDownloadButton : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QString fileId;
        // When given, a press calls it instead of downloading.
        std::function<void()> onPressed {};
        bool disabled = false;
        bool showLabel = false;
    };

    explicit ZVFileDownloadButton(Config config, QWidget* parent = nullptr);

    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    // The download itself; the future ends once the temporary file has been asked for (or that failed).
    QFuture<void> _ON_Pressed();

private:
    Config m_config;
    ZVIconButton* m_button;
};

// Downloads a folder as an archive the server makes.
class ZVFolderDownloadButton : public QWidget
{
    Q_OBJECT

public:
    ZVFolderDownloadButton(QString folderId, bool disabled, QWidget* parent = nullptr);

    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    QFuture<void> _ON_Pressed();

private:
    QString m_folderId;
    ZVIconButton* m_button;
};

// Downloads a temporary file a server process has made already; never disabled.
class ZVTempFileDownloadButton : public QWidget
{
    Q_OBJECT

public:
    ZVTempFileDownloadButton(QString tempfileId, QString tempfileExtension, QString targetFilename,
        qint64 tempfileSize, QWidget* parent = nullptr);

    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    QFuture<QString> _ON_Pressed();

private:
    QString m_tempfileId;
    QString m_tempfileExtension;
    QString m_targetFilename;
    qint64 m_tempfileSize;
    ZVIconButton* m_button;
};
