/*
 * Builds the panel of a whole record after a login and checks which editors it picks, what it
 * would save and what its viewers display. Each test, and each data row, gets a new session from
 * init(). show() then creates the panel and returns its state once the server and the throttles
 * are quiet; shown() reads from that same panel, so it needs a show() that succeeded. The process
 * has its own main(), because the time zone must be fixed before the application exists.
 */
#include "metadata_session.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_boolean_viewer.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_check_box.h"

#include <QApplication>
#include <QTest>

#include <ctime>

#include <memory>

namespace {

// Three demo records: an active one that has most fields filled, an inactive one, and one whose
// values were stored in other forms but have to read the same.
const QString kOrder = QStringLiteral("#31:800");
const QString kArchived = QStringLiteral("#31:801");
const QString kImported = QStringLiteral("#31:802");

} // namespace

// A demo file's record panel with number, check-box, date and choice fields, logged in as demo against the
// loopback server, in both modes.
class TstMetadataValuePanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Declared after the session so that it is destroyed first, the order cleanup() follows as
    // well.
    std::unique_ptr<ZVMetadataContainer> m_container;

    // Null means that the panel was not built or that one of the waits failed, so callers check it
    // before going on. The state comes from m_container and must not be used after the next show()
    // or cleanup().
    ZVMetadataContainerState* show(const QString& id, ZVMetadataContainerMode mode)
    {
        m_container = m_session->panel(id, mode, QSize(800, 1200));
        if (!m_container || !serverRoundTrip() || !throttlesEnded())
            return nullptr;
        return m_container->state();
    }

    // The value label's text of a viewer, the check mark's state as "checked"/"unchecked".
    QString shown(const QString& field) const
    {
        // Found by object name, "field_" plus the field's key; a wrong key gives "<no field>"
        // instead of a crash.
        QWidget* frame = m_container->findChild<QWidget*>(QStringLiteral("field_") + field);
        if (!frame)
            return QStringLiteral("<no field>");
        if (auto* mark = frame->findChild<ZVBooleanViewer*>())
            return mark->value() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        auto* label = frame->findChild<ZVLabel*>(QStringLiteral("value"));
        // Number formats may put a no-break space after the currency sign. It is replaced by a
        // plain one, so the tables can be typed with ordinary blanks, as in "€ 1.234,50".
        return label ? label->shownText().replace(QChar(0xA0), u' ') : QStringLiteral("<no label>");
    }

