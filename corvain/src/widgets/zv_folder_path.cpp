/*
 * Shows where a folder lies as a row of clickable names, shortened to fit a given box, and offers
 * a button that leads back from a folder. In ZVFolderPath, _update fills m_path from the cache or
 * the server, rebuild turns it into labels, and fit hides or cuts labels until they fit the box
 * set by setFitBox. Work starts with the first show; from then on a new folder or a change of
 * locale runs _update again. ZVParentFolderNavigator works apart from this and keeps one button,
 * whose text is computed from the current folder.
 */
#include "widgets/zv_folder_path.h"

#include "core/flux/folders_store.h"
#include "core/flux/session_ids.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/direction_controls.h"
#include "pkg_widgets/third_party/simple_tags/zv_flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVFolderPath, "ZVFolderPath", QtWarningMsg)

namespace {

bool isRecord(const DatabaseObject& record)
{
    return !record.isEmpty() && !record.recordId().isEmpty();
}

// The folders from the root down to the folder as the folder cache holds them; empty when a folder on the way is
// not cached.
QList<DatabaseObject> cachedStack(const DatabaseObject& folder)
{
    const auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders)
        return {};
    QList<DatabaseObject> stack { folder };
    QSet<QString> seen { folder.recordId() };
    // Climbs by the "folder" field and prepends what it finds: for C in B in A the list grows from
    // C to B, C to A, B, C, and ends because A names no parent.
    for (QString parent = folder.getString(QStringLiteral("folder")); !parent.isEmpty();
         parent = stack.constFirst().getString(QStringLiteral("folder"))) {
        const std::optional<DatabaseObject> above = folders->fetch(parent);
        // A parent met before means the links form a circle. Giving up then keeps the loop from
        // running forever.
        if (!above || seen.contains(parent))
            return {};
        seen.insert(parent);
        stack.prepend(*above);
    }
    return stack;
}

