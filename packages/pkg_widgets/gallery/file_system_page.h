#pragma once

#include <QString>

#include <memory>

class QWidget;
class ZVFileSystemApp;

// The files-and-folders application on a page of its own, logged in through the client's own start-up and login
// against an in-process test server, as the drawer's entry opens it: the general browser, the image bank or the shop
// DNA by payload. Buttons act as a second session of the same user, adding, renaming and locking a file, so that
// the pushes show.
class FileSystemGallery
{
public:
    // user: "demo", "drumm", "torvin", ... (the password is the user name); payload: the launch payload's JSON.
    explicit FileSystemGallery(QString user = QStringLiteral("drumm"), QString payload = QString());
    ~FileSystemGallery();

    // Starts the server, logs in and opens the application; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;
    [[nodiscard]] ZVFileSystemApp* app() const;
    // Waits until the settings are loaded and the file list is drawn; for screenshots.
    void settle(int timeoutMs = 8000);
    // Goes down from the top to the folder, one level at a time as a user would (the pane caches a level's
    // folders only once its parent is open); false when a step did not open.
    bool openFolder(const QString& id, int timeoutMs = 8000);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
