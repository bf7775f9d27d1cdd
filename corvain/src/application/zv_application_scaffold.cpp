#include "application/zv_application_scaffold.h"

#include "application/zv_application_events.h"
#include "application/zv_scrim.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/extensions/zv_theme_extensions.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_vantle_flux/microtasks.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/misc/focus_cycle.h>
#include <pkg_widgets/misc/zv_text_color.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

#include <cmath>

Q_LOGGING_CATEGORY(lcZVApplicationScaffoldState, "ZVZVApplicationScaffoldState")

namespace {

constexpr int kAppBarHeight = 56;
// Between the app bar and a floating button that has no room on it.
constexpr int belowAppBarGap = 8;
constexpr const char* makesRoomProperty = "zvMakesRoomForFloatingButton";

std::shared_ptr<const ZVApplicationScaffoldThemeExtension> scaffoldExtension()
{
    return ZVActiveTheme::theme().extension<ZVApplicationScaffoldThemeExtension>();
}

} // namespace

ZVApplicationScaffold::ZVApplicationScaffold(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_model(&ReadContext::read<ZVScaffoldModel>(parent))
{
    setObjectName(QStringLiteral("applicationScaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildAppBar();
    column->addWidget(m_appBar);
    if (m_options.body)
        column->addWidget(m_options.body, 1);
    else
        column->addStretch(1);

    m_scrim = new ZVScrim(this, [this] { doCloseDrawerOrSlideout(); });
    m_drawerPanel = new QWidget(this);
    m_drawerPanel->setObjectName(QStringLiteral("drawerSlot"));
    m_drawerPanel->hide();
    m_slideoutPanel = new QWidget(this);
    m_slideoutPanel->setObjectName(QStringLiteral("endDrawerSlot"));
    m_slideoutPanel->setAutoFillBackground(true);
    new QVBoxLayout(m_slideoutPanel);
    m_slideoutPanel->layout()->setContentsMargins(0, 0, 0, 0);
    m_slideoutPanel->hide();
    if (m_options.slideout)
        m_slideoutPanel->layout()->addWidget(m_options.slideout);
    if (QWidget* button = m_options.floatingButton) {
        button->setParent(this);
        button->show();
        // The button changes its size and shows or hides with the selection; it is placed by hand, so it is
        // placed again whenever it does.
        button->installEventFilter(this);
    }
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, [this] {
        applyAppBarTheme();
        update();
    });
}

ZVApplicationScaffold::~ZVApplicationScaffold()
{
    // The window's model must not keep a drawer or panel open that went with this frame.
    if (m_model) {
        if (m_drawerOpen)
            m_model->setDrawerOpen(false);
        if (m_slideoutOpen)
            m_model->setSlideoutOpen(false);
    }
}

QColor ZVApplicationScaffold::appBarBackground()
{
    const auto extension = scaffoldExtension();
    return extension && extension->appBarBackground ? *extension->appBarBackground
                                                    : ZVActiveTheme::theme().colorScheme.secondary;
}

void ZVApplicationScaffold::applyAppBarTheme()
{
    const QColor foreground = ZVActiveTheme::theme().colorScheme.onSecondary;
    QPalette palette = m_appBar->palette();
    palette.setColor(QPalette::Window, appBarBackground());
    m_appBar->setPalette(palette);
    ZVTextColor::apply(m_appBar, foreground);
    m_appBar->setProperty(ZVIcon::colorProperty, foreground);
    m_appBar->update();
}

void ZVApplicationScaffold::buildAppBar()
{
    m_appBar = new QWidget;
    m_appBar->setObjectName(QStringLiteral("appBar"));
    m_appBar->setFixedHeight(kAppBarHeight);
    m_appBar->setAutoFillBackground(true);
    applyAppBarTheme();

    auto* row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(0, 0, 64, 0);
    row->setSpacing(0);
    if (m_options.drawer && m_options.menuIconEnabled) {
        auto* button = new ZVIconButton(ZVIcons::menu, [this] {
            if (!isDrawerOpen())
                openDrawer();
        });
        m_menuControl = button;
    } else {
        auto* inactive = new ZVIcon(ZVIcons::menu, QColor(0xFFDCDCDC), 24);
        m_menuControl = inactive;
    }
    m_menuControl->setObjectName(QStringLiteral("menuIcon"));
    auto* leading = new QWidget;
    leading->setFixedWidth(kAppBarHeight);
    auto* leadingLayout = new QHBoxLayout(leading);
    leadingLayout->setContentsMargins(0, 0, 0, 0);
    leadingLayout->addWidget(m_menuControl, 0, Qt::AlignCenter);
    row->addWidget(leading);

    std::function<QString()> caption;
    if (m_options.application)
        caption = m_options.application->caption(this);
    // The caption fades where the bar is narrow: the items beside it keep their whole texts.
    auto* title = new ZVHeading(caption ? caption : [] { return QString(); }, ZVLabel::Options { .fade = true });
    title->setObjectName(QStringLiteral("title"));
    row->addWidget(title, 1, Qt::AlignVCenter);
    m_caption = title;

    for (qsizetype i = 0; i < m_options.appBarItems.size(); ++i) {
        if (i > 0)
            row->addWidget(ZVApplicationSubToolbar::divider(Qt::white));
        row->addWidget(m_options.appBarItems[i], 0, Qt::AlignVCenter);
        // The floating button keeps clear of the items, which move as the bar lays them out.
        if (m_options.floatingButton)
            m_options.appBarItems[i]->installEventFilter(this);
    }
}

bool ZVApplicationScaffold::isDrawerOpen() const
{
    return m_drawerOpen;
}

bool ZVApplicationScaffold::isSlideoutOpen() const
{
    return m_slideoutOpen;
}

void ZVApplicationScaffold::openDrawer()
{
    if (m_drawerOpen || !m_options.drawer)
        return;
    // Each opening gets its own fresh model, so what is inside the drawer sees a model of its own.
    QWidget* host = new QWidget(m_drawerPanel);
    host->setObjectName(QStringLiteral("drawerHost"));
    new ZVProvider<ZVScaffoldModel>(host, [this](QObject*) { return m_model->copyWith(); });
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_options.menuIconEnabled) {
        m_drawerContent = m_options.drawer();
        if (m_drawerContent)
            layout->addWidget(m_drawerContent);
    }
    delete m_drawerPanel->layout();
    auto* panelLayout = new QVBoxLayout(m_drawerPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(host);
    setDrawerOpen(true);
    // The keyboard goes into the drawer, which covers what it had, also when the drawer opens by itself.
    if (QWidget* first = FocusCycle::stopsIn(host).value(0))
        first->setFocus(Qt::TabFocusReason);
}

void ZVApplicationScaffold::openEndDrawer()
{
    if (m_slideoutOpen || !m_options.slideout)
        return;
    setSlideoutOpen(true);
}

void ZVApplicationScaffold::doCloseDrawerOrSlideout()
{
    ZVTracerMixin::trace(lcZVApplicationScaffoldState());
    if (m_slideoutOpen)
        setSlideoutOpen(false);
    else if (m_drawerOpen)
        setDrawerOpen(false);
}

void ZVApplicationScaffold::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_drawerOpen) {
        setDrawerOpen(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZVApplicationScaffold::setDrawerOpen(bool open)
{
    // The keyboard goes back to the menu button rather than to a widget about to go.
    if (!open && m_drawerOpen && m_drawerPanel->isAncestorOf(focusWidget()) && m_menuControl
        && m_menuControl->focusPolicy() != Qt::NoFocus)
        m_menuControl->setFocus(Qt::OtherFocusReason);
    m_drawerOpen = open;
    if (!open) {
        for (QWidget* child : m_drawerPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->deleteLater();
        m_drawerContent = nullptr;
    }
    m_drawerPanel->setVisible(open);
    layoutOverlays();
    if (m_model)
        m_model->setDrawerOpen(open);
}

void ZVApplicationScaffold::setSlideoutOpen(bool open)
{
    m_slideoutOpen = open;
    m_slideoutPanel->setVisible(open);
    layoutOverlays();
    if (m_model)
        m_model->setSlideoutOpen(open);
    if (m_options.onSlideoutChanged)
        m_options.onSlideoutChanged(open);
}

void ZVApplicationScaffold::setSlideout(QWidget* slideout)
{
    if (slideout == m_options.slideout)
        return;
    if (m_options.slideout)
        m_options.slideout->deleteLater();
    m_options.slideout = slideout;
    if (!slideout) {
        if (m_slideoutOpen)
            setSlideoutOpen(false);
        return;
    }
    m_slideoutPanel->layout()->addWidget(slideout);
    layoutOverlays();
    Microtasks::schedule(this, [this] {
        if (!m_slideoutOpen)
            openEndDrawer();
    });
}

QPointF ZVApplicationScaffold::floatingButtonPosition(const ZVFloatingButtonGeometry& g)
{
    // std::min would drop a NaN on one side; NaN must spread.
    const auto minimum = [](double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::min(a, b); };
    double y = g.contentTop - g.buttonHeight / 2;
    if (g.snackBarHeight > 0)
        y = minimum(y, g.contentTop - g.snackBarHeight - g.buttonHeight - 16);
    if (g.bottomSheetHeight > 0)
        y = minimum(y, g.contentTop - g.bottomSheetHeight - g.buttonHeight / 2);
    y = minimum(y, g.frameHeight - g.buttonHeight);
    return { (g.frameWidth - g.buttonWidth) / 2, y - 10 };
}

void ZVApplicationScaffold::layoutOverlays()
{
    m_scrim->setGeometry(rect());
    m_scrim->setVisible(m_drawerOpen || m_slideoutOpen);
    if (m_drawerOpen) {
        // A drawer of a fixed size has no size hint of its own; its minimum size says how wide it is.
        const int wanted = m_drawerContent ? m_drawerContent->sizeHint().expandedTo(m_drawerContent->minimumSize()).width() : 0;
        const int width = std::min(wanted > 0 ? wanted : 304, this->width());
        m_drawerPanel->setGeometry(0, 0, width, height());
        m_scrim->raise();
        m_drawerPanel->raise();
    }
    if (m_options.slideout) {
        const int width = std::min(std::max(m_options.slideout->sizeHint().width(), 304), this->width());
        m_slideoutPanel->setGeometry(this->width() - width, 0, width, height());
        if (m_slideoutOpen) {
            m_scrim->raise();
            m_slideoutPanel->raise();
        }
    }
    if (QWidget* button = m_options.floatingButton) {
        const QSize size = button->sizeHint();
        const QPointF at = floatingButtonPosition({ .contentTop = double(kAppBarHeight),
            .buttonWidth = double(size.width()),
            .buttonHeight = double(size.height()),
            .frameWidth = double(width()),
            .frameHeight = double(height()) });
        if (!std::isnan(at.y())) {
            QRect placed(at.toPoint(), size);
            placed.moveLeft(floatingButtonLeft(placed));
            // A frame too narrow to leave the button room beside the app bar's items gets it just below the app bar
            // instead of over the items, where it would hide a control and take its clicks.
            if (coversAppBarItem(placed))
                placed.moveTop(kAppBarHeight + belowAppBarGap);
            button->setGeometry(placed);
        }
        if (!m_drawerOpen && !m_slideoutOpen)
            button->raise();
    }
}

int ZVApplicationScaffold::captionWidth() const
{
    // A fading text asks its layout for no width; its own size hint is the whole text's.
    const auto* label = qobject_cast<const ZVLabel*>(m_caption);
    return label && label->textWidget() ? label->textWidget()->sizeHint().width() : m_caption->sizeHint().width();
}

void ZVApplicationScaffold::setMakesRoomForFloatingButton(QWidget* item)
{
    if (item)
        item->setProperty(makesRoomProperty, true);
}

QList<QWidget*> ZVApplicationScaffold::itemsInTheButtonsWay() const
{
    QList<QWidget*> items;
    for (QWidget* item : m_options.appBarItems) {
        if (item && !item->property(makesRoomProperty).toBool())
            items << item;
    }
    return items;
}

int ZVApplicationScaffold::floatingButtonLeft(const QRect& centred) const
{
    // Centred, unless the app bar's items reach under the button: then in the middle of the room between the caption
    // and the items, where the button fits there.
    constexpr int gap = 8;
    int itemsLeft = std::numeric_limits<int>::max();
    for (QWidget* item : itemsInTheButtonsWay()) {
        if (item && item->isVisibleTo(this) && item->width() > 0)
            itemsLeft = std::min(itemsLeft, item->mapTo(this, QPoint(0, 0)).x());
    }
    if (itemsLeft == std::numeric_limits<int>::max() || centred.right() + gap < itemsLeft)
        return centred.left();
    const int captionRight = m_caption
        ? m_caption->mapTo(this, QPoint(0, 0)).x() + std::min(m_caption->width(), captionWidth())
        : 0;
    const int room = itemsLeft - captionRight - 2 * gap;
    if (room < centred.width())
        return centred.left();
    return captionRight + gap + (room - centred.width()) / 2;
}

bool ZVApplicationScaffold::coversAppBarItem(const QRect& placed) const
{
    for (QWidget* item : itemsInTheButtonsWay()) {
        if (item && item->isVisibleTo(this) && item->width() > 0
            && QRect(item->mapTo(this, QPoint(0, 0)), item->size()).intersects(placed))
            return true;
    }
    return false;
}

bool ZVApplicationScaffold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_options.floatingButton
        && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        layoutOverlays();
    else if (watched != m_options.floatingButton && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        layoutOverlays();
    return QWidget::eventFilter(watched, event);
}

void ZVApplicationScaffold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void ZVApplicationScaffold::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    layoutOverlays();
    if (m_firstShown)
        return;
    m_firstShown = true;
    // A frame made with a side panel opens it after its first frame, without any user input.
    if (m_options.slideout) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                openEndDrawer();
        });
    }
}

void ZVApplicationScaffold::paintEvent(QPaintEvent*)
{
    const auto extension = scaffoldExtension();
    QPainter painter(this);
    painter.fillRect(rect(),
        extension && extension->background ? *extension->background : ZVActiveTheme::theme().scaffoldBackground);
}
