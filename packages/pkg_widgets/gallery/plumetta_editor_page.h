#pragma once

#include <QWidget>

#include <memory>

class ZVFileRecordEditorPdfTemplateSlideout;

// The template designer on a page of its own, over the demo template "aanbieding-a4.pdf" of torvin's folder Shop /
// Posters, as the file browser opens it; a button opens the batch PDF formatter over three templates of that folder.
class PlumettaEditorGallery
{
public:
    PlumettaEditorGallery();
    ~PlumettaEditorGallery();

    // Starts the server and logs in; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;
    [[nodiscard]] ZVFileRecordEditorPdfTemplateSlideout* designer() const;
    // Opens the formatter over the folder's three templates.
    void openFormatter();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
