/*
 * Shows one test page at a time under a header with a dropdown and two step buttons. Every way of
 * choosing a page ends in _ON_PageSelected, which stores the name and calls rebuild; that remakes
 * the dropdown, sets the button states and replaces the page only if another one is wanted. The
 * selected name is the wish and the shown name what was last built, and comparing the two decides
 * whether a page is made.
 */
#include "base/applications/zv_test_app/zv_test_app.h"

#include "base/applications/zv_test_app/zv_test_pages.h"
#include "core/factories/zv_widget_factory.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVTestApp, "ZVTestApp")

namespace {

// Initialising this constant is what registers the creator, so the application can be made from
// its key alone.
const bool zvTestAppRegistered = ZVWidgetFactory::registerCreator(
    QStringLiteral("zv-test-app"), [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVTestApp::create(key, parameters);
    });

} // namespace

ZVTestApp::ZVTestApp(const QString& key)
    : ZVScaffoldedApplication(key, std::nullopt, nullptr)
{
    // Set before the frame is built: renderBody ends in rebuild, which reads the selection for the
    // page, the dropdown and the buttons.
    _selectedPage = ZVTestPages::unscrolledPage;
    ZVTracerMixin::trace(lcZVTestApp());
    buildWhenPlaced();
}

ZVTestApp* ZVTestApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVTestApp* ZVTestApp::fromMap(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVTestApp(key);
}

std::function<QString()> ZVTestApp::caption(QWidget* context) const
{
    // The returned function may outlive both widgets, so it holds guarded pointers. The context
    // decides the language while it exists, after that the application itself.
    QPointer<QWidget> where(context);
    QPointer<const ZVTestApp> self(this);
    return [where, self] {
        const QWidget* asked = where ? where.data() : self.data();
        return pick(asked, QStringLiteral("Test application"), QStringLiteral("Test applicatie"));
    };
}

QWidget* ZVTestApp::fallback(const QString& name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("testPageFallback"));
    box->setFixedSize(400, 100);
    // Without this a plain child widget does not paint its palette's window colour, and the red
    // would not show.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::red);
    box->setPalette(palette);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new ZVText(name + QStringLiteral(" not implemented yet"),
                          { .style = { .color = Qt::yellow }, .textAlign = Qt::AlignCenter }),
        0, Qt::AlignCenter);
    return box;
}

