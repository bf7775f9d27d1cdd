/*
 * Wraps one container state in a widget: the constructor creates the state and has it build the
 * fields, and later configurations go to the state, which decides between updating and rebuilding.
 */
#include "widgets/metadata/zv_metadata_container.h"

#include "widgets/metadata/zv_metadata_container_state.h"

#include <QVBoxLayout>

ZVMetadataContainer::ZVMetadataContainer(Parameters parameters, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The pointer is set before the first build, so that state() already answers while the fields
    // are being made.
    m_state = new ZVMetadataContainerState(this, std::move(parameters));
    m_state->rebuildNow();
}

ZVMetadataContainer::~ZVMetadataContainer()
{
    // The state goes first, while the fields it points at still exist.
    delete m_state;
}

const ZVMetadataContainer::Parameters& ZVMetadataContainer::parameters() const
{
    return m_state->configuration();
}

void ZVMetadataContainer::setParameters(Parameters parameters)
{
    m_state->didUpdateWidget(std::move(parameters));
}
