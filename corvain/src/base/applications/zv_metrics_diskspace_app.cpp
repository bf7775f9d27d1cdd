/*
 * Turns the rows of the disk space store into cards with a six-column table. The base class calls
 * rows() and the card hooks; _renderCard then takes the "diskinfo" list of a row through
 * _diskItems and turns its items into coloured cells with _renderItemRow. The helpers are static
 * and work on the passed JSON alone, while the store is reached in rows().
 */
#include "base/applications/zv_metrics_diskspace_app.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/metrics_diskspace_store.h"

#include "pkg_core/extensions/int_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QLoggingCategory>
#include <QPointer>

// The QtWarningMsg threshold leaves debug and info messages off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcZVMetricsDiskspaceApp, "ZVMetricsDiskspaceApp", QtWarningMsg)

namespace {

// The constant exists for the side effect of its initialiser, which registers the creator during
// static initialisation.
const bool zvMetricsDiskspaceAppRegistered
    = ZVWidgetFactory::registerCreator(QStringLiteral("zv-metrics-diskspace-app"),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVMetricsDiskspaceApp::create(key, parameters);
        });

// A byte count of the disk item; absent or not a number reads as 0.
qint64 bytesOf(const JsonObjectV2& item, const QString& key)
{
    const JsonValue value = item[key];
    return value.isNumber() ? value.toInteger() : 0;
}

} // namespace

const QColor ZVMetricsDiskspaceApp::orange(0xFFFF9800);

// The store is looked up twice: the base receives it as a general store to watch, and m_store
// keeps the concrete type that rows() needs for fetchAll.
ZVMetricsDiskspaceApp::ZVMetricsDiskspaceApp(const QString& key, QWidget* parent)
    : ZVMetricsApp(key, std::nullopt, lcZVMetricsDiskspaceApp(), ServiceRegistry::find<MetricsDiskspaceStore>(), parent)
    , m_store(ServiceRegistry::find<MetricsDiskspaceStore>())
{
    // Called here and not in the base constructor, because the overrides of rows() and the card
    // hooks cannot be reached while the base is still being constructed.
    buildWhenPlaced();
}

ZVMetricsDiskspaceApp* ZVMetricsDiskspaceApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

// The parameters are accepted to fit the creator's signature but ignored; the base receives none.
ZVMetricsDiskspaceApp* ZVMetricsDiskspaceApp::fromMap(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVMetricsDiskspaceApp(key);
}

// The returned function may outlive both widgets, so it holds guarded pointers. It picks the
// language by the context while that lives and by this dashboard afterwards, choosing anew on each
// call.
std::function<QString()> ZVMetricsDiskspaceApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context);
    QPointer<const ZVMetricsDiskspaceApp> self(this);
    return [where, self] {
        const QWidget* reference = where ? where.data() : self.data();
        return pick(reference, QStringLiteral("Server disk information"), QStringLiteral("Server schijf informatie"));
    };
}

// A missing store gives no rows, which leaves the progress ring showing.
QList<JsonObjectV2> ZVMetricsDiskspaceApp::rows() const
{
    return m_store ? m_store->fetchAll() : QList<JsonObjectV2>();
}

QString ZVMetricsDiskspaceApp::_itemName(const JsonObjectV2& row)
{
    return row.getString(QStringLiteral("serverName"));
}

QString ZVMetricsDiskspaceApp::_itemTime(const JsonObjectV2& row)
{
    return row.getString(QStringLiteral("time"));
}

// A value that is not a list gives an empty result, and entries that are not maps are dropped
// while the rest keep their order. A list of a map, the number 3 and another map gives two items.
QList<JsonObjectV2> ZVMetricsDiskspaceApp::_decodeJsonToListOfMaps(const JsonValue& list)
{
    QList<JsonObjectV2> items;
    const JsonListPtr values = list.toList();
    if (!values)
        return items;
    for (const JsonValue& value : *values) {
        // A copy, so the table never changes what the store holds.
        if (value.isMapLike())
            items << JsonObjectV2(value).clone();
    }
    return items;
}

QList<JsonObjectV2> ZVMetricsDiskspaceApp::_diskItems(const JsonObjectV2& row)
{
    return _decodeJsonToListOfMaps(row[QStringLiteral("diskinfo")]);
}

QString ZVMetricsDiskspaceApp::_diskName(const JsonObjectV2& item)
{
    return item.getString(QStringLiteral("name"));
}

QString ZVMetricsDiskspaceApp::_diskTotalSpace(const JsonObjectV2& item)
{
    return IntExtension::formatBytes(bytesOf(item, QStringLiteral("totalSpace")));
}

bool ZVMetricsDiskspaceApp::_isLow(const JsonObjectV2& item)
{
    return item.getString(QStringLiteral("status")) == QLatin1String("low");
}

bool ZVMetricsDiskspaceApp::_isLower(const JsonObjectV2& item)
{
    return item.getString(QStringLiteral("status")) == QLatin1String("lower");
}

// The status is matched exactly, including case: "low" gives orange, "lower" gives red, and
// anything else, an absent status included, gives black.
QColor ZVMetricsDiskspaceApp::_getColor(const JsonObjectV2& item)
{
    if (_isLow(item))
        return orange;
    if (_isLower(item))
        return QColor(0xFFF44336);
    return QColor(0xFF000000);
}

QList<ZVMetricsTable::Cell> ZVMetricsDiskspaceApp::_renderItemRow(const JsonObjectV2& item)
{
    const QColor color = _getColor(item);
    const qint64 total = bytesOf(item, QStringLiteral("totalSpace"));
    const qint64 free = bytesOf(item, QStringLiteral("freeSpace"));
    // The share in use; nothing to say of a disk without a size.
    const QString percent = total > 0 ? QString::number(100.0 * double(total - free) / double(total), 'f', 1)
            + QStringLiteral(" %")
                                      : QStringLiteral("--");
    // The order of these cells must match the column headings in _renderCard.
    return {
        { _diskName(item), color },
        { _diskTotalSpace(item), color },
        { IntExtension::formatBytes(free), color },
        { IntExtension::formatBytes(bytesOf(item, QStringLiteral("usableSpace"))), color },
        { percent, color },
        { item.getString(QStringLiteral("status")), color },
    };
}

// Builds a new table on each call; setContent deletes the previous one.
void ZVMetricsDiskspaceApp::_renderCard(ZVMetricsCard* card, const JsonObjectV2& row)
{
    const auto text = [card](const char16_t* english, const char16_t* dutch) -> std::function<QString()> {
        // Capturing the text pointers by value is enough, since they point to string literals that
        // live as long as the program.
        return [card, english, dutch] { return pick(card, QString::fromUtf16(english), QString::fromUtf16(dutch)); };
    };
    // The second list holds one flag per column, true for the four figures and false for the name
    // and status. A new column needs a heading, a flag and a cell.
    auto* table = new ZVMetricsTable({ text(u"Disk", u"Schijf"), text(u"Total", u"Totaal"), text(u"Free", u"Vrij"),
                                         text(u"Usable", u"Bruikbaar"), text(u"Percent", u"Procent"),
                                         text(u"Status", u"Status") },
        { false, true, true, true, true, false });
    for (const JsonObjectV2& item : _diskItems(row))
        table->addRow(_renderItemRow(item));
    card->setContent(table);
}
