#pragma once

#include <QWidget>

#include <memory>

class ZVDnaHistoryExportDialog;
class ZVSpreadsheetExportDialog;

// The record exports, a file's history and the user picker on a page of their own, logged in as demo on an
// in-process test server: a folder's files with a selection, the spreadsheet export of the folder and the history
// export of the selection, the navigator and legend of a file that was saved three times, a shop cart's item list
// and the user picker.
class ExportsGallery
{
public:
    ExportsGallery();
    ~ExportsGallery();

    // Starts the server and logs in; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;
    // The dialogs as the page's buttons open them.
    ZVSpreadsheetExportDialog* openSpreadsheetExport();
    ZVDnaHistoryExportDialog* openHistoryExport();
    // Steps the navigator to the oldest version and waits for it; for screenshots.
    void showOldestVersion();
    void settle(int timeoutMs = 5000);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
