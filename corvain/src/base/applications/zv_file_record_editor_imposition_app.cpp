/*
 * Edits the imposition template of one file record in its own tab. The constructor copies the
 * record, reads its layout into a parameters model and offers both through providers, so that the
 * form, preview and drawer built later share the same state. Changes to the models are compared
 * with the state at opening to tell whether anything is unsaved. A layout that cannot be read, or
 * a record that was not found, produces a refusal text that is shown in the page, reported as an
 * error and passed to the editor. The destructor takes everything down in a fixed order and
 * unlocks the file.
 */
#include "base/applications/zv_file_record_editor_imposition_app.h"

#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/imposition/zv_imposition_panels.h"
#include "widgets/imposition/zv_imposition_scaffold.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVFileRecordEditorImpositionApp, "ZVFileRecordEditorImpositionApp")
Q_LOGGING_CATEGORY(lcZVFileRecordEditorImpositionDrawer, "ZVFileRecordEditorImpositionDrawer")

namespace {

// Names both the record's field that holds the layout and the entry under which a changed layout
// is reported to m_unsaved.
const QString definitionKey = QStringLiteral("_templateDefinition");

const bool zvFileRecordEditorImpositionAppRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { ZVFileRecordEditorImpositionApp::tag,
            [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
                return ZVFileRecordEditorImpositionApp::create(key, parameters);
            } },
    });
    return true;
}();

} // namespace

ZVFileRecordEditorImpositionApp::ZVFileRecordEditorImpositionApp(
    const QString& key, std::optional<JsonObjectV2> parameters)
    : ZVOneFileApp(key, std::move(parameters), nullptr)
{
    setObjectName(QStringLiteral("impositionEditorApp"));
    initState();
    const DatabaseObject record = payload();
    // Kept from the start because payload() is read anew at every call; the destructor must unlock
    // the same id that was opened, even if the cache has changed since.
    m_lockedId = record.recordId();
    // A layout problem takes precedence over a missing id. A record that was not found has no
    // layout, which is no problem in itself, so that case is caught by its empty id.
    const std::optional<QString> problem = definitionProblem();
    const bool dutch = MelvaneText::of(this).isDutch();
    if (problem)
        m_saveRefusal = *problem;
    else if (m_lockedId.isEmpty())
        m_saveRefusal = dutch ? QStringLiteral("Het sjabloon is niet gevonden en kan niet worden opgeslagen")
                              : QStringLiteral("The template was not found and cannot be saved");
    m_recordId = (new ZVProvider<ZVRecordIdModel>(this, [id = m_lockedId](QObject*) { return new ZVRecordIdModel(id); }))
                     ->value();
    // The working copy: nothing the editor does reaches the cached record before it is saved.
    const DatabaseObject working = DatabaseObject(record).clone();
    m_record = (new ZVProvider<ZVDatabaseObjectModel>(
                    this, [working](QObject*) { return ZVDatabaseObjectModel::fromDatabaseObject(working); }))
                   ->value();
    // With a problem the stored value is not parsed at all: the model starts from an empty object,
    // and m_saveRefusal goes to the editor along with it.
    JsonObjectV2 definition = problem ? JsonObjectV2() : templateDefinition();
    m_parameters = (new ZVProvider<ZVImpositionParametersModel>(this, [definition](QObject*) {
        return ZVImpositionParametersModel::fromJsonObject(definition);
    }))->value();
    new ZVProvider<ZVFormFieldInfoModel>(this, [](QObject*) { return new ZVFormFieldInfoModel(338, 150); });
    // Named as the tab is. The metadata fields count against the record, the template as a whole: the preview's
    // switches and the sheet's reports change the model but are not saved.
    m_unsaved = std::make_unique<UnsavedEdits>(
        this, record, UnsavedEdits::Kind {}, [this]() -> std::optional<DatabaseObject> { return m_record->record(); });
    m_unsaved->setDescription([this] { return caption(this)(); });
    // Taken from the model, not from the stored text, so defaults or formatting that the model
    // applies while loading do not count as an edit.
    m_openedDefinition = m_parameters->templateDefinition().toString();
    connect(m_parameters, &ZVChangeNotifier::changed, this, [this] {
        // The whole definition is compared at each change, so putting a value back to what it was
        // makes the template count as unchanged again.
        m_unsaved->setChanged(definitionKey, m_parameters->templateDefinition().toString() != m_openedDefinition);
    });
    if (m_saveRefusal) {
        qCWarning(lcZVFileRecordEditorImpositionApp).noquote() << *m_saveRefusal;
        const QString message = *m_saveRefusal;
        // The error is fired from the event loop, after construction has finished. With this as
        // context the timer is dropped if the application goes first, and the message is captured
        // by value so that the call needs no member.
        QTimer::singleShot(0, this, [message] {
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                bus->ErrorEventHandling.FireError(message);
        });
    }
    buildWhenPlaced();
}

