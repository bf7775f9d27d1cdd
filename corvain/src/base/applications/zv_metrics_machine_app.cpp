/*
 * Shows a card per machine with build, system, memory and disk figures, coloured by how they moved
 * since an earlier sample. For a current row, _renderCard finds its counterpart with previousOf
 * and passes both to tableRows, which reads values by slash-separated path through the _query
 * helpers. The same helpers give the card its key and title. Users who pass the group check also
 * get a header button that publishes a garbage collection request for the host.
 */
#include "base/applications/zv_metrics_machine_app.h"

#include "core/enums/user_group.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metrics_machine_store.h"
#include "core/models/zv_user_model.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/generic_parameters.h"
#include "pkg_melvane_api/api/generic_send_publish.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/system_routines.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcZVMetricsMachineApp, "ZVMetricsMachineApp", QtWarningMsg)

namespace {

const bool zvMetricsMachineAppRegistered = ZVWidgetFactory::registerCreator(QStringLiteral("zv-metrics-machine-app"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetricsMachineApp::create(key, parameters);
    });

// Paired by index with memoryLabels in tableRows, so both lists must keep the same order and
// length.
const QStringList numberPaths { QStringLiteral("machine/memory/total"), QStringLiteral("machine/memory/free"),
    QStringLiteral("machine/memory/allocated"), QStringLiteral("machine/memory/maximum"),
    QStringLiteral("machine/memory/totalfree") };

} // namespace

const QColor ZVMetricsMachineApp::rise(0xFF4CAF50);
const QColor ZVMetricsMachineApp::fall(0xFFF44336);

ZVMetricsMachineApp::ZVMetricsMachineApp(const QString& key, QWidget* parent)
    : ZVMetricsApp(key, std::nullopt, lcZVMetricsMachineApp(), ServiceRegistry::find<MetricsMachineStore>(), parent)
    , m_store(ServiceRegistry::find<MetricsMachineStore>())
{
    // Must wait until this constructor, because the card hooks are pure virtual in the base and
    // cannot be reached from its constructor.
    buildWhenPlaced();
}

ZVMetricsMachineApp* ZVMetricsMachineApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVMetricsMachineApp* ZVMetricsMachineApp::fromMap(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVMetricsMachineApp(key);
}

// The caption is the same in both languages, so the context is not needed.
std::function<QString()> ZVMetricsMachineApp::caption(QWidget*) const
{
    return [] { return QStringLiteral("Machine metrics"); };
}

// Walks the path one key per call: "machine/disks/root/total" looks up "machine", then continues
// in that map with "disks/root/total". Only slashes separate keys, so "machine/os.name" ends at
// the single key "os.name". A step that is absent or not a map ends the walk with an empty value.
JsonValue ZVMetricsMachineApp::_queryItem(const JsonObjectV2& map, const QString& path)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return map[path];
    const JsonValue child = map[path.left(slash)];
    if (!child.isMapLike())
        return {};
    return _queryItem(JsonObjectV2(child), path.mid(slash + 1));
}

// A missing value shows as the word "null". Strings are returned without quotes, while other
// values such as lists use their JSON text, which contextsText tidies afterwards.
QString ZVMetricsMachineApp::_queryString(const JsonObjectV2& map, const QString& path)
{
    const JsonValue value = _queryItem(map, path);
    if (value.isNull())
        return QStringLiteral("null");
    return value.isString() ? value.toText() : value.textForm();
}

// Absent values and values that are not JSON numbers, including digits held in a string, count as
// 0.
double ZVMetricsMachineApp::_queryNum(const JsonObjectV2& map, const QString& path)
{
    const JsonValue value = _queryItem(map, path);
    return value.isNumber() ? value.toDouble() : 0;
}

QString ZVMetricsMachineApp::_queryNumber(const JsonObjectV2& map, const QString& path)
{
    return formatNumber(_queryNum(map, path));
}