QWidget* ZVTestApp::renderBody()
{
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("testAppBody"));
    auto* outer = new QHBoxLayout(m_body);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QWidget(m_body);
    frame->setObjectName(QStringLiteral("testAppFrame"));
    // As wide as the body allows, up to its own width, and centred: the header's buttons stay on screen in a narrow
    // window.
    frame->setMaximumWidth(frameWidth);
    outer->addStretch(1);
    // With 1000 against 1 on either side the frame takes nearly all the width until it reaches its
    // maximum; only then do the side stretches share the rest and centre it.
    outer->addWidget(frame, 1000);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget(frame);
    m_header->setObjectName(QStringLiteral("testAppHeader"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    m_previous = new ZVIconButton(ZVIcons::previous, [this] { _ON_Previous(); }, {}, m_header);
    m_previous->setObjectName(QStringLiteral("testPagePrevious"));
    m_next = new ZVIconButton(ZVIcons::next, [this] { _ON_Next(); }, {}, m_header);
    m_next->setObjectName(QStringLiteral("testPageNext"));
    row->addWidget(m_previous);
    row->addWidget(m_next);
    column->addWidget(m_header);

    m_pageArea = new QWidget(frame);
    m_pageArea->setObjectName(QStringLiteral("testPageArea"));
    m_pageLayout = new QVBoxLayout(m_pageArea);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    // The rest of the body below the header, down to the footer, whatever the window's height; a page taller than
    // that does not make the body taller than the window, which a banner over the desktop may make lower.
    m_pageArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    column->addWidget(m_pageArea, 1);

    // Comes last because it fills the header row and the page layout made above.
    rebuild();
    return m_body;
}

// Choosing the page that is already shown remakes the header but keeps the page and its state. A
// name outside the table is accepted and leads to the fallback box.
void ZVTestApp::_ON_PageSelected(const QString& name)
{
    _selectedPage = name;
    rebuild();
}

void ZVTestApp::_ON_Previous()
{
    const QStringList names = ZVTestPages::testPageNames();
    const qsizetype index = names.indexOf(_selectedPage);
    // An unknown name has index -1, so this one test stops both there and at the first page.
    if (index > 0)
        _ON_PageSelected(names.at(index - 1));
}

void ZVTestApp::_ON_Next()
{
    const QStringList names = ZVTestPages::testPageNames();
    const qsizetype index = names.indexOf(_selectedPage);
    // The lower bound is needed here: for an unknown name index + 1 would be 0, and the step would
    // land on the first page.
    if (index >= 0 && index + 1 < names.size())
        _ON_PageSelected(names.at(index + 1));
}

void ZVTestApp::rebuild()
{
    // Before renderBody there is nothing to fill. The selection is kept and used once the body is
    // made.
    if (!m_body)
        return;
    renderHeader();
    // m_page is a guarded pointer, so it is null on the first build and also after the page was
    // destroyed elsewhere; the names alone would not tell that a page is needed.
    if (m_shownPage != _selectedPage || !m_page)
        renderPage();
}

void ZVTestApp::renderHeader()
{
    const QStringList names = ZVTestPages::testPageNames();
    // The selected mark is fixed when an option is made, so each change of page needs new options
    // and a new dropdown.
    QList<ZVDropdownOption<QString>> options;
    QPointer<ZVTestApp> self(this);
    for (const QString& name : names) {
        options << ZVDropdownOption<QString> {
            .label = [name] { return name; },
            .value = name,
            .onSelected = [self](const QString& value) {
                if (self)
                    self->_ON_PageSelected(value);
            },
            .icon = ZVIcons::radioButtonChecked,
            .selected = name == _selectedPage,
        };
    }
    const QString selected = _selectedPage;
    auto* dropdown = new ZVDropdown<QString>(options, ZVIcons::check, ZVDropdownMode::label,
        { .tooltip = [] { return QStringLiteral("Select a widget"); },
            .child = new ZVDropdownSelectedItem([selected] { return selected; }) },
        m_header);
    dropdown->setObjectName(QStringLiteral("testPageDropdown"));
    auto* row = static_cast<QHBoxLayout*>(m_header->layout());
    if (m_dropdown) {
        // The old one may be the sender of the choice that got here.
        row->removeWidget(m_dropdown);
        // Deletion waits for the event loop; until then the old dropdown would still be visible in
        // the header.
        m_dropdown->hide();
        m_dropdown->deleteLater();
    }
    row->insertWidget(0, dropdown);
    m_dropdown = dropdown;

    const qsizetype index = names.indexOf(_selectedPage);
    // An unknown page, index -1, disables both buttons. In a table of three names, index 0
    // disables only previous and index 2 only next.
    m_previous->setDisabledState(index <= 0);
    m_next->setDisabledState(index < 0 || index + 1 >= names.size());
}

// Works in a fixed order: the old page goes, the scroll container is dropped or made, the new page
// is built and then placed. The container stays between two scrolling pages and goes only when the
// unscrolled page is chosen.
void ZVTestApp::renderPage()
{
    // The old page and everything it owns go now, before the new one starts.
    delete m_page.data();
    m_shownPage = _selectedPage;
    const bool scrolls = _selectedPage != ZVTestPages::unscrolledPage;
    if (!scrolls && m_scroll) {
        delete m_scroll.data();
        // m_scroll clears itself as a QPointer, but this is a plain pointer and would dangle.
        m_scrolledLayout = nullptr;
    }
    if (scrolls) {
        if (!m_scroll) {
            auto* content = new QWidget;
            content->setObjectName(QStringLiteral("testPageHolder"));
            m_scrolledLayout = new QVBoxLayout(content);
            m_scrolledLayout->setContentsMargins(0, 0, 0, 0);
            m_scroll = new ZVScrollContainer(content, {}, m_pageArea);
            m_scroll->setObjectName(QStringLiteral("testPageScroll"));
            m_pageLayout->addWidget(m_scroll);
        }
    }
    // Made whole before it joins the area: a page finds what it provides to its own rows only once it is built.
    QWidget* page = ZVTestPages::createTestPage(_selectedPage, nullptr);
    // With the fallback in place m_page is set, so later rebuilds for the same name do not try to
    // create the page again.
    if (!page)
        page = fallback(_selectedPage, nullptr);
    // The alignment lets a scrolled page keep its own size in the top left corner; without one,
    // the unscrolled page is stretched over the whole area.
    if (scrolls)
        m_scrolledLayout->addWidget(page, 0, Qt::AlignLeft | Qt::AlignTop);
    else
        m_pageLayout->addWidget(page);
    page->show();
    m_page = page;
}
