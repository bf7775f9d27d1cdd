/*
 * Extends the desk for tests of panels that edit one record: it adds fixture records, gathers
 * three more kinds of events and starts panels with a payload. start takes the place of a bare
 * logIn and comes first, because launch and isOpen use the container that logIn builds. cached
 * reads a record on the client's side, while stored and the last check of lock read the server's
 * own records, so a test can compare the two.
 */
#pragma once

#include "administration_desk.h"

#include "core/flux/record_store.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_picklist.h"

#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QTest>

// Records of the connector and definition panels' tests, loaded into the server before the login: groups,
// definitions and users of the maker's customer whose lists hold what the panels cannot show.
inline const char* connectorFixture = R"([
 {"@rid":"#27:3200","@class":"UserGroup","name":"Vertalers","value":"vertaler","customer":"#21:0","active":1,
  "label":{"en_US":"Translators","nl_NL":"Vertaalteam"}},
 {"@rid":"#27:3201","@class":"UserGroup","name":"Oud","value":"oud","customer":"#21:0","active":0},
 {"@rid":"#27:3202","@class":"UserGroup","name":"Elders","value":"elders","customer":"#21:1","active":1},
 {"@rid":"#33:3200","@class":"MetadataDefinition","name":"connectorTekst","inputType":"TextInput","customer":"#21:0",
  "active":1,"sortKey":"K01","label":"{\"en_US\":\"Connector text\",\"nl_NL\":\"Koppeltekst\"}"},
 {"@rid":"#33:3201","@class":"MetadataDefinition","name":"connectorOud","inputType":"TextInput","customer":"#21:0",
  "active":0,"sortKey":"K02"},
 {"@rid":"#33:3202","@class":"MetadataDefinition","name":"mapGoedkeuring","inputType":"LockedByApprovalCheckBox",
  "customer":"#21:0","active":1,"sortKey":"K03"},
 {"@rid":"#33:3203","@class":"MetadataDefinition","name":"connectorGetal","inputType":"IntegerInput","customer":"#21:0",
  "active":1,"sortKey":"K04"},
 {"@rid":"#33:3210","@class":"MetadataDefinition","name":"redactieNotitie","inputType":"TextInput","customer":"#21:0",
  "active":1,"sortKey":"K10","batchEditable":true,"excludeFromCumulatives":true,
  "label":"{\"en_US\":\"Editor's note\",\"nl_NL\":\"Notitie\"}",
  "settings":"{\"batchEditable\":true,\"emptyAllowed\":true}","inputValidation":"{\"type\":\"string\"}",
  "metadataDefinitions":["#33:21","#33:20"]},
 {"@rid":"#25:3200","@class":"User","name":"connector.een","customer":"#21:0","active":1,"password":"x",
  "userGroups":["#27:3201","#27:1","#27:3202","geen-groep","#27:2"],
  "metadataDefinitions":["#33:3201","#33:3202","#33:20","#33:3299"]},
 {"@rid":"#25:3201","@class":"User","name":"connector.twee","customer":"#21:0","active":1,"password":"x",
  "userGroups":["#27:2"],"metadataDefinitions":["#33:20"]},
 {"@rid":"#25:3202","@class":"User","name":"connector.drie","customer":"#21:0","active":1,
  "userGroups":["#27:1","#27:3200","#27:1"],"metadataDefinitions":["#33:3200","#33:20","#33:3200"]},
 {"@rid":"#25:3203","@class":"User","name":"connector.vier","customer":"#21:0","active":1,
  "userGroups":["#27:2","#27:1","#27:3200"],"metadataDefinitions":["#33:20","#33:3200","#33:3203"]},
 {"@rid":"#25:3204","@class":"User","name":"connector.vijf","customer":"#21:0","active":1,"redactieNotitie":"let op",
  "userGroups":[],"metadataDefinitions":["#33:20","#33:3210"]}
])";

// A desk logged in as demo with the connector fixture, opening panels by tag as the applications do.
struct ConnectorDesk : Desk
{
    QStringList oks;
    QStringList warnings;
    QStringList fatals;

