#pragma once

#include <QFuture>
#include <QLoggingCategory>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QSvgRenderer;
class ZVImpositionParametersModel;

Q_DECLARE_LOGGING_CATEGORY(lcZVImpositionPagePreview)

// The server's picture of the template being edited, in a view that pans (drag) and zooms (wheel). Every change of
// the model asks for a new picture; only the answer to the latest request is shown, and the last picture stays
// until it comes. A failed request shows the empty picture until the next change, or until the connection is back.
class ZVImpositionPagePreview : public QWidget
{
    Q_OBJECT

public:
    ZVImpositionPagePreview(ZVImpositionParametersModel* model, QString recordId, QWidget* parent = nullptr);
    ~ZVImpositionPagePreview() override;

    // An SVG 1.1 document without content, shown before the first picture and after a failure.
    [[nodiscard]] static QString emptySvg();

    [[nodiscard]] const QString& shownSvg() const { return m_shown; }
    [[nodiscard]] quint64 requestCount() const { return m_serial; }
    [[nodiscard]] double zoom() const { return m_zoom; }

    // Sends the request for the model's values of this moment.
    void fetch();

Q_SIGNALS:
    // A new picture is on screen.
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void display(quint64 serial, const QString& svg);

    QPointer<ZVImpositionParametersModel> m_model;
    QString m_recordId;
    quint64 m_serial = 0;
    // The latest request failed: the picture is asked again once the connection is back.
    bool m_failed = false;
    QString m_shown;
    std::unique_ptr<QSvgRenderer> m_renderer;
    double m_zoom = 1.0;
    QPointF m_pan;
    std::optional<QPointF> m_dragFrom;
};
