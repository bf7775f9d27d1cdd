#pragma once

#include <QPointer>
#include <QWidget>

// The key of the application's root navigator. Start-up hands it the root widget; code without a widget of its own
// (background completions, store callbacks, dialogs opened from callbacks) takes the root's context from it to
// look up providers or to parent dialogs.
class NavigatorKey
{
public:
    // the root widget, or nullptr before start-up has set it and after it is gone
    [[nodiscard]] QWidget* currentContext() const { return m_root; }
    void setCurrentContext(QWidget* root) { m_root = root; }

private:
    QPointer<QWidget> m_root;
};

// process-wide; GUI thread only
extern NavigatorKey navigatorKey;
