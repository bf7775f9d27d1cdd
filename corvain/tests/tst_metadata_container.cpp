/*
 * Drives a real metadata container against a loopback server and checks which fields it shows,
 * which values it hands back and how it reacts to new configurations, validation reports and
 * changed definitions. A test logs in, fills a set of container parameters, mostly around a record
 * fetched by id, and hands them to show(), which builds the widget and waits until it has settled.
 * The checks then go through the returned state object, or find frames and inputs by object name
 * in the widget tree. Session and container are members shared by the helpers, so logIn() has to
 * come before record() and show(), and cleanup() drops both after each data row. Definitions made
 * in memory and two deliberately failing editors cover cases that the demo records do not.
 */
#include "metadata_session.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_field_frame.h"

#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/api/validation_report.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The first two ids go with the login "demo", the last two with "drumm". Expected field lists,
// titles and texts below are written against the contents of these records, so changing the demo
// data means changing the expectations too.
const QString kMakerFile = QStringLiteral("#31:300");
const QString kMakerSystemFile = QStringLiteral("#31:301");
const QString kDrummFile = QStringLiteral("#31:302");
const QString kDrummSystemFile = QStringLiteral("#31:303");

// Editors made for tests: one whose getValue fails, one whose creator fails.
class FailingEditor : public QWidget, public IMetadataEditorComponent, public IMetadataEditorState
{
public:
    // Absent parameters are passed on as a null map, so the editor can be created with or without
    // a parameter object.
    explicit FailingEditor(const std::optional<JsonObjectV2>& parameters)
        : m_parameters(MetadataEditorParameters::fromMap(parameters ? parameters->heldMap() : nullptr))
    { }
    const MetadataEditorParameters& editorParameters() const override { return m_parameters; }
    // Throws on every read, so a container that collects values has to get past this editor. The
    // fetchData test expects the other fields to arrive and this one's key to be missing.
    JsonValue getValue() const override { throw std::runtime_error("the value cannot be read"); }
    void setValue(const JsonValue&) override { }

private:
    MetadataEditorParameters m_parameters;
};

const QString kFailingGetValueTag = QStringLiteral("zv-metadata-editor-color-input");
const QString kFailingCreatorTag = QStringLiteral("zv-metadata-editor-cron-schedule");

// Builds a definition that exists in memory only and is given no record id. The name doubles as
// the en_US label, and sortKey decides the place among the other fields: the tests use keys
// starting with Z to land after the record's own fields.
DatabaseObject fakeDefinition(const QString& name, const QString& inputType, const QString& sortKey, int active = 1)
{
    DatabaseObject definition = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    definition.setName(name);
    definition.setInputType(inputType);
    definition.setSortKey(sortKey);
    definition.setActive(active);
    definition.put(QStringLiteral("label"), JsonValue::object({ { QStringLiteral("en_US"), name } }));
    return definition;
}

// Builds a report with one error for one field. The field name fills both %1 places, the schema
// pointer and the instance pointer: "titel" gives "/properties/titel" and "/titel". The
// two-argument arg() replaces everything in one pass, so a % in the field name is not expanded
// again. Both texts go into the JSON unescaped, so callers pass plain words without quotes or
// backslashes.
JsonObjectV2 reportFor(const QString& field, const QString& message)
{
    return JsonObjectV2::fromJsonString(QStringLiteral(R"({"objects": [{"level": "error", "schema": {"loadingURI": "#",
        "pointer": "/properties/%1"}, "instance": {"pointer": "/%1"}, "domain": "validation", "keyword": "type",
        "message": "%2"}]})")
                                            .arg(field, message));
}

// Kept outside the test class because a Qt message handler is a plain function pointer and cannot
// carry an object along. A test clears the list before it installs the handler.
QStringList messages;

// While installed, this replaces the normal output: text of the container's own logging category
// is collected, all other messages are dropped. It should therefore stay installed only around the
// call under test.
void keepMessages(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (QLatin1String(context.category) == QLatin1String("ZVMetadataContainer"))
        messages << text;
}

} // namespace

