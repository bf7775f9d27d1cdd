#pragma once

#include <QMetaType>

// Whether a metadata form edits or only shows.
enum class ZVMetadataContainerMode
{
    edit,
    view,
};
Q_DECLARE_METATYPE(ZVMetadataContainerMode)
