/*
 * Turns each row of the metrics store into a card with a line chart and a legend laid over it. The
 * row's list-valued entries become the chart's series, coloured from a fixed table keyed by series
 * name, and the legend shows one chip per series. A card keeps its chart area between renders, so
 * new values reach the same chart, while the chips are rebuilt only when the series names change.
 */
#include "base/applications/zv_metrics_vertx_app.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/metrics_vertx_store.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/zv_text.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>

Q_LOGGING_CATEGORY(lcZVMetricsVertxApp, "ZVMetricsVertxApp", QtWarningMsg)

namespace {

// The constant exists for its initialiser: it registers the creator during static initialisation,
// so the page can be made by its key without other code naming the class.
const bool zvMetricsVertxAppRegistered = ZVWidgetFactory::registerCreator(QStringLiteral("zv-metrics-vertx-app"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetricsVertxApp::create(key, parameters);
    });

// One legend entry: the series' name in its line colour, on its light colour, framed in the line colour.
class LegendChip : public QWidget
{
public:
    LegendChip(const QString& name, const QColor& border, const QColor& background)
        : m_decoration(ZVBorderDecoration::all({ .backgroundColor = background, .borderColor = border }))
    {
        setObjectName(QStringLiteral("legendChip"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->addWidget(new ZVText(name, { .style = { .color = border } }));
    }

protected:
    // A parent is painted before its children, so the fill and frame drawn here end up behind the
    // name.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_decoration.paint(painter, QRectF(rect()));
    }

private:
    ZVBoxDecoration m_decoration;
};

// The chart area: the chart over all of it, the legend laid over its top.
class ChartArea : public QWidget
{
public:
    ChartArea()
        : m_chart(new ZVLineChart({ .animationMs = ZVMetricsVertxApp::animationMs }, this))
        , m_legend(new QWidget(this))
    {
        setObjectName(QStringLiteral("chartArea"));
        // 320 - 24 gives a width of 296, at a height of 200. The size is fixed because the chart
        // and legend are placed by geometry and not by a layout, so they would not follow a later
        // resize.
        setFixedSize(ZVMetricsVertxApp::cardWidthPixels - 24, ZVMetricsVertxApp::chartHeight);
        m_chart->setGeometry(rect());
        m_legend->setObjectName(QStringLiteral("legend"));
        // setRow casts the legend's layout back to QHBoxLayout without a check, so the layout set
        // here has to keep that type.
        new QHBoxLayout(m_legend);
        m_legend->layout()->setContentsMargins(0, 0, 0, 0);
        m_legend->setGeometry(0, 0, width(), 26);
    }

