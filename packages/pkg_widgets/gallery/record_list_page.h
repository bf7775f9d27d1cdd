#pragma once

#include <QString>

#include <memory>

class QHBoxLayout;
class QWidget;
class ZVRecordList;

// The record list as a user meets it, on a page of its own: logged in as demo through the client's own start-up,
// login and stores against an in-process test server, the 20,000 files of the folder "Archief" in the grid, table,
// tile or shop view, with page size, pager, sorting, selection and the count in the status line. Changes the server
// makes (as another session would) show at once.
//
// Hosts of later components (search, filters, field select, exports) put their buttons into the toolbar with
// addToolbarWidget; they reach the list through list() (its filter slots, getFilteredIds, selectedIds, doRedraw).
class RecordListGallery
{
public:
    RecordListGallery();
    ~RecordListGallery();

    // Starts the server, logs in and loads the folder; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;
    // The list now shown; a new one is made when the view type or the selection mode changes.
    [[nodiscard]] ZVRecordList* list() const;
    // The toolbar's open place, between the view controls and the page-size select with the pager.
    [[nodiscard]] QHBoxLayout* toolbarSlot() const;
    void addToolbarWidget(QWidget* widget);
    // The list's view type by name: "grid", "table", "tile" or "shop".
    void showView(const QString& name);
    // Waits until the rows or tiles are in; for screenshots.
    void settle(int timeoutMs = 8000);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
