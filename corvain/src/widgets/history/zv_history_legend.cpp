/*
 * Sorts the entries of a history report by their operation and shows a coloured square with a
 * count for each group that has entries. The constructor and setHistoryReport() store the report
 * first and then call build(), which replaces the whole row and fills m_squares with one slot per
 * group. The tooltips keep no text of their own: a closure calls tooltipText(), which filters
 * m_report again and adds labels and values for the fields whose definition is found.
 */
#include "widgets/history/zv_history_legend.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "widgets/history/json_patch_diff.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

// The order must follow the enum: build() adds one slot per element, and square() finds a slot by
// int(group).
constexpr std::array<ZVHistoryLegend::Group, 4> allGroups { ZVHistoryLegend::Group::added,
    ZVHistoryLegend::Group::removed, ZVHistoryLegend::Group::changed, ZVHistoryLegend::Group::record };

// One coloured square with its count.
class LegendSquare : public QWidget
{
public:
    LegendSquare(QColor color, qsizetype count, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
        , m_count(count)
    {
        setFixedSize(ZVHistoryLegend::squareSize, ZVHistoryLegend::squareSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        // White at 179 of 255, about 70 percent opaque, so some of the square's colour shows
        // through the digits.
        painter.setPen(QColor(255, 255, 255, 179));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
    }

private:
    QColor m_color;
    qsizetype m_count;
};

// A null value becomes the word "null", which _fetchFieldLabels compares with to leave a value out
// of a line.
QString historyLegendValueText(const JsonValue& value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isMapLike() || value.isList())
        return JsonObjectV2(value).toString();
    return value.textForm();
}

} // namespace

ZVHistoryLegend::ZVHistoryLegend(std::optional<QList<JsonObjectV2>> historyReport, QWidget* parent)
    : QWidget(parent)
    , m_report(std::move(historyReport))
{
    setObjectName(QStringLiteral("historyLegend"));
    // The layout has to be in place before build(), which takes it from layout() and uses it
    // without a check.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    build();
}

void ZVHistoryLegend::setHistoryReport(std::optional<QList<JsonObjectV2>> historyReport)
{
    m_report = std::move(historyReport);
    build();
}

ZVHistoryLegend::Group ZVHistoryLegend::groupOf(const JsonObjectV2& entry)
{
    const QString op = entry.getString(QStringLiteral("op"));
    if (op == QLatin1String("add"))
        return Group::added;
    if (op == QLatin1String("remove"))
        return Group::removed;
    if (op == QLatin1String("replace"))
        return Group::changed;
    // An entry with any operation other than the three above counts as a record change.
    return Group::record;
}

QColor ZVHistoryLegend::colorOf(Group group)
{
    switch (group) {
    case Group::added:
        return QColor::fromRgb(0x198754);
    case Group::removed:
        return QColor::fromRgb(0xDC3545);
    case Group::changed:
        return QColor::fromRgb(0xFFC107);
    case Group::record:
        break;
    }
    return QColor::fromRgb(0x2196F3);
}

QList<JsonObjectV2> ZVHistoryLegend::entriesOf(Group group) const
{
    QList<JsonObjectV2> found;
    if (!m_report)
        return found;
    for (const JsonObjectV2& entry : *m_report) {
        if (groupOf(entry) == group)
            found << entry;
    }
    return found;
}

QWidget* ZVHistoryLegend::square(Group group) const
{
    return m_squares.value(int(group));
}

