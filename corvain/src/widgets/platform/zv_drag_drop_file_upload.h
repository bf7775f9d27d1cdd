#pragma once

#include "core/vo/database_object.h"
#include "widgets/platform/zv_file_upload_sequence.h"

#include <QMetaObject>
#include <QWidget>

class ZVFileUploadSequence;

// The drop zone's desktop side: takes local files dropped onto it from the desktop (the file-drop channel) and
// uploads them one by one.
class ZVDragDropFileUploadDesktop : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDragDropFileUploadDesktop(ZVFileUploadConfig config, QWidget* parent = nullptr);
    ~ZVDragDropFileUploadDesktop() override;

    void setConfig(const ZVFileUploadConfig& config);
    [[nodiscard]] const ZVFileUploadConfig& config() const { return m_config; }
    [[nodiscard]] bool isHovering() const { return m_isHovering; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] ZVFileUploadSequence& sequence() { return *m_sequence; }
    [[nodiscard]] const DatabaseObject& target() const { return _target; }

    // What the file-drop channel reports, in this widget's coordinates.
    void _ON_DragEntered(const QPointF& position);
    void _ON_DragExited();
    void _ON_Dropped(const QStringList& items, const QPointF& position);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void connectChannel();
    void findTarget();

    ZVFileUploadConfig m_config;
    ZVFileUploadSequence* m_sequence;
    bool m_isHovering = false;
    DatabaseObject _target;
    QMetaObject::Connection m_channel;
};

// The drop zone: hands its parameters on to the desktop implementation.
class ZVDragDropFileUpload : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDragDropFileUpload(ZVFileUploadConfig config, QWidget* parent = nullptr);

    void setConfig(const ZVFileUploadConfig& config);
    [[nodiscard]] ZVDragDropFileUploadDesktop* desktop() const { return m_desktop; }

private:
    ZVDragDropFileUploadDesktop* m_desktop;
};
