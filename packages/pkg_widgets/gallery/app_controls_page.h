#pragma once

class QWidget;

// A window with the application's own controls: form rows and their markers, text inputs, the localized label and
// the shop buttons.
QWidget* appControlsPage();
