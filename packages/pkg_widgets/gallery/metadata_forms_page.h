#pragma once

#include "core/metadata/zv_metadata_container_mode.h"
#include "core/vo/database_object.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

// The definition-settings forms over the demo definitions, logged in as demo on an in-process test server: a
// definition chosen on the left shows the form of its input type on the right, with its hand-back below; Save
// stores the hand-back in the definition on the server, as the definitions' record editor does.
class MetadataFormsGallery
{
public:
    MetadataFormsGallery();
    ~MetadataFormsGallery();

    // Starts the server and logs in; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;
    // The demo definitions whose input type has a settings form, in sort order.
    [[nodiscard]] QList<DatabaseObject> definitions() const;
    // Shows the form of the definition at index.
    void choose(int index);
    // Saves what the shown form holds; the status line tells how it went.
    void saveShown();
    [[nodiscard]] QString statusText() const;
    // The forms of the definitions side by side, three to a row, each under its caption; for screenshots.
    [[nodiscard]] static QWidget* panels(const QList<DatabaseObject>& definitions, ZVMetadataContainerMode mode);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
