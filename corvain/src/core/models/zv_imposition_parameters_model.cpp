/*
 * Keeps an imposition template as one JSON object and answers typed getters and icon lookups from
 * it. The defaults come from a resource that is read once; the constructor fills them in, and
 * fromJsonObject lays a stored definition over them. Setters of the definition end in
 * _setAndTrigger, which writes a changed value and notifies; those for page size, sheet size,
 * columns and rows run inside _updateNameAndFileSpec, so that the name and file name follow. The
 * preview flags and validation reports are held beside the definition and do not enter it.
 */
#include "core/models/zv_imposition_parameters_model.h"

#include "pkg_core/extensions/core_functions.h"

#include <QFile>
#include <QHash>

#include <utility>

Q_LOGGING_CATEGORY(lcZVImpositionParametersModel, "ZVImpositionParametersModel")

namespace {

const QString nameKey = QStringLiteral("name");

// The template's format as the server reads it, shipped with the client: a new template's parameters, in
// alphabetical order, which is the order of a new definition's text, and the key of the output file.
const JsonObjectV2& templateFormat()
{
    // Built on first use and kept for the whole run, so that the returned reference stays valid.
    // Both the defaults and the output file key are read from it.
    static const JsonObjectV2 format = [] {
        QFile file(QStringLiteral(":/assets/configuration/imposition/template.json"));
        if (!file.open(QIODevice::ReadOnly))
            qCCritical(lcZVImpositionParametersModel) << "The imposition template format is missing";
        return JsonObjectV2::fromJsonString(QString::fromUtf8(file.readAll()));
    }();
    return format;
}

// The defaults as pairs in a list, because the constructor puts them into the definition in this
// order and a hash would lose it.
const QList<std::pair<QString, JsonValue>>& defaults()
{
    static const QList<std::pair<QString, JsonValue>> table = [] {
        QList<std::pair<QString, JsonValue>> entries;
        const JsonObjectV2 given = templateFormat().getJsonObject(QStringLiteral("defaults"));
        for (const QString& key : given.keys())
            entries.append({ key, given[key] });
        return entries;
    }();
    return table;
}

const JsonValue& defaultOf(const QString& key)
{
    // The same pairs as a hash, for the text getters, which look up one key at a time.
    static const QHash<QString, JsonValue> byKey = [] {
        QHash<QString, JsonValue> map;
        for (const auto& [key, value] : defaults())
            map.insert(key, value);
        return map;
    }();
    // Static, because the function returns a reference and needs something lasting to refer to
    // when the key has no default.
    static const JsonValue none;
    const auto found = byKey.constFind(key);
    return found == byKey.cend() ? none : *found;
}

// Looks the value up exactly as written, case included. A value without an entry is logged after
// the caller's text, which tells the choices apart in the log.
ZVIcons iconFrom(const QHash<QString, ZVIcons>& table, const QString& value, const char* unhandled)
{
    const auto found = table.constFind(value);
    if (found != table.cend())
        return *found;
    qCWarning(lcZVImpositionParametersModel).noquote() << unhandled << value;
    return ZVImpositionParametersModel::unknownIcon;
}

// Shared by the horizontal and the vertical anchor getter, so "center" gives the same icon on
// either axis.
const QHash<QString, ZVIcons>& sideIcons()
{
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("top"), ZVIcons::impositionTop },
        { QStringLiteral("bottom"), ZVIcons::impositionBottom },
        { QStringLiteral("left"), ZVIcons::impositionLeft },
        { QStringLiteral("right"), ZVIcons::impositionRight },
        { QStringLiteral("center"), ZVIcons::impositionCenter },
    };
    return table;
}

const QHash<QString, ZVIcons>& positionIcons()
{
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("portrait"), ZVIcons::positionPortrait },
        { QStringLiteral("landscape"), ZVIcons::positionLandscape },
    };
    return table;
}

} // namespace

