#pragma once

class QWidget;

// The application's buttons, pickers and indicators, each in a section of its own, over a small set of records
// kept in memory (no server).
QWidget* buttonsGallery();