// One entry of the path that calls back when clicked.
class PathEntry : public QLabel
{
public:
    // An empty onClick makes this an ordinary label, without the hand cursor, the link colour or a
    // reaction to the mouse.
    PathEntry(const QString& text, std::function<void()> onClick)
        : QLabel(text)
        , m_onClick(std::move(onClick))
    {
        // Keeps a folder name that contains markup from being rendered as rich text.
        setTextFormat(Qt::PlainText);
        if (m_onClick) {
            setCursor(Qt::PointingHandCursor);
            // The link colour of the theme: its highlight colour is too light to read on a panel.
            QPalette colors = palette();
            colors.setColor(QPalette::WindowText, palette().color(QPalette::Link));
            setPalette(colors);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (m_onClick && event->button() == Qt::LeftButton)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

ZVFolderPath::ZVFolderPath(DatabaseObject folder, Config config, QWidget* parent)
    : QWidget(parent)
    , m_folder(std::move(folder))
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("folderPath"));
    // Given this as parent, it becomes the widget's layout. sizeHint casts layout() to
    // ZVFlowLayout without a check, so another type of layout here must change that too.
    new ZVFlowLayout(0, 2, this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

ZVFolderPath::~ZVFolderPath()
{
    disconnect(m_localeConnection);
}

void ZVFolderPath::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // After the first frame: the path, and from then on the locale.
    QTimer::singleShot(0, this, [this] {
        if (auto* locale = ServiceRegistry::find<ZVLocaleModel>())
            m_localeConnection = connect(locale, &ZVChangeNotifier::changed, this, &ZVFolderPath::_update);
        m_names.start([this] { _update(); });
        _update();
    });
}

void ZVFolderPath::setFolder(const DatabaseObject& folder, const Config& config)
{
    m_folder = folder;
    m_config = config;
    // Before the first show the values are just stored, and the start in showEvent picks them up.
    if (m_started)
        _update();
}

QSize ZVFolderPath::sizeHint() const
{
    return static_cast<const ZVFlowLayout*>(layout())->lineSize();
}

// Makes the entry for the top level, which _update puts in front of the folders from the cache or
// the server. Its name is fixed in the language of the moment, so a change of language needs a new
// path and not just new labels.
DatabaseObject ZVFolderPath::rootEntry() const
{
    DatabaseObject root = DatabaseObject::forKlass(QStringLiteral("Folder"));
    root.setName(MelvaneText::of(this).isDutch() ? QStringLiteral("basis") : QStringLiteral("root"));
    return root;
}

void ZVFolderPath::_update()
{
    qCInfo(lcZVFolderPath) << "ZVFolderPath._update";
    // Counted up before the early return below, so that an answer still under way for an earlier
    // folder cannot overwrite the path of a control that now has none.
    const quint64 request = ++m_request;
    m_names.note(isRecord(m_folder) ? m_folder.recordId() : QString());
    if (!isRecord(m_folder)) {
        m_path = { rootEntry() };
        rebuild();
        return;
    }
    // What the cache knows is shown at once, so that a server that does not answer leaves the path in view.
    if (m_path.isEmpty()) {
        if (const QList<DatabaseObject> known = cachedStack(m_folder); !known.isEmpty()) {
            m_path = QList<DatabaseObject> { rootEntry() } + known;
            rebuild();
        }
    }
    FolderPersisterGetFolderStackParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.folder(m_folder.recordId());
    guarded(this, Melvane::_singleton().FolderPersister().GetFolderStack(parameters))
        .then([this, request](QFuture<FolderPersisterGetFolderStackResult> done) {
            // Only the answer to the latest request counts.
            if (request != m_request)
                return;
            try {
                // Collected in a local list first: if the result throws, m_path and the labels
                // stay as they were.
                QList<DatabaseObject> path { rootEntry() };
                for (const JsonObjectV2& element : done.result().objects())
                    path << DatabaseObject::fromMap(element);
                m_path = path;
                rebuild();
            } catch (...) {
                static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
            }
        });
}

QString ZVFolderPath::text() const
{
    // The empty first item gives the text its leading slash: root and Plans become "/ root /
    // Plans". It is built from m_path, so it stays complete when fit has shortened the labels.
    QStringList items { QString() };
    for (qsizetype i = m_config.skipRoot ? 1 : 0; i < m_path.size(); ++i)
        items << m_path.at(i).name();
    if (m_config.trailingName)
        items << *m_config.trailingName;
    return items.join(QStringLiteral(" / ")).trimmed();
}

void ZVFolderPath::rebuild()
{
    // takeAt hands over the layout item alone; the label it holds is a child of this widget and
    // would stay on screen if it were not deleted too.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_pieces.clear();
    m_texts.clear();
    // divider sets this and piece reads it, so divider has to run before each piece to pair a
    // label with the slash in front of it.
    QLabel* slash = nullptr;
    const auto divider = [this, &slash] {
        slash = new QLabel(QStringLiteral("/"), this);
        slash->setContentsMargins(5, 0, 5, 0);
        layout()->addWidget(slash);
    };
    const auto piece = [this, &slash](QLabel* label) {
        m_pieces.append(std::make_pair(slash, label));
        // Keeps the full text at the same index as the piece, since fit overwrites the label of an
        // entry it cuts short.
        m_texts.append(label->text());
    };
    // Stands for the leading entries while they give way.
    divider();
    // Always piece 0. For root, A and B the pieces are "…", root, A, B, and fit relies on this
    // order.
    auto* gaveWay = new QLabel(QStringLiteral("…"), this);
    gaveWay->setObjectName(QStringLiteral("folderPathElided"));
    layout()->addWidget(gaveWay);
    piece(gaveWay);
    for (qsizetype i = m_config.skipRoot ? 1 : 0; i < m_path.size(); ++i) {
        divider();
        const DatabaseObject entry = m_path.at(i);
        std::function<void()> click;
        if (m_config.clickable)
            click = [this, entry] {
                if (m_config.onFolderClick)
                    m_config.onFolderClick(entry);
            };
        auto* label = new PathEntry(DirectionControls::madeVisible(entry.name()), click);
        label->setParent(this);
        label->setObjectName(QStringLiteral("folderPathEntry"));
        layout()->addWidget(label);
        piece(label);
    }
    // The trailing name becomes the last piece, so it is the one that stays longest and is cut
    // when room runs out.
    if (m_config.trailingName) {
        divider();
        auto* trailing = new QLabel(DirectionControls::madeVisible(*m_config.trailingName), this);
        trailing->setTextFormat(Qt::PlainText);
        layout()->addWidget(trailing);
        piece(trailing);
    }
    fit();
    updateGeometry();
}

void ZVFolderPath::setFitBox(const QSize& box)
{
    // Also ends the round trip with the host: a new layout that yields the same box does no more
    // work.
    if (box == m_fitBox)
        return;
    m_fitBox = box;
    fit();
}

bool ZVFolderPath::fits() const
{
    for (const auto& [slash, label] : m_pieces) {
        // The height check alone would miss a single piece wider than the box. isHidden is used
        // because isVisible is also false while a parent is not yet shown.
        if (!label->isHidden() && std::max(slash->sizeHint().width(), label->sizeHint().width()) > m_fitBox.width())
            return false;
    }
    return layout()->heightForWidth(m_fitBox.width()) <= m_fitBox.height();
}

void ZVFolderPath::fit()
{
    // Showing and hiding the pieces asks the host for a new layout, which may bring a new box.
    if (m_fitting || m_pieces.isEmpty())
        return;
    m_fitting = true;
    // Starts over from the full path with "…" hidden and the texts uncut, so a box that has grown
    // brings entries back.
    for (qsizetype i = 0; i < m_pieces.size(); ++i) {
        m_pieces[i].first->setVisible(i > 0);
        m_pieces[i].second->setVisible(i > 0);
        m_pieces[i].second->setText(m_texts.at(i));
    }
    if (m_fitBox.isValid() && m_pieces.size() > 1 && !fits()) {
        m_pieces.first().first->show();
        m_pieces.first().second->show();
        // The leading entries go first, the root before the others, down to the last one.
        for (qsizetype i = 1; i < m_pieces.size() - 1 && !fits(); ++i) {
            m_pieces[i].first->hide();
            m_pieces[i].second->hide();
        }
        if (!fits()) {
            // Then the last entry is cut short, on a line of its own below the "…" where the box holds two lines.
            const auto& [gaveWaySlash, gaveWay] = m_pieces.first();
            const auto& [slash, last] = m_pieces.last();
            const int ownLine = m_fitBox.width() - slash->sizeHint().width();
            const int sharedLine = ownLine - gaveWaySlash->sizeHint().width() - gaveWay->sizeHint().width();
            const bool twoLinesFit = 2 * last->sizeHint().height() + 2 <= m_fitBox.height();
            // With a box 120 wide, slashes of 14 and a "…" of 12, a line of its own leaves 106 and
            // a shared one 80. Labels 16 high need a box at least 34 high for two lines. The lower
            // bound of 0 covers a box narrower than the slashes.
            const int room = std::max(0, twoLinesFit ? ownLine : sharedLine);
            last->setText(last->fontMetrics().elidedText(m_texts.last(), Qt::ElideRight, room));
        }
    }
    m_fitting = false;
    updateGeometry();
}

ZVParentFolderNavigator::ZVParentFolderNavigator(DatabaseObject folder,
    std::function<void(const DatabaseObject&)> onNavigate, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_folder(std::move(folder))
    , m_onNavigate(std::move(onNavigate))
    , m_color(color)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    rebuild();
}

void ZVParentFolderNavigator::setFolder(const DatabaseObject& folder)
{
    m_folder = folder;
    rebuild();
}

QString ZVParentFolderNavigator::labelText() const
{
    if (!isRecord(m_folder))
        return {};
    const bool dutch = MelvaneText::of(this).isDutch();
    // This name stays when no parent is found in the store, as for a folder at the top level,
    // whose "folder" field is empty.
    QString name = dutch ? QStringLiteral("basis") : QStringLiteral("root");
    if (auto* folders = ServiceRegistry::find<FoldersStore>()) {
        if (const auto parent = folders->fetch(m_folder.getString(QStringLiteral("folder"))))
            name = parent->name();
    }
    return (dutch ? QStringLiteral("Terug naar '") : QStringLiteral("Back to '")) + name + QLatin1Char('\'');
}

void ZVParentFolderNavigator::rebuild()
{
    if (!isRecord(m_folder)) {
        delete m_button;
        // Has to be cleared, because the test further down decides by this pointer whether a
        // button exists.
        m_button = nullptr;
        return;
    }
    // The button stays, and the keys on it: a step back draws the pane anew, and one made in its place would leave
    // the keys nowhere.
    if (m_button) {
        m_button->refresh();
        return;
    }
    ZVIconButtonOptions options;
    // Asked again on each language change, so that the text follows the window's language.
    options.label = [this] { return labelText(); };
    options.color = m_color;
    options.uppercase = true;
    // Reads m_folder when pressed, so a button that is kept follows setFolder. The callback
    // receives the current folder and not the parent named in the label; finding the parent is up
    // to the receiver.
    m_button = new ZVIconButton(ZVIcons::arrowLeft, [this] {
        if (m_onNavigate)
            m_onNavigate(m_folder);
    }, options, this);
    m_button->setObjectName(QStringLiteral("parentFolderButton"));
    layout()->addWidget(m_button);
}
