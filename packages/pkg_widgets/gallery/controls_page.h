#pragma once

class QWidget;

// A window with every basic control: animations, inputs, dropdowns, scrolling, tags and the expandable buttons.
QWidget* controlsPage();
