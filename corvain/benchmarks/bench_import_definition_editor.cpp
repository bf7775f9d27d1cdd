// The import definition editor over a definition of 300 field entries: the time from creating the editor until every
// card shows, and of one keystroke in the value input of a card.
#include "metadata_bench_support.h"

#include "base/slideouts/widgets/zv_import_definition_field.h"
#include "base/slideouts/zv_import_definition_record_editor_slideout.h"
#include "core/flux/import_definitions_store.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_widgets/input/zv_text_input.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int fieldCount = 300;
constexpr int rounds = 3;
// The check after the typing loop compares the length of the entry's value with this count, which
// works because payload() gives every entry an empty value and each key adds one character.
constexpr int keystrokes = 20;

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Builds the record the editor opens, with the definition itself stored as JSON text in the
// record's value field. The entries vary with n: entry 0 has column A, type integer and a prefix
// transformation, while entry 27 has column B (27 % 26 = 1), type integer and no transformation.
QString payload()
{
    QStringList fields;
    for (int n = 0; n < fieldCount; ++n) {
        // The fourth marker sits directly behind false, so the text put there brings its own
        // leading comma; an empty string then still leaves a well-formed object.
        fields << QStringLiteral(R"({"column":"%1","fieldname":"veld%2","type":"%3","value":"","use":true,"mandatory":false%4})")
                      .arg(QChar(u'A' + n % 26))
                      .arg(n)
                      .arg(n % 3 == 0 ? QStringLiteral("integer") : QStringLiteral("string"))
                      .arg(n % 10 == 0 ? QStringLiteral(R"(,"transformations":[{"function":"prefix","params":[{"text":"p"}]}])")
                                       : QString());
    }
    const QString document = QStringLiteral(
        R"({"transactions":true,"headerrow":0,"startrow":1,"hasheader":true,"targetclass":"File","needsparentid":true,)"
        R"("sheetindex":0,"update":true,"newonly":false,"existingonly":false,"recursive":false,"fields":[%1]})")
                                 .arg(fields.join(u','));
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("ImportDefinition"));
    record.setRecordId(QStringLiteral("#34:9000"));
    record.put(QStringLiteral("name"), QStringLiteral("Groot"));
    record.put(QStringLiteral("customer"), QStringLiteral("#3:1"));
    record.put(QStringLiteral("value"), document);
    return record.toString();
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sends the standard paths to Qt's test locations, so that a run does not read or write the
    // user's own settings and data found through them.
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    MetadataBench::Services services;
    if (!MetadataBench::registerServicesWithTextDefinitions(20, services)) {
        std::fprintf(stderr, "the definitions did not reach the store\n");
        return 1;
    }
    ServiceRegistry::registerSingleton<ImportDefinitionsStore>(std::make_unique<ImportDefinitionsStore>(services.records));
    // Made once, outside the clock, so building the text does not count towards opening the
    // editor.
    const QString text = payload();

    std::printf("import definition editor, %d field entries (" CARVELLE_BENCHMARK_BUILD ", offscreen)\n", fieldCount);
    std::vector<double> opens;
    std::vector<double> keys;
    std::vector<double> madeAfter;
    for (int round = 0; round < rounds; ++round) {
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("bench"));
        parameters.put(QStringLiteral("fullWidth"), true);
        parameters.put(QStringLiteral("payload"), text);
        // Started before the constructor, so creating the editor counts as well as filling it. The
        // editor of a round is destroyed at the end of that round, after its last reading.
        QElapsedTimer clock;
        clock.start();
        auto editor = std::make_unique<ZVImportDefinitionRecordEditorSlideout>(parameters);
        editor->resize(1366, 768);
        editor->show();
        // The size is tested first because all_of is true for an empty list. A card is visible
        // only when its ancestors are shown too, which is why show() comes before the wait.
        MetadataBench::waitUntil([&editor] {
            const QList<ZVImportDefinitionField*> cards = editor->cards();
            return cards.size() == fieldCount && std::all_of(cards.begin(), cards.end(), [](auto* card) {
                return card->isVisible();
            });
        });
        // Shown means laid out and painted: the frame after the cards came.
        const double built = ms(clock);
        // Delivers the events still queued, layout requests among them, before grab() renders the
        // whole editor into a pixmap. The picture is thrown away; only the work of painting it
        // matters.
        QCoreApplication::sendPostedEvents();
        (void)editor->grab();
        // Read from the same clock as built, so this figure includes the time in which the cards
        // were made.
        opens.push_back(ms(clock));
        madeAfter.push_back(built);

        // A text entry: an integer entry starts from its repaired 0.
        ZVImportDefinitionField* card = editor->cards().at(fieldCount / 2 + 1);
        // The card is entry 151: 151 % 3 = 1 makes it a string and 151 % 10 = 1 leaves it without
        // a transformation. Entry 150 would be an integer with one. The cast gives null for
        // another kind of editor, and the single check on line covers that case too.
        auto* input = dynamic_cast<ZVMetadataEditorTextInput*>(card->form()->state()->editorWidget(QStringLiteral("value")));
        QLineEdit* line = input && input->textInput() ? input->textInput()->lineEdit() : nullptr;
        if (!line) {
            std::fprintf(stderr, "no value input\n");
            return 1;
        }
        line->setFocus();
        for (int k = 0; k < keystrokes; ++k) {
            QElapsedTimer key;
            key.start();
            // QLineEdit inserts the text of the event, not its key code, so the "5" has to be
            // passed along.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
            QApplication::sendEvent(line, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
            QApplication::sendEvent(line, &release);
            // sendEvent returns after the line edit has handled the key; this pass adds the work
            // that was queued meanwhile, such as repaints, to the keystroke's time.
            QCoreApplication::processEvents();
            keys.push_back(ms(key));
        }
        // Reads the card's entry instead of the line edit, so a run in which the typing stayed in
        // the widget is stopped before its times are reported.
        if (card->field().getString(QStringLiteral("value")).size() != keystrokes) {
            std::fprintf(stderr, "the keystrokes did not reach the entry\n");
            return 1;
        }
    }
    std::printf("open until every card shows, laid out and painted: median %.0f ms (target 2000 ms); every card made "
                "after %.0f ms\n",
        MetadataBench::median(opens), MetadataBench::median(madeAfter));
    std::printf("one keystroke in a card: median %.2f ms (target 30 ms)\n", MetadataBench::median(keys));
    return 0;
}
