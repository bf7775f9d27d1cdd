/*
 * Shows an icon that depends on the session and turns a held left button into a call of
 * _ON_LongPress(). A single-shot timer starts on the press and is stopped by a release or by a
 * redraw without a user. What is drawn comes from the subclass through look(), which this
 * constructor can't call yet, so a subclass calls redraw() in its own constructor.
 */
#include "base/desktop/footer/zv_footer_message_icon.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// The timers of one sequence, owned by the application; the holder goes once the last timer has fired.
class SequenceTimers : public QObject
{
public:
    explicit SequenceTimers(qsizetype count)
        : QObject(QCoreApplication::instance())
        , m_left(count)
    { }

    void add(int milliseconds, std::function<void()> fire)
    {
        m_timers.push_back(ZVTimerSource::defaultSource()->startOneShot(milliseconds, [this, fire] {
            fire();
            // The holder owns the timer whose callback is running, so it is deleted later, from
            // the event loop. m_left starts at the full count: with 3 steps the third firing ends
            // the holder.
            if (--m_left == 0)
                deleteLater();
        }));
    }

private:
    std::vector<std::unique_ptr<ZVOneShotTimer>> m_timers;
    qsizetype m_left;
};

} // namespace

// The user model is looked up only here. If there is none yet, the icon counts as logged out for
// its whole life.
ZVFooterMessageIcon::ZVFooterMessageIcon(std::function<QString()> tooltip, QWidget* parent)
    : QWidget(parent)
    , m_user(ServiceRegistry::find<ZVApiUserModel>())
    , m_icon(new ZVIcon(ZVIcons::info, std::nullopt, iconSize))
    , m_hold(new QTimer(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon, 0, Qt::AlignCenter);
    m_icon->setObjectName(QStringLiteral("footerIcon"));
    ZVTooltip::install(m_icon, std::move(tooltip));
    m_hold->setSingleShot(true);
    m_hold->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(m_hold, &QTimer::timeout, this, [this] { _ON_LongPress(); });
    if (m_user)
        connect(m_user, &ZVApiUserModel::changed, this, &ZVFooterMessageIcon::redraw);
}

ZVFooterMessageIcon::~ZVFooterMessageIcon() = default;

bool ZVFooterMessageIcon::isLoggedIn() const
{
    return m_user && !m_user->userId().trimmed().isEmpty();
}

ZVIcon* ZVFooterMessageIcon::icon() const
{
    return isLoggedIn() ? m_icon : nullptr;
}

void ZVFooterMessageIcon::redraw()
{
    const bool shown = isLoggedIn();
    m_icon->setVisible(shown);
    if (!shown) {
        // A press that is still held when the user logs out must not end in a long press.
        m_hold->stop();
        return;
    }
    const Look now = look();
    m_icon->setIcon(now.icon);
    m_icon->setColor(now.color);
}

void ZVFooterMessageIcon::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isLoggedIn())
        m_hold->start();
    // Accepted for every button, so the press does not go on to the parent widget.
    event->accept();
}

void ZVFooterMessageIcon::mouseReleaseEvent(QMouseEvent* event)
{
    m_hold->stop();
    event->accept();
}

void ZVFooterMessageIcon::playSequence(const QList<Step>& steps)
{
    // Without a step no timer would fire, and the holder would never delete itself.
    if (steps.isEmpty())
        return;
    auto* timers = new SequenceTimers(steps.size());
    for (const Step& step : steps)
        timers->add(step.first * 1000, step.second);
}