ZVImpositionParametersModel::ZVImpositionParametersModel(QObject* parent)
    : ZVChangeNotifier(parent)
{
    // The defaults go in first, since name() reads the page width and height from the definition;
    // the file name comes last, since fileSpec() builds on the name.
    for (const auto& [key, value] : defaults())
        m_definition.put(key, value);
    m_definition.put(nameKey, name());
    m_definition.put(outputFileKey(), fileSpec());
}

ZVImpositionParametersModel* ZVImpositionParametersModel::fromJsonObject(
    const JsonObjectV2& definition, QObject* parent)
{
    auto* model = new ZVImpositionParametersModel(parent);
    try {
        model->m_definition.addAll(definition.heldValue());
    } catch (...) {
        // The model may have no parent to delete it, so it is freed here before the exception goes
        // on to the caller.
        delete model;
        throw;
    }
    // The constructor has already put in a name and file name, and the stored definition may have
    // replaced them. While they are present, name() and fileSpec() return them as they are, so
    // both go before anything is derived. A template stored as "flyer" with a page of 105 by 148
    // comes back as "105x148" and "template_105x148.pdf".
    model->m_definition.remove(nameKey);
    model->m_definition.remove(outputFileKey());
    // A plain put without notifying is enough, as the caller does not have the model yet and
    // nobody can be listening.
    model->m_definition.put(nameKey, model->name());
    model->m_definition.put(outputFileKey(), model->fileSpec());
    return model;
}

JsonValue ZVImpositionParametersModel::number(const QString& key, const JsonValue& fallback) const
{
    return m_definition.getNumber(key, fallback);
}

// The number getters carry their fallbacks here in the code and do not ask defaultOf, so a changed
// default in the resource alters new templates but not these. A qint64 fallback yields an integer,
// one with a decimal point a double.
JsonValue ZVImpositionParametersModel::bleed() const { return number(QStringLiteral("bleed"), qint64(3)); }
JsonValue ZVImpositionParametersModel::columns() const { return number(QStringLiteral("columns"), qint64(1)); }
JsonValue ZVImpositionParametersModel::cropmarksLength() const
{
    return number(QStringLiteral("cropmarks-length"), qint64(3));
}
JsonValue ZVImpositionParametersModel::cropmarksWidth() const { return number(QStringLiteral("cropmarks-width"), 0.2); }
JsonValue ZVImpositionParametersModel::fitboxRotation() const { return number(QStringLiteral("fitbox-rotation"), 0.0); }
JsonValue ZVImpositionParametersModel::pageHeight() const { return number(QStringLiteral("page-height"), 148.0); }
JsonValue ZVImpositionParametersModel::pageWidth() const { return number(QStringLiteral("page-width"), 105.0); }
JsonValue ZVImpositionParametersModel::rows() const { return number(QStringLiteral("rows"), qint64(1)); }
JsonValue ZVImpositionParametersModel::sheetHeight() const { return number(QStringLiteral("sheet-height"), qint64(297)); }
JsonValue ZVImpositionParametersModel::sheetWidth() const { return number(QStringLiteral("sheet-width"), qint64(210)); }

// The yes/no getters also have their fallbacks in the code, apart from the resource's defaults.
bool ZVImpositionParametersModel::cropmarksAdd() const { return m_definition.getBoolean(QStringLiteral("cropmarks-add"), true); }
bool ZVImpositionParametersModel::properPageboxes() const
{
    return m_definition.getBoolean(QStringLiteral("proper-pageboxes"), false);
}
bool ZVImpositionParametersModel::sluglinesAdd() const { return m_definition.getBoolean(QStringLiteral("sluglines-add"), true); }

// Defines one text getter: the stored string, else the resource's default under the same key.
// Naming the key once per getter keeps the two lookups together.
#define ZV_IMPOSITION_TEXT(getter, key)                                                                                \
    QString ZVImpositionParametersModel::getter() const                                                                \
    {                                                                                                                  \
        return m_definition.getString(QStringLiteral(key), defaultOf(QStringLiteral(key)).toText());                  \
    }
