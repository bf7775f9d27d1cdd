/*
 * Turns a property name into an editor row: build searches the number, choice and lock tables
 * first, then compares a few fixed names, and puts the matching cell beside its label. Cells read
 * the element while they are being built and do not subscribe to it, so a row shows the values of
 * that moment. Changes go out through the element's setters, or as actions on the event bus for
 * static text and selection. Handlers hold the element in a QPointer and test it when they run,
 * because dialogs and the colour chooser answer later. PlumettaNumberDialog is the typed
 * alternative to the number picker and writes through the same kind of table entry.
 */
#include "pkg_plumetta/widgets/properties/property_rows.h"

#include "pkg_colors/color/colors.h"
#include "pkg_colors/vo/color_table.h"
#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/input/zv_number_input.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace PlumettaPropertyRows {

namespace {

using T = l10n::PlumettaText;

// Dereferences without a test, so the element must already have its properties when a cell is
// built.
const ElementProperties& editedProperties(const ElementModel& e)
{
    return *e.properties();
}

// Calls onTap on a left click.
class Tappable : public QLabel
{
public:
    Tappable(const QString& text, std::function<void()> onTap)
        : QLabel(text)
        , m_onTap(std::move(onTap))
    { }

protected:
    // The release must still lie inside the label, so pressing and then dragging off cancels the
    // tap. An empty callback is allowed and does nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The property's name becomes the object name, which lets a row be found with findChild. The
// stretch pushes the cell to the right edge. The layout makes the cell a child of the row, while
// the row itself is returned without a parent and belongs to the caller.
QWidget* row(const QString& name, const QString& label, QWidget* cell)
{
    auto* widget = new QWidget;
    widget->setObjectName(name);
    widget->setMinimumHeight(36);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(8, 0, 0, 0);
    auto* text = new QLabel(label);
    text->setObjectName(QStringLiteral("label"));
    layout->addWidget(text);
    layout->addStretch();
    layout->addWidget(cell);
    return widget;
}

// Gives cells a common width so that they line up from row to row, with the content centred at its
// own size. The default height equals the minimum height of a row.
QWidget* sized(QWidget* content, int width, int height = 36)
{
    auto* cell = new QWidget;
    cell->setFixedSize(width, height);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return cell;
}

// The lock switch, at three quarters of a full switch: a red thumb on light red while locked, green on light green
// otherwise. It shows what it is given and reports the opposite when pressed.
class LockSwitch : public QAbstractButton
{
public:
    explicit LockSwitch(bool on)
    {
        setCheckable(true);
        setChecked(on);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(30, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(on ? 0xFFFF8A80 : 0xFFB9F6CA));
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        // At 30 by 18 the thumb is 16 across and starts at x = 13 when on (30 - 16 - 1) or at x =
        // 1 when off. The track behind it is 26 by 10, so the thumb stands out above and below it.
        const double d = height() - 2;
        const QRectF thumb(on ? width() - d - 1 : 1, 1, d, d);
        painter.setBrush(QColor::fromRgba(on ? 0xFFE53935 : 0xFF43A047));
        painter.drawEllipse(thumb);
        if (hasFocus()) {
            painter.setPen(QPen(palette().highlight(), 1));
            // Without clearing the brush the focus ring would be filled and cover the thumb.
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(thumb.adjusted(-1, -1, 1, 1));
        }
    }
};

// A button that steps to the next choice on each click. An entry supplies either a text or an icon
// function, and the icon one is called whenever the text one is null, so one of the two must be
// set.
QWidget* choiceCell(const ChoiceMember& member, ElementModel* element, const T& texts)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("choice"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    const int index = member.current(*element);
    if (member.text) {
        button->setText(member.text(texts, index));
    } else {
        button->setIcon(ZVIcon::toQIcon(ZVIcons(member.icon(index)), ZVIcon::defaultColorFor(button), 24));
        button->setIconSize(QSize(24, 24));
        button->setProperty("icon", member.icon(index));
    }
    const QPointer<ElementModel> target(element);
    // The handler keeps the address of the entry, not a copy, so the entry must outlive the
    // button. Entries from choiceMember do, as they sit in a static table.
    const ChoiceMember* m = &member;
    QObject::connect(button, &QToolButton::clicked, button, [m, target, button] {
        if (!target)
            return;
        // The value is read again at the click, since it may have changed after the button was
        // built.
        const int current = m->current(*target);
        // Steps forward and wraps at the end: with a count of 3, 0 goes to 1, 1 to 2 and 2 back to
        // 0. A negative or too large current value also goes to 0.
        const int next = current >= 0 && current < m->count - 1 ? current + 1 : 0;
        m->set(button, *target, next);
    });
    return sized(button, 120);
}

QWidget* lockCell(const LockMember& member, ElementModel* element)
{
    // The switch shows on if the whole element is locked or if this one flag is set. A press
    // passes on the flag alone and leaves the element's general lock as it is.
    auto* toggle = new LockSwitch(editedProperties(*element).locked || member.flag(*element));
    toggle->setObjectName(QStringLiteral("switch"));
    const QPointer<ElementModel> target(element);
    const LockMember* m = &member;
    // Connected after the constructor has set the starting state, so building the cell does not
    // itself write to the element.
    QObject::connect(toggle, &QAbstractButton::toggled, toggle, [m, target, toggle](bool on) {
        if (target)
            m->set(toggle, *target, on);
    });
    return sized(toggle, 120);
}

// The callback is stored in the box it captures, so the raw box pointer is good whenever the
// callback runs. The element can go earlier and is therefore tested.
QWidget* checkCell(ElementModel* element)
{
    const QPointer<ElementModel> target(element);
    auto* box = new ZVCheckBox(editedProperties(*element).useTrimbox);
    box->setObjectName(QStringLiteral("check"));
    box->setOnChanged([target, box](bool value) {
        if (target)
            target->setUseTrimbox(box, value);
    });
    return sized(box, 120);
}

// Keeps an empty value visible, so that there is still something to click on.
QString orDashes(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// Returns the label type rather than a plain widget, because staticTextCell replaces the text
// afterwards with a shortened one.
Tappable* textCell(const QString& text, std::function<void()> onTap)
{
    auto* value = new Tappable(orDashes(text), std::move(onTap));
    value->setObjectName(QStringLiteral("value"));
    value->setAlignment(Qt::AlignCenter);
    value->setFixedWidth(110);
    value->setCursor(Qt::IBeamCursor);
    return value;
}

QWidget* nameCell(ElementModel* element, const QString& title)
{
    const QPointer<ElementModel> target(element);
    // The tap handler needs the cell, yet has to exist before the cell is constructed. This shared
    // slot is captured empty and filled once the cell is there. It holds a QPointer, so it neither
    // keeps the cell alive nor dangles after the cell is deleted.
    auto where = std::make_shared<QPointer<QWidget>>();
    Tappable* cell = textCell(editedProperties(*element).name, [target, where, title] {
        if (!target || !*where)
            return;
        PlumettaDialogs::askText(
            *where, title, editedProperties(*target).name, true, 240, [target](const QString& name) {
                // By the time the dialog answers the row may have been rebuilt, so only the
                // element is tested here and the context comes from rootContext instead of the
                // cell.
                if (target)
                    target->setName(rootContext(target), name);
            });
    });
    *where = cell;
    return cell;
}

// Works like nameCell up to the answer. The new text then travels as an action carrying the
// element's id, so the answer needs the bus to be alive but not this element object.
QWidget* staticTextCell(ElementModel* element, const QString& title)
{
    const QPointer<ElementModel> target(element);
    const QPointer<PlumettaEventBus> bus(element->eventBus());
    const QString id = element->id();
    auto where = std::make_shared<QPointer<QWidget>>();
    Tappable* cell = textCell(editedProperties(*element).textStatic, [target, bus, id, where, title] {
        if (!target || !*where)
            return;
        PlumettaDialogs::askText(
            *where, title, editedProperties(*target).textStatic, false, 420, [bus, id](const QString& text) {
                if (bus)
                    bus->fire(UpdateStaticTextByIdAction(id, text));
            });
    });
    const QString full = editedProperties(*element).textStatic;
    // The label is 110 wide and the text is cut to 106, with an ellipsis at the end. The tooltip
    // keeps the full text, and for an empty value it gets the empty string rather than the dashes.
    cell->setText(cell->fontMetrics().elidedText(orDashes(full), Qt::ElideRight, 106));
    ZVTooltip::install(cell, [full] { return full; });
    *where = cell;
    return cell;
}

// A 24 x 24 swatch with a thin border in a 120 x 36 cell.
class Swatch : public QAbstractButton
{
public:
    explicit Swatch(QColor color)
        : m_color(color)
    {
        setFixedSize(24, 24);
        setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // White goes underneath first, so a translucent colour is blended with white and not with
        // whatever lies behind the swatch. A fully transparent one shows as white.
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(rect(), m_color);
        painter.setPen(QPen(QColor(0x75, 0x75, 0x75), 1));
        // A pen of width 1 is centred on its path, so the half pixel inset keeps the border on the
        // outermost pixels, from 0.5 to 23.5, instead of straddling the edge.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor m_color;
};

// Serves both the stroke and the fill colour. For the fill only the first entry of the list is
// shown and edited, and an empty list counts as transparent.
QWidget* colorCell(ElementModel* element, const Context& context, bool fill)
{
    const ElementProperties& props = editedProperties(*element);
    const QColor current = fill ? props.fillColors.value(0, QColor(Qt::transparent)) : props.strokeColor;
    // The swatch shows the fill with its tint applied, while the tooltip and the chooser get the
    // plain colour. A tint of 255, also the default when there is none, lightens by 0, and a tint
    // of 200 lightens by 55.
    const QColor shown = fill ? ColorExtension::lighten(current, 255 - props.fillTints.value(0, 255)) : current;
    auto* swatch = new Swatch(shown);
    swatch->setObjectName(QStringLiteral("swatch"));
    ZVTooltip::install(swatch, [current] { return colorLabel(current); });
    const QPointer<ElementModel> target(element);
    const QPointer<Swatch> where(swatch);
    // Copied out of the context, because the click comes long after this call has returned and the
    // reference may no longer be valid.
    const ColorChooser chooser = context.colorChooser;
    QObject::connect(swatch, &QAbstractButton::clicked, swatch, [target, where, chooser, current, fill] {
        // A text being typed is left first.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        if (!chooser || !target)
            return;
        guarded(target.data(), chooser(current)).then([target, where, fill](std::optional<QColor> chosen) {
            if (!chosen || !target)
                return;
            // A stroke colour is applied even if the swatch has gone, since rootContext supplies
            // the context here.
            if (!fill) {
                target->setStrokeColor(rootContext(target), *chosen);
                return;
            }
            // The row may have gone meanwhile: then the choice is dropped.
            if (!where)
                return;
            // The list is read afresh when the answer arrives, so changes made while the chooser
            // was open are kept. Only the first entry is replaced: red and blue with green chosen
            // become green and blue, and an empty list becomes just green.
            QList<QColor> colors = target->properties()->fillColors;
            if (colors.isEmpty())
                colors << *chosen;
            else
                colors[0] = *chosen;
            target->setFillColors(where, colors);
        });
    });
    return sized(swatch, 120);
}

// What a lock row shows of its element: the lock, a gap, the name (or the kind's document name) and the shape.
QWidget* lockRow(ElementModel* element, bool shown)
{
    const ElementProperties& props = editedProperties(*element);
    auto* widget = new QWidget;
    widget->setObjectName(shown ? QStringLiteral("_LockPropertySelected") : QStringLiteral("_LockPropertyUnselected"));
    widget->setProperty("elementId", element->id());
    widget->setMinimumHeight(32);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(5);
    const QColor ink = shown ? QColor(0xFF1E88E5) : QColor::fromRgbF(0, 0, 0, 0.45);
    auto* lock = new QToolButton;
    lock->setObjectName(QStringLiteral("lock"));
    lock->setAutoRaise(true);
    lock->setIcon(ZVIcon::toQIcon(props.locked ? ZVIcons::lockClose : ZVIcons::lockOpen, ink, 24));
    lock->setIconSize(QSize(24, 24));
    lock->setProperty("locked", props.locked);
    layout->addWidget(lock);
    const QString name = props.name.isEmpty() ? ElementTypeExtension::name(props.type) : props.name;
    auto* label = new QLabel(name);
    label->setObjectName(QStringLiteral("name"));
    // QColor::name() writes only the red, green and blue parts, so the translucent ink of an
    // unselected row would lose its alpha here. Those rows use plain black for the name.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(shown ? ink.name() : QStringLiteral("black")));
    label->setMinimumWidth(0);
    // With the Ignored policy and a minimum of 0, the layout may make the label narrower than its
    // text, so a long name cannot widen the row.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, 180));
    layout->addWidget(label, 1);
    auto* shape = new ZVIcon(ZVIcons(shapeIcon(int(props.type))), ink, 24);
    layout->addWidget(shape);
    const QPointer<ElementModel> target(element);
    // A selected row lets its lock button be pressed and ends here. In an unselected row the lock
    // is only a picture, and a click anywhere selects the element.
    if (shown) {
        lock->setCursor(Qt::PointingHandCursor);
        QObject::connect(lock, &QToolButton::clicked, lock, [target, lock] {
            if (target)
                target->setLocked(lock, !target->properties()->locked);
        });
        return widget;
    }
    lock->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setCursor(Qt::PointingHandCursor);
    auto* select = new Tappable(QString(), [target, widget] {
        // The bus is looked up from the row at the click, when the row has its place in the widget
        // tree. The element's own bus is the fallback.
        PlumettaEventBus* bus = ZVProvider<PlumettaEventBus>::maybeOf(widget);
        if (!bus && target)
            bus = target->eventBus();
        if (!bus || !target)
            return;
        // The id is copied before anything is fired, so the second action does not depend on the
        // element surviving the first. Clearing comes first, as the other order would drop the
        // selection just made.
        const QString id = target->id();
        bus->fire(UnselectAllAction());
        bus->fire(SelectByIdAction(id));
    });
    select->setObjectName(QStringLiteral("select"));
    select->setParent(widget);
    select->setAttribute(Qt::WA_NoSystemBackground);
    widget->installEventFilter(select);
    // The overlay is not in the layout and is not resized with the row. It is made far larger than
    // a row instead, and the row clips it, so it covers the row at ordinary widths.
    select->setGeometry(0, 0, 2000, 200);
    select->raise();
    return widget;
}

} // namespace

// Joins the table's name and the rest of the colour's name. If the table were called Blue and the
// colour Blue 500, the label would be "Blue: 500". Without a table the first part is a question
// mark, and if nothing remains of the name the hex value takes its place.
QString colorLabel(const QColor& color)
{
    const QString hex = ColorExtension::toHtmlHex(color);
    const ColorTable* table = hex2table(hex);
    const QString tableName = table ? table->name() : QStringLiteral("?");
    QString name = hex2name(hex);
    if (table)
        name.remove(table->name());
    name = name.trimmed();
    return QString(tableName + QStringLiteral(": ") + (name.isEmpty() ? hex : name)).trimmed();
}

// Takes a plain int, so a number that matches no enumerator can arrive. It falls through the
// switch and gets the same icon as an element of type none.
int shapeIcon(int elementType)
{
    switch (ElementType(elementType)) {
    case ElementType::circle:
        return int(ZVIcons::shapeCircle);
    case ElementType::container:
        return int(ZVIcons::shapeContainer);
    case ElementType::ellipse:
        return int(ZVIcons::shapeEllipse);
    case ElementType::grid:
        return int(ZVIcons::shapeGrid);
    case ElementType::group:
        return int(ZVIcons::shapeGroup);
    case ElementType::image:
        return int(ZVIcons::shapeImage);
    case ElementType::line:
        return int(ZVIcons::shapeLine);
    case ElementType::none:
        return int(ZVIcons::shapeNone);
    case ElementType::page:
        return int(ZVIcons::shapePage);
    case ElementType::placeholder:
        return int(ZVIcons::shapePlaceholder);
    case ElementType::rectangle:
        return int(ZVIcons::shapeRectangle);
    case ElementType::plumetta:
        return int(ZVIcons::shapeBlank);
    case ElementType::text:
        return int(ZVIcons::shapeText);
    case ElementType::triangle:
        return int(ZVIcons::shapeTriangle);
    }
    return int(ZVIcons::shapeNone);
}

// Unlike build, this needs a non-null element, because lockRow reads its properties straight away.
QWidget* buildLockRow(ElementModel* element, bool shown)
{
    return lockRow(element, shown);
}

// Returns null for a null element and for a name that no branch knows, so the caller has to test
// the result. The row comes back without a parent.
QWidget* build(const QString& name, ElementModel* element, const Context& context)
{
    if (!element)
        return nullptr;
    const T& texts = l10n::PlumettaText::of(nullptr);
    if (const NumberMember* member = numberMember(name)) {
        // The entry stores the label as a pointer to a member function of the texts, so it is
        // looked up in the texts passed here and not fixed when the table is set up. Entries
        // marked with a bullet get it in front of the label.
        const QString label = (texts.*(member->label))();
        return row(name, member->bullet ? QStringLiteral("• ") + label : label, numberCell(*member, element));
    }
    if (const ChoiceMember* member = choiceMember(name))
        return row(name, (texts.*(member->label))(), choiceCell(*member, element, texts));
    if (const LockMember* member = lockMember(name))
        return row(name, (texts.*(member->label))(), lockCell(*member, element));
    if (name == QLatin1String("ImageUseTrimboxProperty"))
        return row(name, texts.useTrimbox(), checkCell(element));
    if (name == QLatin1String("NameProperty"))
        return row(name, texts.name(), nameCell(element, texts.name()));
    if (name == QLatin1String("StaticTextProperty"))
        return row(name, texts.text(), staticTextCell(element, texts.text()));
    if (name == QLatin1String("StrokeColorProperty"))
        return row(name, texts.strokeColor(), colorCell(element, context, false));
    if (name == QLatin1String("FillColorProperty"))
        return row(name, texts.fillColor(), colorCell(element, context, true));
    return nullptr;
}

} // namespace PlumettaPropertyRows

PlumettaNumberDialog::PlumettaNumberDialog(
    QWidget* row, ElementModel* element, const PlumettaPropertyRows::NumberMember& member)
    : m_element(element)
    , m_member(member)
{
    const l10n::PlumettaText& texts = l10n::PlumettaText::of(row);
    const QString title = (texts.*(member.label))();
    const ZVNumberKind kind = member.whole ? ZVNumberKind::whole : ZVNumberKind::decimal;
    const double stored = member.value(*element);
    // Whole numbers are written as stored. Decimals start unrounded if the entry asks for it, and
    // otherwise go through the same rounding as in the picker, so the dialog opens with the figure
    // shown in the row.
    const QString start = member.whole ? ZVNumberText::plain(stored, kind)
        : ZVNumberText::plain(member.startsInFull ? stored : DoubleExtension::toPrecision(stored, 1), kind);
    const auto [min, max] = member.range(*element);
    ZVNumberInputBase::Options options;
    options.hint = [title] { return title; };
    options.min = min;
    options.max = max;
    options.onChanged = [this](const QString&) {
        // One of the conditions for OK. Nothing here sets the flag again, so typing the old value
        // back still counts as an edit.
        m_untouched = false;
        refresh();
    };
    // Submitting from the input passes the same test as the OK button, so it cannot get round a
    // disabled OK.
    options.onSubmitted = [this] {
        if (canConfirm())
            confirm();
    };
    m_input = new ZVNumberInputBase(kind, start, options);
    m_input->setObjectName(QStringLiteral("dialogInput"));
    m_input->setMinimumWidth(240);
    QPushButton* cancel = PlumettaDialogs::textButton(QStringLiteral("cancel"), texts.cancel(), QColor::fromRgba(PlumettaDialogs::red));
    m_ok = PlumettaDialogs::textButton(QStringLiteral("ok"), QStringLiteral("OK"), QColor::fromRgba(PlumettaDialogs::green));
    m_dialog = PlumettaDialogs::open(row, title, m_input, { cancel, m_ok });
    // It lives as long as its dialog, whatever becomes of the row meanwhile.
    setParent(m_dialog);
    connect(cancel, &QPushButton::clicked, m_dialog, [this] { m_dialog->done(0); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (canConfirm())
            confirm();
    });
    // The error text has its own signal, so the button is brought up to date on that as well as on
    // each edit.
    connect(m_input, &ZVNumberInputBase::errorTextChanged, this, [this] { refresh(); });
    if (m_input->lineEdit())
        m_input->lineEdit()->setFocus();
    refresh();
}

bool PlumettaNumberDialog::canConfirm() const
{
    return m_input && !m_input->errorText() && !m_untouched;
}

// Sets both the enabled state and the colour of OK. The colour is exchanged inside the existing
// style sheet to keep its other rules. The new value has the form the pattern looks for, so the
// next call can replace it again.
void PlumettaNumberDialog::refresh()
{
    const bool enabled = canConfirm();
    m_ok->setEnabled(enabled);
    m_ok->setStyleSheet(m_ok->styleSheet().replace(QRegularExpression(QStringLiteral("color: #[0-9a-fA-F]+;")),
        QStringLiteral("color: %1;").arg(QColor::fromRgba(enabled ? PlumettaDialogs::green : PlumettaDialogs::grey).name())));
}

// Does not check the range itself, so canConfirm must be asked first, as both callers do. If the
// element has gone, nothing is written and the dialog just closes.
void PlumettaNumberDialog::confirm()
{
    if (m_element) {
        const double current = m_member.value(*m_element);
        double value = current;
        if (m_input) {
            bool ok = false;
            const QString text = m_input->text().trimmed();
            // A whole entry accepts only an integer, so "12.5" fails there. Decimals are read in
            // the C locale: "12.5" works and "12,5" does not. On failure the current value is
            // applied again.
            const double read = m_member.whole ? double(text.toLongLong(&ok)) : text.toDouble(&ok);
            value = ok ? read : current;
        }
        m_member.apply(PlumettaPropertyRows::rootContext(m_element), *m_element, value);
    }
    // Comes last because this object is a child of the dialog and goes when the dialog is deleted.
    m_dialog->done(1);
}
