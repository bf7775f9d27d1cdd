/*
 * Chooses a label for each line of the folder drawer: clickable lines become links that call back
 * with the folder's id, headings become plain labels, and unexpected levels become a visible
 * marker. A link recolours itself on each hover or focus change and can be used by mouse or
 * keyboard.
 */
#include "base/applications/zv_shop_app/factories/zv_shop_folder_widget_factory.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

QLabel* plain(const QString& text, int weight, bool italicRed = false)
{
    auto* label = new QLabel;
    // Folder names are data: as plain text, a name holding markup is shown literally instead of
    // being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont font = label->font();
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italicRed);
    label->setFont(font);
    if (italicRed) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

ZVShopFolderLink::ZVShopFolderLink(const QString& text, int weight, std::function<void()> onClick, QWidget* parent)
    : QLabel(parent)
    , m_onClick(std::move(onClick))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont font = this->font();
    font.setWeight(QFont::Weight(weight));
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    paintState();
}

// Hover and focus share one colour, so a link that still has the focus stays highlighted after the
// pointer leaves. Handlers update their state before calling this, since it derives the colour
// from the current state alone.
void ZVShopFolderLink::paintState()
{
    QPalette palette = this->palette();
    const QColor highlight = QPalette().color(QPalette::Highlight);
    palette.setColor(QPalette::WindowText, m_hovered || hasFocus() ? highlight : QColor(Qt::black));
    setPalette(palette);
}

void ZVShopFolderLink::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    m_hovered = true;
    paintState();
}

void ZVShopFolderLink::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    m_hovered = false;
    paintState();
}

void ZVShopFolderLink::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    paintState();
}

void ZVShopFolderLink::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    paintState();
}

void ZVShopFolderLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing the button outside the label cancels the click. The callback is the last step, so
    // nothing of the link is read after it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
        m_onClick();
}

void ZVShopFolderLink::keyPressEvent(QKeyEvent* event)
{
    // A key that triggers the callback ends here; other keys, and these keys when no callback is
    // set, go on to QLabel.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onClick) {
        m_onClick();
        return;
    }
    QLabel::keyPressEvent(event);
}

ZVShopFolderWidgetFactory::ZVShopFolderWidgetFactory(std::function<void(const QString& folderId)> onNavigateTo)
    : m_onNavigateTo(std::move(onNavigateTo))
{ }

QString ZVShopFolderWidgetFactory::prefix(int level)
{
    // Level 1 gets no em space and level 2 gets one; the lower bound of 0 keeps level 0 from
    // asking for a negative length.
    return QString(std::max(level - 1, 0), QChar(0x2003)) + QChar(0x2022) + QChar(0x2002);
}

QWidget* ZVShopFolderWidgetFactory::create(const ZVShopFolderItem& item) const
{
    // The callback and the id are copied into the lambda, so a link keeps working after the
    // factory and the item are gone.
    const auto navigate = [onNavigateTo = m_onNavigateTo, id = item.recordId] {
        if (onNavigateTo)
            onNavigateTo(id);
    };
    switch (item.level) {
    case 0:
        if (item.clickable)
            return new ZVShopFolderLink(item.name, 700, navigate);
        return plain(item.name, 700);
    case 1:
    case 2:
        if (item.clickable)
            return new ZVShopFolderLink(prefix(item.level) + item.name, 400, navigate);
        // Of the headings below the top, only level 1 has a label; callers must expect null for a
        // heading at level 2.
        if (item.level == 1)
            return plain(prefix(item.level) + item.name, 500);
        return nullptr;
    default:
        // Any other level shows its raw values in red italics: a clickable "Lamps" at level 3
        // reads "3, true, Lamps".
        return plain(QString::number(item.level) + QStringLiteral(", ")
                + (item.clickable ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", ")
                + item.name,
            400, true);
    }
}
