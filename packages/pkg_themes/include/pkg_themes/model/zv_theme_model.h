#pragma once

#include "pkg_themes/model/zv_theme.h"

#include <pkg_state_management/zv_change_notifier.h>

#include <QObject>

struct ZVToolkitTheme;

// The edition theme the window shows; Morvelt until a customer's theme is set.
class ZVThemeModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    // Each edition theme and variant is made when it is first asked for, so none holds up the start-up.
    explicit ZVThemeModel(QObject* parent = nullptr);

    [[nodiscard]] ZVTheme theme() const { return m_theme; }
    // Notifies at once when the theme differs from the current one; otherwise does nothing.
    void setTheme(ZVTheme theme);

    [[nodiscard]] const ZVToolkitTheme& light() const;
    [[nodiscard]] const ZVToolkitTheme& dark() const;

private:
    ZVTheme m_theme = ZVTheme::Morvelt;
};
