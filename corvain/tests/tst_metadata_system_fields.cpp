/*
 * Creates single metadata viewers and editors by tag, without a container or a server, and checks
 * their text, tooltip, opacity, value and effect on the record. A test fills a Component, calls
 * make() and then finds the parts of the widget by type or object name. The widget works on the
 * same record as the Component, so a choice made in an editor can be read back from field.entity,
 * and a counter tells whether the change callback ran. The list of customer file types is shared
 * by the whole process, so the test that fills it must empty it again.
 */
#include "core/factories/zv_widget_factory.h"
#include "core/intl/intl.h"
#include "core/util/file_types.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_dummy.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_dummy.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/system_types/system_types.h"
#include "widgets/metadata/system_types/zv_metadata_editor_file_type.h"
#include "widgets/metadata/system_types/zv_metadata_viewer_file_type.h"
#include "widgets/metadata/system_types/zv_metadata_viewer_persist_time.h"
#include "widgets/metadata/system_types/zv_metadata_viewer_system_dummy.h"

#include "pkg_core/mixins/zv_formatters_mixin.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QDateTime>
#include <QTest>

#include <memory>

namespace {

DatabaseObject recordFrom(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

// The inputs for one component; the defaults describe an active, visible, editable field on a
// form. make() reads the fields as they stand at that moment, so one Component can give several
// widgets in different states, as times() does when it turns on disabled and then hidden.
struct Component
{
    DatabaseObject entity = recordFrom(QStringLiteral(R"({"@class":"File","active":1})"));
    DatabaseObject definition = recordFrom(QStringLiteral(R"({"@class":"MetadataDefinition","active":1})"));
    bool disabled = false;
    bool hidden = false;
    ViewType viewtype = ViewType::form;
    // Optional counter of change callbacks. It belongs to the test and must outlive the widgets
    // made with it.
    int* changes = nullptr;

    // Made by tag, as the metadata container makes it.
    [[nodiscard]] std::unique_ptr<QWidget> make(const QString& tag) const
    {
        MetadataEditorParameters parameters;
        parameters.setEntity(entity);
        parameters.setMetadataDefinition(definition);
        parameters.setDisabled(disabled);
        parameters.setHidden(hidden);
        parameters.setViewtype(viewtype);
        // The lambda takes a copy of the pointer instead of this, so the callback does not depend
        // on the Component still being there.
        int* counter = changes;
        parameters.setOnValueChanged([counter](IMetadataEditorComponent*, IMetadataEditorState*) {
            if (counter)
                ++*counter;
        });
        // An unregistered tag has no creator and gives a null widget instead of a failure here,
        // which is why some tests verify the result of make().
        const std::optional<ZVWidgetFactory::Creator> creator = ZVWidgetFactory().factory(tag);
        if (!creator)
            return nullptr;
        return std::unique_ptr<QWidget>((*creator)(QStringLiteral("key"), MetadataComponents::asParameters(parameters.toMap())));
    }
};

// Reads the first label found below the component. Without one it returns a marker that differs
// from "--", so a missing label is not mistaken for an empty value.
QString shown(QWidget* component)
{
    auto* label = component->findChild<ZVLabel*>();
    return label ? label->shownText() : QStringLiteral("<no label>");
}

// Looks at the opacity applied to the first text found. A component without any text counts as not
// faded, so a false result does not prove that something was drawn.
bool faded(QWidget* component)
{
    auto* text = component->findChild<ZVText*>();
    return text && ZVDisabled::appliedOpacity(text) < 1.0;
}

// Formats in the time zone of the machine, so the expected texts move along with the zone the
// tests run in.
QString localTime(qint64 ms, const QString& pattern)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(pattern);
}

} // namespace

// The system types, their viewers, the file-type editor and the placeholder editors and viewer.
class TstMetadataSystemFields : public QObject
{
    Q_OBJECT

private slots:
    // Selects the en_US help texts that fileTypeViewer relies on. placeholders() does not lean on
    // this and sets a locale on its window.
    void initTestCase() { Intl::setCurrentLocale(QStringLiteral("en_US")); }

