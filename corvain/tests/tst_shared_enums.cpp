/*
 * Pins down the texts, names and lookup rules of the shared enums, file types, view types and text
 * helpers, so that a changed spelling or fallback shows up as a failed row. Most checks are
 * tables: a function ending in _data fills the rows, and Qt Test runs the function of the same
 * name once per row, which reads its columns with QFETCH. The tests need no set-up and no order,
 * but the list of customer file types outlives a single test and is emptied again by the one that
 * fills it.
 */
#include "core/enums/copy_move_mode.h"
#include "core/enums/json_operands.h"
#include "core/enums/notification_severity.h"
#include "core/enums/upload_mode.h"
#include "core/enums/user_group.h"
#include "core/util/file_types.h"
#include "core/util/text_utilities.h"
#include "core/util/view_type_extension.h"
#include "core/vo/database_object.h"
#include "l10n/melvane_text.h"

#include "pkg_core/exceptions/message_exception.h"

#include <QTest>

// Some slots have the names of the free functions they test and hide them inside the class, so
// those calls are written with a leading ::, without which they would mean the slot.
class TestSharedEnums : public QObject
{
    Q_OBJECT

private slots:
    void textForms();
    void copyMoveModeFromString_data();
    void copyMoveModeFromString();
    void fileTypeRules_data();
    void fileTypeRules();
    void hasValidFileType_data();
    void hasValidFileType();
    void customerKindsComeLastWithoutDuplicates();
    void mappedType_data();
    void mappedType();
    void viewTypeLabels();
    void safeViewTypeFromName();
    void camelCaseToDashCase_data();
    void camelCaseToDashCase();
    void capitalize();
};

// Two forms exist: toString() puts the type in front, as in "UserGroup.tester", and enumName()
// gives the bare name. enumFromName() goes back from the bare name.
void TestSharedEnums::textForms()
{
    QCOMPARE(toString(CopyMoveMode::copy), QStringLiteral("CopyMoveMode.copy"));
    QCOMPARE(toString(CopyMoveMode::unknown), QStringLiteral("CopyMoveMode.unknown"));
    QCOMPARE(toString(JsonOperands::replace), QStringLiteral("JsonOperands.replace"));
    QCOMPARE(toString(NotificationSeverity::fatal), QStringLiteral("NotificationSeverity.fatal"));
    QCOMPARE(toString(NotificationSeverity::none), QStringLiteral("NotificationSeverity.none"));
    // The enumerator ends in an underscore because volatile is a C++ keyword; the text form leaves
    // the underscore out.
    QCOMPARE(toString(UploadMode::volatile_), QStringLiteral("UploadMode.volatile"));
    QCOMPARE(enumName(UserGroup::dnaviewer), QStringLiteral("dnaviewer"));
    QCOMPARE(toString(UserGroup::tester), QStringLiteral("UserGroup.tester"));
    QVERIFY(enumFromName<UserGroup>(QStringLiteral("beeldbank")) == UserGroup::beeldbank);
    // A name that matches no enumerator gives nullopt. Case counts unless Qt::CaseInsensitive is
    // passed, as the next check does to find add from "ADD".
    QVERIFY(enumFromName<UserGroup>(QStringLiteral("Admin")) == std::nullopt);
    QVERIFY(enumFromName<JsonOperands>(QStringLiteral("ADD"), Qt::CaseInsensitive) == JsonOperands::add);
}

void TestSharedEnums::copyMoveModeFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CopyMoveMode>("expected");
    QTest::newRow("upper case") << "MOVE" << CopyMoveMode::move;
    QTest::newRow("lower case") << "copy" << CopyMoveMode::copy;
    QTest::newRow("empty") << "" << CopyMoveMode::unknown;
    // Case is ignored but blanks are not trimmed: "copy" is found, while "copy " with its trailing
    // blank falls back to unknown. The fallback is a value, so callers get no error.
    QTest::newRow("other") << "copy " << CopyMoveMode::unknown;
}

