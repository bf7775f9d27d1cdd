#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QTimer;
class ZVApiUserModel;
class ZVIcon;

// The small icon by which a footer component stands for its messages: nothing while nobody is logged in (user id
// blank), else a 16-size icon with a tooltip, redrawn when the session user changes. Pressing and holding it for
// the platform's press-and-hold time reports a long press; a click does nothing.
class ZVFooterMessageIcon : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iconSize = 16;

    struct Look
    {
        ZVIcons icon;
        QColor color;
    };

    ZVFooterMessageIcon(std::function<QString()> tooltip, QWidget* parent = nullptr);
    ~ZVFooterMessageIcon() override;

    [[nodiscard]] bool isLoggedIn() const;
    // The icon on show; null while nobody is logged in.
    [[nodiscard]] ZVIcon* icon() const;

    // What the long press starts.
    virtual void _ON_LongPress() = 0;

    // One step of a test sequence: the seconds after the start and what happens then.
    using Step = std::pair<int, std::function<void()>>;
    // Starts one timer per step at once on the default timer source. The timers are not kept by the component:
    // the sequence plays on when the footer is built anew, and overlapping sequences may run.
    static void playSequence(const QList<Step>& steps);

protected:
    // The icon and colour the component shows now.
    [[nodiscard]] virtual Look look() const = 0;
    // Draws again from look() and the login state.
    void redraw();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<ZVApiUserModel> m_user;
    ZVIcon* m_icon;
    QTimer* m_hold;
};
