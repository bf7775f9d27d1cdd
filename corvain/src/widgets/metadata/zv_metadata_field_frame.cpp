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
    const bool hidden = options.hidden;
    if (m_field) {
        // The row takes its new message and flags in place: the editor is never taken out of it, so a note that
        // comes while the user types leaves the focus, the caret and the selection where they are.
        m_field->setOptions(std::move(options));
    } else {
        m_field = new ZVFormField(m_label, m_component, std::move(options));
        layout()->addWidget(m_field);
        if (m_component)
            m_component->show();
    }
    // While hidden the frame is invisible and takes no focus.
    if (hidden) {
        setVisible(false);
    } else if (parentWidget()) {
        m_field->show();
        setVisible(true);
    }
}
