#pragma once

#include <QWidget>

#include <memory>

class ZVFieldSelectDialog;
class ZVListFilterEditSheet;
class ZVSavedSetDialog;

// The search box, the list filter sheet, the saved sets and the field select dialog on a page of their own, over the
// files of the demo folder "Huisstijl", logged in as demo on an in-process test server. A small table stands in for
// the record list: it applies the sheet's rows and the search box's function as a record list does, and shows the
// chosen fields as its columns.
class ListFiltersGallery
{
public:
    ListFiltersGallery();
    ~ListFiltersGallery();

    // Starts the server, logs in and loads the folder; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;

    // The toolbar's actions, as a user starts them.
    ZVListFilterEditSheet* openSheet();
    ZVFieldSelectDialog* openFieldSelect();
    // One of the four saved-set dialogs: 0 filter-set save, 1 filter-set load, 2 field-set save, 3 field-set load.
    ZVSavedSetDialog* openSetDialog(int which);
    // Puts two saved sets of each kind at the server, for the dialogs to list.
    void storeDemoSets();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
