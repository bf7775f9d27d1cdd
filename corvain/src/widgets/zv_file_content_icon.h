#pragma once

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>

class ZVIconButton;

// Opens a file's content in a viewer: shown only for files of a type with a content viewer, greyed out when the
// server holds no physical content for the file.
class ZVFileContentIcon : public QWidget
{
    Q_OBJECT

public:
    // What a press does; until the work it starts has finished, the button shows it is busy and takes no press.
    using Press = std::function<QFuture<void>()>;

    ZVFileContentIcon(QString fileId, Press onPressed, QWidget* parent = nullptr);

    [[nodiscard]] bool exists() const { return m_exists; }
    [[nodiscard]] bool isActive() const { return m_isActive; }
    [[nodiscard]] const QString& mappedType() const { return m_mappedType; }
    // Absent while nothing is shown.
    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    [[nodiscard]] QString tooltipText() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // The ring over the button while busy; null otherwise.
    [[nodiscard]] QWidget* busyIndicator() const { return m_ring; }

    void _update();

protected:
    void showEvent(QShowEvent* event) override;
    // A greyed-out button lets clicks through to what lies below it: here they stop, so that a click on it
    // leaves the row it sits in as it was.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void press();
    void setBusy(bool busy);
    void placeRing();

    QString m_fileId;
    Press m_onPressed;
    bool m_started = false;
    bool m_busy = false;
    bool m_exists = false;
    bool m_isActive = false;
    QString m_mappedType;
    ZVIconButton* m_button = nullptr;
    QPointer<QWidget> m_ring;
};
