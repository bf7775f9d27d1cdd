#include "pkg_widgets/third_party/modals/modals.h"

#include "pkg_widgets/misc/focus_cycle.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcModals, "Modals")

namespace {

struct Leader
{
    QPointer<ModalAnchor> anchor;
    QStringList followers;
};

QHash<QString, Leader>& anchorMap()
{
    static QHash<QString, Leader> map;
    return map;
}

QHash<QString, QPointer<ModalEntry>>& modalsMap()
{
    static QHash<QString, QPointer<ModalEntry>> map;
    return map;
}

QPoint pointOf(const QRect& rect, Qt::Alignment point)
{
    int x = rect.left();
    if (point & Qt::AlignRight)
        x = rect.left() + rect.width();
    else if (point & Qt::AlignHCenter)
        x = rect.left() + rect.width() / 2;
    int y = rect.top();
    if (point & Qt::AlignBottom)
        y = rect.top() + rect.height();
    else if (point & Qt::AlignVCenter)
        y = rect.top() + rect.height() / 2;
    return { x, y };
}

ModalError duplicateModal(const QString& tag)
{
    return { QStringLiteral("There are multiple modal entries that share the same tag"),
        QStringLiteral("Each ModalEntry must have a unique non-null tag.\n"
                       "In this case, multiple modal entries had the following tag: ")
            + tag };
}

ModalError missingAnchor(const QString& anchorTag)
{
    return { QStringLiteral("Unable to find ModalAnchor with given anchorTag"),
        QStringLiteral("ModalAnchor must be visible before showing ModalEntry.\n"
                       "Make sure that ModalAnchor is visible and ModalEntry is using correct anchorTag. Given "
                       "anchorTag was: ")
            + anchorTag };
}

} // namespace

ModalError::ModalError(const QString& summary, const QString& description)
    : std::logic_error(QString(summary + u'\n' + description).toStdString())
    , m_summary(summary)
    , m_description(description)
{ }

