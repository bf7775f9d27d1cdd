/*
 * Shows one of two buttons, or none, for the current selection. Both the constructor and
 * setSelection store the count and mode and then call rebuild, which replaces the button instead
 * of updating it. A language change takes the same path, because the extended button receives its
 * text and size once, at construction. Clicks on either button end in m_onPressed.
 */
#include "widgets/fabs/zv_edit_fab.h"

#include "l10n/melvane_text.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_widgets/buttons/enter_press.h>
#include <pkg_widgets/display/zv_focus_ring.h>
#include <pkg_widgets/fabs/zv_fab_button.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

const QColor ZVEditFab::background = QColor::fromRgba(0xFFDC3545);
const QColor ZVEditFab::foreground = QColor(255, 255, 255, 179);

namespace {

// The extended floating button: a pill with the icon and a label.
class ExtendedFab : public QAbstractButton
{
public:
    ExtendedFab(QString label, QWidget* parent)
        : QAbstractButton(parent)
    {
        // Text and bold font must be set before the size is fixed, since sizeHint measures both.
        setText(std::move(label));
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setBold(true);
        setFont(f);
        setFixedSize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Left margin, icon, gap, text and right margin: a text 70 wide gives 138. The first three
        // add up to 48, where paintEvent starts the text.
        return QSize(16 + 24 + 8 + fontMetrics().horizontalAdvance(text()) + 20, 48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? ZVEditFab::background.darker(115) : ZVEditFab::background);
        // The pill leaves 2 pixels free at the bottom, so it is 46 high and a radius of 23 makes
        // its ends half circles. The icon's top of 11 centres 24 pixels in those 46.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 23, 23);
        painter.drawImage(QPointF(16, 11), ZVIcon::render(ZVIcons::edit, ZVEditFab::foreground, 24, devicePixelRatioF()));
        painter.setPen(ZVEditFab::foreground);
        painter.drawText(QRectF(48, 0, width() - 48, height() - 2), Qt::AlignVCenter | Qt::AlignLeft, text());
        // Reached by the keyboard, the button shows where the focus is, as the round one does.
        if (hasFocus())
            paintFocusRing(painter, *this);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys that pressOnEnter does not take go on to the base class, which handles the space
        // bar.
        if (!pressOnEnter(this, event))
            QAbstractButton::keyPressEvent(event);
    }
};

} // namespace

ZVEditFab::ZVEditFab(int selected, bool multiple, std::function<void()> onPressed, int elevation, QWidget* parent)
    : QWidget(parent)
    , m_selected(selected)
    , m_multiple(multiple)
    , m_onPressed(std::move(onPressed))
    , m_elevation(elevation)
{
    setObjectName(heroTag());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void ZVEditFab::setSelection(int selected, bool multiple)
{
    // An unchanged selection keeps the existing button, and with it the keyboard focus.
    if (selected == m_selected && multiple == m_multiple)
        return;
    m_selected = selected;
    m_multiple = multiple;
    rebuild();
}

QString ZVEditFab::labelText() const
{
    if (m_selected == 0 || !m_multiple)
        return {};
    return QString::number(m_selected)
        + (MelvaneText::of(this).isDutch() ? QStringLiteral(" Geselecteerd") : QStringLiteral(" Selected"));
}

void ZVEditFab::rebuild()
{
    delete m_button;
    // With nothing selected no new button follows, and button() must then answer null.
    m_button = nullptr;
    if (m_selected != 0) {
        if (m_multiple)
            m_button = new ExtendedFab(labelText(), this);
        else
            m_button = new ZVFabButton(ZVIcons::edit, background, foreground, 56, m_elevation > 0, this);
        connect(m_button, &QAbstractButton::clicked, this, [this] {
            if (m_onPressed)
                m_onPressed();
        });
        layout()->addWidget(m_button);
    }
    updateGeometry();
}

void ZVEditFab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}