// Compares the raw numbers, not the formatted text, so a change too small to show can still colour
// the figure. A drop from 200 to 150 gives the fall colour and equal values give black. A figure
// absent from the previous sample counts as 0 there, so a positive current value shows as a rise.
QColor ZVMetricsMachineApp::_hiloNumber(const JsonObjectV2& previous, const JsonObjectV2& current, const QString& path)
{
    const double now = _queryNum(current, path);
    const double before = _queryNum(previous, path);
    if (now > before)
        return rise;
    if (now < before)
        return fall;
    return QColor(0xFF000000);
}

// Drops the first word: "Server 4.2 b7" becomes "4.2 b7". Text without a space is returned whole.
QString ZVMetricsMachineApp::_afterFirstSpace(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

// Makes a JSON list readable: ["app","api"] first becomes app,api and then app, api. Brackets and
// quotes inside a name are removed as well.
QString ZVMetricsMachineApp::contextsText(const QString& text)
{
    QString shown = text;
    shown.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    return shown.replace(QLatin1Char(','), QStringLiteral(", "));
}

// Gives 17 rows of two cells: four texts, five memory figures, and for each of two disks a heading
// with three figures. The previous sample affects the colours alone; the values shown come from
// the current one.
QList<QList<ZVMetricsTable::Cell>> ZVMetricsMachineApp::tableRows(
    const JsonObjectV2& previous, const JsonObjectV2& current)
{
    using Cell = ZVMetricsTable::Cell;
    const auto text = [](const QString& label, const QString& value) { return QList<Cell> { { label }, { value } }; };
    // Captures both samples by reference, which is fine because the lambda is used only within
    // this call.
    const auto number = [&](const QString& label, const QString& path, int indent = 0) {
        return QList<Cell> { { label, QColor(0xFF000000), 400, indent },
            { _queryNumber(current, path), _hiloNumber(previous, current, path) } };
    };
    // The empty second cell keeps headings at two cells like the other rows.
    const auto section = [](const QString& label) { return QList<Cell> { { label, QColor(0xFF000000), 500 }, {} }; };
    QList<QList<Cell>> rows {
        text(QStringLiteral("Build version:"), _afterFirstSpace(_queryString(current, QStringLiteral("machine/serverBuildVersion")))),
        text(QStringLiteral("Context(s):"), contextsText(_queryString(current, QStringLiteral("machine/contexts")))),
        text(QStringLiteral("OS name:"), _queryString(current, QStringLiteral("machine/os.name"))),
        text(QStringLiteral("OS version:"), _queryString(current, QStringLiteral("machine/os.version"))),
    };
    const QStringList memoryLabels { QStringLiteral("Total memory:"), QStringLiteral("Free memory:"),
        QStringLiteral("Allocated memory:"), QStringLiteral("Maximum memory:"), QStringLiteral("Total free memory:") };
    for (qsizetype i = 0; i < memoryLabels.size(); ++i)
        rows << number(memoryLabels.at(i), numberPaths.at(i));
    for (const auto& [label, disk] : { std::pair { QStringLiteral("Root:"), QStringLiteral("root") },
             std::pair { QStringLiteral("Melvane:"), QStringLiteral("melvane") } }) {
        rows << section(label);
        // For the first disk this gives "machine/disks/root/", to which the names of the three
        // figures are added.
        const QString base = QStringLiteral("machine/disks/") + disk + QLatin1Char('/');
        rows << number(QStringLiteral("Total:"), base + QStringLiteral("total"), 16);
        rows << number(QStringLiteral("Free:"), base + QStringLiteral("free"), 16);
        rows << number(QStringLiteral("Usable:"), base + QStringLiteral("usable"), 16);
    }
    return rows;
}

// Empty samples are left out; having no id, they would otherwise share the key of id 0 and show a
// card without data.
QList<JsonObjectV2> ZVMetricsMachineApp::rows() const
{
    QList<JsonObjectV2> samples;
    if (!m_store)
        return samples;
    for (const JsonObjectV2& sample : m_store->fetchAll()) {
        if (!sample.isEmpty())
            samples << sample;
    }
    return samples;
}

// Uses the formatted id, the same form previousOf compares, so card and earlier sample are matched
// alike.
QString ZVMetricsMachineApp::cardKey(const JsonObjectV2& row) const
{
    return _queryNumber(row, QStringLiteral("id"));
}

QString ZVMetricsMachineApp::cardTitle(const JsonObjectV2& row) const
{
    return _queryString(row, QStringLiteral("machine/hostname"));
}

// Takes the part after the first " - ": "Monday - 13:45" gives "13:45". Without that separator,
// value(1) returns an empty string where at(1) would be out of range.
QString ZVMetricsMachineApp::cardTime(const JsonObjectV2& row) const
{
    const QStringList pieces = row.getString(QStringLiteral("timestamp")).split(QStringLiteral(" - "));
    return pieces.value(1);
}

// Takes the first non-empty sample with the same id from fetchAll(false), whereas rows() calls
// fetchAll without an argument. When there is no store or no match, the current sample itself is
// returned, so the figures appear in black.
JsonObjectV2 ZVMetricsMachineApp::previousOf(const JsonObjectV2& current) const
{
    const QString id = _queryNumber(current, QStringLiteral("id"));
    JsonObjectV2 previous;
    if (m_store) {
        for (const JsonObjectV2& sample : m_store->fetchAll(false)) {
            if (!sample.isEmpty() && _queryNumber(sample, QStringLiteral("id")) == id) {
                previous = sample;
                break;
            }
        }
    }
    // Without a previous sample every figure compares equal to itself.
    return previous.isEmpty() ? current : previous;
}

// Without a registered user the answer is false. _renderCard asks again on each call, so a change
// of user takes effect at the next render.
bool ZVMetricsMachineApp::_shouldRenderGarbageCollect() const
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    return user && user->isValidForUserGroups({ enumName(UserGroup::admin), enumName(UserGroup::dev) });
}

