#pragma once

#include <QString>

// The template canvas with the demo templates: at zoom 1, at page fit and panned, empty with its logo, with an
// image still loading, with a selected element's frames, handles and guides and with a selection container; written to folder as canvas-*-<language>.png.
void writeCanvasScreens(const QString& folder, const QString& language);