ZVFileRecordEditorImpositionApp::~ZVFileRecordEditorImpositionApp()
{
    m_unsaved->settle();
    // The connected function uses m_unsaved, a member that is gone before QObject's own destructor
    // would cut the connection. Cutting it here keeps changes made during the teardown below from
    // reaching it.
    disconnect(m_parameters, nullptr, this, nullptr);
    // The screens go before the models they follow, which their providers would delete first.
    delete scaffold();
    delete body();
    // The file system application locked the File before it launched this tab; the answer is not awaited.
    RecordPanels::unlock(QStringLiteral("File"), m_lockedId);
}

ZVFileRecordEditorImpositionApp* ZVFileRecordEditorImpositionApp::create(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileRecordEditorImpositionApp(key, parameters);
}

void ZVFileRecordEditorImpositionApp::initState()
{
    ZVTracerMixin::trace(lcZVFileRecordEditorImpositionApp(), QStringLiteral("initState"));
}

// Reads the payload again, so it can differ from m_lockedId when the record entered or left the
// cache after construction.
QString ZVFileRecordEditorImpositionApp::recordId() const
{
    return payload().recordId();
}

// Null, a map and blank text are all acceptable, since templateDefinition() has an answer for
// each. Otherwise the value must be text that parses to an object: "{a" is reported as unreadable,
// while "[1, 2]" parses but is reported as not being an object, as is a stored number. The
// constructor turns the returned text into the save refusal.
std::optional<QString> ZVFileRecordEditorImpositionApp::definitionProblem() const
{
    const JsonValue stored = payload()[definitionKey];
    if (stored.isNull() || stored.isMapLike())
        return std::nullopt;
    const bool dutch = MelvaneText::of(this).isDutch();
    if (!stored.isString())
        return dutch ? QStringLiteral("De indeling van dit sjabloon is geen JSON object en wordt niet overschreven")
                     : QStringLiteral("The layout of this template is not a JSON object and is not saved over");
    const QByteArray text = stored.toText().toUtf8();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return dutch ? QStringLiteral("De indeling van dit sjabloon is geen leesbare JSON en wordt niet overschreven")
                     : QStringLiteral("The layout of this template is not readable JSON and is not saved over");
    if (!document.isObject())
        return dutch ? QStringLiteral("De indeling van dit sjabloon is geen JSON object en wordt niet overschreven")
                     : QStringLiteral("The layout of this template is not a JSON object and is not saved over");
    return std::nullopt;
}

// Expects that definitionProblem() found nothing, because the text is parsed here without a check
// of its own. A missing layout and a blank one differ: the first gives the defaults of a new
// parameters model, the second an empty object.
JsonObjectV2 ZVFileRecordEditorImpositionApp::templateDefinition() const
{
    const JsonValue stored = payload()[definitionKey];
    // The defaults pass through text, so the result shares nothing with the temporary model, which
    // is gone at the end of the statement.
    if (stored.isNull())
        return JsonObjectV2::fromJsonString(ZVImpositionParametersModel().templateDefinition().toString());
    // Cloned so that changes to the definition do not reach the map inside the record.
    if (stored.isMapLike())
        return JsonObjectV2(stored).clone();
    if (stored.toText().trimmed().isEmpty())
        return JsonObjectV2();
    return JsonObjectV2::fromJsonString(stored.toText());
}

std::function<QString()> ZVFileRecordEditorImpositionApp::caption(QWidget* context) const
{
    QPointer<const ZVFileRecordEditorImpositionApp> self(this);
    QPointer<QWidget> where(context);
    return [self, where]() -> QString {
        // A record without a name, and an application that is already gone, both show as "--".
        const QString name = self ? self->payload().getString(QStringLiteral("name"), QStringLiteral("--"))
                                  : QStringLiteral("--");
        return pick(where ? where.data() : nullptr, QStringLiteral("Edit imposition '"),
                   QStringLiteral("Bewerk indeling '"))
            + name + u'\'';
    };
}

QWidget* ZVFileRecordEditorImpositionApp::renderBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("impositionEditorBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_saveRefusal) {
        auto* message = new QLabel(*m_saveRefusal, body);
        message->setObjectName(QStringLiteral("impositionEditorMessage"));
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setStyleSheet(QStringLiteral("QLabel { background: #dc3545; color: white; padding: 10px; }"));
        layout->addWidget(message);
    }
    QPointer<ZVFileRecordEditorImpositionApp> self(this);
    ZVImpositionScaffold::Models models { .record = m_record,
        .parameters = m_parameters,
        .recordId = m_lockedId,
        .close =
            [self] {
                // This editor's own tab, whichever tab is shown at the time; saved or given up, nothing is unsaved.
                if (!self)
                    return;
                // Settled before the stop is fired, so that closing the tab finds no unsaved edits
                // left to ask about.
                self->m_unsaved->settle();
                if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                    bus->ApplicationEventHandling.FireApplicationStop(self->id());
            },
        .saveRefusal = m_saveRefusal };
    // Under the app so that the providers above reach it from the start.
    body->setParent(this);
    m_editor = new ZVImpositionScaffold(std::move(models), body);
    layout->addWidget(m_editor, 1);
    // Metadata edits are followed only when the first panel holds this form; with another widget
    // there the cast gives null and nothing is connected.
    if (auto* form = qobject_cast<ZVPlumettaMetadataForm*>(m_editor->panels()->body(0))) {
        connect(form, &ZVPlumettaMetadataForm::edited, this, [this, form](IMetadataEditorComponent* component) {
            // The signal serves two kinds of edit: with a component it concerns that metadata
            // field, and with null it concerns the selection of user groups.
            if (component) {
                m_unsaved->fieldChanged(component);
                return;
            }
            // No selection means the groups were not touched and counts as unchanged. A selection
            // equal to the record's own groups does too, so choosing another group and going back
            // clears the mark.
            const std::optional<QStringList>& groups = form->userGroupSelection();
            m_unsaved->setChanged(
                QStringLiteral("userGroups"), groups && *groups != m_unsaved->original().userGroups());
        });
    }
    return body;
}

