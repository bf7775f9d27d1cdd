#pragma once

#include "l10n/melvane_text.h"

#include <QString>

class QWidget;

// The text of the context's language, for the filter screens' texts that have no member in the text sets.
[[nodiscard]] inline QString listFilterText(const QWidget* context, const char* english, const char* dutch)
{
    return QString::fromUtf8(MelvaneText::of(context).isDutch() ? dutch : english);
}