// The metadata container over demo records of the loopback server, logged in as the maker or as Drumm.
class TstMetadataContainer : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Declared after the session, so that it is destroyed before it, the same order that cleanup()
    // follows.
    std::unique_ptr<ZVMetadataContainer> m_container;

    void logIn(const QString& user)
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(user, user));
    }

    DatabaseObject record(const QString& id) { return m_session->recordOrEmpty(id); }

    // Takes the parameters by value, so a test can go on using its own set, change it and pass it
    // to setParameters. The copy still shares the entity's data: a key that the container puts
    // into the entity is seen through the caller's parameters as well, which several tests rely
    // on. Returns null if one of the two waits fails.
    ZVMetadataContainerState* show(ZVMetadataContainer::Parameters parameters)
    {
        m_container = std::make_unique<ZVMetadataContainer>(std::move(parameters));
        m_container->resize(800, 900);
        m_container->show();
        // The store's earlier changes reach a new watcher once, right after it subscribed.
        if (!serverRoundTrip() || !throttlesEnded())
            return nullptr;
        // The state belongs to the container, so the pointer holds only until the container is
        // replaced or cleanup() runs.
        return m_container->state();
    }

    // The keys of the fields the container shows, in their order.
    QStringList shownFields() const
    {
        // Reads the object names of the content's direct children and cuts the six characters of
        // "field_", so "field_titel" gives "titel". Visibility is not asked: a field whose frame
        // exists but is hidden is still listed. Without any content the list is empty.
        QStringList names;
        if (!m_container->state()->content())
            return names;
        // Only direct children count, because widgets deeper inside a field could carry the same
        // prefix and would then be listed as fields of their own.
        for (QWidget* child : m_container->state()->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->objectName().startsWith(QLatin1String("field_")))
                names << child->objectName().mid(6);
        }
        return names;
    }

    ZVMetadataFieldFrame* frame(const QString& name) const
    {
        // Searches the whole tree below the container, and gives null when no frame of that name
        // exists. A frame found earlier may be gone after a rebuild, so tests look it up afresh.
        return m_container->findChild<ZVMetadataFieldFrame*>(QStringLiteral("field_") + name);
    }

    ZVTextInput* input(const QString& name) const
    {
        // Null has two causes: the field has no editor widget, or its editor holds no text input.
        // The second is how the tests recognise a read-only field, so a null result is often the
        // expected one.
        QWidget* editor = m_container->state()->editorWidget(name);
        return editor ? editor->findChild<ZVTextInput*>(QStringLiteral("textInput")) : nullptr;
    }

    // The form's language until the guard goes, the earlier one back then.
    [[nodiscard]] static auto speaking(const QString& locale)
    {
        // Two settings make up the language, Intl's current locale and Qt's default locale; both
        // are changed and both are put back. The guard must be kept in a variable until the test
        // ends, since a discarded one would restore the old language at once, hence the nodiscard.
        const QString intlBefore = Intl::currentLocale();
        // A default-constructed QLocale takes on the default of this moment, so it has to be
        // created before setDefault is called below.
        const QLocale localeBefore;
        Intl::setCurrentLocale(locale);
        QLocale::setDefault(QLocale(locale));
        return qScopeGuard([intlBefore, localeBefore] {
            Intl::setCurrentLocale(intlBefore);
            QLocale::setDefault(localeBefore);
        });
    }

    static void installDrummRules()
    {
        // The customer's providers are imported into the registered ones, and the temporary object
        // goes at the end of this function. The tests call this after logIn() and before show(),
        // so that the rules are in place when the form is first built.
        std::unique_ptr<MelvaneProviders> drumm = makeDrummProviders();
        ServiceRegistry::get<MelvaneProviders>().importFrom(*drumm);
    }