QString ZVFileRecordEditorImpositionApp::pageBoxesLabel() const
{
    // The text names the action and not the state: while the boxes are shown it offers to hide
    // them.
    const bool on = m_parameters->showPageBoxes();
    return pick(this, on ? QStringLiteral("Hide PDF page boxes") : QStringLiteral("Show PDF page boxes"),
        on ? QStringLiteral("Verberg PDF pagina vakken") : QStringLiteral("Toon PDF pagina vakken"));
}

QString ZVFileRecordEditorImpositionApp::debugInfoLabel() const
{
    const bool on = m_parameters->showDebugInfo();
    return pick(this, on ? QStringLiteral("Hide Debug info") : QStringLiteral("Show Debug info"),
        on ? QStringLiteral("Verberg Debug info") : QStringLiteral("Toon Debug info"));
}

void ZVFileRecordEditorImpositionApp::_ON_TogglePageBoxes()
{
    ZVTracerMixin::trace(lcZVFileRecordEditorImpositionDrawer(), QStringLiteral("_ON_TogglePageBoxes"));
    m_parameters->setShowPageBoxes(!m_parameters->showPageBoxes());
}

void ZVFileRecordEditorImpositionApp::_ON_ToggleDebugInfo()
{
    ZVTracerMixin::trace(lcZVFileRecordEditorImpositionDrawer(), QStringLiteral("_ON_ToggleDebugInfo"));
    m_parameters->setShowDebugInfo(!m_parameters->showDebugInfo());
}

std::function<QWidget*()> ZVFileRecordEditorImpositionApp::renderDrawer()
{
    // Each call builds a new drawer. The function holds a plain this, so it may be called only
    // while the application exists.
    return [this] { return drawer(); };
}

QWidget* ZVFileRecordEditorImpositionApp::drawer()
{
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("impositionDrawerHeader"));
    header->setFixedHeight(56);
    auto* headerLayout = new QHBoxLayout(header);
    const QString title = pick(this, QStringLiteral("Imposition template"), QStringLiteral("Impositie template"));
    headerLayout->addWidget(new ZVLabel([title] { return title; }, ViewType::form), 0, Qt::AlignCenter);
    QPointer<ZVFileRecordEditorImpositionApp> self(this);
    // Each label names what a tap does now, and follows the model.
    const auto label = [self](std::function<QString()> text) {
        // The menu item gets a function that makes the label, not the label itself. The new label
        // is the context of its connection, which therefore ends with the label when the drawer is
        // deleted, while the model lives on.
        return [self, text] {
            auto* shown = new ZVLabel(text, ViewType::form);
            if (self)
                connect(self->m_parameters, &ZVChangeNotifier::changed, shown, [shown] { shown->refresh(); });
            return static_cast<QWidget*>(shown);
        };
    };
    QList<std::optional<ZVDrawerMenuItem>> entries;
    entries << ZVDrawerMenuItem::render<ZVApplicationInfo>(ZVIcons::pageboxes, ZVApplicationInfo {},
        [self] { return self ? self->pageBoxesLabel() : QString(); },
        [self](const ZVApplicationInfo&) {
            if (self)
                self->_ON_TogglePageBoxes();
        },
        true, {}, theme, label([self] { return self ? self->pageBoxesLabel() : QString(); }));
    entries << ZVDrawerMenuItem::render<ZVApplicationInfo>(ZVIcons::bugReport, ZVApplicationInfo {},
        [self] { return self ? self->debugInfoLabel() : QString(); },
        [self](const ZVApplicationInfo&) {
            if (self)
                self->_ON_ToggleDebugInfo();
        },
        true, {}, theme, label([self] { return self ? self->debugInfoLabel() : QString(); }));
    const int height = window() ? window()->height() : this->height();
    // The menu is at least as high as its header: a window of 800 gives 500 by 800, one of 40
    // gives 500 by 56.
    auto* menu = new ZVDrawerMenu(header, ZVDrawerMenuItem::present(entries), QColor(0xFFCFD8DC), 56,
        QSize(500, qMax(height, 56)));
    menu->setObjectName(QStringLiteral("impositionDrawer"));
    // It stays as high as the window while the window is resized under it.
    if (window())
        menu->followHeightOf(window());
    return menu;
}