ModalAnchor::ModalAnchor(const QString& tag, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_tag(tag)
    , m_child(child)
{
    if (anchorMap().contains(tag)) {
        throw ModalError(QStringLiteral("There are multiple modal anchors that share the same tag"),
            QStringLiteral("Each ModalAnchor must have a unique non-null tag.\n"
                           "In this case, multiple modal anchors had the following tag: ")
                + tag);
    }
    anchorMap().insert(tag, Leader { this, {} });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

ModalAnchor::~ModalAnchor()
{
    release();
}

void ModalAnchor::release()
{
    // A released anchor's successor may hold the tag by now; that registration is not this one's to end.
    const auto it = anchorMap().find(m_tag);
    if (it == anchorMap().end() || it->anchor.data() != this)
        return;
    // The followers can no longer follow: they go with the anchor.
    const QStringList followers = it->followers;
    anchorMap().erase(it);
    for (const QString& tag : followers)
        removeModal(tag);
}

bool ModalAnchor::isRegistered() const
{
    return ModalAnchor::find(m_tag) == this;
}

QStringList ModalAnchor::followers() const
{
    return anchorMap().value(m_tag).followers;
}

ModalAnchor* ModalAnchor::find(const QString& tag)
{
    const auto it = anchorMap().constFind(tag);
    return it == anchorMap().constEnd() ? nullptr : it->anchor.data();
}

ModalEntry::ModalEntry(ModalEntryOptions options, ModalEntryType type)
    : QWidget(nullptr)
    , m_options(std::move(options))
    , m_type(type)
{
    setObjectName(QStringLiteral("modalBarrier"));
    setFocusPolicy(Qt::StrongFocus);
    if (m_options.child)
        m_options.child->setParent(this);
    hide();
}

ModalEntry::~ModalEntry()
{
    // Only a modal still on screen is a follower: once removed, a newer modal may follow under the same tag.
    if (!isOnScreen())
        return;
    if (m_options.onRemove)
        QTimer::singleShot(0, qApp, m_options.onRemove);
    modalsMap().remove(m_options.tag);
    if (auto it = anchorMap().find(m_options.anchorTag); it != anchorMap().end() && m_anchor && it->anchor == m_anchor)
        it->followers.removeAll(m_options.tag);
}

bool ModalEntry::isOnScreen() const
{
    return modalsMap().value(m_options.tag) == this;
}

void ModalEntry::attach(ModalAnchor* anchor)
{
    m_anchor = anchor;
    anchorMap()[m_options.anchorTag].followers << m_options.tag;
    for (QWidget* w = anchor; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        if (w->isWindow())
            break;
    }
    relayout();
}

void ModalEntry::relayout()
{
    QWidget* window = parentWidget();
    if (!window)
        return;
    setGeometry(window->rect());
    QWidget* child = m_options.child;
    if (!child)
        return;
    if (!m_anchor || !m_anchor->isVisible()) {
        child->hide();
        return;
    }
    const QRect anchorRect(m_anchor->mapTo(window, QPoint(0, 0)), m_anchor->size());
    // A panel made without a parent starts at a window's default size; one with a layout takes the size it asks for.
    if (child->layout())
        child->adjustSize();
    const QSize size = child->size().isEmpty() ? child->sizeHint() : child->size();
    const QPoint target = pointOf(anchorRect, m_options.anchorPoint) + m_options.offset;
    const QPoint own = pointOf(QRect(QPoint(0, 0), size), m_options.modalPoint);
    child->setGeometry(QRect(target - own, size));
    child->show();
}

void ModalEntry::remove()
{
    if (!isOnScreen())
        return;
    if (m_options.onRemove)
        QTimer::singleShot(0, qApp, m_options.onRemove);
    removeModal(m_options.tag);
}

void ModalEntry::paintEvent(QPaintEvent*)
{
    if (m_options.barrierColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_options.barrierColor);
}

void ModalEntry::mousePressEvent(QMouseEvent* event)
{
    // Clicks on the panel's own empty parts bubble up here too; only those outside it count.
    event->accept();
    QWidget* child = m_options.child;
    if (child && child->isVisible() && child->geometry().contains(event->position().toPoint()))
        return;
    if (m_options.barrierDismissible)
        remove();
}

void ModalEntry::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ModalEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_options.barrierDismissible) {
        event->accept();
        remove();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The barrier takes every click outside the panel; Tab must not reach the window behind it either. The panel's
// controls come in their screen order: its lines are made anew while it is open, at the end of Qt's chain.
bool ModalEntry::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = FocusCycle::stopsIn(this);
    if (!stops.isEmpty())
        FocusCycle::step(stops, next);
    return true;
}

bool ModalEntry::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        QTimer::singleShot(0, this, &ModalEntry::relayout);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void showModal(ModalEntry* entry)
{
    if (!entry)
        return;
    QWidget* window = entry->m_options.context ? entry->m_options.context->window() : nullptr;
    if (!window) {
        qCCritical(lcModals) << "A modal needs a context on screen:" << entry->tag();
        delete entry;
        return;
    }
    entry->setParent(window);
    entry->hide();
    QTimer::singleShot(0, entry, [entry] {
        const QString& tag = entry->tag();
        try {
            if (modalsMap().value(tag))
                throw duplicateModal(tag);
            ModalAnchor* anchor = ModalAnchor::find(entry->m_options.anchorTag);
            if (!anchor || !anchor->isVisible())
                throw missingAnchor(entry->m_options.anchorTag);
            modalsMap().insert(tag, entry);
            entry->attach(anchor);
            entry->show();
            entry->raise();
            // The keyboard goes to the modal, so Escape closes it; the focus comes back when it closes.
            entry->m_previousFocus = QApplication::focusWidget();
            entry->setFocus(Qt::PopupFocusReason);
        } catch (const ModalError& error) {
            qCCritical(lcModals).noquote() << QString(error.summary() + u'\n' + error.description());
            entry->deleteLater();
        }
    });
}

void removeModal(const QString& tag)
{
    const QPointer<ModalEntry> entry = modalsMap().take(tag);
    if (!entry)
        return;
    if (auto it = anchorMap().find(entry->m_options.anchorTag);
        it != anchorMap().end() && it->anchor == entry->m_anchor)
        it->followers.removeAll(tag);
    const bool hadFocus = entry->isAncestorOf(QApplication::focusWidget()) || entry->hasFocus();
    entry->hide();
    if (hadFocus && entry->m_previousFocus)
        entry->m_previousFocus->setFocus(Qt::PopupFocusReason);
    entry->deleteLater();
}

ModalEntry* shownModal(const QString& tag)
{
    return modalsMap().value(tag).data();
}

void releaseModalAnchors(QWidget* root)
{
    if (!root)
        return;
    if (auto* anchor = qobject_cast<ModalAnchor*>(root))
        anchor->release();
    for (ModalAnchor* anchor : root->findChildren<ModalAnchor*>())
        anchor->release();
}
