/*
 * Lists the metadata definitions that have a settings form, builds the form of the chosen one and
 * stores what was edited. start() logs in, collects and sorts the definitions, builds the window
 * and selects the first row, which leads to choose(). Each change in the form refreshes the
 * hand-back text, and saveShown() merges the form's settings into the definition and sends it off.
 * A row in the list and an index in the definitions are the same number, so the two must keep the
 * same order. The window and its controls exist only after a successful start().
 */
#include "metadata_forms_page.h"

#include "metadata_session.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"
#include "core/metadata/input_types.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/forms/metadata_form_host.h"
#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

#include "pkg_widgets/display/zv_label.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The label holds its translations as JSON, so it is resolved first. A label that reads Naam, of
// input type t and with the name n, becomes "Naam  (t, n)".
QString caption(DatabaseObject definition)
{
    return Intl::translationFromJsonString(JsonValue(definition.label())) + QStringLiteral("  (")
        + definition.inputType() + QStringLiteral(", ") + definition.name() + u')';
}

// Shared by choose() and panels(); the data width set here is a default that panels() replaces
// with a narrower one.
MetadataFormParameters parametersFor(DatabaseObject definition, ZVMetadataContainerMode mode)
{
    MetadataFormParameters parameters;
    parameters.setSettings(definition.settings());
    parameters.setMode(mode);
    // The widths of the definitions' record editor; the viewer's value column is a little narrower.
    parameters.setFormLabelWidth(190);
    parameters.setFormDataWidth(mode == ZVMetadataContainerMode::edit ? 408 : 368);
    return parameters;
}

} // namespace

struct MetadataFormsGallery::Parts
{
    // Declared before the window, so it is destroyed after it.
    MetadataSession session;
    QList<DatabaseObject> definitions;
    std::unique_ptr<QWidget> window;
    // This and the other plain pointers belong to the window's widget tree: they are null until
    // start() and must not be used once the window is gone.
    QListWidget* list = nullptr;
    QComboBox* mode = nullptr;
    QScrollArea* formArea = nullptr;
    // Every choose() replaces the form and the scroll area deletes the old one, so this pointer
    // has to notice a deletion.
    QPointer<QWidget> form;
    QPlainTextEdit* handBack = nullptr;
    QLabel* status = nullptr;
    // Index of the definition on show; -1 as long as none was chosen, in which case saveShown()
    // does nothing.
    int shown = -1;

    // Reads the live state of the form, not the stored definition, so it shows edits that are not
    // saved yet. Without a form state the text is emptied.
    void showHandBack()
    {
        IMetadataFormState* state = MetadataFormHost::stateOf(form);
        if (!state) {
            handBack->setPlainText(QString());
            return;
        }
        handBack->setPlainText(QStringLiteral("settings:\n") + state->getSettings().toString(2)
            + QStringLiteral("\n\ninputValidation:\n") + state->getInputValidation().toString(2));
    }
};

MetadataFormsGallery::MetadataFormsGallery()
    : m_parts(std::make_unique<Parts>())
{ }

MetadataFormsGallery::~MetadataFormsGallery()
{
    // The forms listen to the session's stores: they go first.
    m_parts->window.reset();
}

bool MetadataFormsGallery::start()
{
    Parts& p = *m_parts;
    if (!p.session.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    for (DatabaseObject definition : ServiceRegistry::get<MetadataDefinitionsStore>().fetchAll()) {
        const QString tag = ZVMetadataForms::tagOf(definition.inputType());
        // A definition needs both: a known input type and a form widget registered under that
        // type's tag. With only one of the two it is left out of the list.
        if (InputTypes::instance().find(definition.inputType()) && ZVWidgetFactory()._contains(tag))
            p.definitions << definition;
    }
    // Has to happen before the list is filled, as rows are matched to definitions by index.
    // Definitions with equal sort strings keep the order in which they were fetched.
    std::stable_sort(p.definitions.begin(), p.definitions.end(),
        [](const DatabaseObject& a, const DatabaseObject& b) { return a.sortString() < b.sortString(); });

    p.window = std::make_unique<QWidget>();
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: definition-settings forms"));
    auto* layout = new QHBoxLayout(p.window.get());
    auto* splitter = new QSplitter;
    layout->addWidget(splitter);
    p.list = new QListWidget;
    for (const DatabaseObject& definition : std::as_const(p.definitions))
        p.list->addItem(caption(definition));
    splitter->addWidget(p.list);

    auto* right = new QWidget;
    auto* column = new QVBoxLayout(right);
    auto* bar = new QHBoxLayout;
    p.mode = new QComboBox;
    p.mode->addItems({ QStringLiteral("Edit"), QStringLiteral("View") });
    p.mode->setAccessibleName(QStringLiteral("Mode"));
    bar->addWidget(new QLabel(QStringLiteral("Mode")));
    bar->addWidget(p.mode);
    auto* save = new ZVSaveButton({ .onPressed = [this] { saveShown(); }, .showLabel = true });
    save->setObjectName(QStringLiteral("save"));
    bar->addWidget(save);
    p.status = new QLabel;
    // The line shows definition names and error messages, so anything in them that looks like
    // markup must appear as it is.
    p.status->setTextFormat(Qt::PlainText);
    bar->addWidget(p.status, 1);
    column->addLayout(bar);
    p.formArea = new QScrollArea;
    p.formArea->setWidgetResizable(true);
    column->addWidget(p.formArea, 3);
    p.handBack = new QPlainTextEdit;
    p.handBack->setReadOnly(true);
    p.handBack->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    p.handBack->setAccessibleName(QStringLiteral("Hand-back"));
    column->addWidget(p.handBack, 2);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 320, 900 });

    // Connected before the first row is selected below, so that selection already builds a form.
    // The mode box repeats choose() for the same index; with -1 that call returns at once.
    QObject::connect(p.list, &QListWidget::currentRowChanged, p.window.get(), [this](int row) { choose(row); });
    QObject::connect(p.mode, &QComboBox::currentIndexChanged, p.window.get(), [this] { choose(m_parts->shown); });
    p.window->resize(1300, 860);
    if (!p.definitions.isEmpty())
        p.list->setCurrentRow(0);
    return true;
}

