#include "pkg_widgets/log/zv_log_viewer.h"

#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/misc/zv_monospace_font.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <pkg_core_vantle/models/zv_log_viewer_store.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_themes/theme/readable_color.h>
#include <pkg_vantle_flux/microtasks.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kScrollDebounce = 150;
constexpr int kTimeWidth = 170;
constexpr int kMessageInset = 230;

ZVText* monospaceText(const QString& text, const QColor& color)
{
    auto* label = new ZVText(text, { .style = { .fontSize = 11, .weight = 400, .color = color }, .softWrap = true });
    label->setWordWrap(true);
    ZVMonospaceFont::apply(label);
    QFont font = label->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A row of the column goes, and its line with it.
void dropRow(QLayoutItem* item)
{
    delete item->widget();
    delete item;
}

} // namespace

ZVLogViewer::ZVLogViewer(ZVLogViewerStore* store, Options options, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_options(options)
    , m_timers(options.timers ? options.timers : ZVTimerSource::defaultSource())
    , m_column(new QWidget)
    , m_lines(new QVBoxLayout(m_column))
    , m_scroll(new ZVScrollContainer(m_column, { .padding = QMargins() }, this))
    , m_alive(std::make_shared<bool>(true))
{
    setObjectName(QStringLiteral("logViewer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // The column is sized by hand: wrapped lines need the height their width gives them.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lines->setContentsMargins(m_options.padding.value_or(QMargins(20, 20, 0, 20)));
    m_lines->setSpacing(0);
    m_background = palette().color(QPalette::Window);
    rebuild();

    // The store's own listeners come first, so its list already holds the line when these run.
    std::weak_ptr<bool> alive = m_alive;
    m_addSubscription = m_store->actions().add.listen([this, alive](const ZVLogInfo&) {
        if (alive.lock())
            onLineAdded();
    });
    m_clearSubscription = m_store->actions().clear.listen([this, alive](const std::nullptr_t&) {
        if (alive.lock())
            rebuild();
    });
    // A line or a clear on its way when the viewer is made reaches the store after this, and the listeners above
    // do not hear of it: a viewer made anew as a run ends would lack the run's last line.
    Microtasks::schedule(this, [this] { onLineAdded(); });
}

ZVLogViewer::~ZVLogViewer()
{
    m_alive.reset();
    m_debounce.reset();
    m_addSubscription.cancel();
    m_clearSubscription.cancel();
}

QColor ZVLogViewer::severityColor(ErrorSeverity severity)
{
    switch (severity) {
    case ErrorSeverity::error:
        return QColor(0xFFDC3545);
    case ErrorSeverity::warning:
        return QColor(0xFFFFC107);
    case ErrorSeverity::info:
        return QColor(0xFF2196F3);
    case ErrorSeverity::ok:
        break;
    }
    return QColor(0xFF198754);
}

QColor ZVLogViewer::shownColor(const QColor& color) const
{
    // Amber and light blue cannot be read on white: such a line takes a darker tone of its colour.
    return ReadableColor::on(color, palette().color(QPalette::Window));
}

QWidget* ZVLogViewer::makeLine(const ZVLogInfo& line) const
{
    ZVText* message = monospaceText(line.message, shownColor(severityColor(line.severity)));
    message->setObjectName(QStringLiteral("message"));
    if (!m_options.showTime)
        return message;
    auto* row = new QWidget;
    row->setObjectName(line.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ZVText* time = monospaceText(line.time, shownColor(QColor(0xFFDC3545)));
    time->setObjectName(QStringLiteral("time"));
    time->setFixedWidth(kTimeWidth);
    layout->addWidget(time, 0, Qt::AlignTop);
    // The message takes the available width less 230: the time's 170 and 60 free at the right.
    layout->addWidget(message, 1, Qt::AlignTop);
    layout->addSpacing(kMessageInset - kTimeWidth);
    return row;
}

void ZVLogViewer::rebuild()
{
    while (QLayoutItem* item = m_lines->takeAt(0))
        dropRow(item);
    const QList<ZVLogInfo> lines
        = std::isinf(m_options.maxLines) ? m_store->fetchAll() : m_store->fetchAll(m_options.maxLines);
    m_lines->addStretch(1);
    for (const ZVLogInfo& line : lines)
        insertLine(line);
    noteShown();
    fitColumn();
}

void ZVLogViewer::noteShown()
{
    const QList<ZVLogInfo>& all = m_store->fetchAll();
    m_shownUpTo = all.size();
    m_lastShownId = all.isEmpty() ? QString() : all.constLast().id;
}

bool ZVLogViewer::catchUp()
{
    const QList<ZVLogInfo>& all = m_store->fetchAll();
    // The store was cleared (and maybe filled again) behind the lines shown.
    if (m_shownUpTo > all.size() || (m_shownUpTo > 0 && all.at(m_shownUpTo - 1).id != m_lastShownId)) {
        rebuild();
        return true;
    }
    if (m_shownUpTo == all.size())
        return false;
    qsizetype from = m_shownUpTo;
    if (std::isfinite(m_options.maxLines))
        from = std::max(from, all.size() - static_cast<qsizetype>(m_options.maxLines));
    for (qsizetype i = from; i < all.size(); ++i)
        insertLine(all.at(i));
    noteShown();
    if (std::isfinite(m_options.maxLines)) {
        const auto limit = static_cast<qsizetype>(m_options.maxLines);
        while (m_lines->count() - 1 > limit)
            dropRow(m_lines->takeAt(0));
    }
    fitColumn();
    return true;
}

void ZVLogViewer::insertLine(const ZVLogInfo& line)
{
    QWidget* row = makeLine(line);
    // Above the closing stretch.
    m_lines->insertWidget(m_lines->count() - 1, row);
    // Shown now, not on the next turn: the column's height counts only the rows that are shown, and rows left out
    // of it would be squeezed into too little room.
    row->setVisible(!m_column->isHidden());
}

void ZVLogViewer::fitColumn()
{
    const int width = m_scroll->viewport()->width();
    m_lines->activate();
    // The scrolled content holds the column within the area's padding, which the column's height leaves room for.
    QWidget* content = m_scroll->widget();
    const int forWidth = content->heightForWidth(width);
    const int height = forWidth >= 0 ? forWidth : content->sizeHint().height();
    content->resize(width, std::max(height, m_scroll->viewport()->height()));
}

void ZVLogViewer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A theme of another background colours the lines anew.
    if (event->type() == QEvent::PaletteChange && palette().color(QPalette::Window) != m_background) {
        m_background = palette().color(QPalette::Window);
        rebuild();
    }
}

bool ZVLogViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitColumn();
    return QWidget::eventFilter(watched, event);
}

QStringList ZVLogViewer::shownMessages() const
{
    QStringList messages;
    for (int i = 0; i < m_lines->count(); ++i) {
        QWidget* widget = m_lines->itemAt(i)->widget();
        if (!widget)
            continue;
        auto* text = widget->objectName() == u"message" ? qobject_cast<ZVText*>(widget)
                                                        : widget->findChild<ZVText*>(QStringLiteral("message"));
        if (text)
            messages << text->text();
    }
    return messages;
}

void ZVLogViewer::onLineAdded()
{
    // The store only appends and clears, so the rows shown stay and the new lines join them: a long log is not
    // made anew for every line.
    if (!catchUp() || std::isinf(m_options.maxLines))
        return;
    m_debounce = m_timers->startOneShot(kScrollDebounce, [this] { showNewest(); });
}

void ZVLogViewer::showNewest()
{
    emit scrollToBottomRequested();
    fitColumn();
    m_scroll->doScrollToBottom(true);
}
