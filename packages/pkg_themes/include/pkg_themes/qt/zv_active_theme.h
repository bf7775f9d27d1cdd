#pragma once

#include "pkg_themes/theme/zv_toolkit_theme.h"

#include <QObject>

// The toolkit theme in effect for the whole window. The maker's own controls read their colours and theme
// extensions here and repaint on changed(); the maker's theme in its light variant until one is applied.
class ZVActiveTheme : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static ZVActiveTheme& instance();
    [[nodiscard]] static const ZVToolkitTheme& theme() { return instance().m_theme; }

    void setTheme(const ZVToolkitTheme& theme);

Q_SIGNALS:
    void changed();

private:
    ZVActiveTheme();

    ZVToolkitTheme m_theme;
};
