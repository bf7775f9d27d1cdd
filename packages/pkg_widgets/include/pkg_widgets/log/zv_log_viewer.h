#pragma once

#include <pkg_core/enums/error_severity.h>
#include <pkg_vantle_flux/zv_action.h>

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <limits>
#include <memory>
#include <optional>

class ZVScrollContainer;
class QVBoxLayout;
class ZVLogViewerStore;
struct ZVLogInfo;
class ZVOneShotTimer;
class ZVTimerSource;

struct ZVLogViewerOptions
{
    // Around the lines; 20 left, above and below and 0 right when absent.
    std::optional<QMargins> padding {};
    // Only the last this many lines; infinity shows all.
    double maxLines = std::numeric_limits<double>::infinity();
    bool showTime = false;
    // Where the scroll delays take their timers from (tests); the default source when null.
    ZVTimerSource* timers = nullptr;
};

// The lines of a log store in monospace, coloured by severity, optionally with a time column. When it shows only
// the latest lines it follows new ones: a burst of additions makes one scroll to the bottom, 150 ms after the last.
class ZVLogViewer : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVLogViewerOptions;

    // The store stays the caller's and must outlive the viewer.
    explicit ZVLogViewer(ZVLogViewerStore* store, Options options = {}, QWidget* parent = nullptr);
    ~ZVLogViewer() override;

    // The severity's own colour; a line shows it where it reads on the viewer's background, else a darker or lighter
    // tone of it.
    [[nodiscard]] static QColor severityColor(ErrorSeverity severity);

    [[nodiscard]] ZVScrollContainer* scrollContainer() const { return m_scroll; }
    // The message texts shown, top to bottom.
    [[nodiscard]] QStringList shownMessages() const;
    // Scrolls to the newest line; the bottom is read a moment later, once the lines are laid out.
    void showNewest();

signals:
    // The viewer asked to be scrolled to its newest line.
    void scrollToBottomRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void insertLine(const ZVLogInfo& line);
    void fitColumn();
    void onLineAdded();
    // Shows the lines the store holds beyond those shown, or all anew when it was cleared meanwhile; whether
    // anything changed.
    bool catchUp();
    void noteShown();
    [[nodiscard]] QWidget* makeLine(const ZVLogInfo& line) const;
    [[nodiscard]] QColor shownColor(const QColor& color) const;

    ZVLogViewerStore* m_store;
    Options m_options;
    ZVTimerSource* m_timers;
    QWidget* m_column;
    QVBoxLayout* m_lines;
    ZVScrollContainer* m_scroll;
    ZVActionSubscription m_addSubscription;
    ZVActionSubscription m_clearSubscription;
    std::unique_ptr<ZVOneShotTimer> m_debounce;
    std::shared_ptr<bool> m_alive;
    // How many of the store's lines the rows account for, and the id of the last of them.
    qsizetype m_shownUpTo = 0;
    QString m_lastShownId;
    // The background the lines were coloured for.
    QColor m_background;
};
