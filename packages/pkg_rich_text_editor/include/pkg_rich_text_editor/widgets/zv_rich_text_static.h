#pragma once

#include <QPointer>
#include <QWidget>

class ZVRichTextController;

// The read-only rendering of a controller's display, width × height; it ignores the pointer, so clicks reach what
// lies underneath, and repaints shortly after every change of the controller.
class ZVRichTextStatic : public QWidget
{
    Q_OBJECT

public:
    ZVRichTextStatic(ZVRichTextController* controller, double width, double height, QWidget* parent = nullptr);

    void setExtent(double width, double height);
    [[nodiscard]] double extentWidth() const { return m_width; }
    [[nodiscard]] double extentHeight() const { return m_height; }
    [[nodiscard]] bool isEmptyBox() const { return m_width == 0 || m_height == 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _ON_Changed();

    QPointer<ZVRichTextController> m_controller;
    double m_width;
    double m_height;
};