    void registry()
    {
        const SystemTypes& types = SystemTypes::instance();
        // The order of the names is compared as well, so registering the types in another order
        // fails here.
        QCOMPARE(types.fieldNames(),
            (QStringList { "_systemDummy", "_fileDrop", "_fileType", "_loginTime", "_persistTime" }));
        for (const QString type : { "SystemDummy", "FileDrop", "FileType", "LoginTime", "PersistTime" }) {
            const SystemType* byType = types.byTypeName(type);
            QVERIFY(byType);
            // The field name is the type name with a small first letter behind an underscore:
            // "FileDrop" becomes "_fileDrop". Pointers are compared, so both lookups have to end
            // at the same registered object, not at two equal ones.
            QCOMPARE(types.byFieldName(QStringLiteral("_") + type.at(0).toLower() + type.mid(1)), byType);
            QVERIFY2(ZVWidgetFactory()._contains(byType->viewerTagName()), qPrintable(byType->viewerTagName()));
        }
        QVERIFY(!types.byFieldName(QStringLiteral("_unknown")));
        QVERIFY(ZVWidgetFactory()._contains(QStringLiteral("zv-metadata-editor-file-type")));
        // FileDrop has a viewer but no editor tag, while FileType has both.
        QVERIFY(!ZVWidgetFactory()._contains(QStringLiteral("zv-metadata-editor-file-drop")));
        QCOMPARE(types.byTypeName(QStringLiteral("PersistTime"))->onlyAllowedOnTheseClasses(),
            (QStringList { "Customer", "File", "Folder", "MetadataDefinition", "ShopCartItem", "UserGroup", "User" }));
    }

    // Definition and record are JSON texts. Rows with a real moment get their expected text from
    // localTime(), since a fixed text would hold in one time zone only; durations do not depend on
    // the zone and are written out.
    void times_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("tooltip");

