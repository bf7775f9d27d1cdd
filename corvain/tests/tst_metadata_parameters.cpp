/*
 * Checks how typed parameter objects read a JSON map: what a missing key gives, when a wrong kind
 * throws and what is copied or shared. Two small components build their parameters from a map and
 * hand them out through one override, on which the accessors inherited from the interfaces, such
 * as hidden() or readOnly(), rely. Two small metadata types do the same for the check on allowed
 * classes. No widget is made, so the program runs without a GUI.
 */
#include "core/metadata/metadata_contract.h"

#include <QTest>

namespace {

class Editor : public IMetadataEditorComponent
{
public:
    explicit Editor(const JsonMapPtr& map)
        : m_parameters(MetadataEditorParameters::fromMap(map))
    { }
    const MetadataEditorParameters& editorParameters() const override { return m_parameters; }

private:
    MetadataEditorParameters m_parameters;
};

class Viewer : public IMetadataViewerComponent
{
public:
    explicit Viewer(const JsonMapPtr& map)
        : m_parameters(MetadataViewerParameters::fromMap(map))
    { }
    const MetadataViewerParameters& viewerParameters() const override { return m_parameters; }

private:
    MetadataViewerParameters m_parameters;
};

class FileOnlyType : public IMetadataType
{
public:
    QString inputType() const override { return QStringLiteral("Dummy"); }
    QString inputTagName() const override { return {}; }
    QString viewerTagName() const override { return QStringLiteral("zv-metadata-viewer-dummy"); }
    QStringList onlyAllowedOnTheseClasses() const override { return { QStringLiteral("File") }; }
};

// Differs from its base in one point: the empty list, which lifts the restriction instead of
// forbidding each class.
class AnyType : public FileOnlyType
{
public:
    QStringList onlyAllowedOnTheseClasses() const override { return {}; }
};

} // namespace

class TestMetadataParameters : public QObject
{
    Q_OBJECT

private slots:
    void formDefaults();
    void formTypeChecks();
    void viewerFromNullMap();
    void editorReadOnlyFromDefinition();
    void parametersCopyTheMapButShareTheRecord();
    void callbacksAndContainer();
    void allowedClasses();
};

void TestMetadataParameters::formDefaults()
{
    const MetadataFormParameters form = MetadataFormParameters::fromMap(std::make_shared<JsonMap>());
    QVERIFY(form.mode() == ZVMetadataContainerMode::edit);
    QVERIFY(!form.debug());
    QCOMPARE(form.formLabelWidth(), 150.0);
    QCOMPARE(form.formDataWidth(), 450.0);
    QVERIFY(!form.key().has_value());
    QVERIFY(!form.onValueChanged());
    // Settings have no default, so reading them when missing throws, unlike the width, mode and
    // key above.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)form.settings());

    MetadataFormParameters set;
    set.setMode(ZVMetadataContainerMode::view);
    set.setFormDataWidth(338);
    set.setKey(QStringLiteral("k"));
    set.setSettings(JsonObjectV2::fromJsonString(QStringLiteral(R"({"min":1})")));
    QVERIFY(set.mode() == ZVMetadataContainerMode::view);
    QCOMPARE(set.formDataWidth(), 338.0);
    QCOMPARE(set.key(), QStringLiteral("k"));
    QCOMPARE(set.settings().getInteger(QStringLiteral("min")), qint64(1));
    // The keys come in the order in which the setters were called, and defaults that were not set
    // are not listed.
    QCOMPARE(set.keys(), (QStringList { "mode", "formDataWidth", "key", "settings" }));
}

void TestMetadataParameters::formTypeChecks()
{
    // Each entry has a kind its getter refuses: 1 is no boolean, the text "edit" is no mode value,
    // and a plain map is no settings object.
    const JsonValue map = JsonValue::map({ { "debug", 1 }, { "formLabelWidth", "wide" }, { "mode", "edit" },
        { "key", 5 }, { "settings", JsonValue::map() } });
    // Building from the map checks nothing. The error comes when a getter reads its own key, so
    // one bad entry does not block the others.
    const MetadataFormParameters form = MetadataFormParameters::fromMap(map.toMap());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)form.debug());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)form.formLabelWidth());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)form.mode());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)form.key());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)form.settings());
    // An integer width is still a number.
    const JsonValue whole = JsonValue::map({ { "formDataWidth", 300 } });
    QCOMPARE(MetadataFormParameters::fromMap(whole.toMap()).formDataWidth(), 300.0);
}

