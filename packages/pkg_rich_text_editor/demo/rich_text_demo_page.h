#pragma once

class QWidget;

// The styled-text demo: the toolbar over an editor, a switch between editing and display, the language of the
// toolbar, and the markup, line metrics and PDF textflow the controller keeps.
[[nodiscard]] QWidget* richTextDemoContent(QWidget* parent = nullptr);
