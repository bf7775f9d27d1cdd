#pragma once

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

class ZVLogViewer;
class ZVLogViewerStore;

// "CO logViewer": a log view over a store of the page's own, fed with a line of placeholder text every 50 ms while
// the page is shown.
class ZVTestCoLogViewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int periodMs = 50;
    static constexpr int maxLines = 100;

    explicit ZVTestCoLogViewer(QWidget* parent = nullptr);
    ~ZVTestCoLogViewer() override;

    [[nodiscard]] ZVLogViewerStore* store() const { return m_store; }
    [[nodiscard]] ZVLogViewer* viewer() const { return m_viewer; }
    [[nodiscard]] const QTimer& timer() const { return m_timer; }

    void _ON_Timer();

private:
    ZVLogViewerStore* m_store;
    QRandomGenerator m_random;
    QTimer m_timer;
    ZVLogViewer* m_viewer;
};