ZV_IMPOSITION_TEXT(fitboxFacing, "fitbox-facing")
ZV_IMPOSITION_TEXT(fitboxOrientation, "fitbox-orientation")
ZV_IMPOSITION_TEXT(flowDirection, "flow-direction")
ZV_IMPOSITION_TEXT(flowStart, "flow-start")
ZV_IMPOSITION_TEXT(horizontalAnchor, "horizontal-anchor")
ZV_IMPOSITION_TEXT(horizontalInterspace, "horizontal-interspace")
ZV_IMPOSITION_TEXT(impositionType, "imposition-type")
ZV_IMPOSITION_TEXT(outputDevice, "output-device")
ZV_IMPOSITION_TEXT(pagePosition, "page-position")
ZV_IMPOSITION_TEXT(sheetPosition, "sheet-position")
ZV_IMPOSITION_TEXT(sluglinesLocation, "sluglines-location")
ZV_IMPOSITION_TEXT(verticalAnchor, "vertical-anchor")
ZV_IMPOSITION_TEXT(verticalInterspace, "vertical-interspace")
#undef ZV_IMPOSITION_TEXT

QList<double> ZVImpositionParametersModel::lines(const QString& key) const
{
    // A key that is absent or holds something other than a list counts as no lines. Integers and
    // decimals in the list both come out as doubles.
    const JsonValue stored = m_definition[key];
    QList<double> result;
    if (!stored.isList())
        return result;
    for (const JsonValue& item : *stored.toList())
        result << item.toDouble();
    return result;
}

QList<double> ZVImpositionParametersModel::verticalLines() const { return lines(QStringLiteral("vertical-lines")); }
QList<double> ZVImpositionParametersModel::horizontalLines() const { return lines(QStringLiteral("horizontal-lines")); }

QString ZVImpositionParametersModel::name() const
{
    // Any stored value except null wins over the page size, in its text form. Code that wants a
    // freshly derived name must therefore remove the key first.
    const JsonValue stored = m_definition[nameKey];
    if (!stored.isNull())
        return stored.textForm();
    return formatDimensions(pageWidth().toDouble(), pageHeight().toDouble());
}

const QString& ZVImpositionParametersModel::outputFileKey()
{
    // Saved templates and the server name the output file under this key.
    static const QString key = templateFormat().getString(QStringLiteral("outputFileKey"));
    return key;
}

QString ZVImpositionParametersModel::fileSpec() const
{
    // The same rule as for the name. The derived form goes through name(), so a stored name shows
    // in it: "flyer" gives "template_flyer.pdf".
    const JsonValue stored = m_definition[outputFileKey()];
    if (!stored.isNull())
        return stored.textForm();
    return QStringLiteral("template_") + name() + QStringLiteral(".pdf");
}

void ZVImpositionParametersModel::_setAndTrigger(const QString& key, const JsonValue& value)
{
    // The key check tells an absent key from a stored value: setting null on an absent key stores
    // it and notifies, where the comparison alone could take it for no change.
    if (m_definition.containsKey(key) && m_definition[key] == value)
        return;
    m_definition.put(key, value);
    notifyListeners();
}

void ZVImpositionParametersModel::_updateNameAndFileSpec(const std::function<void()>& step)
{
    // With both keys gone, name() and fileSpec() fall through to their derived forms. For a page
    // changed from 105 by 148 to 210 by 148 they give "210x148" and "template_210x148.pdf".
    m_definition.remove(nameKey);
    m_definition.remove(outputFileKey());
    // A changed dimension notifies its listeners in here already. A listener that calls name()
    // gets the newly derived one, but templateDefinition() holds neither of the two keys until the
    // lines below have run.
    step();
    // The name must be stored before the file name is derived from it. As both keys were removed,
    // each call stores and notifies even when the text comes out as before: a changed dimension
    // gives three notifications in all, an unchanged one two.
    _setAndTrigger(nameKey, name());
    _setAndTrigger(outputFileKey(), fileSpec());
}

