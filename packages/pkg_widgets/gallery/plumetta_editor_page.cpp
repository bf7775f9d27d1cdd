/*
 * Shows the template designer for one demo template and opens the batch formatter over three.
 * start() logs in, asks for the records, makes the window the navigator's context and builds the
 * designer from a JSON parameter object. openFormatter() reads the records through the session
 * again on each call. The context refers to the window, so the two are set up and taken down in a
 * fixed order.
 */
#include "plumetta_editor_page.h"

#include "metadata_session.h"

#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "core/providers/melvane_providers.h"
#include "widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h"

#include "pkg_core_vantle/extensions/navigator_key.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString demoTemplate = QStringLiteral("#31:1000");
// The last entry is the template that the designer shows as well.
const QStringList batch { QStringLiteral("#31:400"), QStringLiteral("#31:401"), QStringLiteral("#31:1000") };

} // namespace

struct PlumettaEditorGallery::Parts
{
    MetadataSession session;
    std::unique_ptr<QWidget> window;
    // The window owns the designer; this pointer is null before start() and again once the window
    // has been deleted.
    QPointer<ZVFileRecordEditorPdfTemplateSlideout> designer;
};

PlumettaEditorGallery::PlumettaEditorGallery()
    : m_parts(std::make_unique<Parts>())
{ }

PlumettaEditorGallery::~PlumettaEditorGallery()
{
    // Cleared before the window is deleted, so the context does not refer to a widget that no
    // longer exists.
    navigatorKey.setCurrentContext(nullptr);
    m_parts->window.reset();
}

bool PlumettaEditorGallery::start()
{
    Parts& p = *m_parts;
    if (!p.session.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")))
        return false;
    // The font file the PDF jobs embed, as the font registry lists it once torvin's fonts have loaded.
    ServiceRegistry::get<MelvaneProviders>().loadedFontFiles.insert(QStringLiteral("Roboto-Bold.otf"));
    // Asks for the three records up front and drops the results; the designer and openFormatter()
    // ask for the same ids later.
    for (const QString& id : batch)
        static_cast<void>(p.session.record(id));
    p.window = std::make_unique<QWidget>();
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: template designer"));
    p.window->resize(1366, 740);
    // Set before the designer is constructed, so code that looks the context up from then on finds
    // this window.
    navigatorKey.setCurrentContext(p.window.get());
    auto* layout = new QVBoxLayout(p.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* formatter = new QPushButton(QStringLiteral("PDF Formatter: 3 templates"), p.window.get());
    formatter->setObjectName(QStringLiteral("openFormatter"));
    QObject::connect(formatter, &QPushButton::clicked, p.window.get(), [this] { openFormatter(); });
    layout->addWidget(formatter, 0, Qt::AlignLeft);
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("gallery-plumetta-editor"));
    parameters.put(QStringLiteral("fullWidth"), true);
    // The designer receives the whole record in its string form, not just an id.
    parameters.put(QStringLiteral("payload"), p.session.recordOrEmpty(demoTemplate).toString());
    p.designer = new ZVFileRecordEditorPdfTemplateSlideout(parameters, p.window.get());
    layout->addWidget(p.designer, 1);
    return true;
}

QWidget* PlumettaEditorGallery::window() const
{
    return m_parts->window.get();
}

ZVFileRecordEditorPdfTemplateSlideout* PlumettaEditorGallery::designer() const
{
    return m_parts->designer;
}

void PlumettaEditorGallery::openFormatter()
{
    QList<DatabaseObject> records;
    // Keeps the order of the batch, so the dialog gets the templates in that order.
    for (const QString& id : batch)
        records << m_parts->session.recordOrEmpty(id);
    static_cast<void>(ZVPlumettaFormatterDialog::show(
        m_parts->window.get(), PlumettaFormatterDialogPayload(QStringLiteral("gallery-plumetta-editor"), records)));
}
