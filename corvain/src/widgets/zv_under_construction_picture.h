#pragma once

#include <QLabel>

// The picture that says a screen is under construction, centred and shown at most at its own size; its text says
// the same where the picture cannot be read.
class ZVUnderConstructionPicture : public QLabel
{
    Q_OBJECT

public:
    static constexpr char resource[] = ":/assets/images/under_construction.webp";

    explicit ZVUnderConstructionPicture(QWidget* parent = nullptr);

    [[nodiscard]] bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QPixmap m_picture;
};