// Static, so the button's callback needs the host name but no pointer to the dashboard.
void ZVMetricsMachineApp::doGarbageCollect(const QString& host)
{
    SystemRoutinesDoSystemGcParameters parameters;
    parameters.host(host);
    // Fire and forget: the effect shows in the machine's next samples.
    static_cast<void>(Melvane::_singleton().GenericSendPublish().Publish(GenericParameters::fromJson(parameters.json())));
}

// The table is replaced on each call, but the header button is made once and kept while the user
// may see it.
void ZVMetricsMachineApp::_renderCard(ZVMetricsCard* card, const JsonObjectV2& row)
{
    // There are no column headings; the flags cover the label column and the value column.
    auto* table = new ZVMetricsTable({}, { false, true });
    for (const QList<ZVMetricsTable::Cell>& cells : tableRows(previousOf(row), row))
        table->addRow(cells);
    card->setContent(table);
    if (!_shouldRenderGarbageCollect()) {
        // Deletes a button left from an earlier render when the user no longer passes the check.
        card->setTrailing(nullptr);
        return;
    }
    // Keeps the existing button, so a new sample does not delete it while it is being pressed.
    if (card->trailing())
        return;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("garbageCollect"));
    box->setFixedWidth(24);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback goes through a guarded pointer and does nothing once the card is gone. It reads
    // the title at the click, so the request names the host the card shows at that moment.
    QPointer<ZVMetricsCard> where(card);
    auto* button = new ZVIconButton(ZVIcons::trash, [where] {
        if (where)
            doGarbageCollect(where->title());
    });
    ZVTooltip::install(button, [] { return QStringLiteral("Garbage collect"); });
    layout->addWidget(button);
    // The card takes over the box and deletes it when the trailing control is replaced or cleared.
    card->setTrailing(box);
}
