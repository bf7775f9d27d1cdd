#pragma once

#include "widgets/platform/zv_file_upload_sequence.h"

#include <QWidget>

class ZVIconButton;

// The browse button's desktop side: opens the native file-open dialog (the file-dialog channel) and uploads the
// chosen files one by one.
class ZVBrowseFileAndUploadButtonDesktop : public QWidget
{
    Q_OBJECT

public:
    explicit ZVBrowseFileAndUploadButtonDesktop(ZVFileUploadConfig config, QWidget* parent = nullptr);

    void setConfig(const ZVFileUploadConfig& config);
    [[nodiscard]] ZVFileUploadSequence& sequence() { return *m_sequence; }
    [[nodiscard]] ZVIconButton* button() const { return m_button; }

    void _ON_Pressed();
    // The dialog's answer: the chosen paths, or nothing when it was cancelled.
    void _ON_Chosen(const std::optional<QStringList>& paths);

private:
    ZVFileUploadConfig m_config;
    ZVFileUploadSequence* m_sequence;
    ZVIconButton* m_button;
};

// The browse button: hands its parameters on to the desktop implementation.
class ZVBrowseFileAndUploadButton : public QWidget
{
    Q_OBJECT

public:
    explicit ZVBrowseFileAndUploadButton(ZVFileUploadConfig config, QWidget* parent = nullptr);

    void setConfig(const ZVFileUploadConfig& config);
    [[nodiscard]] ZVBrowseFileAndUploadButtonDesktop* desktop() const { return m_desktop; }

private:
    ZVBrowseFileAndUploadButtonDesktop* m_desktop;
};
