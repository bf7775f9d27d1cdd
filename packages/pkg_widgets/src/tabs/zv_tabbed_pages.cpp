#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_focus_ring.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/misc/zv_focus_group.h"

#include <pkg_core_vantle/models/zv_history_diff_model.h>
#include <pkg_core_vantle/models/zv_validation_report_model.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/extensions/zv_theme_extensions.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <utility>

namespace {

constexpr int kTabHeight = 56;
constexpr int kIndicatorHeight = 2;
constexpr int kTabAnimationMs = 300;
constexpr int kTabLabelPadding = 16;

// The label of a plain tab page; finds the report and difference models above it once it is placed.
class TabLabel : public QWidget
{
public:
    TabLabel(std::function<QString()> label, std::optional<QString> validationKey)
        : m_label(std::move(label))
        , m_validationKey(std::move(validationKey))
    {
        m_layout = new QHBoxLayout(this);
        // Room on either side, as a tab bar gives its labels: the focus ring runs along the tab's edges.
        m_layout->setContentsMargins(kTabLabelPadding, 0, kTabLabelPadding, 0);
        QObject::connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, [this] { recolor(); });
        recolor();
    }

    [[nodiscard]] QColor color() const { return m_color; }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
            findModels();
        return QWidget::event(event);
    }

private:
    void findModels()
    {
        auto* report = ZVProvider<ZVValidationReportModel>::maybeOf(this);
        auto* diff = ZVProvider<ZVHistoryDiffModel>::maybeOf(this);
        if (report == m_report && diff == m_diff)
            return;
        for (const auto& connection : m_connections)
            QObject::disconnect(connection);
        m_connections.clear();
        m_report = report;
        m_diff = diff;
        if (m_report)
            m_connections << QObject::connect(m_report, &ZVChangeNotifier::changed, this, [this] { recolor(); });
        if (m_diff)
            m_connections << QObject::connect(m_diff, &ZVChangeNotifier::changed, this, [this] { recolor(); });
        recolor();
    }

    void recolor()
    {
        const QColor color = ZVTabPage::tabLabelColor(m_report ? m_report->report() : std::nullopt,
            m_diff ? m_diff->diff() : std::nullopt, m_validationKey, ZVActiveTheme::theme().isLight());
        if (color == m_color && m_text)
            return;
        m_color = color;
        delete m_text;
        m_text = new ZVLabel(m_label, ViewType::form, { .style = { .color = color } });
        m_text->setObjectName(QStringLiteral("tabLabel"));
        QPalette palette = m_text->palette();
        palette.setColor(QPalette::WindowText, color);
        m_text->setPalette(palette);
        m_layout->addWidget(m_text, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }

    std::function<QString()> m_label;
    std::optional<QString> m_validationKey;
    QHBoxLayout* m_layout;
    QPointer<ZVLabel> m_text;
    QPointer<ZVValidationReportModel> m_report;
    QPointer<ZVHistoryDiffModel> m_diff;
    QList<QMetaObject::Connection> m_connections;
    QColor m_color;
};

// The tabs as wide as the bar allows; where they do not all fit at their least width, the part of them that the
// bar has moved into sight.
class TabStrip : public QWidget
{
public:
    TabStrip(QWidget* content, std::function<void(bool resized)> onPlaced)
        : m_content(content)
        , m_onPlaced(std::move(onPlaced))
    {
        content->setParent(this);
    }

    [[nodiscard]] bool overflows() const { return contentWidth() > width(); }
    [[nodiscard]] int offset() const { return m_offset; }
    [[nodiscard]] int maxOffset() const { return std::max(0, contentWidth() - width()); }

    void scrollTo(int offset)
    {
        m_offset = std::clamp(offset, 0, maxOffset());
        place(false);
    }

    // The tab wholly in sight, moved in from the side where it is hidden.
    void reveal(const QWidget* tab)
    {
        // A bar on its way out after a rebuild no longer holds the owner's tabs.
        if (!tab || !m_content->isAncestorOf(tab))
            return;
        const QRect shown(tab->mapTo(m_content, QPoint()), tab->size());
        if (shown.left() < m_offset)
            scrollTo(shown.left());
        else if (shown.right() + 1 > m_offset + width())
            scrollTo(shown.right() + 1 - width());
    }

    [[nodiscard]] QSize sizeHint() const override { return m_content->sizeHint(); }
    // The bar may be narrower than its tabs: it then shows a part of them.
    [[nodiscard]] QSize minimumSizeHint() const override { return { 0, m_content->minimumSizeHint().height() }; }

protected:
    bool event(QEvent* event) override
    {
        // The tabs' widths changed, as a caption that came in.
        if (event->type() == QEvent::LayoutRequest)
            place(true);
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place(true);
    }

private:
    [[nodiscard]] int contentWidth() const { return std::max(width(), m_content->minimumSizeHint().width()); }