// Each setter writes its value inside the update step, so that a dimension does not change without
// the name being derived again. The lambda may hold the value by reference because the step has
// run before the setter returns.
#define ZV_IMPOSITION_DIMENSION(setter, key)                                                                           \
    void ZVImpositionParametersModel::setter(const JsonValue& value)                                                   \
    {                                                                                                                  \
        _updateNameAndFileSpec([this, &value] { _setAndTrigger(QStringLiteral(key), value); });                       \
    }
ZV_IMPOSITION_DIMENSION(setColumns, "columns")
ZV_IMPOSITION_DIMENSION(setRows, "rows")
ZV_IMPOSITION_DIMENSION(setPageWidth, "page-width")
ZV_IMPOSITION_DIMENSION(setPageHeight, "page-height")
ZV_IMPOSITION_DIMENSION(setSheetWidth, "sheet-width")
ZV_IMPOSITION_DIMENSION(setSheetHeight, "sheet-height")
#undef ZV_IMPOSITION_DIMENSION

void ZVImpositionParametersModel::setLines(const QString& key, const QList<double>& lines)
{
    // A new list for each call, so the definition keeps nothing of the caller's. No lines are
    // stored as an empty list; the key is not removed.
    auto list = std::make_shared<JsonList>();
    for (const double line : lines)
        list->append(JsonValue(line));
    _setAndTrigger(key, JsonValue(list));
}

void ZVImpositionParametersModel::setVerticalLines(const QList<double>& lines)
{
    setLines(QStringLiteral("vertical-lines"), lines);
}

void ZVImpositionParametersModel::setHorizontalLines(const QList<double>& lines)
{
    setLines(QStringLiteral("horizontal-lines"), lines);
}

// The preview flags are not part of the definition, so they cannot go through _setAndTrigger; this
// keeps the same rule of notifying only when the value changes.
void ZVImpositionParametersModel::setFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    notifyListeners();
}

void ZVImpositionParametersModel::setShowPageBoxes(bool show) { setFlag(m_showPageBoxes, show); }
void ZVImpositionParametersModel::setShowDimensions(bool show) { setFlag(m_showDimensions, show); }
void ZVImpositionParametersModel::setShowDebugInfo(bool show) { setFlag(m_showDebugInfo, show); }

// Replaces one of the two held reports and notifies, unless the new one has the same entries.
// Setting an empty report over an empty one therefore stays silent.
void ZVImpositionParametersModel::setReport(JsonObjectV2& held, const JsonObjectV2& report)
{
    const auto heldEntries = held.entries();
    const auto newEntries = report.entries();
    bool same = heldEntries.size() == newEntries.size();
    // The sizes are compared first, and the loop does not start when they differ, so the shared
    // index stays within both lists. Entries are compared pair by pair, so the same keys in
    // another order count as a change.
    for (size_t i = 0; same && i < heldEntries.size(); ++i)
        same = heldEntries[i].first == newEntries[i].first && heldEntries[i].second == newEntries[i].second;
    if (same)
        return;
    held = report;
    notifyListeners();
}

// The width and the height report are held apart, so that replacing one leaves the other standing.
void ZVImpositionParametersModel::setSheetWidthValidationReport(const JsonObjectV2& report)
{
    setReport(m_sheetWidthReport, report);
}

void ZVImpositionParametersModel::setSheetHeightValidationReport(const JsonObjectV2& report)
{
    setReport(m_sheetHeightReport, report);
}

ZVIcons ZVImpositionParametersModel::impositionTypeIcon() const
{
    // Built on the first call and kept, as are the tables in the other icon getters. A new choice
    // needs an entry in its table, or it shows as unknownIcon and logs a warning on each call.
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("single-sided"), ZVIcons::typeSingleSided },
        { QStringLiteral("double-sided"), ZVIcons::typeDoubleSided },
    };
    return iconFrom(table, impositionType(), "Unhandled imposition type icon");
}

ZVIcons ZVImpositionParametersModel::horizontalAnchorIcon() const
{
    return iconFrom(sideIcons(), horizontalAnchor(), "Unhandled horizontal anchor icon");
}

ZVIcons ZVImpositionParametersModel::verticalAnchorIcon() const
{
    return iconFrom(sideIcons(), verticalAnchor(), "Unhandled vertical anchor icon");
}

