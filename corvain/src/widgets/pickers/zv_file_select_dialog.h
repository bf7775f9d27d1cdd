#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>

#include <optional>

class QListWidget;
class ZVModalRoute;

// Picks one file of a folder: the folder of the current file (else the folder given), listed from the server by
// name. Modal; a tap beside it does not close it. Completes with the chosen file's record id, none when cancelled.
class ZVFileSelectDialog : public QWidget
{
    Q_OBJECT

public:
    ZVFileSelectDialog(QString currentId, QString folderId, QWidget* parent = nullptr);

    // Opens the dialog over context's window on the current file.
    static QFuture<std::optional<QString>> choose(QWidget* context, const QString& currentId);

    [[nodiscard]] QListWidget* list() const { return m_list; }
    [[nodiscard]] QString currentId() const { return m_currentId; }

signals:
    void finished(std::optional<QString> chosen);

private:
    void load();

    QString m_currentId;
    QString m_folderId;
    QListWidget* m_list;
};