    void place(bool resized)
    {
        m_offset = std::clamp(m_offset, 0, maxOffset());
        m_content->setGeometry(-m_offset, 0, contentWidth(), height());
        m_onPlaced(resized);
    }

    QWidget* m_content;
    std::function<void(bool)> m_onPlaced;
    int m_offset = 0;
};

// The bar of tabs; a click on a tab selects it, the indicator runs under the selected one. It is a Tab stop on which
// Left and Right select the tab beside, with a ring around the selected tab while it has the focus. Tabs that do not
// fit move along with the wheel or the arrows at the bar's end, which come only then.
class TabBar : public QWidget
{
public:
    TabBar(ZVTabbedPages* owner, QWidget* row)
        : m_owner(owner)
        , m_row(row)
    {
        setObjectName(QStringLiteral("tabBar"));
        setFixedHeight(kTabHeight);
        // As a tab bar is: Tab reaches it, a click on a tab leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_strip = new TabStrip(new ZVFocusGroup(row), [this](bool resized) { placed(resized); });
        layout->addWidget(m_strip, 1);
        // Off the Tab chain: Left and Right on the bar reach every tab already.
        m_back = new ZVIconButton(ZVIcons::arrowLeft, [this] { scrollBy(-1); });
        m_back->setObjectName(QStringLiteral("tabsBack"));
        m_forward = new ZVIconButton(ZVIcons::arrowRight, [this] { scrollBy(1); });
        m_forward->setObjectName(QStringLiteral("tabsForward"));
        for (ZVIconButton* button : { m_back, m_forward }) {
            button->setFocusPolicy(Qt::NoFocus);
            button->hide();
            layout->addWidget(button, 0, Qt::AlignVCenter);
        }
        QObject::connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
    }

    void revealSelected() { m_strip->reveal(m_owner->tab(m_owner->currentIndex())); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_strip->geometry().contains(event->position().toPoint()))
            return;
        const QPoint pos = m_row->mapFrom(this, event->position().toPoint());
        for (int i = 0; QWidget* tab = m_owner->tab(i); ++i) {
            if (tab->geometry().contains(pos)) {
                m_owner->navigateTo(i);
                return;
            }
        }
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        const int steps = (std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y()) / 120;
        if (!m_strip->overflows() || steps == 0) {
            QWidget::wheelEvent(event);
            return;
        }
        scrollBy(-steps);
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        if (step == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (m_owner->tab(m_owner->currentIndex() + step))
            m_owner->navigateTo(m_owner->currentIndex() + step);
        event->accept();
    }
    void paintEvent(QPaintEvent*) override
    {
        QWidget* selected = m_owner->tab(m_owner->currentIndex());
        if (!selected)
            return;
        QPainter painter(this);
        // Nothing of the indicator under the arrows.
        painter.setClipRect(m_strip->geometry());
        const QRect geometry(m_row->mapTo(this, selected->pos()), selected->size());
        const double x = m_owner->isIndicatorMoving() ? m_owner->indicatorPosition() : geometry.x();
        painter.fillRect(QRectF(x, height() - kIndicatorHeight, geometry.width(), kIndicatorHeight),
            ZVActiveTheme::theme().tabIndicator);
        // Reached by the keyboard, the bar shows where the focus is.
        if (hasFocus())
            paintFocusRing(painter, *this, geometry);
    }

private:
    // A step is about one tab, less a little so that the tab beside stays in sight.
    void scrollBy(int steps)
    {
        QWidget* first = m_owner->tab(0);
        const int step = first ? std::max(kTabHeight, first->width() * 3 / 4) : kTabHeight;
        m_strip->scrollTo(m_strip->offset() + steps * step);
    }

    void placed(bool resized)
    {
        const bool overflows = m_strip->overflows();
        m_back->setVisible(overflows);
        m_forward->setVisible(overflows);
        m_back->setDisabledState(m_strip->offset() == 0);
        m_forward->setDisabledState(m_strip->offset() >= m_strip->maxOffset());
        // A bar made narrower, or a tab that grew, keeps the selected tab in sight.
        if (resized && !std::exchange(m_revealing, true)) {
            revealSelected();
            m_revealing = false;
        }
        update();
    }

    ZVTabbedPages* m_owner;
    QWidget* m_row;
    TabStrip* m_strip;
    ZVIconButton* m_back;
    ZVIconButton* m_forward;
    bool m_revealing = false;
};

bool underKey(const JsonObjectV2& difference, const QString& prefix)
{
    return difference.getString(QStringLiteral("path")).startsWith(prefix);
}