// One icon for both anchors together, so the table needs all nine pairs of three horizontal and
// three vertical places.
ZVIcons ZVImpositionParametersModel::anchorIcon() const
{
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("center-bottom"), ZVIcons::impositionCenterBottom },
        { QStringLiteral("center-center"), ZVIcons::impositionCenterCenter },
        { QStringLiteral("center-top"), ZVIcons::impositionCenterTop },
        { QStringLiteral("left-bottom"), ZVIcons::impositionLeftBottom },
        { QStringLiteral("left-center"), ZVIcons::impositionLeftCenter },
        { QStringLiteral("left-top"), ZVIcons::impositionLeftTop },
        { QStringLiteral("right-bottom"), ZVIcons::impositionRightBottom },
        { QStringLiteral("right-center"), ZVIcons::impositionRightCenter },
        { QStringLiteral("right-top"), ZVIcons::impositionRightTop },
    };
    // The horizontal anchor comes first, as in the table's keys: "left" and "top" give "left-top".
    // The text is lower-cased here, so "Left" is found too, whereas the getters for a single
    // anchor look the text up as stored.
    return iconFrom(table, (horizontalAnchor() + u'-' + verticalAnchor()).toLower(), "Unhandled anchor icon");
}

ZVIcons ZVImpositionParametersModel::fitboxOrientationIcon() const
{
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("north"), ZVIcons::orientateNorth },
        { QStringLiteral("east"), ZVIcons::orientateEast },
        { QStringLiteral("south"), ZVIcons::orientateSouth },
        { QStringLiteral("west"), ZVIcons::orientateWest },
    };
    return iconFrom(table, fitboxOrientation(), "Unhandled fitbox orientation icon");
}

ZVIcons ZVImpositionParametersModel::fitboxFacingIcon() const
{
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("head-to-foot"), ZVIcons::facingHeadToFoot },
        { QStringLiteral("head-to-head"), ZVIcons::facingHeadToHead },
        { QStringLiteral("side-by-side"), ZVIcons::facingSideBySide },
    };
    return iconFrom(table, fitboxFacing(), "Unhandled fitbox facing icon");
}

ZVIcons ZVImpositionParametersModel::flowDirectionIcon() const
{
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("horizontal"), ZVIcons::flowdirectionHorizontal },
        { QStringLiteral("vertical"), ZVIcons::flowdirectionVertical },
    };
    return iconFrom(table, flowDirection(), "Unhandled flow direction icon");
}

ZVIcons ZVImpositionParametersModel::flowStartIcon() const
{
    // These keys name the vertical side first, "top-left", the other way round from the anchor
    // pairs above, so the two tables cannot stand in for each other.
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("top-left"), ZVIcons::flowstartTopLeft },
        { QStringLiteral("top-right"), ZVIcons::flowstartTopRight },
        { QStringLiteral("bottom-left"), ZVIcons::flowstartBottomLeft },
        { QStringLiteral("bottom-right"), ZVIcons::flowstartBottomRight },
    };
    return iconFrom(table, flowStart(), "Unhandled flow start icon");
}

ZVIcons ZVImpositionParametersModel::sluglinesLocationIcon() const
{
    // Each key names the pair of opposite edges as one choice; a single edge such as "top" has no
    // entry.
    static const QHash<QString, ZVIcons> table {
        { QStringLiteral("top-bottom"), ZVIcons::locationTopBottom },
        { QStringLiteral("left-right"), ZVIcons::locationLeftRight },
    };
    return iconFrom(table, sluglinesLocation(), "Unhandled sluglines location icon");
}

// Page and sheet position share one table and differ only in the getter they read and in the text
// of the warning.
ZVIcons ZVImpositionParametersModel::pagePositionIcon() const
{
    return iconFrom(positionIcons(), pagePosition(), "Unhandled page position icon");
}

ZVIcons ZVImpositionParametersModel::sheetPositionIcon() const
{
    return iconFrom(positionIcons(), sheetPosition(), "Unhandled sheet position icon");
}