// A null map has to work like an empty one, with empty records, the form view and no container.
void TestMetadataParameters::viewerFromNullMap()
{
    const Viewer viewer(nullptr);
    QVERIFY(viewer.entity().isEmpty());
    QVERIFY(viewer.metadataDefinition().isEmpty());
    QVERIFY(viewer.viewtype() == ViewType::form);
    QVERIFY(!viewer.hidden());
    QVERIFY(!viewer.disabled());
    QVERIFY(viewer.viewerParameters().container() == nullptr);
    QVERIFY(viewer.hasComponentForViewType(ViewType::grid));
}

void TestMetadataParameters::editorReadOnlyFromDefinition()
{
    DatabaseObject definition = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    // The settings sit in the definition as JSON text, and readOnly() finds its flag there. It is
    // independent of disabled, which stays false below.
    definition.put(QStringLiteral("settings"), JsonValue(R"({"readOnly":true})"));
    MetadataEditorParameters parameters;
    parameters.setMetadataDefinition(definition);
    parameters.setDisabled(false);
    const Editor editor(nullptr);
    QVERIFY(!editor.readOnly());
    // This map is empty, not null, and has to give the same answer as the editor above.
    const Editor readOnly(JsonObjectV2(JsonValue(std::make_shared<JsonMap>())).heldMap());
    QVERIFY(!readOnly.readOnly());

    auto map = std::make_shared<JsonMap>();
    map->insert(QStringLiteral("metadataDefinition"), parameters[QStringLiteral("metadataDefinition")]);
    map->insert(QStringLiteral("disabled"), false);
    const Editor fromDefinition(map);
    QVERIFY(fromDefinition.readOnly());
    QVERIFY(!fromDefinition.disabled());
}

void TestMetadataParameters::parametersCopyTheMapButShareTheRecord()
{
    DatabaseObject record;
    record.setName(QStringLiteral("before"));
    MetadataViewerParameters source;
    source.setEntity(record);
    source.setHidden(true);
    auto map = std::make_shared<JsonMap>();
    for (const QString& key : source.keys())
        map->insert(key, source[key]);
    const Viewer viewer(map);
    // The viewer has its own copy of the map, so hidden stays true. The record inside that copy is
    // still the same object, so the new name does show through.
    map->insert(QStringLiteral("hidden"), false);
    record.setName(QStringLiteral("after"));
    QVERIFY(viewer.hidden());
    QCOMPARE(viewer.entity().name(), QStringLiteral("after"));
}

void TestMetadataParameters::callbacksAndContainer()
{
    MetadataEditorParameters parameters;
    int calls = 0;
    parameters.setOnValueChanged([&calls](IMetadataEditorComponent*, IMetadataEditorState*) { ++calls; });
    parameters.setSuggestionsCallback(
        [](const QString& text) { return QtFuture::makeReadyFuture(QStringList { text + u'1' }); });
    auto container = std::make_unique<QObject>();
    parameters.setContainer(container.get());
    parameters.setViewtype(ViewType::table);
    auto map = std::make_shared<JsonMap>();
    for (const QString& key : parameters.keys())
        map->insert(key, parameters[key]);
    const Editor editor(map);
    // Null arguments will do here because the lambda ignores both and just counts.
    editor.onValueChanged()(nullptr, nullptr);
    QCOMPARE(calls, 1);
    QCOMPARE(editor.suggestionsCallback()(QStringLiteral("a")).result(), QStringList { "a1" });
    QVERIFY(editor.viewtype() == ViewType::table);
    QCOMPARE(editor.editorParameters().container(), container.get());
    // The parameters do not own the container and notice its end: after the reset they return null
    // instead of a dangling pointer.
    container.reset();
    QVERIFY(editor.editorParameters().container() == nullptr);

    // Without a callback the component still has one to call.
    const Editor bare(nullptr);
    bare.onValueChanged()(nullptr, nullptr);
    // The fallback belongs to the component; its parameters still report that no callback was
    // given. Suggestions have no fallback, so a caller has to test that callback before calling
    // it.
    QVERIFY(!bare.editorParameters().onValueChanged());
    QVERIFY(!bare.suggestionsCallback());

    // The two keys treat a wrong kind differently: a bad callback throws, a bad container reads as
    // null.
    MetadataEditorParameters wrong;
    wrong.put(QStringLiteral("onValueChanged"), JsonValue("not a callback"));
    wrong.put(QStringLiteral("container"), JsonValue("not a container"));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)wrong.onValueChanged());
    QVERIFY(wrong.container() == nullptr);
}

void TestMetadataParameters::allowedClasses()
{
    QVERIFY(FileOnlyType().isAllowedOnClass(QStringLiteral("File")));
    QVERIFY(!FileOnlyType().isAllowedOnClass(QStringLiteral("Folder")));
    QVERIFY(AnyType().isAllowedOnClass(QStringLiteral("Folder")));
    QVERIFY(FileOnlyType().valueType().isEmpty());
}

QTEST_GUILESS_MAIN(TestMetadataParameters)
#include "tst_metadata_parameters.moc"