void TestSharedEnums::copyMoveModeFromString()
{
    QFETCH(QString, text);
    QFETCH(CopyMoveMode, expected);
    QVERIFY(CopyMoveModeExtension::fromString(text) == expected);
}

// The third rule is not simply the opposite of the other two: with-preview has neither a slideout
// nor an editor, yet it does not ask. Asking is for "--", the empty text and kinds that are not
// built in.
void TestSharedEnums::fileTypeRules_data()
{
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<bool>("slideout");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("ask");
    QTest::newRow("none") << "--" << false << false << true;
    QTest::newRow("imposition") << "imposition" << false << true << false;
    QTest::newRow("pdf-template") << "pdf-template" << true << false << false;
    QTest::newRow("with-preview") << "with-preview" << false << false << false;
    QTest::newRow("empty") << "" << false << false << true;
    QTest::newRow("customer kind") << "brochure" << false << false << true;
}

void TestSharedEnums::fileTypeRules()
{
    QFETCH(QString, fileType);
    QFETCH(bool, slideout);
    QFETCH(bool, editor);
    QFETCH(bool, ask);
    QCOMPARE(FileTypes::hasSlideoutApp(fileType), slideout);
    QCOMPARE(FileTypes::hasEditorApp(fileType), editor);
    QCOMPARE(FileTypes::mustAskForEditor(fileType), ask);
}

// A record passes only if it is of class File and its kind is in the known list. "--" is in that
// list and passes, whereas an empty text, a null and an unregistered kind do not.
void TestSharedEnums::hasValidFileType_data()
{
    QTest::addColumn<QString>("klass");
    QTest::addColumn<JsonValue>("fileType");
    QTest::addColumn<bool>("expected");
    QTest::newRow("template file") << "File" << JsonValue("pdf-template") << true;
    QTest::newRow("no kind") << "File" << JsonValue("--") << true;
    QTest::newRow("empty kind") << "File" << JsonValue("") << false;
    QTest::newRow("unknown kind") << "File" << JsonValue("brochure") << false;
    QTest::newRow("null kind") << "File" << JsonValue() << false;
    QTest::newRow("folder") << "Folder" << JsonValue("pdf-template") << false;
}

void TestSharedEnums::hasValidFileType()
{
    QFETCH(QString, klass);
    QFETCH(JsonValue, fileType);
    QFETCH(bool, expected);
    DatabaseObject record = DatabaseObject::forKlass(klass);
    record.put(QStringLiteral("_fileType"), fileType);
    QCOMPARE(FileTypes::hasValidFileType(record), expected);
    // Here the _fileType key is missing altogether, which has to count as invalid just like the
    // null in the table.
    QVERIFY(!FileTypes::hasValidFileType(DatabaseObject::forKlass(QStringLiteral("File"))));
}

void TestSharedEnums::customerKindsComeLastWithoutDuplicates()
{
    QCOMPARE(FileTypes::toList(), (QStringList { "--", "imposition", "pdf-template", "with-preview" }));
    // customerFileTypes() hands out the list itself, so this assignment changes what toList()
    // returns from now on. Of the three names, imposition is built in already and the second
    // brochure repeats the first, so the four built-in kinds grow by one to five.
    FileTypes::customerFileTypes()
        = { QStringLiteral("brochure"), QStringLiteral("imposition"), QStringLiteral("brochure") };
    QCOMPARE(FileTypes::toList(), (QStringList { "--", "imposition", "pdf-template", "with-preview", "brochure" }));
    // Emptied again because other tests in this process, such as the "unknown kind" row, count on
    // brochure not being registered.
    FileTypes::customerFileTypes().clear();
}

