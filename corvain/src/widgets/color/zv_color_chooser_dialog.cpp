/*
 * Lays a dimming barrier over the parent's window and a card with the title and colour grid in its
 * middle. The grid's chosen signal stores the hex and accepts the dialog, while a press beside the
 * card rejects it and leaves the result empty. Painting has two layers, an optional picture of the
 * window behind and the half-transparent barrier; the card paints its own background above them.
 */
#include "widgets/color/zv_color_chooser_dialog.h"

#include "widgets/color/zv_color_chooser_grid.h"

#include <pkg_colors/vo/color_table.h>
#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/animations/zv_animation_wrapper.h>
#include <pkg_widgets/misc/zv_compositing.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

const QColor ZVColorChooserDialog::barrierColor = QColor::fromRgba(0x80000000);

namespace {

// The white rounded box that holds the title and the grid.
class ChooserCard : public QWidget
{
public:
    ChooserCard()
    {
        setObjectName(QStringLiteral("colorChooserCard"));
        setProperty(ZVAnimationWrapper::cardProperty, true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Read from the theme at each paint, so a repaint picks up a changed theme.
        painter.setBrush(ZVActiveTheme::theme().colorScheme.surface);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

} // namespace

ZVColorChooserDialog::ZVColorChooserDialog(const ColorTable& table, const QString& currentHex, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_grid(new ZVColorChooserGrid(table, currentHex))
    , m_card(new ChooserCard)
{
    setObjectName(QStringLiteral("colorChooserDialog"));
    setModal(true);
    FocusReturn::install(this);
    // Lets the half-transparent barrier show the window below where the system composites; an
    // opaque dialog would hide it.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    auto* title = new QLabel(table.name());
    title->setObjectName(QStringLiteral("colorChooserTitle"));
    // Keeps a table name with markup characters from being read as rich text.
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(int(ZVActiveTheme::theme().textTheme.titleLarge.size));
    title->setFont(font);
    column->addWidget(title);
    // The grid was made without a parent; adding it to the card's layout makes the card its owner.
    column->addWidget(m_grid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ZVAnimationWrapper(m_card, true), 0, Qt::AlignCenter);
    connect(m_grid, &ZVColorChooserGrid::chosen, this, [this](const QString& hex) {
        // Stored before accept, which ends the dialog and tells its listeners: they must already
        // find the result.
        m_result = hex;
        accept();
    });
    // The barrier covers the window it opens over. Where nothing composites, what the window leaves see-through
    // shows black: the barrier then dims a picture of that window.
    if (QWidget* top = parent ? parent->window() : nullptr) {
        // Takes the area of the parent's top-level window, not of the parent itself, so the
        // barrier covers all of its content.
        setGeometry(top->geometry());
        if (!ZVCompositing::isActive())
            m_behind = top->grab();
    } else {
        // With no parent there is nothing to cover, and the dialog shrinks to its content.
        adjustSize();
    }
}

void ZVColorChooserDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture goes first, since the barrier must lie over it to dim it. It is null where the
    // window shows through by itself.
    if (!m_behind.isNull())
        painter.drawPixmap(0, 0, m_behind);
    painter.fillRect(rect(), barrierColor);
}

// The point is mapped into the card's own coordinates because the card sits inside the animation
// wrapper, not directly in the dialog. Presses on the card that no child takes also arrive here,
// hence the test.
void ZVColorChooserDialog::mousePressEvent(QMouseEvent* event)
{
    // A tap on the barrier closes the dialog without a colour.
    if (!m_card->rect().contains(m_card->mapFrom(this, event->position().toPoint())))
        reject();
}