QString ZVHistoryLegend::heading(Group group, qsizetype count) const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    struct Words
    {
        const char* none;
        const char* one;
        const char* more;
    };
    static constexpr std::array<Words, 4> english { Words { "No fields added", " Field added", " Fields added" },
        Words { "No fields removed", " Field removed", " Fields removed" },
        Words { "No fields changed", " Field changed", " Fields changed" },
        Words { "No record changes", " Record change", " Record changes" } };
    static constexpr std::array<Words, 4> dutchWords {
        Words { "Geen velden toegevoegd", " Veld toegevoegd", " Velden toegevoegd" },
        Words { "Geen velden verwijderd", " Veld verwijderd", " Velden verwijderd" },
        Words { "Geen velden aangepast", " Veld aangepast", " Velden aangepast" },
        Words { "Geen record aanpassingen", " Record aanpassing", " Record aanpassingen" }
    };
    // Both tables are indexed by the number of the enum value, so their rows must keep its order.
    // For added fields a count of 0 gives "No fields added", 1 gives "1 Field added" and 3 gives
    // "3 Fields added"; the leading space parts the words from the number.
    const Words& words = (dutch ? dutchWords : english)[size_t(group)];
    if (count == 0)
        return QString::fromUtf8(words.none);
    return QString::number(count) + QString::fromUtf8(count == 1 ? words.one : words.more);
}

QString ZVHistoryLegend::tooltipText(Group group) const
{
    const QList<JsonObjectV2> entries = entriesOf(group);
    // Record changes get the heading alone, without a lookup of fields.
    if (group == Group::record)
        return heading(group, entries.size());
    return _fetchFieldLabels(heading(group, entries.size()), entries);
}

QString ZVHistoryLegend::_fetchFieldLabels(const QString& heading, const QList<JsonObjectV2>& entries) const
{
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const auto* providers = ServiceRegistry::find<MelvaneProviders>();
    QStringList lines;
    QStringList seen;
    for (const JsonObjectV2& entry : entries) {
        const QString field = JsonPatchDiff::fieldOf(entry.getString(QStringLiteral("path")));
        if (seen.contains(field))
            continue;
        // Noted before the definition is looked up, so a field without one is looked up once,
        // however many entries name it.
        seen << field;
        const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(field) : std::nullopt;
        if (!definition)
            continue;
        QString line = providers && providers->labelProvider ? providers->labelProvider(*definition) : field;
        // The values of the first entry of the whole report that names this field.
        for (const JsonObjectV2& first : m_report.value_or(QList<JsonObjectV2>())) {
            if (JsonPatchDiff::fieldOf(first.getString(QStringLiteral("path"))) != field)
                continue;
            // A change from 3 to 5 gives "Label (3 -> 5)", another entry with the value 5 gives
            // "Label (5)", and one with a null value leaves the label bare. Within a change a null
            // is written out, as in "(null -> 5)".
            const QString value = historyLegendValueText(first[QStringLiteral("value")]);
            if (groupOf(first) == Group::changed)
                line += QStringLiteral(" (") + historyLegendValueText(first[QStringLiteral("previous")])
                    + QStringLiteral(" -> ") + value + u')';
            else if (value != QLatin1String("null"))
                line += QStringLiteral(" (") + value + u')';
            break;
        }
        lines << line;
    }
    lines.sort();
    if (lines.isEmpty())
        return heading;
    return heading + QStringLiteral("\n\n") + lines.join(u'\n');
}

void ZVHistoryLegend::build()
{
    qDeleteAll(m_squares);
    m_squares.clear();
    QLayout* row = layout();
    // The stretch of the previous build is still in the row here; without this loop each new
    // report would add another one.
    while (QLayoutItem* item = row->takeAt(0))
        delete item;
    for (const Group group : allGroups) {
        const qsizetype count = entriesOf(group).size();
        if (count == 0) {
            // The null holds the group's place: with no added and two removed fields, slot 0 is
            // null and slot 1 is the square for the removed ones.
            m_squares << nullptr;
            continue;
        }
        auto* square = new LegendSquare(colorOf(group), count, this);
        square->setObjectName(QStringLiteral("historyLegendSquare%1").arg(int(group)));
        ZVTooltip::install(square, [this, group] { return tooltipText(group); });
        row->addWidget(square);
        m_squares << square;
    }
    // layout() returns a plain QLayout, which has no addStretch(); the cast holds because the
    // constructor installs a QHBoxLayout.
    static_cast<QHBoxLayout*>(row)->addStretch(1);
}