void TestSharedEnums::mappedType_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("kind");
    QTest::newRow("pdf") << ".pdf"
                         << "pdf";
    QTest::newRow("jpeg") << ".jpeg"
                          << "image";
    QTest::newRow("svg") << ".svg"
                         << "image";
    QTest::newRow("xlsm") << ".xlsm"
                          << "spreadsheet";
    QTest::newRow("mov") << ".mov"
                         << "video";
    QTest::newRow("htm") << ".htm"
                         << "html";
    QTest::newRow("md") << ".md"
                        << "markdown";
    // The lookup is exact: the extension needs its dot and lower case. Whatever does not match
    // gives an empty text and no error.
    QTest::newRow("capitals") << ".PDF"
                              << "";
    QTest::newRow("without dot") << "pdf"
                                 << "";
    QTest::newRow("other") << ".docx"
                           << "";
}

void TestSharedEnums::mappedType()
{
    QFETCH(QString, extension);
    QFETCH(QString, kind);
    QCOMPARE(ZVFilesWithPreview::getMappedType(extension), kind);
}

void TestSharedEnums::viewTypeLabels()
{
    // The language comes from the text object passed in, so both languages can be checked without
    // switching a locale.
    QCOMPARE(ViewTypeExtension::label(ViewType::list, appTextEN()), QStringLiteral("List"));
    QCOMPARE(ViewTypeExtension::label(ViewType::list, appTextNL()), QStringLiteral("Lijst"));
    QCOMPARE(ViewTypeExtension::label(ViewType::table, appTextNL()), QStringLiteral("Tabel"));
    QCOMPARE(ViewTypeExtension::label(ViewType::tile, appTextEN()), QStringLiteral("Tiles"));
    QCOMPARE(ViewTypeExtension::label(ViewType::tile, appTextNL()), QStringLiteral("Tegels"));
    QCOMPARE(ViewTypeExtension::label(ViewType::grid, appTextNL()), QStringLiteral("Grid"));
    // These view types have no label, and asking for one throws. Code that goes through all view
    // types has to leave them out or catch the exception.
    for (ViewType type : { ViewType::form, ViewType::shop, ViewType::orderLine }) {
        try {
            (void)ViewTypeExtension::label(type, appTextEN());
            QFAIL("no label expected");
        } catch (const MessageException& error) {
            QCOMPARE(error.message(), QStringLiteral("Unhandled label for ViewType enum"));
        }
    }
}

void TestSharedEnums::safeViewTypeFromName()
{
    QVERIFY(::safeViewTypeFromName(QStringLiteral("tile")) == ViewType::tile);
    QVERIFY(::safeViewTypeFromName(QStringLiteral("orderLine")) == ViewType::orderLine);
    // Unlike enumFromName(), this lookup throws on an unknown name. Case counts, so "Tile" fails
    // where "tile" is found, and an empty name is refused too.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)::safeViewTypeFromName(QStringLiteral("Tile")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)::safeViewTypeFromName(QString()));
}

// A run of capitals stays together until the capital that starts the next word: ZVMetadata splits
// into zv and metadata, and KT stays kt. A capital at the very start gets no dash.
void TestSharedEnums::camelCaseToDashCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("class name") << "ZVMetadataFormTextInput"
                                << "zv-metadata-form-text-input";
    QTest::newRow("inner capital") << "aB"
                                   << "a-b";
    QTest::newRow("leading capital") << "Default"
                                     << "default";
    QTest::newRow("all capitals") << "KT"
                                  << "kt";
    // The capital gets its dash even right after an existing one, so two dashes come out.
    QTest::newRow("dash kept") << "my-Name"
                               << "my--name";
    QTest::newRow("zv prefix") << "ZVTorvinScaffold"
                               << "zv-torvin-scaffold";
}

void TestSharedEnums::camelCaseToDashCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::camelCaseToDashCase(text), expected);
}

void TestSharedEnums::capitalize()
{
    // Only the first letter changes; the capital B inside stays as it is.
    QCOMPARE(::capitalize(QStringLiteral("checkBox")), QStringLiteral("CheckBox"));
    QCOMPARE(::capitalize(QString()), QString());
}

// Starts without a GUI application, which is enough as long as no test here creates a widget.
QTEST_GUILESS_MAIN(TestSharedEnums)
#include "tst_shared_enums.moc"