private slots:
    // The locale is set each time because it lives in a shared service and
    // viewersShowTheLocaleForms() changes it.
    void init()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("nl_NL"));
    }

    // The panel was made by the session, so it goes first.
    void cleanup()
    {
        m_container.reset();
        m_session.reset();
    }

    void editorsPerField()
    {
        ZVMetadataContainerState* state = show(kOrder, ZVMetadataContainerMode::edit);
        QVERIFY(state);
        // Fields that look alike can differ in kind: "spoed" gets the plain check box, while
        // "dubbelzijdig" and "active" get the one for integers.
        const QHash<QString, QString> classes { { "oplage", "ZVMetadataEditorIntegerInput" },
            { "formaat", "ZVMetadataEditorFloatInput" }, { "verkoopprijs", "ZVMetadataEditorCurrencyInput" },
            { "spoed", "ZVMetadataEditorCheckBox" }, { "dubbelzijdig", "ZVMetadataEditorIntegerCheckBox" },
            { "active", "ZVMetadataEditorIntegerCheckBox" }, { "verschijningsdatum", "ZVMetadataEditorDateInput" },
            { "papiersoort", "ZVMetadataEditorComboBox" } };
        for (auto it = classes.begin(); it != classes.end(); ++it) {
            QWidget* editor = state->editorWidget(it.key());
            QVERIFY2(editor, qPrintable(it.key()));
            QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), it.value());
        }
        // The loop has already confirmed this field's class, so the cast does not give null.
        auto* paper = qobject_cast<ZVMetadataEditorComboBox*>(state->editorWidget(QStringLiteral("papiersoort")));
        QStringList values;
        for (const DataObject& option : paper->items())
            values << option.value;
        // The empty option, then sort keys as texts ("10" before "2"), equal keys by the Dutch label.
        QCOMPARE(values, (QStringList { "", "mat", "bio", "glans" }));
    }

    // Opening a record and saving it without an edit may not alter a stored field. kind() is
    // compared as well as the value, so that a number does not come back as a text or a boolean.
    void untouchedFieldsSaveAsStored()
    {
        ZVMetadataContainerState* state = show(kOrder, ZVMetadataContainerMode::edit);
        QVERIFY(state);
        const DatabaseObject data = state->fetchData();
        const DatabaseObject record = *m_session->record(kOrder);
        for (const char* name : { "oplage", "paginas", "formaat", "gewicht", "verkoopprijs", "spoed",
                 "gecontroleerd", "dubbelzijdig", "verschijningsdatum", "papiersoort" }) {
            const QString field = QString::fromLatin1(name);
            QVERIFY2(data[field] == record[field], qPrintable(field + u' ' + data[field].textForm()));
            QCOMPARE(data[field].kind(), record[field].kind());
        }
        // Fields the record lacks take what their editors show first.
        QCOMPARE(data[QStringLiteral("afgiftedatum")], JsonValue(0));
        // An editor's first choice counts as its value, even though the user never picked it.
        QCOMPARE(data[QStringLiteral("levering")], JsonValue(QStringLiteral("koerier")));
    }

    // The editors of an inactive record are disabled, yet fetchData() must still return what is
    // stored. The date -86400000 is one day before 1970 in milliseconds (24 × 60 × 60 × 1000); the
    // viewer shows "--" for it, but the value itself is kept.
    void archivedRecordKeepsItsValues()
    {
        ZVMetadataContainerState* state = show(kArchived, ZVMetadataContainerMode::edit);
        QVERIFY(state);
        // Only the record's own switch stays editable.
        QVERIFY(state->editorWidget(QStringLiteral("active"))->findChild<ZVCheckBox*>());
        QVERIFY(!state->editorWidget(QStringLiteral("dubbelzijdig"))->findChild<ZVCheckBox*>());
        const DatabaseObject data = state->fetchData();
        QCOMPARE(data[QStringLiteral("oplage")], JsonValue(8000));
        QCOMPARE(data[QStringLiteral("formaat")], JsonValue(21.0));
        QCOMPARE(data[QStringLiteral("verschijningsdatum")], JsonValue(-86400000));
        QCOMPARE(data[QStringLiteral("active")], JsonValue(0));
    }

    void viewersShowTheLocaleForms_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        // Each list of texts below follows this order, position by position, so a new field needs
        // an entry in every row.
        const QStringList fields { "oplage", "paginas", "formaat", "gewicht", "verkoopprijs", "spoed", "gecontroleerd",
            "dubbelzijdig", "verschijningsdatum", "afgiftedatum", "papiersoort", "levering" };
        // Between this row and the English one only the price and the option labels change; plain
        // numbers and dates read the same in both.
        QTest::newRow("order, Dutch") << kOrder << "nl_NL" << fields
                                      << QStringList { "750", "24", "12.5", "0.1", "€ 1.234,50", "checked",
                                             "unchecked", "checked", "2026-03-07", "--", "Mat", "Koerier" };
        QTest::newRow("order, English") << kOrder << "en_US" << fields
                                        << QStringList { "750", "24", "12.5", "0.1", "$1,234.50", "checked",
                                               "unchecked", "checked", "2026-03-07", "--", "Matt", "Courier" };
        QTest::newRow("imported forms") << kImported << "nl_NL" << fields
                                        << QStringList { "600", "7", "12.5", "2.5", "€ 19,95", "checked", "checked",
                                               "checked", "2026-03-07", "--", "--", "Koerier" };
        QTest::newRow("archived: inactive option, dates before 1970")
            << kArchived << "nl_NL" << fields
            << QStringList { "8000", "12", "21.0", "0.1", "€ 0,00", "unchecked", "unchecked", "unchecked", "--", "--",
                   "--", "Afhalen" };
    }

    void viewersShowTheLocaleForms()
    {
        QFETCH(QString, record);
        QFETCH(QString, locale);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, texts);
        // Comes before show(), so the panel is built in the row's locale and not in the one from
        // init().
        ServiceRegistry::get<ZVLocaleModel>().setLocale(locale);
        QVERIFY(show(record, ZVMetadataContainerMode::view));
        QStringList found;
        for (const QString& field : fields)
            found << shown(field);
        // Comparing the complete lists reports the position of the first difference, which leads
        // back to the field.
        QCOMPARE(found, texts);
    }
};

int main(int argc, char** argv)
{
    // A zone ahead of UTC, as the demo users' is: the evening timestamp falls on the next day.
    qputenv("TZ", "Europe/Amsterdam");
    // Makes the C library take over the new TZ before Qt or a test converts a time. In winter this
    // zone is one hour ahead: 23:30 UTC on 6 March is 00:30 on 7 March.
    tzset();
    QApplication application(argc, argv);
    TstMetadataValuePanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_metadata_value_panel.moc"