    bool start(const QString& user = QStringLiteral("demo"))
    {
        // Added to the demo fixtures, which the login's start loads.
        QString error;
        // The fixture is a JSON array, but the parser used here starts from an object. It is
        // therefore wrapped as {"r":[...]} and the array is taken out again under that key.
        if (!session.server().records().load(JsonValue(JsonObjectV2::fromJsonString(
                                                  QStringLiteral("{\"r\":") + QString::fromUtf8(connectorFixture) + u'}')
                                                   [QStringLiteral("r")]),
                &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        // A failed load has returned before this point, so no window or container exists then.
        if (!logIn(user))
            return false;
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        // logIn has already registered the handler for errors; these three add the other kinds,
        // each to a list of its own.
        bus.ErrorEventHandling.OnOk(context.get(), "oks", [this](const SimpleOkEvent& event) { oks << event.message; });
        bus.ErrorEventHandling.OnWarning(
            context.get(), "warnings", [this](const SimpleWarningEvent& event) { warnings << event.message; });
        bus.ErrorEventHandling.OnFatalError(
            context.get(), "fatals", [this](const FatalErrorEvent& event) { fatals << event.message; });
        return true;
    }

    // The panel of the tag over the payload, once it is shown.
    template <typename Panel> Panel* launch(const QString& tag, const QString& payload, bool fullWidth = false)
    {
        const QString id = QStringLiteral("panel-%1").arg(++opened);
        // Set before the wait, so it names the panel last asked for even when launch returns null.
        lastId = id;
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo { .componentId = id, .componentTag = tag, .componentUnique = id, .payload = payload,
                .modal = true, .fullWidth = fullWidth });
        Panel* panel = nullptr;
        // dynamic_cast also finds a panel class that has no Q_OBJECT of its own, which
        // qobject_cast cannot. A component of another class counts as absent and ends in the
        // time-out. Unlike open, this does not wait for the panel's records.
        if (!QTest::qWaitFor([&] { return (panel = dynamic_cast<Panel*>(container->component(id))); }, 5000))
            return nullptr;
        return panel;
    }

    // False for a panel that has closed as well as for an id that was never started; with lastId a
    // test can ask after launch's panel without keeping a pointer that may have been deleted.
    [[nodiscard]] bool isOpen(const QString& id) const { return container->component(id) != nullptr; }

    // The record as the application caches it; its JSON text is what the applications hand a panel.
    std::optional<DatabaseObject> cached(const QString& rid) { return session.record(rid); }

    // The lock an application takes before it opens a panel.
    bool lock(const QString& rid, const QString& klass)
    {
        const auto& user = ServiceRegistry::get<ZVApiUserModel>();
        EntityLocksLockParameters parameters;
        parameters.customer(user.customerId());
        parameters.sessionId(user.sessionId());
        parameters.user(user.userId());
        parameters.klass(klass);
        parameters.id(rid);
        QFuture<EntityLocksLockResult> locked = Melvane::_singleton().EntityLocks().Lock(parameters);
        // The order matters: the result count is read only once the call has finished. A call that
        // ended in an exception or was cancelled without a result has a count of 0 and gives false
        // here, with nothing thrown. The last check asks the server itself whether the record has
        // a lock.
        return QTest::qWaitFor([&] { return locked.isFinished(); }, 5000) && locked.resultCount() == 1
            && session.server().records().lockOf(rid).has_value();
    }

    [[nodiscard]] QStringList stored(const QString& rid, const QString& key) const
    {
        // An rid the server does not hold is read as an empty object, so a wrong id does not stop
        // the test here.
        return session.server().records().record(rid).value_or(JsonObjectV2()).getStrings(key);
    }

    QString lastId;
};

// Moves the records of the ids from one side of the picklist to the other, as clicks and the arrow button do.
inline void movePicked(ZVPicklist* picklist, const QStringList& ids, bool toChosen = true)
{
    // The records leave this list: the left one when they are to be chosen, the right one when
    // they are taken back.
    ZVListbox* from = toChosen ? picklist->leftList() : picklist->rightList();
    for (const QString& id : ids) {
        // Read anew for each id, since the move before has changed the list. It is a local copy,
        // so found stays valid while the click and the move change the listbox.
        const auto shown = from->shownItems();
        const auto found = std::find_if(
            shown.cbegin(), shown.cend(), [&id](const DatabaseObject& record) { return record.recordId() == id; });
        // On failure the macro returns from this function only: the ids before this one have
        // already moved, and the calling test runs on unless it checks for the failure itself.
        QVERIFY2(found != shown.cend(), qPrintable(id));
        from->_ON_ItemClick(*found);
        if (toChosen)
            picklist->_ON_Add();
        else
            picklist->_ON_Remove();
    }
}

// Keeps order and duplicates: records with the ids #27:1, #27:3200, #27:1 give those three strings
// in that order, so a comparison also notices a changed order or a dropped duplicate.
inline QStringList idsOf(const QList<DatabaseObject>& records)
{
    QStringList ids;
    for (const DatabaseObject& record : records)
        ids << record.recordId();
    return ids;
}
