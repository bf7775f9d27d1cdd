/*
 * Shows server log entries in a list whose rows come from a LogEntriesStore owned by the widget.
 * The registered creator goes through create and fromMap to the constructor, which sets the field
 * names and asks the store to fetch. The base class obtains the store through store() and the list
 * settings through configureList, whose callbacks lead back to _ON_Label for the column headers.
 */
#include "base/applications/zv_log_overview_app.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/log_entries_store.h"
#include "core/intl/intl.h"
#include "l10n/melvane_text.h"

namespace {

const bool zvLogOverviewAppRegistered = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVLogOverviewApp::tag),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVLogOverviewApp::create(key, parameters);
    });

} // namespace

ZVLogOverviewApp::ZVLogOverviewApp(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVListOverviewApp({ .componentClass = QStringLiteral("ZVLogOverviewApp"),
                            .settingsPrefix = QStringLiteral("zv-log-overview-app-"),
                            .viewerTag = QString::fromLatin1(viewerTag),
                            .captionEnglish = QStringLiteral("Log List"),
                            .captionDutch = QStringLiteral("Logboekvermeldingen") },
        parameters, parent)
    , _datastore(std::make_unique<LogEntriesStore>())
{
    if (!key.isEmpty())
        setObjectName(key);
    _fields = { QStringLiteral("timestamp"), QStringLiteral("log"), QStringLiteral("user") };
    // A single fetch asks for at most 500 entries, and its result goes to reportFailure.
    reportFailure(_datastore->actions.fetch.call(LogEntriesFetchOptions { .count = 500 }));
    // Widgets made through fromMap have no parent yet, so this step is skipped for them.
    if (parent)
        rebuild();
}

// Members are destroyed after this body but before the QWidget base deletes its children. Leaving
// the list to the base would let it outlive the store it watches.
ZVLogOverviewApp::~ZVLogOverviewApp()
{
    // The list watches the store until it goes with this widget.
    delete recordList();
}

ZVLogOverviewApp* ZVLogOverviewApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVLogOverviewApp* ZVLogOverviewApp::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVLogOverviewApp(key, parameters);
}

RecordListStore* ZVLogOverviewApp::store() const
{
    return _datastore.get();
}

DatabaseObject ZVLogOverviewApp::userDefinition()
{
    return columnDefinition(
        "Z01", "#0:1", "user", "UserLink", QStringLiteral("Username"), QStringLiteral("Gebruikersnaam"));
}

// The "timestamp" and "log" columns get fixed headers that override the label in the definition.
// Other columns use their own label, with the column name passed as second argument.
QString ZVLogOverviewApp::_ON_Label(const DatabaseObject& definition) const
{
    const QString name = definition.getString(QStringLiteral("name"), QStringLiteral("--"));
    const bool dutch = isDutch();
    if (name == QLatin1String("timestamp"))
        return dutch ? QStringLiteral("Laatste bewerking") : QStringLiteral("Last modified");
    if (name == QLatin1String("log"))
        return dutch ? QStringLiteral("Omschrijving") : QStringLiteral("Description");
    return translated(definition[QStringLiteral("label")], name);
}

void ZVLogOverviewApp::configureList(ZVRecordList::Parameters& parameters) const
{
    // The time and the text fall back on definitions of their own for customers that have none of those names.
    parameters.fakeMetadataDefinitions = { userDefinition(),
        ZVListOverviewApp::columnDefinition("Z02", "#0:2", "timestamp", "PersistTime", QStringLiteral("Last modified"),
            QStringLiteral("Laatste bewerking")),
        ZVListOverviewApp::columnDefinition("Z03", "#0:3", "log", "TextInput", QStringLiteral("Description"), QStringLiteral("Omschrijving")) };
    parameters.sortAscending = false;
    // The callback holds a bare this, so the list must not call it once this widget is gone.
    parameters.labelProvider = [this](const DatabaseObject& definition) { return _ON_Label(definition); };
    parameters.tooltipProvider
        = [this](const DatabaseObject& definition) { return translated(definition[QStringLiteral("help")], QString()); };
    parameters.countLabel = [](QWidget* context, qint64 count) { return MelvaneText::of(context).logEntryCount(count); };
}