QWidget* MetadataFormsGallery::window() const
{
    return m_parts->window.get();
}

QList<DatabaseObject> MetadataFormsGallery::definitions() const
{
    return m_parts->definitions;
}

// Called by the list, by the mode box and from outside. An index out of range, such as the -1 of a
// list without a current row, leaves the present form alone.
void MetadataFormsGallery::choose(int index)
{
    Parts& p = *m_parts;
    if (index < 0 || index >= p.definitions.size())
        return;
    p.shown = index;
    // When the call did not come from the list, setCurrentRow would emit currentRowChanged and
    // enter choose() again, building the form twice.
    const QSignalBlocker quiet(p.list);
    p.list->setCurrentRow(index);
    const ZVMetadataContainerMode mode
        = p.mode->currentIndex() == 1 ? ZVMetadataContainerMode::view : ZVMetadataContainerMode::edit;
    MetadataFormParameters parameters = parametersFor(p.definitions.at(index), mode);
    parameters.setOnValueChanged([this](IMetadataFormComponent*, IMetadataFormState*) { m_parts->showHandBack(); });
    p.form = MetadataFormHost::create(p.definitions.at(index).inputType(), QStringLiteral("form"), parameters);
    // The scroll area deletes its previous widget here, so edits that were not saved are dropped,
    // also when only the mode changes.
    p.formArea->setWidget(p.form);
    p.status->clear();
    p.showHandBack();
}

void MetadataFormsGallery::saveShown()
{
    Parts& p = *m_parts;
    IMetadataFormState* state = MetadataFormHost::stateOf(p.form);
    if (!state || p.shown < 0)
        return;
    const DatabaseObject definition = MetadataFormHost::withFormSettings(p.definitions.at(p.shown), *state);
    // Kept apart from p.shown, because another definition may be chosen before the answer comes;
    // the result must go into the slot of the one that was saved.
    const int index = p.shown;
    p.status->setText(QStringLiteral("Saving ") + definition.name() + QStringLiteral("..."));
    QPointer<QLabel> status = p.status;
    guarded(p.window.get(), MetadataFormHost::save(definition))
        .then([this, status, definition, index] {
            // The local copy changes only once the save succeeded. After a failure the list keeps
            // the old settings, while the form still holds the edits.
            m_parts->definitions[index] = definition;
            if (status)
                status->setText(QStringLiteral("Saved ") + definition.name());
        })
        .onFailed([status](const std::exception& error) {
            if (status)
                status->setText(QStringLiteral("Not saved: ") + QString::fromUtf8(error.what()));
        });
}

QString MetadataFormsGallery::statusText() const
{
    return m_parts->status->text();
}

// Needs no started gallery object, only the definitions. The forms get no change handler, and the
// page returned has no parent, so the caller owns it.
QWidget* MetadataFormsGallery::panels(const QList<DatabaseObject>& definitions, ZVMetadataContainerMode mode)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int index = 0;
    for (const DatabaseObject& definition : definitions) {
        auto* box = new QGroupBox(caption(definition));
        auto* layout = new QVBoxLayout(box);
        MetadataFormParameters parameters = parametersFor(definition, mode);
        parameters.setFormDataWidth(230);
        layout->addWidget(MetadataFormHost::create(definition.inputType(), QString(), parameters));
        layout->addStretch(1);
        // Three to a row: the fifth definition, index 4, lands in row 1, column 1.
        grid->addWidget(box, index / 3, index % 3, Qt::AlignTop);
        ++index;
    }
    return page;
}
