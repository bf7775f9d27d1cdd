#pragma once

class QWidget;

// Three applications opened as tabs of the tabbed application container, each in its own application frame.
QWidget* applicationGallery();
