#include "widgets/metadata/zv_metadata_field_frame.h"

#include "core/models/zv_shared_models.h"

#include <QVBoxLayout>

ZVMetadataFieldFrame::ZVMetadataFieldFrame(std::function<QString()> label, QWidget* component, OptionsFn options,
    ZVValueModel* validationNote, ZVValueModel* hiddenFlag, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_component(component)
    , m_options(std::move(options))
    , m_hiddenFlag(hiddenFlag)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildFrame();
    if (validationNote)
        connect(validationNote, &ZVChangeNotifier::changed, this, &ZVMetadataFieldFrame::buildFrame);
    if (hiddenFlag)
        connect(hiddenFlag, &ZVChangeNotifier::changed, this, &ZVMetadataFieldFrame::buildFrame);
}

void ZVMetadataFieldFrame::buildFrame()
{
    ++m_frameBuilds;
    ZVFormFieldOptions options;
    try {
        options = m_options();
    } catch (const std::exception&) {
    }
    // The editor keeps its state: it leaves the old frame before that goes.
    if (m_component)
        m_component->setParent(this);
    if (m_field) {
        layout()->removeWidget(m_field);
        delete m_field;
    }
    const bool hidden = options.hidden;
    m_field = new ZVFormField(m_label, m_component, std::move(options));
    layout()->addWidget(m_field);
    // A widget that changed its parent is hidden until shown again.
    if (m_component)
        m_component->show();
    // While hidden the frame is invisible and takes no focus.
    if (hidden) {
        setVisible(false);
    } else if (parentWidget()) {
        m_field->show();
        setVisible(true);
    }
}