    void setRow(const QList<ZVLineChart::Series>& series, const QHash<QString, QColor>& colors)
    {
        m_chart->setSeries(series);
        QStringList names;
        for (const ZVLineChart::Series& one : series)
            names << one.name;
        // The chart already has its new values here. With unchanged names, the usual case on a new
        // sample, the chips can stay; the comparison includes the order, so reordered series
        // rebuild them.
        if (names == m_names)
            return;
        m_names = names;
        auto* row = static_cast<QHBoxLayout*>(m_legend->layout());
        // A taken item belongs to the caller but its widget does not go with it, so both are
        // deleted. For a stretch, widget() is null and deleting it does nothing.
        while (QLayoutItem* item = row->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // One stretch before the first chip and one after each chip spread them evenly: two chips
        // stand between three stretches.
        row->addStretch(1);
        for (const QString& name : std::as_const(names)) {
            // A series the colour table does not know gets the default line colour and a white chip.
            const QColor border = colors.value(name + QStringLiteral("-border"), ZVMetricsVertxApp::noColor);
            const QColor background = colors.value(name + QStringLiteral("-background"), QColor(Qt::white));
            row->addWidget(new LegendChip(name, border, background));
            row->addStretch(1);
        }
    }

    [[nodiscard]] ZVLineChart* chart() const { return m_chart; }
    [[nodiscard]] const QStringList& names() const { return m_names; }

private:
    ZVLineChart* m_chart;
    QWidget* m_legend;
    QStringList m_names;
};

} // namespace

const QColor ZVMetricsVertxApp::noColor(0xFF00FFFF);

// The store is looked up separately for the base class because m_store is not yet initialised
// while the base constructor runs.
ZVMetricsVertxApp::ZVMetricsVertxApp(const QString& key, QWidget* parent)
    : ZVMetricsApp(key, std::nullopt, lcZVMetricsVertxApp(), ServiceRegistry::find<MetricsVertxStore>(), parent)
    , m_store(ServiceRegistry::find<MetricsVertxStore>())
{
    // Stays last: virtual calls made from here reach this class's overrides, and rows() reads
    // m_store.
    buildWhenPlaced();
}

ZVMetricsVertxApp* ZVMetricsVertxApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVMetricsVertxApp* ZVMetricsVertxApp::fromMap(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVMetricsVertxApp(key);
}

std::function<QString()> ZVMetricsVertxApp::caption(QWidget*) const
{
    return [] { return QStringLiteral("Vertx metrics"); };
}

// The keys are a series name plus "-border" or "-background", so a name must match the row's key
// exactly, spaces and capitals included. The table is built on the first call and shared
// afterwards.
const QHash<QString, QColor>& ZVMetricsVertxApp::_colors()
{
    static const QHash<QString, QColor> colors {
        { QStringLiteral("Pending tasks-border"), QColor(0xFFF44336) },
        { QStringLiteral("Pending tasks-background"), QColor(0xFFFFCDD2) },
        { QStringLiteral("Active tasks-border"), QColor(0xFF4CAF50) },
        { QStringLiteral("Active tasks-background"), QColor(0xFFC8E6C9) },
        { QStringLiteral("User sessions-border"), QColor(0xFF2196F3) },
        { QStringLiteral("User sessions-background"), QColor(0xFFBBDEFB) },
    };
    return colors;
}

// Without a registered store there are no rows, and so no cards to fill.
QList<JsonObjectV2> ZVMetricsVertxApp::rows() const
{
    return m_store ? m_store->entries() : QList<JsonObjectV2>();
}

QString ZVMetricsVertxApp::_queryItemKey(const JsonObjectV2& row)
{
    return row.getString(QStringLiteral("key"));
}

QString ZVMetricsVertxApp::_queryItemName(const JsonObjectV2& row)
{
    return row.getString(QStringLiteral("serverName"));
}

QString ZVMetricsVertxApp::_queryItemTime(const JsonObjectV2& row)
{
    return row.getString(QStringLiteral("time"));
}

// A series is recognised by its value being a list, not by its name; plain texts such as
// "serverName" and "time" drop out. The order of row.keys() becomes the order of the lines and of
// the legend chips.
QStringList ZVMetricsVertxApp::_queryCollectionKeys(const JsonObjectV2& row)
{
    QStringList keys;
    for (const QString& key : row.keys()) {
        if (row[key].isList())
            keys << key;
    }
    return keys;
}

QList<ZVLineChart::Series> ZVMetricsVertxApp::_lineChartBarData(const JsonObjectV2& row)
{
    QList<ZVLineChart::Series> lines;
    for (const QString& key : _queryCollectionKeys(row)) {
        QList<double> values;
        for (const JsonValue& value : *row[key].toList())
            values << value.toDouble();
        // A list under "Active tasks" takes the colour of "Active tasks-border"; a name without an
        // entry is still drawn, in noColor.
        lines << ZVLineChart::Series { key, values, _colors().value(key + QStringLiteral("-border"), noColor) };
    }
    return lines;
}

// Null for a null card, a card without content and one with other content. ChartArea declares no
// Q_OBJECT, so the type is tested with dynamic_cast and not with qobject_cast.
ZVLineChart* ZVMetricsVertxApp::chartOf(const ZVMetricsCard* card)
{
    const auto* area = card ? dynamic_cast<const ChartArea*>(card->content()) : nullptr;
    return area ? area->chart() : nullptr;
}

QStringList ZVMetricsVertxApp::legendOf(const ZVMetricsCard* card)
{
    const auto* area = card ? dynamic_cast<const ChartArea*>(card->content()) : nullptr;
    return area ? area->names() : QStringList();
}

void ZVMetricsVertxApp::_renderCard(ZVMetricsCard* card, const JsonObjectV2& row)
{
    // The same chart takes the new values, so that it moves to them.
    auto* area = dynamic_cast<ChartArea*>(card->content());
    // Only a card that does not hold a chart area yet gets one; first and later renders then both
    // fill it through setRow.
    if (!area) {
        area = new ChartArea;
        card->setContent(area);
    }
    area->setRow(_lineChartBarData(row), _colors());
}