        const QString duration = QStringLiteral(R"({"name":"duur","timeOnly":true,"isDuration":true})");
        const QString persist = QStringLiteral("zv-metadata-viewer-persist-time");
        const QString login = QStringLiteral("zv-metadata-viewer-login-time");
        const qint64 moment = 1765846800000;
        const QString dateTime = localTime(moment, QStringLiteral("yyyy-MM-dd - HH:mm:ss"));
        // 90000 ms is 90 seconds, so 0 hours, 1 minute and 30 seconds. The hours are not padded
        // and the fraction has six digits.
        QTest::newRow("ninety seconds") << persist << duration << R"({"duur":90000})" << "0:01:30.000000"
                                        << "HH:MM:SS";
        // The minus sign stands before the whole duration; the parts behind it are those of the
        // positive value.
        QTest::newRow("negative duration") << persist << duration << R"({"duur":-90000})" << "-0:01:30.000000"
                                           << "HH:MM:SS";
        QTest::newRow("zero duration") << persist << duration << R"({"duur":0})" << "0:00:00.000000" << "HH:MM:SS";
        // 90061000 ms is 90061 s: 25 hours take 90000 s and the other 61 s are 1 minute and 1
        // second. The hours run on past 24 instead of turning into days.
        QTest::newRow("over a day") << persist << duration << R"({"duur":90061000})" << "25:01:01.000000"
                                    << "HH:MM:SS";
        // 1.5 ms is 0.0015 s, shown as .001500. Reading the value as a whole number would lose the
        // last 500 microseconds.
        QTest::newRow("fraction of a millisecond") << persist << duration << R"({"duur":1.5})" << "0:00:00.001500"
                                                   << "HH:MM:SS";
        // A missing duration gives the empty mark, unlike a duration of 0, which is a real value
        // and is written out.
        QTest::newRow("duration missing") << persist << duration << R"({})" << "--" << "HH:MM:SS";
        QTest::newRow("time of day") << persist << R"({"name":"start","timeOnly":true})"
                                     << QStringLiteral(R"({"start":%1})").arg(moment)
                                     << localTime(moment, QStringLiteral("HH:mm:ss")) << "HH:MM:SS";
        // For a time of day 0 means that there is no time, the opposite of the zero duration
        // above.
        QTest::newRow("time of day at 0") << persist << R"({"name":"start","timeOnly":true})" << R"({"start":0})"
                                          << "--" << "HH:MM:SS";
        // Only a boolean timeOnly counts. The text "true" is ignored, and with it isDuration, so
        // the full date and time appear.
        QTest::newRow("timeOnly as a text") << persist << R"({"name":"start","timeOnly":"true","isDuration":true})"
                                            << QStringLiteral(R"({"start":%1})").arg(moment) << dateTime
                                            << "YYYY-MM-DD - HH:MM:SS";
        QTest::newRow("persist time") << persist << R"({"name":"_persistTime"})"
                                      << QStringLiteral(R"({"_persistTime":%1})").arg(moment) << dateTime
                                      << "YYYY-MM-DD - HH:MM:SS";
        // A moment before the epoch is treated as no value, whereas a negative duration is shown
        // with its sign.
        QTest::newRow("persist time negative") << persist << R"({"name":"_persistTime"})" << R"({"_persistTime":-5})"
                                               << "--" << "YYYY-MM-DD - HH:MM:SS";
        QTest::newRow("persist time not a number") << persist << R"({"name":"_persistTime"})"
                                                   << R"({"_persistTime":"gisteren"})" << "--"
                                                   << "YYYY-MM-DD - HH:MM:SS";
        QTest::newRow("login time") << login << R"({"name":"_loginTime"})"
                                    << QStringLiteral(R"({"_loginTime":%1})").arg(moment) << dateTime
                                    << "YYYY-MM-DD - HH:MM:SS";
        // Zero and negative login times end at the same empty mark as a missing one.
        QTest::newRow("login time 0") << login << R"({})" << R"({"_loginTime":0})" << "--" << "YYYY-MM-DD - HH:MM:SS";
        QTest::newRow("login time negative") << login << R"({})" << R"({"_loginTime":-1000})" << "--"
                                             << "YYYY-MM-DD - HH:MM:SS";
        QTest::newRow("login time missing") << login << R"({})" << R"({})" << "--" << "YYYY-MM-DD - HH:MM:SS";
    }

    // Makes the component three times from one Component: as it is, disabled, and then hidden on
    // top of disabled.
    void times()
    {
        QFETCH(QString, tag);
        QFETCH(QString, definition);
        QFETCH(QString, record);
        QFETCH(QString, expected);
        QFETCH(QString, tooltip);
        Component field;
        field.definition = recordFrom(definition);
        field.entity = recordFrom(record);
        // Only "disabled" dims a time; an inactive record does not.
        field.entity.put(QStringLiteral("active"), 0);
        const auto viewer = field.make(tag);
        QVERIFY(viewer);
        QCOMPARE(shown(viewer.get()), expected);
        auto* label = viewer->findChild<ZVLabel*>();
        // The tooltip hangs on the text widget inside the label, so it is asked for there and not
        // on the label.
        QCOMPARE(ZVTooltip::of(label->textWidget())->message(), tooltip);
        QVERIFY(!faded(viewer.get()));
        field.disabled = true;
        // The temporary widget lives until the end of the full expression, long enough for faded()
        // to look inside it.
        QVERIFY(faded(field.make(tag).get()));
        field.hidden = true;
        // A hidden field still yields a widget, but one without any text in it.
        QVERIFY(!field.make(tag)->findChild<ZVText*>());
    }

    // The hidden flag picks both the wording and the colour: false gives "not connected" with the
    // darker grey, true gives "not visible" with the lighter one.
    void placeholders_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QColor>("color");
        const QColor grey(0xFFDCDCDC);
        const QColor light(0xFFEAEAEA);
        QTest::newRow("not connected") << "zv-metadata-viewer-system-dummy" << R"({"name":"titel"})" << false << false
                                       << "Metadata-definition 'titel' is not connected on this record" << grey;
        QTest::newRow("not visible") << "zv-metadata-viewer-system-dummy" << R"({"name":"titel"})" << true << false
                                     << "Metadata-definition 'titel' is not visible on this record" << light;
        // Without a name in the definition the empty mark takes the place of the name in the
        // message.
        QTest::newRow("nameless") << "zv-metadata-viewer-system-dummy" << R"({})" << false << false
                                  << "Metadata-definition '--' is not connected on this record" << grey;
        QTest::newRow("Dutch, not connected") << "zv-metadata-viewer-system-dummy" << R"({"name":"titel"})" << false
                                              << true << "Metadata-definitie 'titel' is niet gekoppeld aan dit record"
                                              << grey;
        // The file-drop viewer is expected to behave as the same placeholder as the system dummy.
        QTest::newRow("Dutch, not visible") << "zv-metadata-viewer-file-drop" << R"({"name":"_fileDrop"})" << true
                                            << true << "Metadata-definitie '_fileDrop' is niet zichtbaar aan dit record"
                                            << light;
    }

    void placeholders()
    {
        QFETCH(QString, tag);
        QFETCH(QString, definition);
        QFETCH(bool, hidden);
        QFETCH(bool, dutch);
        QFETCH(QString, message);
        QFETCH(QColor, color);
        Component field;
        field.definition = recordFrom(definition);
        field.hidden = hidden;
        QWidget window;
        // Child widgets inherit the locale of their parent, so setting it on the window is enough
        // to choose the language of the message.
        window.setLocale(dutch ? QLocale(QLocale::Dutch) : QLocale(QLocale::English));
        // The viewer is made without a parent and then handed over: release() gives up ownership
        // and setParent passes it to the window, which deletes it. Keeping the unique_ptr as well
        // would delete it twice. The message has to follow the window's locale although the viewer
        // existed before it had a parent.
        QWidget* viewer = field.make(tag).release();
        viewer->setParent(&window);
        auto* box = viewer->findChild<QWidget*>(QStringLiteral("placeholder"));
        QVERIFY(box);
        QCOMPARE(ZVTooltip::of(box)->message(), message);
        QCOMPARE(box->sizeHint().height(), 21);
        // Fixed sizes make the sampled pixels below predictable: of 21 rows the middle one is row
        // 10.
        window.resize(120, 21);
        viewer->resize(120, 21);
        window.show();
        // The box is grabbed only once the window is on the screen, so that layout and sizes are
        // settled.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = box->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), color);
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), color);
        // The corner and the centre have the placeholder colour, but a point three rows from the
        // top must not. A plain filled box would pass the first two checks and fail this one.
        QVERIFY(image.pixelColor(image.width() / 2, 3) != color);
    }

    // The viewtype column holds the number of a ViewType value, which the test casts back; 4 is
    // the table row.
    void fileTypeViewer_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("tooltip");
        const QString help = QStringLiteral(R"({"name":"_fileType","help":{"en_US":"How the file opens","nl_NL":"Hoe"}})");
        QTest::newRow("kind") << help << R"({"_fileType":"imposition"})" << 0 << "imposition" << true;
        QTest::newRow("no kind, no default") << R"({"name":"_fileType"})" << R"({})" << 0 << "--" << false;
        QTest::newRow("empty kind") << R"({"name":"_fileType"})" << R"({"_fileType":""})" << 0 << "--" << false;
        // The settings are a JSON text inside the JSON of the definition, so their quotes are
        // escaped once for JSON and again for C++.
        QTest::newRow("default value") << "{\"name\":\"_fileType\",\"settings\":\"{\\\"defaultValue\\\":\\\"pdf-template\\\"}\"}"
                                       << R"({})" << 0 << "pdf-template" << false;
        // The record has nothing under "soort", so the value under "_fileType" is used.
        QTest::newRow("other name falls back to _fileType")
            << R"({"name":"soort"})" << R"({"_fileType":"with-preview"})" << 0 << "with-preview" << false;
        // With both keys present the definition's own name wins. The capitals of "PDF" stay, so
        // the viewer does not normalise the kind as the editor does in setValue.
        QTest::newRow("own value first") << R"({"name":"soort"})" << R"({"soort":"PDF","_fileType":"imposition"})"
                                         << 0 << "PDF" << false;
        // The help differs from the shown kind only in capitals, so it would add nothing and no
        // tooltip is made.
        QTest::newRow("help equal to the kind") << R"({"name":"_fileType","help":{"en_US":"IMPOSITION"}})"
                                                << R"({"_fileType":"imposition"})" << 0 << "imposition" << false;
        // 70 characters are cut to the first 64 and get three dots, 67 in all.
        QTest::newRow("table cuts long kinds") << R"({"name":"_fileType"})"
                                               << QStringLiteral(R"({"_fileType":"%1"})").arg(QString(70, QLatin1Char('k'))) << 4
                                               << QString(64, QLatin1Char('k')) + QStringLiteral("...") << false;
    }

    void fileTypeViewer()
    {
        QFETCH(QString, definition);
        QFETCH(QString, record);
        QFETCH(int, viewtype);
        QFETCH(QString, expected);
        QFETCH(bool, tooltip);
        Component field;
        field.definition = recordFrom(definition);
        field.entity = recordFrom(record);
        // Every row runs with an inactive record, and the check on faded() below shows that this
        // does not dim the viewer.
        field.entity.put(QStringLiteral("active"), 0);
        field.viewtype = ViewType(viewtype);
        const auto viewer = field.make(QStringLiteral("zv-metadata-viewer-file-type"));
        auto* label = viewer->findChild<ZVLabel*>();
        QVERIFY(label);
        QCOMPARE(label->shownText(), expected);
        // A table label without a tooltip paints its text itself.
        QCOMPARE(!label->paintsText() && ZVTooltip::of(label->textWidget()) != nullptr, tooltip);
        QVERIFY(!faded(viewer.get()));
        // A missing parameter map shows the empty mark.
        std::unique_ptr<QWidget> bare(ZVMetadataViewerFileType::fromMap(QStringLiteral("k"), std::nullopt));
        QCOMPARE(shown(bare.get()), QStringLiteral("--"));
    }

    void fileTypeOptions()
    {
        // The accessor returns a reference to a shared list, so this assignment is visible to
        // every editor made after it.
        FileTypes::customerFileTypes() = { QStringLiteral("banner"), QStringLiteral("imposition") };
        Component field;
        const auto editor = field.make(QStringLiteral("zv-metadata-editor-file-type"));
        // Emptied straight after the editor is made and before the first check, because a failing
        // check leaves the function at once. With "banner" still in the list, the choice by index
        // in fileTypeChoiceWritesTheRecord would hit another kind. The editor keeps the items it
        // was built with.
        FileTypes::customerFileTypes().clear();
        auto* fileType = qobject_cast<ZVMetadataEditorFileType*>(editor.get());
        QVERIFY(fileType);
        QStringList values;
        for (const DataObject& item : fileType->items())
            values << item.value;
        // The empty mark comes first and the rest is sorted. "imposition" is both a customer kind
        // and a standard one but is listed once.
        QCOMPARE(values, (QStringList { "--", "banner", "imposition", "pdf-template", "with-preview" }));
        QVERIFY(fileType->hasComponentForViewType(ViewType::form));
        QVERIFY(!fileType->hasComponentForViewType(ViewType::table));
    }

    // "<null>" in the item column stands for no item at all. That is not the same as the item
    // "--", though the face of the dropdown reads "--" in both cases.
    void fileTypeSetValue_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("face");
        // The given text is trimmed and put in small letters before it is looked up in the list.
        QTest::newRow("capitals and a blank") << "{}" << "PDF-Template " << "pdf-template" << "pdf-template";
        QTest::newRow("the empty mark by its value") << "{}" << "--" << "--" << "--";
        QTest::newRow("unknown kind, no default") << "{}" << "drukproef" << "<null>" << "--";
        // A kind that is not in the list is replaced by the default from the settings; without a
        // default the selection becomes empty.
        QTest::newRow("unknown kind, default") << R"({"defaultValue":"imposition"})" << "drukproef" << "imposition"
                                               << "imposition";
    }

    void fileTypeSetValue()
    {
        QFETCH(QString, settings);
        QFETCH(QString, given);
        QFETCH(QString, item);
        QFETCH(QString, face);
        Component field;
        // Starts from a listed kind that none of the rows expects, so a setValue that did nothing
        // would be noticed.
        field.entity.put(QStringLiteral("_fileType"), QStringLiteral("with-preview"));
        field.definition.put(QStringLiteral("settings"), settings);
        int changes = 0;
        field.changes = &changes;
        const auto editor = field.make(QStringLiteral("zv-metadata-editor-file-type"));
        auto* fileType = qobject_cast<ZVMetadataEditorFileType*>(editor.get());
        QCOMPARE(fileType->item(), std::optional<QString>(QStringLiteral("with-preview")));
        fileType->setValue(JsonValue(given));
        QCOMPARE(fileType->item().value_or(QStringLiteral("<null>")), item);
        QCOMPARE(fileType->getValue().isNull() ? QStringLiteral("<null>") : fileType->getValue().toText(), item);
        auto* dropdown = editor->findChild<ZVDropdownBase*>(QStringLiteral("fileTypeDropdown"));
        QCOMPARE(qobject_cast<ZVDropdownSelectedItem*>(dropdown->face())->label()->shownText(), face);
        // Setting a value from code moves only the editor: no callback runs and the record keeps
        // "with-preview". Writing to the record is left to a choice, as
        // fileTypeChoiceWritesTheRecord shows.
        QCOMPARE(changes, 0);
        QCOMPARE(field.entity.getString(QStringLiteral("_fileType")), QStringLiteral("with-preview"));
    }

    // An editor without a usable kind reports an empty text, or null when the settings allow
    // empty. A kind outside the list counts as no kind, so "drukproef" also gives the empty text.
    void fileTypeStart_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<QString>("value");
        QTest::newRow("no kind") << R"({"@class":"File","active":1})" << false << "";
        QTest::newRow("no kind, empty allowed") << R"({"@class":"File","active":1})" << true << "<null>";
        QTest::newRow("kind not listed") << R"({"@class":"File","active":1,"_fileType":"drukproef"})" << false << "";
        QTest::newRow("listed kind") << R"({"@class":"File","active":1,"_fileType":"imposition"})" << true
                                     << "imposition";
    }

    void fileTypeStart()
    {
        QFETCH(QString, record);
        QFETCH(bool, emptyAllowed);
        QFETCH(QString, value);
        Component field;
        field.entity = recordFrom(record);
        field.definition.put(QStringLiteral("settings"), emptyAllowed ? R"({"emptyAllowed":true})" : "{}");
        const auto editor = field.make(QStringLiteral("zv-metadata-editor-file-type"));
        auto* fileType = qobject_cast<ZVMetadataEditorFileType*>(editor.get());
        const JsonValue got = fileType->getValue();
        // Null gets its own marker, because as plain text it could not be told apart from the
        // empty text that other rows expect.
        QCOMPARE(got.isNull() ? QStringLiteral("<null>") : got.toText(), value);
        // Both forms of "no kind" look the same to the user, although getValue() keeps them apart.
        if (value.isEmpty() || value == QLatin1String("<null>"))
            QCOMPARE(fileType->selectedLabel(), QStringLiteral("--"));
    }

    void fileTypeChoiceWritesTheRecord()
    {
        // The container gives system fields a definition without a name.
        Component field;
        int changes = 0;
        field.changes = &changes;
        const auto editor = field.make(QStringLiteral("zv-metadata-editor-file-type"));
        auto* dropdown = editor->findChild<ZVDropdownBase*>(QStringLiteral("fileTypeDropdown"));
        editor->show();
        dropdown->open();
        QVERIFY(dropdown->menu());
        const QList<ZVDropdownEntryData>& entries = dropdown->menu()->entryData();
        // Opening the menu must offer the full list, the empty mark included.
        QCOMPARE(entries.size(), FileTypes::toList().size());
        // Without customer kinds the entries are "--", "imposition", "pdf-template" and
        // "with-preview", so index 2 is "pdf-template".
        dropdown->menu()->choose(2);
        // Retried, so the change may also arrive from the event loop after choose() has returned.
        QTRY_COMPARE(changes, 1);
        QCOMPARE(field.entity.getString(QStringLiteral("_fileType")), QStringLiteral("pdf-template"));
        // A missing name is shown as "--" elsewhere; that mark must not end up as a key in the
        // record.
        QVERIFY(!field.entity.containsKey(QStringLiteral("--")));
        auto* fileType = qobject_cast<ZVMetadataEditorFileType*>(editor.get());
        QCOMPARE(fileType->getValue().toText(), QStringLiteral("pdf-template"));
        // A named definition gets the value under its own name.
        field.definition.put(QStringLiteral("name"), QStringLiteral("soort"));
        const auto named = field.make(QStringLiteral("zv-metadata-editor-file-type"));
        // This second editor shares the record and the counter with the first one, so the count
        // goes on from 1 to 2. The value is checked without waiting, as choose() on the editor
        // takes effect at once.
        qobject_cast<ZVMetadataEditorFileType*>(named.get())->choose(QStringLiteral("imposition"));
        QCOMPARE(field.entity.getString(QStringLiteral("soort")), QStringLiteral("imposition"));
        QCOMPARE(changes, 2);
    }

    void fileTypeDisabled_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("recordActive");
        QTest::addColumn<int>("definitionActive");
        QTest::addColumn<bool>("off");
        QTest::newRow("editable") << false << 1 << 1 << false;
        QTest::newRow("disabled") << true << 1 << 1 << true;
        QTest::newRow("inactive record") << false << 0 << 1 << true;
        // Only the record's active flag locks the editor; an inactive definition leaves it open
        // for editing.
        QTest::newRow("inactive definition") << false << 1 << 0 << false;
    }

    void fileTypeDisabled()
    {
        QFETCH(bool, disabled);
        QFETCH(int, recordActive);
        QFETCH(int, definitionActive);
        QFETCH(bool, off);
        Component field;
        field.disabled = disabled;
        field.entity.put(QStringLiteral("active"), recordActive);
        field.definition.put(QStringLiteral("active"), definitionActive);
        const auto editor = field.make(QStringLiteral("zv-metadata-editor-file-type"));
        auto* dropdown = editor->findChild<ZVDropdownBase*>(QStringLiteral("fileTypeDropdown"));
        QCOMPARE(dropdown->canOpen(), !off);
    }

    // The label column tells which form is expected: true for the read-only label "disabledValue",
    // false for the text "value" of an editable field.
    void dummyEditors_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("faded");
        const QString dummy = QStringLiteral("zv-metadata-editor-dummy");
        const QString error = QStringLiteral("zv-metadata-editor-dummy-error");
        // An editable field stays blank and does not show the default, while the read-only row
        // with the same settings does show it.
        QTest::newRow("editable without value") << dummy << R"({"active":1})" << R"({"defaultValue":"std"})" << false
                                                << "" << false << false;
        QTest::newRow("editable with value") << dummy << R"({"active":1,"veld":12})" << "{}" << false << "12" << false
                                             << false;
        QTest::newRow("read-only shows the default") << dummy << R"({"active":1})" << R"({"defaultValue":"std"})"
                                                     << true << "std" << true << true;
        QTest::newRow("read-only without default") << dummy << R"({"active":1})" << "{}" << true << "--" << true
                                                   << true;
        // An empty text is treated like a missing value and becomes the empty mark.
        QTest::newRow("read-only empty text") << dummy << R"({"active":1,"veld":""})" << "{}" << true << "--" << true
                                              << true;
        // An inactive record makes both editors read-only, but only the error editor in the next
        // row is faded for it. The plain one fades for the disabled flag alone.
        QTest::newRow("inactive record, not faded") << dummy << R"({"active":0,"veld":"x"})" << "{}" << false << "x"
                                                    << true << false;
        QTest::newRow("error editor, inactive record, faded")
            << error << R"({"active":0,"veld":"x"})" << "{}" << false << "x" << true << true;
        QTest::newRow("error editor, editable") << error << R"({"active":1,"veld":"x"})" << "{}" << false << "x"
                                                << false << false;
    }

    void dummyEditors()
    {
        QFETCH(QString, tag);
        QFETCH(QString, record);
        QFETCH(QString, settings);
        QFETCH(bool, disabled);
        QFETCH(QString, text);
        QFETCH(bool, label);
        QFETCH(bool, faded);
        Component field;
        field.entity = recordFrom(record);
        field.definition.put(QStringLiteral("name"), QStringLiteral("veld"));
        field.definition.put(QStringLiteral("settings"), settings);
        field.disabled = disabled;
        int changes = 0;
        field.changes = &changes;
        const auto editor = field.make(tag);
        QVERIFY(editor);
        // Null for an editable field, so the text is compared through this pointer only when a
        // label is expected.
        auto* value = editor->findChild<ZVLabel*>(QStringLiteral("disabledValue"));
        QCOMPARE(value != nullptr, label);
        if (label)
            QCOMPARE(value->shownText(), text);
        else
            QCOMPARE(editor->findChild<ZVText*>(QStringLiteral("value"))->text(), text);
        // The local variable faded hides the helper of the same name, hence the leading colons.
        QCOMPARE(::faded(editor.get()), faded);
        auto* state = dynamic_cast<IMetadataEditorState*>(editor.get());
        // A deep copy is needed for the comparison, since a plain copy could change along with the
        // record.
        DatabaseObject before = field.entity.clone();
        // These editors ignore a new value: getValue() still gives what the record holds, the
        // record stays as it was and no callback runs.
        state->setValue(JsonValue(QStringLiteral("anders")));
        QVERIFY(state->getValue() == before[QStringLiteral("veld")]);
        QCOMPARE(field.entity.toString(), before.toString());
        QCOMPARE(changes, 0);
        // Hidden and read-only: nothing is drawn.
        field.hidden = true;
        field.disabled = true;
        QVERIFY(!field.make(tag)->findChild<ZVText*>());
    }

    void hiddenFieldMessage()
    {
        // The batch editor's copy of the record carries the message; the real record is untouched.
        const QString message
            = QStringLiteral("Can not edit this field because it is hidden by underlying logic for this record");
        Component field;
        field.definition.put(QStringLiteral("name"), QStringLiteral("veld"));
        DatabaseObject real = recordFrom(QStringLiteral(R"({"active":1,"veld":"geheim"})"));
        // The message is put in a clone. Writing it into the record itself would overwrite
        // "geheim", which the last check guards against.
        field.entity = real.clone();
        field.entity.put(QStringLiteral("veld"), message);
        field.disabled = true;
        const auto editor = field.make(QStringLiteral("zv-metadata-editor-dummy-error"));
        QCOMPARE(editor->findChild<ZVLabel*>(QStringLiteral("disabledValue"))->shownText(), message);
        // The message is also what the editor reports as its value, so code that reads this editor
        // gets the message and not the real content.
        QCOMPARE(dynamic_cast<IMetadataEditorState*>(editor.get())->getValue().toText(), message);
        QCOMPARE(real.getString(QStringLiteral("veld")), QStringLiteral("geheim"));
    }

    void dummyViewer_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("faded");
        QTest::newRow("missing, no default") << R"({"active":1})" << "{}" << "--" << false;
        QTest::newRow("missing, default") << R"({"active":1})" << R"({"defaultValue":"std"})" << "std" << false;
        QTest::newRow("empty text") << R"({"active":1,"veld":""})" << "{}" << "--" << false;
        QTest::newRow("number") << R"({"active":1,"veld":42})" << "{}" << "42" << false;
        // A boolean false is a value and is written out; it must not be taken for a missing one.
        QTest::newRow("boolean") << R"({"active":1,"veld":false})" << "{}" << "false" << false;
        // This viewer does fade for an inactive record, unlike the time and file-type viewers
        // above.
        QTest::newRow("inactive record") << R"({"active":0,"veld":"x"})" << "{}" << "x" << true;
    }

    void dummyViewer()
    {
        QFETCH(QString, record);
        QFETCH(QString, settings);
        QFETCH(QString, text);
        QFETCH(bool, faded);
        Component field;
        field.entity = recordFrom(record);
        field.definition.put(QStringLiteral("name"), QStringLiteral("veld"));
        field.definition.put(QStringLiteral("settings"), settings);
        const auto viewer = field.make(QStringLiteral("zv-metadata-viewer-dummy"));
        QVERIFY(qobject_cast<ZVMetadataViewerDummy*>(viewer.get()));
        // The value is checked both at the viewer and in its label, so the two cannot drift apart.
        QCOMPARE(qobject_cast<ZVMetadataViewerDummy*>(viewer.get())->value(), text);
        QCOMPARE(shown(viewer.get()), text);
        QCOMPARE(::faded(viewer.get()), faded);
        // The stock items' viewer is this one.
        QCOMPARE(ZVWidgetFactory().factory(QStringLiteral("zv-metadata-viewer-dummy")).has_value(), true);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below it.
QTEST_MAIN(TstMetadataSystemFields)
#include "tst_metadata_system_fields.moc"
