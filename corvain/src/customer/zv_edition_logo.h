#pragma once

#include <QSvgRenderer>
#include <QWidget>

// An edition's SVG logo from the application's assets, 42 high: scaled to fit its width, or stretched over a
// fixed square when the edition asks for it.
class ZVEditionLogo : public QWidget
{
    Q_OBJECT

public:
    static constexpr int logoHeight = 42;

    ZVEditionLogo(const QString& assetPath, bool stretchSquare, QWidget* parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return m_renderer.isValid(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
    bool m_stretch;
};
