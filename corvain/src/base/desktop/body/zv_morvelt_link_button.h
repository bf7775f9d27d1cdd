#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QImage>
#include <QWidget>

#include <optional>

// A clickable image 42 high that opens one of the maker's web pages in the system browser; it sits in the desktop
// stack at a fixed distance from the lower right corner, on a soft white shadow.
class ZVMorveltLinkButton : public QWidget
{
    Q_OBJECT

public:
    ZVMorveltLinkButton(const QString& assetPath, const QString& link, int rightOffset, QWidget* parent = nullptr);

    [[nodiscard]] QString link() const { return m_link; }
    [[nodiscard]] QSize sizeHint() const override;

    // Asks the URL plug-in to open the link; a link it cannot open is logged as "Could not launch " and the link.
    void _ON_Click();

signals:
    void launchFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    QString m_link;
};