// Where the keys were on the tabs before they are made anew: on the bar, or on a control of a page.
struct TabKeys
{
    QPointer<QWidget> control;
    bool onBar = false;
};

TabKeys takeTabKeys(const ZVTabbedPages* tabs)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !tabs->isAncestorOf(focused))
        return {};
    const QWidget* bar = tabs->tabBar();
    const bool onBar = bar && (focused == bar || bar->isAncestorOf(focused));
    // Taken here, or the old bar or page would hand them on to the next control of the window as it goes.
    focused->clearFocus();
    return { focused, onBar };
}

void giveTabKeysBack(ZVTabbedPages* tabs, const TabKeys& keys)
{
    if (!keys.control)
        return;
    // The new bar and pages show once this event is over.
    QMetaObject::invokeMethod(
        tabs,
        [tabs, keys] {
            if (QApplication::focusWidget())
                return;
            QWidget* target = keys.onBar ? tabs->tabBar() : keys.control.data();
            // A control on a page that is no longer shown leaves the keys on the bar.
            if (!target || !target->isVisible())
                target = tabs->tabBar();
            if (target && target->isVisible())
                target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace

ZVTabPage::ZVTabPage(QString id, std::function<QString()> label, QWidget* page, std::optional<QString> validationKey)
    : m_id(std::move(id))
    , m_label(std::move(label))
    , m_page(page)
    , m_validationKey(std::move(validationKey))
{ }

QColor ZVTabPage::tabLabelColor(const std::optional<JsonObjectV2>& report,
    const std::optional<QList<JsonObjectV2>>& diff, const std::optional<QString>& validationKey, bool lightTheme)
{
    return markColor(report, diff, validationKey).value_or(lightTheme ? QColor(0xDD000000) : QColor(0xB3FFFFFF));
}

std::optional<QColor> ZVTabPage::markColor(const std::optional<JsonObjectV2>& report,
    const std::optional<QList<JsonObjectV2>>& diff, const std::optional<QString>& validationKey)
{
    if (report && validationKey && report->toString().contains(*validationKey))
        return QColor(0xFFDC3545);
    if (diff && validationKey) {
        const QString prefix = u'/' + *validationKey;
        const auto has = [&](const QString& op) {
            return std::any_of(diff->begin(), diff->end(), [&](const JsonObjectV2& difference) {
                return difference.getString(QStringLiteral("op")) == op && underKey(difference, prefix);
            });
        };
        if (has(QStringLiteral("add")))
            return QColor(0xFF198754);
        if (has(QStringLiteral("remove")))
            return QColor(0xFFDC3545);
        if (has(QStringLiteral("replace")))
            return QColor(0xFFFFC107);
        if (std::any_of(diff->begin(), diff->end(), [&](const JsonObjectV2& d) { return underKey(d, prefix); }))
            return QColor(0xFF2196F3);
    }
    return std::nullopt;
}

void ZVTabPage::releaseWidgets() const
{
    if (m_page)
        m_page->setParent(nullptr);
}

QWidget* ZVTabPage::renderTab() const
{
    auto* tab = new TabLabel(m_label, m_validationKey);
    tab->setObjectName(u"tab_" + m_id);
    tab->setFixedHeight(kTabHeight);
    return tab;
}

QWidget* ZVTabPage::renderPage() const
{
    auto* box = new QWidget;
    box->setObjectName(u"page_" + m_id);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_page)
        layout->addWidget(m_page);
    return box;
}

ZVTabController::ZVTabController(int length, int initialIndex, QObject* parent)
    : QObject(parent)
    , m_length(length)
    , m_index(std::clamp(initialIndex, 0, std::max(0, length - 1)))
{ }

void ZVTabController::animateTo(int index)
{
    moveTo(index, true);
}

void ZVTabController::jumpTo(int index)
{
    moveTo(index, false);
}

void ZVTabController::moveTo(int index, bool animated)
{
    if (index < 0 || index >= m_length || index == m_index)
        return;
    m_index = index;
    m_animated = animated;
    emit changed();
}

ZVTabbedPages::ZVTabbedPages(
    QList<ZVTabPagePtr> pages, int selectedIndex, std::function<void(int)> onTabChanged, QWidget* parent)
    : QWidget(parent)
    , m_pages(std::move(pages))
    , m_onTabChanged(std::move(onTabChanged))
{
    setObjectName(QStringLiteral("tabbedPages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_indicatorAnimation = new QVariantAnimation(this);
    m_indicatorAnimation->setDuration(kTabAnimationMs);
    m_indicatorAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_indicatorAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_indicatorX = value.toDouble();
        if (m_tabBar)
            m_tabBar->update();
    });
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
    makeController(selectedIndex);
    build();
}

ZVTabbedPages::~ZVTabbedPages()
{
    if (m_controller)
        m_controller->disconnect(this);
}

QColor ZVTabbedPages::background()
{
    const auto extension = ZVActiveTheme::theme().extension<ZVApplicationScaffoldThemeExtension>();
    return extension && extension->background ? *extension->background : QColor(0xFFFFFFFF);
}

void ZVTabbedPages::makeController(int selectedIndex)
{
    if (m_controller) {
        m_controller->disconnect(this);
        delete m_controller;
    }
    m_controller = new ZVTabController(int(m_pages.size()), selectedIndex, this);
    connect(m_controller, &ZVTabController::changed, this, &ZVTabbedPages::onTabChangedInternal);
}

bool ZVTabbedPages::isIndicatorMoving() const
{
    return m_indicatorAnimation->state() == QAbstractAnimation::Running;
}

int ZVTabbedPages::currentIndex() const
{
    return m_controller ? m_controller->index() : 0;
}

QWidget* ZVTabbedPages::tab(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs[index] : nullptr;
}

void ZVTabbedPages::setPages(QList<ZVTabPagePtr> pages, int selectedIndex)
{
    const TabKeys keys = takeTabKeys(this);
    const bool sameLength = pages.size() == m_pages.size();
    // Page widgets that come back stay alive: they leave the old boxes before those go.
    for (const ZVTabPagePtr& page : pages) {
        if (page)
            page->releaseWidgets();
    }
    m_pages = std::move(pages);
    if (sameLength) {
        build();
        if (m_controller->index() != selectedIndex)
            m_controller->jumpTo(selectedIndex);
    } else {
        makeController(selectedIndex);
        build();
    }
    giveTabKeysBack(this, keys);
}

void ZVTabbedPages::setAlwaysShowTabBar(bool always)
{
    if (always == m_alwaysShowTabBar)
        return;
    m_alwaysShowTabBar = always;
    const TabKeys keys = takeTabKeys(this);
    build();
    giveTabKeysBack(this, keys);
}

void ZVTabbedPages::navigateTo(int index)
{
    m_controller->animateTo(index);
}

void ZVTabbedPages::build()
{
    // A control on the old tabs may be what asked for this rebuild: the old bar and stack go after the event.
    for (QWidget* old : { m_tabBar, static_cast<QWidget*>(m_stack) }) {
        if (old) {
            old->hide();
            layout()->removeWidget(old);
            old->deleteLater();
        }
    }
    m_tabBar = nullptr;
    m_tabRow = nullptr;
    m_stack = nullptr;
    m_tabs.clear();

    if (m_pages.size() > 1 || (m_alwaysShowTabBar && !m_pages.isEmpty())) {
        m_tabRow = new QWidget;
        auto* row = new QHBoxLayout(m_tabRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const ZVTabPagePtr& page : m_pages) {
            QWidget* tab = page->renderTab();
            row->addWidget(tab, 1);
            m_tabs << tab;
        }
        m_tabBar = new TabBar(this, m_tabRow);
        layout()->addWidget(m_tabBar);
    }
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("pageStack"));
    for (const ZVTabPagePtr& page : m_pages)
        m_stack->addWidget(page->renderPage());
    layout()->addWidget(m_stack);
    m_stack->setCurrentIndex(currentIndex());
    placeIndicator(false);
}

void ZVTabbedPages::placeIndicator(bool animated)
{
    QWidget* selected = tab(currentIndex());
    if (!selected || !m_tabBar)
        return;
    const double target = m_tabRow->mapTo(m_tabBar, selected->pos()).x();
    QWidget* previous = tab(m_shownIndex);
    const double start = previous ? m_tabRow->mapTo(m_tabBar, previous->pos()).x() : target;
    m_shownIndex = currentIndex();
    m_indicatorAnimation->stop();
    if (animated && isVisible()) {
        m_indicatorAnimation->setStartValue(start);
        m_indicatorAnimation->setEndValue(target);
        m_indicatorAnimation->start();
    } else {
        m_indicatorX = target;
        m_tabBar->update();
    }
}

void ZVTabbedPages::onTabChangedInternal()
{
    m_stack->setCurrentIndex(currentIndex());
    if (m_tabBar)
        static_cast<TabBar*>(m_tabBar)->revealSelected();
    placeIndicator(m_controller->lastMoveAnimated());
    if (m_onTabChanged)
        m_onTabChanged(currentIndex());
}

void ZVTabbedPages::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab from anywhere on the pages go round the tabs; inner tabs take them first.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const int count = int(m_pages.size());
    if (!tab || !(event->modifiers() & Qt::ControlModifier) || count < 2 || !m_tabBar) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int step = event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier ? -1 : 1;
    navigateTo((currentIndex() + step + count) % count);
    event->accept();
}

void ZVTabbedPages::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background());
}
