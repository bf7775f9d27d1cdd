#pragma once

class QWidget;

// The application frame's controls, each as it is used: drawer menu, tabbed pages, dialogs, log, panels, modal.
QWidget* frameGallery();
