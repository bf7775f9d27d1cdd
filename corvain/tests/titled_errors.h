#pragma once

#include "core/mixins/zv_failure_report.h"

// An error as its popup shows it: the title of a report that says what failed, then the message.
inline QString titledMessage(const SimpleErrorEvent& event)
{
    const auto* titled = dynamic_cast<const TitledErrorEvent*>(&event);
    return titled ? titled->title + QStringLiteral(": ") + event.message : event.message;
}