private slots:
    void initTestCase()
    {
        // Registered once for the whole run, so every test in this class gets the failing editors
        // for these two input types. Only the fetchData test asks for them, through definitions
        // made in memory.
        MetadataComponents::registerEditor(QStringLiteral("ColorInput"),
            [](const QString&, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
                return new FailingEditor(parameters);
            });
        MetadataComponents::registerEditor(QStringLiteral("CronSchedule"),
            [](const QString&, const std::optional<JsonObjectV2>&) -> QWidget* {
                // Fails while the editor is being created, unlike ColorInput, whose editor comes
                // into being and fails only when its value is read. The container has to survive
                // both moments.
                throw std::runtime_error("no schedule editor");
            });
    }

    void cleanup()
    {
        // Runs after each data row, also after a failed one. The container goes first, so that it
        // never outlives the login it was built under.
        m_container.reset();
        m_session.reset();
    }

    void candidates_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("viewtype");
        // A keyword that candidates() translates into a single change of the parameters; an empty
        // one leaves them as they are. A new row with a new keyword needs a matching branch there,
        // otherwise it silently tests the plain form.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("fields");

        // The expected fields in display order. The inactive oudeCode is missing here; when asked
        // for, it appears between kenmerk and testnotitie, which shows that it is sorted in and
        // not appended.
        const QStringList own { "name", "active", "titel", "beschrijving", "contactadres", "kenmerk", "testnotitie" };
        QTest::newRow("maker file, sorted, inactive left out") << "demo" << kMakerFile << 0 << "" << own;
        QTest::newRow("inactive shown on request") << "demo" << kMakerFile << 0 << "showInactive"
                                                   << QStringList { "name", "active", "titel", "beschrijving",
                                                          "contactadres", "kenmerk", "oudeCode", "testnotitie" };
        QTest::newRow("unknown id skipped") << "demo" << kMakerFile << 0 << "unknownId" << own;
        // Two definitions are added, one of them a second titel with the sort key Z00. The
        // record's own titel keeps its third place and the added one is ignored, so only zusatz
        // comes at the end.
        QTest::newRow("extra after own, duplicate once")
            << "demo" << kMakerFile << 0 << "extras" << (QStringList(own) << "zusatz");
        // With manager as the only group, testnotitie disappears and the other fields stay.
        QTest::newRow("group the user lacks") << "demo" << kMakerFile << 0 << "debugGroups"
                                              << QStringList { "name", "active", "titel", "beschrijving",
                                                     "contactadres", "kenmerk" };
        QTest::newRow("excluded field") << "demo" << kMakerFile << 0 << "excluded"
                                        << QStringList { "name", "active", "titel", "contactadres", "kenmerk",
                                               "testnotitie" };
        // The parameters name only titel, yet the full list is expected: a form does not narrow
        // its fields by that list. The table test further down shows the view where it does.
        QTest::newRow("fields ignored in form") << "demo" << kMakerFile << 0 << "fields" << own;
        QTest::newRow("list view") << "demo" << kMakerFile << 1 << "" << own;
        QTest::newRow("system fields in mode view")
            << "demo" << kMakerFile << 0 << "view" << QStringList(own);
    }

    void candidates()
    {
        QFETCH(QString, user);
        QFETCH(QString, file);
        QFETCH(int, viewtype);
        QFETCH(QString, change);
        QFETCH(QStringList, fields);
        logIn(user);
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(file);
        parameters.viewtype = ViewType(viewtype);
        if (change == QLatin1String("showInactive"))
            parameters.showInactive = true;
        // The appended id has no definition behind it. The container must pass over it without
        // losing the fields that follow or precede it in the list.
        if (change == QLatin1String("unknownId"))
            parameters.entity.setMetadataDefinitions(
                QStringList(parameters.entity.metadataDefinitions()) << QStringLiteral("#33:399"));
        if (change == QLatin1String("extras"))
            parameters.fakeMetadataDefinitions = { fakeDefinition(QStringLiteral("titel"), "TextInput", "Z00"),
                fakeDefinition(QStringLiteral("zusatz"), "TextInput", "Z01") };
        // Has to be set after the login and before show(), so that the first build already sees
        // the reduced groups.
        if (change == QLatin1String("debugGroups"))
            ServiceRegistry::get<ZVUserModel>().setDebugUserGroups({ QStringLiteral("manager") });
        if (change == QLatin1String("excluded"))
            parameters.excludedFields = { QStringLiteral("beschrijving") };
        if (change == QLatin1String("fields"))
            parameters.fields = { QStringLiteral("titel") };
        if (change == QLatin1String("view"))
            parameters.mode = ZVMetadataContainerMode::view;
        show(parameters);
        QCOMPARE(shownFields(), fields);
    }

    void fileTypeOnlyInForm_data()
    {
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("hideFileType");
        QTest::addColumn<bool>("added");
        QTest::newRow("form") << 0 << false << true;
        QTest::newRow("form, hidden file type") << 0 << true << false;
        QTest::newRow("table with fields") << 4 << false << false;
    }

    void fileTypeOnlyInForm()
    {
        QFETCH(int, viewtype);
        QFETCH(bool, hideFileType);
        QFETCH(bool, added);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        parameters.viewtype = ViewType(viewtype);
        parameters.hideFileType = hideFileType;
        parameters.fields = { QStringLiteral("titel") };
        // Makes sure that the record does not bring the key along, because otherwise the next
        // check could not tell whether the container added it.
        QVERIFY(!parameters.entity.containsKey(QStringLiteral("_fileType")));
        ZVMetadataContainerState* state = show(parameters);
        // The container received a copy of the parameters, but the entity in it shares its data
        // with this one, so the added key can be read here.
        QCOMPARE(parameters.entity.containsKey(QStringLiteral("_fileType")), added);
        // Even when the key was put into the entity for the form, it must not come back with the
        // collected values.
        QCOMPARE(state->fetchData().containsKey(QStringLiteral("_fileType")), false);
    }

    void tableShowsOnlyTheNamedFields()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        parameters.viewtype = ViewType::table;
        parameters.mode = ZVMetadataContainerMode::view;
        // One name has a definition and the other has none. The unknown name is skipped without
        // leaving an empty cell, so one field and one value label remain.
        parameters.fields = { QStringLiteral("titel"), QStringLiteral("nothing") };
        ZVMetadataContainerState* state = show(parameters);
        QCOMPARE(state->_fetchNormalFields(parameters.entity).size(), 1);
        const auto labels = state->content()->findChildren<ZVLabel*>(QStringLiteral("value"));
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->shownText(), QStringLiteral("Huisstijlgids 2026"));
    }

    void fetchData_data()
    {
        QTest::addColumn<bool>("view");
        QTest::addColumn<QString>("typed");
        // Compared as a whole string, so the order of the keys counts too. In mode view only
        // active is returned. In the second row the typed title loses its outer spaces, "  Nieuwe
        // titel  " becoming "Nieuwe titel"; name and kenmerk come from the record; kleur and
        // rooster are missing because their editors fail. The \n inside the raw string stays two
        // characters, the way JSON writes a line break.
        QTest::addColumn<QString>("expected");
        QTest::newRow("mode view has no editors") << true << "" << R"({"active":1})";
        QTest::newRow("typed value, read-only field from the record, failing editor left out")
            << false << "  Nieuwe titel  "
            << R"({"active":1,"zusatz":"","name":"huisstijlgids.pdf","titel":"Nieuwe titel",)"
               R"("beschrijving":"Kleuren, letters en het gebruik van het beeldmerk.\nVoor drukwerk en schermen.",)"
               R"("contactadres":"studio@morvelt.example","kenmerk":null,"testnotitie":"Controleer de kleurprofielen"})";
    }

    void fetchData()
    {
        QFETCH(bool, view);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        parameters.mode = view ? ZVMetadataContainerMode::view : ZVMetadataContainerMode::edit;
        parameters.hideFileType = true;
        // Three extra fields, one for each outcome: zusatz works and yields an empty text, kleur
        // gets an editor that cannot be read, rooster gets no editor at all.
        parameters.fakeMetadataDefinitions = { fakeDefinition(QStringLiteral("zusatz"), "TextInput", "Z01"),
            fakeDefinition(QStringLiteral("kleur"), "ColorInput", "Z02"),
            fakeDefinition(QStringLiteral("rooster"), "CronSchedule", "Z03") };
        ZVMetadataContainerState* state = show(parameters);
        if (!typed.isEmpty()) {
            QVERIFY(input(QStringLiteral("titel")));
            input(QStringLiteral("titel"))->setText(typed);
        }
        QCOMPARE(state->fetchData().toString(), expected);
        if (!view) {
            // The creator that failed left a red label in its place.
            QVERIFY(frame(QStringLiteral("rooster")));
            // The exception of the creator must not stop the form from being built: the frame of
            // the field is there, with a label naming the editor that could not be made.
            auto* label = frame(QStringLiteral("rooster"))->findChild<ZVLabel*>(QStringLiteral("notImplemented"));
            QVERIFY(label);
            QVERIFY(label->shownText().startsWith(
                QStringLiteral("Not implemented yet (1): zv-metadata-editor-cron-schedule(form)")));
        }
    }

    void unregisteredInputTypeShowsRedLabel()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        // Two kinds of gaps are told apart. CheckBoxGroup is a known input type without an editor,
        // so its field appears with a red label; its tag is the type name in lower case with
        // hyphens, check-box-group. NoSuchType is not known at all, and its field is left out of
        // the form.
        parameters.fakeMetadataDefinitions = { fakeDefinition(QStringLiteral("keuzes"), "CheckBoxGroup", "Z01"),
            fakeDefinition(QStringLiteral("vreemd"), "NoSuchType", "Z02") };
        show(parameters);
        QVERIFY(!shownFields().contains(QStringLiteral("vreemd")));
        auto* label = frame(QStringLiteral("keuzes"))->findChild<ZVLabel*>(QStringLiteral("notImplemented"));
        QVERIFY(label);
        QCOMPARE(label->shownText(), QStringLiteral("Not implemented yet (1): zv-metadata-editor-check-box-group(form)"));
    }

    // New parameters with the same definitions must reach the existing editors without a rebuild,
    // and only fields whose record value changed may be overwritten. A changed list of
    // definitions, in contrast, leads to a rebuild with new editors.
    void reconfiguration()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        parameters.fakeMetadataDefinitions = { fakeDefinition(QStringLiteral("password"), "TextInput", "Z01") };
        ZVMetadataContainerState* state = show(parameters);
        // Guarded: an editor made anew may take the memory of the one it replaced.
        const QPointer<QWidget> titel = state->editorWidget(QStringLiteral("titel"));
        const QPointer<QWidget> beschrijving = state->editorWidget(QStringLiteral("beschrijving"));
        // Typed text that the record does not know. The next configuration leaves beschrijving
        // unchanged, so this text has to survive it, while titel takes its new value.
        input(QStringLiteral("beschrijving"))->setText(QStringLiteral("getypt"));
        const int builds = state->buildCount();

        ZVMetadataContainer::Parameters next = parameters;
        // The clone is needed because copies of an entity share their data. Without it the old and
        // the new configuration would hold the same values, and the container would find no
        // change.
        next.entity = parameters.entity.clone();
        // Longer than what the log prints: of the 100 characters the message below shows the first
        // 64, followed by three dots. The input itself must receive all 100.
        const QString longTitle(100, u'x');
        next.entity.put(QStringLiteral("titel"), longTitle);
        next.entity.put(QStringLiteral("password"), QStringLiteral("geheim"));
        messages.clear();
        // The handler is active only during setParameters, so the two change messages must be
        // written before that call returns.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessages);
        m_container->setParameters(next);
        qInstallMessageHandler(previous);
        QVERIFY(throttlesEnded());
        QCOMPARE(state->buildCount(), builds);
        QVERIFY(titel);
        QCOMPARE(state->editorWidget(QStringLiteral("titel")), titel.data());
        QCOMPARE(input(QStringLiteral("titel"))->text(), longTitle);
        QCOMPARE(input(QStringLiteral("beschrijving"))->text(), QStringLiteral("getypt"));
        QVERIFY(beschrijving);
        QCOMPARE(state->editorWidget(QStringLiteral("beschrijving")), beschrijving.data());
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0),
            QStringLiteral("ZVMetadataContainer CHANGED titel from Huisstijlgids 2026 to ") + QString(64, u'x')
                + QStringLiteral("..."));
        // Old and new value are both masked for a field of this name, so the text put in above
        // does not appear in the log.
        QCOMPARE(messages.at(1), QStringLiteral("ZVMetadataContainer CHANGED password from *** to ***"));

        // One definition more: every editor is made anew.
        ZVMetadataContainer::Parameters wider = next;
        wider.entity = next.entity.clone();
        // The added definition is the one of omschrijving, which the last check of this test looks
        // for.
        wider.entity.setMetadataDefinitions(QStringList(next.entity.metadataDefinitions()) << QStringLiteral("#33:24"));
        m_container->setParameters(wider);
        QTRY_COMPARE(state->buildCount(), builds + 1);
        // Either the old editor is already deleted, which empties the guarded pointer, or it still
        // waits for its deletion and the state must hold a different one.
        QVERIFY(!titel || state->editorWidget(QStringLiteral("titel")) != titel.data());
        QVERIFY(shownFields().contains(QStringLiteral("omschrijving")));
    }

    // Extra rows come anew with each configuration: the latest is shown, the earlier ones go, none is left without
    // an owner, even when two configurations come before the form is built again.
    void handedRowsBelongToTheContainer()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        // Created without a parent, so until a container takes it over nobody would delete it. The
        // guarded pointers let the test see when each row is deleted.
        QPointer<QWidget> first = new QLabel(QStringLiteral("first"));
        parameters.suffixItems = { first };
        ZVMetadataContainerState* state = show(parameters);
        QVERIFY(first && first->isVisibleTo(m_container.get()));
        const int builds = state->buildCount();

        QPointer<QWidget> second = new QLabel(QStringLiteral("second"));
        parameters.suffixItems = { second };
        m_container->setParameters(parameters);
        // Ownership passes within setParameters itself, not only with the later rebuild. A row
        // replaced before the rebuild would otherwise have no owner.
        QCOMPARE(second->parent(), m_container.get());
        QPointer<QWidget> third = new QLabel(QStringLiteral("third"));
        parameters.suffixItems = { third };
        m_container->setParameters(parameters);
        // The second row was never built into the form, so it is deleted as soon as the third one
        // replaces it, and no wait is needed here.
        QVERIFY(!second);
        QTRY_VERIFY(third && third->isVisibleTo(m_container.get()));
        // Two configurations arrived, but only one rebuild followed, and it used the later one.
        QCOMPARE(state->buildCount(), builds + 1);
        // The first row was part of the form on screen, so it may go a little later than the
        // rebuild; the check therefore waits.
        QTRY_VERIFY(!first);
    }

    // Each report replaces the one before it completely. Fields named in it get their message,
    // fields named only in the previous one lose theirs, and the frames of fields in neither are
    // not rebuilt.
    void validationDistribution()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        parameters.fakeMetadataDefinitions = { fakeDefinition(QStringLiteral("zusatz"), "TextInput", "Z01") };
        ZVMetadataContainerState* state = show(parameters);
        const JsonObjectV2 onB = reportFor(QStringLiteral("beschrijving"), QStringLiteral("Too long"));
        state->doUpdateValidationReport(onB);
        QCOMPARE(frame(QStringLiteral("beschrijving"))->formField()->validationMessage(), QStringLiteral("Too long"));
        // Counted after the first report, so that the comparison below covers the second report
        // alone. Neither report mentions contactadres.
        const int buildsOfC = frame(QStringLiteral("contactadres"))->frameBuilds();

        const JsonObjectV2 onA = reportFor(QStringLiteral("titel"), QStringLiteral("Enter a title"));
        // The spy starts after the first report, so the one signal expected below belongs to the
        // second: one notification per report, not one per field.
        QSignalSpy modelChanged(state->validationReportModel(), &ZVChangeNotifier::changed);
        state->doUpdateValidationReport(onA);
        QCOMPARE(modelChanged.size(), 1);
        QCOMPARE(frame(QStringLiteral("titel"))->formField()->validationMessage(), QStringLiteral("Enter a title"));
        QTRY_VERIFY(frame(QStringLiteral("titel"))->formField()->messageWidget()->isVisible());
        QCOMPARE(frame(QStringLiteral("beschrijving"))->formField()->validationMessage(), QString());
        QVERIFY(state->validationNote(QStringLiteral("beschrijving"))->value().toObject().isEmpty());
        QCOMPARE(frame(QStringLiteral("contactadres"))->frameBuilds(), buildsOfC);
        // The note of a field added through the parameters holds the whole report, although the
        // finding concerns titel. The note of beschrijving, a field of the record, has just been
        // emptied by the same report.
        QVERIFY(state->validationNote(QStringLiteral("zusatz"))->value() == JsonValue(onA));
        // The editor inside a redrawn frame is the same one.
        QCOMPARE(frame(QStringLiteral("titel"))->component(), state->editorWidget(QStringLiteral("titel")));
    }

    // A finding for a field that the form leaves out or hides is read above the fields, after the field's caption,
    // in the form's language; one for a field on the form, read-only or not, shows under that field only. The next
    // report takes the box along with it.
    void findingsOffTheFormAreListed_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("excluded");
        // The lines of the box, heading first. An empty list stands for the opposite expectation:
        // no box, and the message under the field itself.
        QTest::addColumn<QStringList>("listed");
        const QStringList none;
        const QString english = QStringLiteral("Findings for fields this form does not show:");
        const QString dutch = QStringLiteral("Meldingen over velden die dit formulier niet toont:");
        QTest::newRow("on the form") << "demo"
                                     << "en_US" << kMakerFile << "titel" << none << none;
        QTest::newRow("read-only setting") << "demo"
                                           << "en_US" << kMakerFile << "kenmerk" << none << none;
        QTest::newRow("left out by the owner")
            << "demo"
            << "en_US" << kMakerFile << "beschrijving" << QStringList { "beschrijving" }
            << QStringList { english, "Description: Too long" };
        QTest::newRow("not one of the record's")
            << "demo"
            << "nl_NL" << kMakerFile << "drukkerijcode" << none << QStringList { dutch, "Drukkerijcode: Too long" };
        // No definition can supply a caption for this field, so its key is expected instead, with
        // a capital first letter: losveld reads as "Losveld".
        QTest::newRow("no definition") << "demo"
                                       << "en_US" << kMakerFile << "losveld" << none
                                       << QStringList { english, "Losveld: Too long" };
        QTest::newRow("hidden by the rules") << "drumm"
                                             << "en_US" << kDrummFile << "dna_sm_bakeoff_bakeoff_opmerking" << none
                                             << QStringList { english, "Bake-off remark: Too long" };
        // A formula target is read-only but still on the form, so its finding belongs under the
        // field and not into the box.
        QTest::newRow("formula target") << "drumm"
                                        << "en_US" << kDrummFile << "au_merk" << none << none;
    }

    void findingsOffTheFormAreListed()
    {
        QFETCH(QString, user);
        QFETCH(QString, locale);
        QFETCH(QString, file);
        QFETCH(QString, field);
        QFETCH(QStringList, excluded);
        QFETCH(QStringList, listed);
        logIn(user);
        if (user == QLatin1String("drumm"))
            installDrummRules();
        // Set before the form is built, and kept in a variable so that the language lasts until
        // the end of the test.
        const auto restore = speaking(locale);
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(file);
        parameters.rootFolder = user == QLatin1String("drumm") ? QStringLiteral("DNA") : QString();
        parameters.excludedFields = excluded;
        ZVMetadataContainerState* state = show(parameters);
        QVERIFY(state);
        state->doUpdateValidationReport(reportFor(field, QStringLiteral("Too long")));
        // Looked up anew on each call, because a report may create, hide or remove the label. A
        // missing label and a hidden one both count as no box. isVisibleTo asks about the
        // container only, so it does not depend on the window being on screen.
        const auto box = [&] {
            auto* label = m_container->findChild<QLabel*>(QStringLiteral("offFormFindings"));
            return label && label->isVisibleTo(m_container.get()) ? label : nullptr;
        };
        if (listed.isEmpty()) {
            QVERIFY(!box());
            QCOMPARE(frame(field)->formField()->validationMessage(), QStringLiteral("Too long"));
        } else {
            QVERIFY(box());
            QCOMPARE(box()->text().split(u'\n'), listed);
        }
        // titel is on the form in each of the rows, so this report leaves nothing to list and the
        // box has to disappear.
        state->doUpdateValidationReport(reportFor(QStringLiteral("titel"), QStringLiteral("Enter a title")));
        QVERIFY(!box());
    }

    // A finding about the whole record is read at the top of the box, in the form's language. The server's schema
    // check names the required fields a record lacks by their keys only, in English: the box names them by their
    // captions. Another such finding reads as the server words it, before the findings of fields off the form.
    void findingsAboutTheWholeRecordAreRead_data()
    {
        QTest::addColumn<QString>("locale");
        // Empty for the report of the server's check of the file without its title.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("required field missing, English")
            << "en_US" << QString()
            << QStringList { "Findings for the whole record:", "Required fields are missing: Title" };
        QTest::newRow("required field missing, Dutch")
            << "nl_NL" << QString()
            << QStringList { "Meldingen over het hele record:", "Verplichte velden ontbreken: Titel" };
        QTest::newRow("the server's words, and a field off the form")
            << "en_US"
            << R"({"objects": [{"instance": {"pointer": "/"}, "message": "Changed meanwhile"},
                  {"instance": {"pointer": "/losveld"}, "message": "Too long"}]})"
            << QStringList { "Findings for the whole record:", "Changed meanwhile",
                   "Findings for fields this form does not show:", "Losveld: Too long" };
    }

    void findingsAboutTheWholeRecordAreRead()
    {
        QFETCH(QString, locale);
        QFETCH(QString, report);
        QFETCH(QStringList, listed);
        logIn(QStringLiteral("demo"));
        const auto restore = speaking(locale);
        // Works on a clone, so that taking out the title does not alter the record that was
        // fetched.
        JsonObjectV2 file = record(kMakerFile).toJson().clone();
        file.removeWhere([](const QString& key, const JsonValue&) { return key == QLatin1String("titel"); });
        JsonObjectV2 found = JsonObjectV2::fromJsonString(report);
        if (report.isEmpty()) {
            FilePersisterValidateParameters check;
            check.object(file);
            check.locale(locale);
            check.withSource(false);
            QFuture<FilePersisterValidateResult> answer = Melvane::_singleton().FilePersister().Validate(check);
            // Processes events while it waits, which a plain waitForFinished would not do; an
            // answer that needs the event loop could then never arrive.
            QVERIFY(QTest::qWaitFor([&] { return answer.isFinished(); }, 5000));
            try {
                // The future is already finished, so this does not block any more. It is called to
                // rethrow the exception stored in it, which carries the findings of the check.
                answer.waitForFinished();
                QFAIL("the file without its title passed the check");
            } catch (const ErrorResult& error) {
                // The report is taken from the server's error, not written by hand, so the test
                // notices when the form and the wording of the real check no longer fit together.
                found = ValidationReport::fromError(error).json();
            }
        }
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = DatabaseObject::fromMap(file);
        // Left off the form as well, and still the missing title is listed as a finding for the
        // whole record, by its caption and not by its key.
        parameters.excludedFields = { QStringLiteral("titel") };
        ZVMetadataContainerState* state = show(parameters);
        QVERIFY(state);
        state->doUpdateValidationReport(found);
        auto* box = m_container->findChild<QLabel*>(QStringLiteral("offFormFindings"));
        QVERIFY2(box && box->isVisibleTo(m_container.get()), qPrintable(found.toString()));
        QCOMPARE(box->text().split(u'\n'), listed);
    }

    void initialReportMarksTheFields()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        // Comes with the first parameters and not through doUpdateValidationReport, so the message
        // must be there as soon as the form has been built.
        parameters.validationReport = reportFor(QStringLiteral("contactadres"), QStringLiteral("No address"));
        show(parameters);
        QCOMPARE(frame(QStringLiteral("contactadres"))->formField()->validationMessage(), QStringLiteral("No address"));
        QCOMPARE(frame(QStringLiteral("titel"))->formField()->validationMessage(), QString());
    }

    void reportInitialValue_data()
    {
        QTest::addColumn<QStringList>("names");
        // The starting value is reported only when the form has exactly one of these editors; with
        // two, none is reported.
        QTest::addColumn<int>("reports");
        QTest::newRow("one editor") << QStringList { "eerste" } << 1;
        QTest::newRow("two editors") << QStringList { "eerste", "tweede" } << 0;
    }

    void reportInitialValue()
    {
        QFETCH(QStringList, names);
        QFETCH(int, reports);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        int told = 0;
        QString value;
        for (const QString& name : names)
            parameters.fakeMetadataDefinitions << fakeDefinition(name, "TextInput", "Z0" + name);
        // The entity is not fetched but filled here with a single value. The editor named eerste
        // starts with "begin", and that is what the callback must read from it.
        parameters.entity.put(QStringLiteral("eerste"), QStringLiteral("begin"));
        parameters.reportInitialValue = true;
        parameters.onValueChanged = [&](IMetadataEditorComponent*, IMetadataEditorState* state) {
            ++told;
            value = state->getValue().toText();
        };
        QVERIFY(show(parameters));
        QCOMPARE(told, reports);
        if (reports)
            QCOMPARE(value, QStringLiteral("begin"));
    }

    void disabledRules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("field");
        // Says whether the field lacks a text input, which is not the same as the field being
        // disabled. For kenmerk the setting of the definition makes the editor read-only while its
        // form field stays enabled; a disabled container or an inactive record affects both.
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("plain field") << kMakerFile << false << "titel" << false;
        QTest::newRow("readOnly setting") << kMakerFile << false << "kenmerk" << true;
        QTest::newRow("container disabled") << kMakerFile << true << "titel" << true;
        QTest::newRow("inactive record") << QStringLiteral("#31:304") << false << "titel" << true;
    }

    void disabledRules()
    {
        QFETCH(QString, file);
        QFETCH(bool, disabled);
        QFETCH(QString, field);
        QFETCH(bool, readOnly);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(file);
        parameters.disabled = disabled;
        ZVMetadataContainerState* state = show(parameters);
        QCOMPARE(input(field) == nullptr, readOnly);
        QCOMPARE(frame(field)->formField()->options().disabled, disabled || file == QLatin1String("#31:304"));
        // A read-only field still has an editor registered with the state, although there is no
        // text input inside it.
        QVERIFY(state->getEditor(field));
    }

    void drummRules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("rulesApply");
        QTest::newRow("outside system folders") << kDrummFile << true;
        QTest::newRow("inside _system") << kDrummSystemFile << false;
    }

    void drummRules()
    {
        QFETCH(QString, file);
        QFETCH(bool, rulesApply);
        logIn(QStringLiteral("drumm"));
        installDrummRules();
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(file);
        parameters.rootFolder = QStringLiteral("DNA");
        ZVMetadataContainerState* state = show(parameters);
        const QString hidden = QStringLiteral("dna_sm_bakeoff_bakeoff_opmerking");
        QCOMPARE(state->_isInSomeSystemFolder(), !rulesApply);
        // A field may have no flag at all, and the && then yields false, so a missing flag counts
        // as not hidden.
        QCOMPARE(state->hiddenFlag(hidden) && state->hiddenFlag(hidden)->value().toBool(), rulesApply);
        // The content shows once it is built, which a slow run may not have finished within the wait of show().
        QTRY_COMPARE(frame(hidden)->isVisible(), !rulesApply);
        QTRY_VERIFY(frame(QStringLiteral("titel"))->isVisible());
        // The formula target is read-only and marked; a formula run writes it and nothing else.
        QCOMPARE(input(QStringLiteral("au_merk")) == nullptr, rulesApply);
        QCOMPARE(frame(QStringLiteral("au_merk"))->formField()->options().decoration.has_value(), rulesApply);
        // Changes two fields in a clone, one formula target and one ordinary field, so that the
        // entity keeps the old values for the comparisons below.
        DatabaseObject computed = parameters.entity.clone();
        computed.put(QStringLiteral("au_merk"), QStringLiteral("Drumm Extra"));
        computed.put(QStringLiteral("titel"), QStringLiteral("Niet schrijven"));
        state->doUpdateFormulaTargets(computed);
        // With the rules in force the target takes the computed text. Inside the system folder
        // au_merk is an ordinary field, so the same call leaves "Drumm" in place.
        QCOMPARE(state->getEditor(QStringLiteral("au_merk"))->getValue().toText(),
            rulesApply ? QStringLiteral("Drumm Extra") : QStringLiteral("Drumm"));
        QCOMPARE(state->getEditor(QStringLiteral("titel"))->getValue().toText(), parameters.entity.getString("titel"));
    }

    void visibilityProviderSwitchedOff()
    {
        logIn(QStringLiteral("drumm"));
        installDrummRules();
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kDrummFile);
        parameters.rootFolder = QStringLiteral("DNA");
        parameters.useVisibilityProvider = false;
        ZVMetadataContainerState* state = show(parameters);
        const QString name = QStringLiteral("dna_sm_bakeoff_bakeoff_opmerking");
        // Turning the provider off does not remove the flag; it exists and says false. The check
        // for null comes first because the next line dereferences it.
        QVERIFY(state->hiddenFlag(name));
        QCOMPARE(state->hiddenFlag(name)->value().toBool(), false);
        QVERIFY(frame(name)->isVisible());
    }

    void customerRemap_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("remapped");
        // Each id is exchanged for its counterpart in the customer's store: #33:300 becomes
        // #33:310, #33:301 becomes #33:311 and #33:20 becomes #33:50. The order is compared too.
        QTest::newRow("names found in the customer's store")
            << QStringList { "#33:300", "#33:301", "#33:20" } << QStringList { "#33:310", "#33:311", "#33:50" };
        // #33:303 is already an id of the customer's own and stays. Both entries of #33:300
        // disappear, and their counterpart #33:310 is listed once, after the id that stayed.
        QTest::newRow("first occurrence out, own id once")
            << QStringList { "#33:300", "#33:300", "#33:303" } << QStringList { "#33:303", "#33:310" };
    }

    void customerRemap()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, remapped);
        logIn(QStringLiteral("demo"));
        // The container writes the exchanged ids into the entity, so the test hands it a clone and
        // leaves the fetched record alone. The variable shares its data with the entity in the
        // parameters, which is why the result can be read from it further down.
        DatabaseObject customer = record(QStringLiteral("#21:3")).clone();
        customer.setMetadataDefinitions(listed);
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = customer;
        parameters.mode = ZVMetadataContainerMode::view;
        parameters.useCustomerDefinitions = true;
        ZVMetadataContainerState* state = show(parameters);
        QTRY_COMPARE(customer.metadataDefinitions(), remapped);
        // The definitions of another customer live in a store of their own, so the one registered
        // for the logged-in user must not be the one in use.
        QVERIFY(state->metadataDefinitionsStore() != &ServiceRegistry::get<MetadataDefinitionsStore>());
        QTRY_VERIFY(shownFields().contains(QStringLiteral("titel")));
        // The customer's own definition labels the field.
        auto* field = frame(QStringLiteral("titel"))->formField();
        // Checks the id and not only the label, since both stores hold a definition named titel.
        QCOMPARE(field->options().metadataDefinition->recordId(), QStringLiteral("#33:310"));
    }

    void ownCustomerUsesTheGivenStore()
    {
        logIn(QStringLiteral("demo"));
        DatabaseObject customer = record(QStringLiteral("#21:0")).clone();
        customer.setMetadataDefinitions({ QStringLiteral("#33:300") });
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = customer;
        parameters.useCustomerDefinitions = true;
        ZVMetadataContainerState* state = show(parameters);
        // The counterpart to the test above: for this customer the registered store stays in use,
        // and #33:300 is found there as titel without any exchange.
        QCOMPARE(state->metadataDefinitionsStore(), &ServiceRegistry::get<MetadataDefinitionsStore>());
        QCOMPARE(shownFields(), QStringList { QStringLiteral("titel") });
    }

    void typedTextSurvivesAPushedDefinitionChange()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        ZVMetadataContainerState* state = show(parameters);
        // Guarded: the editor made anew may take the memory of the one it replaced.
        const QPointer<QWidget> before = state->editorWidget(QStringLiteral("titel"));
        // Sent as key events, the way a user types, and added behind the text already there. Only
        // a field edited like this is expected to keep its text across the rebuild.
        QTest::keyClicks(input(QStringLiteral("titel"))->lineEdit(), QStringLiteral(" (concept)"));
        const int builds = state->buildCount();
        // Another connection changes a definition; the server pushes the change to this session.
        JsonObjectV2 change;
        change.put(QStringLiteral("sortKey"), QStringLiteral("B09"));
        // Written straight to the server's records and not through the session's own interface, so
        // the client learns of it only by the push. The new sort key moves contactadres from
        // before kenmerk to the very end.
        m_session->server().records().update(QStringLiteral("#33:302"), change);
        // The new order comes with the rebuild.
        QTRY_COMPARE_WITH_TIMEOUT(shownFields().last(), QStringLiteral("contactadres"), 5000);
        // Compared with "greater than", because the push may cause more than one rebuild.
        QVERIFY(state->buildCount() > builds);
        QVERIFY(!before || state->editorWidget(QStringLiteral("titel")) != before.data());
        QCOMPARE(input(QStringLiteral("titel"))->text(), QStringLiteral("Huisstijlgids 2026 (concept)"));
        // A field nobody typed in starts again from the record.
        QCOMPARE(input(QStringLiteral("beschrijving"))->text(), parameters.entity.getString(QStringLiteral("beschrijving")));
    }

    void inactiveDefinitionDisabledOnlyInForm_data()
    {
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("form") << 0 << true;
        QTest::newRow("list") << 1 << false;
    }

    void inactiveDefinitionDisabledOnlyInForm()
    {
        QFETCH(int, viewtype);
        QFETCH(bool, disabled);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        parameters.viewtype = ViewType(viewtype);
        parameters.showInactive = true;
        show(parameters);
        // The name is carried by the form field itself in one view and by a frame around it in the
        // other, so both places are tried.
        auto* field = m_container->findChild<ZVFormField*>(QStringLiteral("field_oudeCode"));
        if (!field)
            field = frame(QStringLiteral("oudeCode"))->formField();
        // The same inactive definition disables the field in the form but not in the list.
        QCOMPARE(field->options().disabled, disabled);
        // The editor itself follows its definition in both views.
        QVERIFY(!input(QStringLiteral("oudeCode")));
    }

    void hiddenShowsNothing()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kMakerFile);
        parameters.hidden = true;
        ZVMetadataContainerState* state = show(parameters);
        // Passes for missing content as well as for content without fields, since shownFields()
        // gives an empty list in both cases.
        QVERIFY(shownFields().isEmpty());
        QVERIFY(state->getEditors().isEmpty());
    }
};

// Runs initTestCase once, then each test slot once per row of its _data slot, with cleanup after
// every row. The moc output is included below because the class with Q_OBJECT is declared in a
// .cpp and not in a header.
QTEST_MAIN(TstMetadataContainer)
#include "tst_metadata_container.moc"
