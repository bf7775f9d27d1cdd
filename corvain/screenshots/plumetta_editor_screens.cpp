/*
 * Takes one open template designer through a fixed series of states and hands its window to the
 * write callback after each. The states follow one another in the same window, so each step undoes
 * what it did before the next begins: the selection is cleared, the name is filled in again and
 * the colour sheet is dismissed. The formatter comes last and is left open. Waits test a condition
 * where there is one and add a fixed pause for what is drawn afterwards.
 */
#include "plumetta_editor_screens.h"

#include "plumetta_editor_page.h"

#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "core/metadata/metadata_contract.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "widgets/plumetta/zv_plumetta_panels.h"
#include "widgets/plumetta/zv_plumetta_record_editor.h"
#include "widgets/zv_modal_route.h"

#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_plumetta/widgets/plumetta_properties.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"

#include <QTest>

namespace {

// The floating menu open over a selected element, then the properties panel with each of its sections open.
void writeMenuAndProperties(ZVFileRecordEditorPdfTemplateSlideout& designer, const QString& folder,
    const std::function<void(QWidget&, const QString&)>& write)
{
    ZVPlumettaRecordEditor* editor = designer.editor();
    QWidget& window = *editor->window();
    CanvasModel* model = editor->canvas()->model();
    // Without a page there is nothing to select; these pictures are then skipped and the caller
    // goes on with the others.
    if (!model || !model->root() || model->root()->children().isEmpty())
        return;
    ElementModel* page = model->root()->children().first();
    // Takes the last element of the first page, or the page itself when it is empty, so a bare
    // template can be photographed too.
    ElementModel* element = page->children().isEmpty() ? page : page->children().last();
    designer.bus()->fire(SelectByIdAction(element->id()));
    // The selection travels over the event bus; the panel showing something is the sign that it
    // has arrived.
    static_cast<void>(QTest::qWaitFor([editor] { return editor->properties()->shown() != nullptr; }, 5000));
    QTest::qWait(300);
    editor->fab()->fab()->toggle();
    QTest::qWait(800);
    write(window, folder + QStringLiteral("/plumetta-menu.png"));
    // The menu is closed before the panel's pictures, with time to disappear, or it would still
    // lie over them.
    designer.bus()->fire(CloseFabAction());
    QTest::qWait(600);
    for (int section = 0; section < PlumettaProperties::SectionCount; ++section) {
        editor->properties()->_ON_ExpansionChanged(section, false);
        QTest::qWait(400);
        // The section's index goes into the file name, so the pictures count up from
        // plumetta-properties-0.png.
        write(window, folder + QStringLiteral("/plumetta-properties-%1.png").arg(section));
    }
    designer.bus()->fire(UnselectAllAction());
    QTest::qWait(300);
}

} // namespace

bool writePlumettaEditorScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write)
{
    PlumettaEditorGallery gallery;
    if (!gallery.start())
        return false;
    QWidget& window = *gallery.window();
    window.show();
    ZVPlumettaRecordEditor* editor = gallery.designer()->editor();
    // The canvas is filled some time after the start, so it is polled for up to ten seconds.
    static_cast<void>(QTest::qWaitFor([editor] { return editor->canvas()->isNotEmpty(); }, 10000));
    QTest::qWait(1500);
    write(window, folder + QStringLiteral("/plumetta-editor.png"));
    writeMenuAndProperties(*gallery.designer(), folder, write);

    // The form may have no state yet or no name field; the picture of the failed validation is
    // then left out.
    if (auto* state = editor->panels()->form()->containerState(); state && state->getEditor(QStringLiteral("name"))) {
        state->getEditor(QStringLiteral("name"))->setValue(JsonValue(QString()));
        editor->_ON_ValidateClick();
        static_cast<void>(QTest::qWaitFor([editor] { return !editor->isBusy(); }, 10000));
        QTest::qWait(500);
        write(window, folder + QStringLiteral("/plumetta-editor-invalid.png"));
        // Fills the name in again, so that the emptied field does not carry over into the later
        // pictures.
        state->getEditor(QStringLiteral("name"))->setValue(JsonValue(QStringLiteral("aanbieding-a4.pdf")));
    }

    // The result is dropped instead of awaited: the picture needs the sheet open, and the loop
    // below closes it.
    static_cast<void>(editor->_ON_ColorSelection(QColor(0x1E, 0x90, 0xFF)));
    QTest::qWait(500);
    write(window, folder + QStringLiteral("/plumetta-colour-sheet.png"));
    for (ZVModalRoute* route : ZVModalRoute::openRoutes(&window))
        route->dismiss();
    QTest::qWait(300);

    gallery.openFormatter();
    QTest::qWait(2500);
    write(window, folder + QStringLiteral("/plumetta-formatter.png"));
    return true;
}
