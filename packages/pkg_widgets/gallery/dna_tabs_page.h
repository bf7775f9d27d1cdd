#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class ZVMetadataContainer;

// A Drumm shop in the DNA tabs, logged in as drumm on an in-process test server: its fields in tabs and sections
// from the customer's label tree, the regional tab of the chosen region, and the media tab with the files of the
// shop's media folder. The viewers a tile opens appear in the application area on the right.
class DnaTabsGallery
{
public:
    DnaTabsGallery();
    ~DnaTabsGallery();

    // Starts the server, logs in and loads the label tree; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;
    [[nodiscard]] ZVMetadataContainer* container() const;
    // "NL" or "BE": the shop's region, which makes new tabs.
    void setRegion(const QString& region);
    // The saved shop, or a new one not yet saved (no media tab).
    void setSaved(bool saved);
    // Selects the level-1 tab and, when given, the level-2 tab below it.
    void showTab(const QString& first, const QString& second = {});

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
