#pragma once

#include <QString>

// The metadata definition editor (a new definition and a CronSchedule one) and viewer, and the four connectors,
// opened from the administration applications logged in as demo; written to folder as definitions-*-<language>.png.
void writeDefinitionConnectorScreens(const QString& folder, const QString& language);
