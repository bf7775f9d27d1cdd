/*
 * Describes the editable properties as data: static tables for numbers, choices and locks tie a
 * property name to its label, a getter and a setter. The lookups return pointers into these
 * tables, which stay valid while the program runs, so handlers may keep them. numberCell builds a
 * picker from a number entry, and a tap on it opens PlumettaNumberDialog with the same entry.
 * Setters get a context object first, then the element and the value, and rootContext finds such
 * an object when the row itself may be gone.
 */
#include "pkg_plumetta/widgets/properties/property_rows.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/input/zv_number_input.h"
#include "pkg_widgets/input/zv_number_picker.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace PlumettaPropertyRows {

namespace {

using T = l10n::PlumettaText;
using Range = std::pair<double, double>;

const ElementProperties& p(const ElementModel& e)
{
    return *e.properties();
}

// The bounds in tenths: not every compiler takes a real as a template argument.
template <int MinTenths, int MaxTenths> Range fixed(const ElementModel&)
{
    // Dividing by 10.0 rather than 10 keeps the tenths: fixed<1, 20> gives 0.1 to 2.0,
    // fixed<-3600, 3600> gives -360 to 360 and fixed<0, 2550> gives 0 to 255.
    return { MinTenths / 10.0, MaxTenths / 10.0 };
}

// Negative zero compares equal to zero, so the sign changes only how the bound is written and not
// which values lie within it.
Range spacingRange(const ElementModel&)
{
    // The lower end is negative zero, which the input writes as "-0.0".
    return { -0.0, 50 };
}

// The image may be shifted by at most half its width either way: a width of 200 gives -100 to 100.
// The result depends on the image at the time of the call, so a picker built earlier keeps the
// older bounds.
Range imageOffsetLeftRange(const ElementModel& e)
{
    const double half = p(e).imageSize.width() / 2;
    return { -half, half };
}

Range imageOffsetTopRange(const ElementModel& e)
{
    const double half = p(e).imageSize.height() / 2;
    return { -half, half };
}

// Pages are counted from 1 for the user, while the element stores an index from 0. The entry's
// getter adds 1 and its setter takes it off again, so with 5 pages the range is 1 to 5 and page 5
// is stored as 4.
Range pageRange(const ElementModel& e)
{
    return { 1, double(p(e).pageCount) };
}

// Keeps the colour and replaces its alpha. The mask confines alpha to 0 to 255, because QColor
// becomes invalid when a component is outside that range. It wraps rather than clamps, so 256
// would turn into 0.
QColor withAlpha(const QColor& color, int alpha)
{
    return QColor(DoubleExtension::toInt8(color.redF()), DoubleExtension::toInt8(color.greenF()),
        DoubleExtension::toInt8(color.blueF()), alpha & 0xFF);
}

// The values are positional: name, label, whole number, bullet, getter, range, long step, start in
// full, setter. The two flags after the label are both bool, so swapping them still compiles.
// Range bounds are given in tenths even for whole numbers, and the setters of whole entries cast
// the double back to int.
const NumberMember numberMembers[] = {
    { "AngleProperty", &T::angle, false, false, [](const ElementModel& e) { return p(e).angle; }, &fixed<-3600, 3600>,
        1.0, true, [](QObject* c, ElementModel& e, double v) { e.setAngle(c, v); } },
    { "StartAngleProperty", &T::startAngle, false, false, [](const ElementModel& e) { return p(e).startAngle; },
        &fixed<0, 3600>, 1.0, true, [](QObject* c, ElementModel& e, double v) { e.setStartAngle(c, v); } },
    { "EndAngleProperty", &T::endAngle, false, false, [](const ElementModel& e) { return p(e).endAngle; },
        &fixed<0, 3600>, 1.0, true, [](QObject* c, ElementModel& e, double v) { e.setEndAngle(c, v); } },
    { "StrokeWidthProperty", &T::strokeWidth, false, false, [](const ElementModel& e) { return p(e).strokeWidth; },
        &fixed<0, 100>, 1.0, true, [](QObject* c, ElementModel& e, double v) { e.setStrokeWidth(c, v); } },
    { "SpacingProperty", &T::spacing, false, false, [](const ElementModel& e) { return p(e).spacing; }, &spacingRange,
        1.0, false, [](QObject* c, ElementModel& e, double v) { e.setSpacing(c, v); } },
    { "RadiusProperty", &T::radius, false, false,
        [](const ElementModel& e) { return e.type() == ElementType::circle ? p(e).size.width() : p(e).radius; },
        &fixed<0, 9990>, 1.0, false,
        [](QObject* c, ElementModel& e, double v) {
            // For a circle this entry reads and writes the size instead of the radius field. Both
            // sides get the same value to keep it round, so entering 40 makes the size 40 by 40.
            if (e.type() == ElementType::circle)
                e.setSize(c, QSizeF(v, v));
            else
                e.setRadius(c, v);
        } },
    { "ScaleProperty", &T::scale, false, false, [](const ElementModel& e) { return p(e).scale; }, &fixed<1, 20>, 0.1,
        false, [](QObject* c, ElementModel& e, double v) { e.setScale(c, v); } },
    { "ImageScaleProperty", &T::scale, false, true, [](const ElementModel& e) { return p(e).imageScale; },
        &fixed<1, 50>, 0.1, false, [](QObject* c, ElementModel& e, double v) { e.setImageScale(c, v); } },
    { "SizeWidthProperty", &T::width, false, false, [](const ElementModel& e) { return p(e).size.width(); },
        &fixed<0, 9990>, 1.0, false,
        [](QObject* c, ElementModel& e, double v) { e.setSize(c, QSizeF(v, p(e).size.height())); } },
    { "SizeHeightProperty", &T::height, false, false, [](const ElementModel& e) { return p(e).size.height(); },
        &fixed<0, 9990>, 1.0, false,
        [](QObject* c, ElementModel& e, double v) { e.setSize(c, QSizeF(p(e).size.width(), v)); } },
    { "OffsetLeftProperty", &T::offsetLeft, false, false, [](const ElementModel& e) { return p(e).offset.x(); },
        &fixed<-9990, 9990>, 1.0, true,
        [](QObject* c, ElementModel& e, double v) { e.setOffset(c, QPointF(v, p(e).offset.y())); } },
    { "OffsetTopProperty", &T::offsetTop, false, false, [](const ElementModel& e) { return p(e).offset.y(); },
        &fixed<-9990, 9990>, 1.0, true,
        [](QObject* c, ElementModel& e, double v) { e.setOffset(c, QPointF(p(e).offset.x(), v)); } },
    { "ImageOffsetLeftProperty", &T::imageOffsetLeft, false, true,
        [](const ElementModel& e) { return p(e).imageOffset.x(); }, &imageOffsetLeftRange, 1.0, true,
        [](QObject* c, ElementModel& e, double v) { e.setImageOffset(c, QPointF(v, p(e).imageOffset.y())); } },
    { "ImageOffsetTopProperty", &T::imageOffsetTop, false, true,
        [](const ElementModel& e) { return p(e).imageOffset.y(); }, &imageOffsetTopRange, 1.0, true,
        [](QObject* c, ElementModel& e, double v) { e.setImageOffset(c, QPointF(p(e).imageOffset.x(), v)); } },
    { "ImageAlphaProperty", &T::imageAlpha, true, false, [](const ElementModel& e) { return double(p(e).imageAlpha); },
        &fixed<0, 2550>, 5, false, [](QObject* c, ElementModel& e, double v) { e.setImageAlpha(c, int(v)); } },
    { "StrokeTintProperty", &T::strokeTint, true, false, [](const ElementModel& e) { return double(p(e).strokeTint); },
        &fixed<0, 2550>, 5, false, [](QObject* c, ElementModel& e, double v) { e.setStrokeTint(c, int(v)); } },
    { "StrokeAlphaProperty", &T::strokeAlpha, true, false,
        [](const ElementModel& e) { return double(DoubleExtension::toInt8(p(e).strokeColor.alphaF())); },
        &fixed<0, 2550>, 5, false,
        [](QObject* c, ElementModel& e, double v) { e.setStrokeColor(c, withAlpha(p(e).strokeColor, int(v))); } },
    { "FillTintProperty", &T::fillTint, true, false,
        [](const ElementModel& e) { return double(p(e).fillTints.value(0, 255)); }, &fixed<0, 2550>, 5, false,
        [](QObject* c, ElementModel& e, double v) {
            // Works on a copy and hands the whole list to the setter, so later tints are kept: 200
            // and 50 with 100 entered become 100 and 50. An empty list is first given the 255 that
            // the getter reports for it.
            QList<int> tints = p(e).fillTints;
            if (tints.isEmpty())
                tints << 255;
            tints[0] = int(v);
            e.setFillTints(c, tints);
        } },
    { "FillAlphaProperty", &T::fillAlpha, true, false,
        [](const ElementModel& e) {
            return double(DoubleExtension::toInt8(p(e).fillColors.value(0, QColor(Qt::transparent)).alphaF()));
        },
        &fixed<0, 2550>, 5, false,
        [](QObject* c, ElementModel& e, double v) {
            QList<QColor> colors = p(e).fillColors;
            // Without a fill there is no colour to carry the alpha, so nothing is written. The
            // getter reads such an element as transparent, which gives 0.
            if (colors.isEmpty())
                return;
            colors[0] = withAlpha(colors.first(), int(v));
            e.setFillColors(c, colors);
        } },
    { "ImagePageIndexProperty", &T::page, true, false, [](const ElementModel& e) { return double(p(e).pageIndex + 1); },
        &pageRange, 1, false, [](QObject* c, ElementModel& e, double v) { e.setPageIndex(c, int(v) - 1); } },
};

// Anything other than square is named round, so a further clip mode would need its own case here.
QString clipModeText(const T& t, int index)
{
    return index == int(ImageClipMode::square) ? t.clipModeSquare() : t.round();
}

// The index is the enum's own number, and a number without a case gives an empty text. Some labels
// are shared with other properties: fitWidth and fitHeight use the words for width and height, and
// scaleDown uses the one for scale.
QString imageFitText(const T& t, int index)
{
    switch (BoxFit(index)) {
    case BoxFit::fill:
        return t.imageFitFill();
    case BoxFit::contain:
        return t.imageFitContain();
    case BoxFit::cover:
        return t.imageFitCover();
    case BoxFit::fitWidth:
        return t.width();
    case BoxFit::fitHeight:
        return t.height();
    case BoxFit::none:
        return t.imageFitNone();
    case BoxFit::scaleDown:
        return t.scale();
    }
    return {};
}

QString strokeCapText(const T& t, int index)
{
    switch (StrokeCap(index)) {
    case StrokeCap::butt:
        return t.strokeCapButt();
    case StrokeCap::round:
        return t.round();
    case StrokeCap::square:
        return t.strokeCapSquare();
    }
    return {};
}

// The number after the label is how many choices the button steps through, from 0 up to one less,
// and each index is cast straight to the enum. A new enumerator therefore needs a higher count and
// a text or icon of its own. Of the last two functions an entry sets one and leaves the other
// null.
const ChoiceMember choiceMembers[] = {
    { "ImageClipModeProperty", &T::clipMode, 2, [](const ElementModel& e) { return int(p(e).imageClipMode); },
        [](QObject* c, ElementModel& e, int i) { e.setImageClipMode(c, ImageClipMode(i)); }, &clipModeText, nullptr },
    { "ImageFitProperty", &T::imageFit, 7, [](const ElementModel& e) { return int(p(e).imageFit); },
        [](QObject* c, ElementModel& e, int i) { e.setImageFit(c, BoxFit(i)); }, &imageFitText, nullptr },
    { "LineModeProperty", &T::line, 4, [](const ElementModel& e) { return int(p(e).lineMode); },
        [](QObject* c, ElementModel& e, int i) { e.setLineMode(c, LineMode(i)); }, nullptr,
        [](int i) {
            // The order has to follow the values of LineMode, since the index is used directly: 0
            // is north, 1 north-east, 2 east and 3 south-east. There is no bounds check, so the
            // index must be 0 to 3.
            constexpr ZVIcons icons[]
                = { ZVIcons::lineNorth, ZVIcons::lineNorthEast, ZVIcons::lineEast, ZVIcons::lineSouthEast };
            return int(icons[i]);
        } },
    { "StrokeCapProperty", &T::strokeCap, 3, [](const ElementModel& e) { return int(p(e).strokeCap); },
        [](QObject* c, ElementModel& e, int i) { e.setStrokeCap(c, StrokeCap(i)); }, &strokeCapText, nullptr },
    { "VerticalAlignmentProperty", &T::verticalAlignment, 3,
        [](const ElementModel& e) { return int(p(e).verticalAlignment); },
        [](QObject* c, ElementModel& e, int i) {
            // The alignment is stored before the reformat is requested, so that whoever handles
            // the action finds the new value. An element without a bus gets just the property
            // change.
            e.setVerticalAlignment(c, VerticalAlignment(i));
            if (PlumettaEventBus* bus = e.eventBus())
                bus->fire(ReformatByIdAction(e.id(), [] {}));
        },
        nullptr,
        [](int i) {
            // Indexed directly by the alignment's number, so the order must match the enum and the
            // index must be 0 to 2.
            constexpr ZVIcons icons[]
                = { ZVIcons::verticalAlignTop, ZVIcons::verticalAlignCenter, ZVIcons::verticalAlignBottom };
            return int(icons[i]);
        } },
};

// The getters report the single flag alone. That an element locked as a whole shows them as on is
// added by lockCell and not stored here.
const LockMember lockMembers[] = {
    { "LockSizingProperty", &T::lockSizing, [](const ElementModel& e) { return p(e).lockSizing; },
        [](QObject* c, ElementModel& e, bool v) { e.setLockSizing(c, v); } },
    { "LockMovementXProperty", &T::lockMovementX, [](const ElementModel& e) { return p(e).lockMovementX; },
        [](QObject* c, ElementModel& e, bool v) { e.setLockMovementX(c, v); } },
    { "LockMovementYProperty", &T::lockMovementY, [](const ElementModel& e) { return p(e).lockMovementY; },
        [](QObject* c, ElementModel& e, bool v) { e.setLockMovementY(c, v); } },
    { "LockRotationProperty", &T::lockRotation, [](const ElementModel& e) { return p(e).lockRotation; },
        [](QObject* c, ElementModel& e, bool v) { e.setLockRotation(c, v); } },
    { "LockScalingProperty", &T::lockScaling, [](const ElementModel& e) { return p(e).lockScaling; },
        [](QObject* c, ElementModel& e, bool v) { e.setLockScaling(c, v); } },
};

// Taking the array by reference lets the compiler supply its length, so a table can grow without a
// separate count. Names must match exactly, including case, and the first match wins. The result
// points into the table itself, or is null if there is no match.
template <typename Member, size_t N> const Member* findIn(const Member (&members)[N], const QString& name)
{
    for (const Member& member : members) {
        if (name == QLatin1String(member.name))
            return &member;
    }
    return nullptr;
}

} // namespace

QWidget* numberCell(const NumberMember& member, ElementModel* element)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(5, 0, 5, 0);
    // Bounds and starting value are read once, when the cell is built. A later change of the
    // element shows up only in a newly built cell.
    const auto [min, max] = member.range(*element);
    const QPointer<ElementModel> target(element);
    const QPointer<QWidget> where(holder);
    const NumberMember* m = &member;
    ZVNumberPickerBase::Options options;
    options.min = min;
    options.max = max;
    options.step = member.whole ? 1 : 0.1;
    // The small step follows from the number's kind, 1 or 0.1, but the fast step belongs to the
    // entry: 5 for alpha and tint, 1 for angles, and 0.1 for the scales, whose whole range is
    // short.
    options.fastStep = member.longStep;
    options.decimals = member.whole ? 0 : 1;
    options.widthText = QStringLiteral("-999.9");
    options.width = 44;
    options.iconPadding = 3;
    options.onChanged = [m, target, where](double value) {
        // The holder serves as context while it exists, and the element stands in for it
        // afterwards. The cast gives both branches a common pointer type, which the conditional
        // needs.
        if (target)
            m->apply(where ? static_cast<QObject*>(where) : target.data(), *target, value);
    };
    options.onTap = [m, target, where] {
        // Not a leak: the constructor makes the new object a child of the dialog it opens, which
        // then deletes it.
        if (target && where)
            (void)new PlumettaNumberDialog(where, target, *m);
    };
    const double value = member.value(*element);
    auto* picker = new ZVNumberPickerBase(member.whole ? ZVNumberKind::whole : ZVNumberKind::decimal,
        member.whole ? value : DoubleExtension::toPrecision(value, 1), options);
    picker->setObjectName(QStringLiteral("picker"));
    layout->addWidget(picker);
    return holder;
}

// Null means that the name is not a number property. build relies on this to move on to the
// choices, then the locks and then the fixed names.
const NumberMember* numberMember(const QString& name)
{
    return findIn(numberMembers, name);
}

const ChoiceMember* choiceMember(const QString& name)
{
    return findIn(choiceMembers, name);
}

const LockMember* lockMember(const QString& name)
{
    return findIn(lockMembers, name);
}

// Used where an answer arrives after the row may have been deleted. The navigator's current
// context is preferred, and the fallback is returned as it is when there is none, so the result is
// null only if the fallback is null too.
QObject* rootContext(QObject* fallback)
{
    QObject* root = navigatorKey.currentContext();
    return root ? root : fallback;
}

} // namespace PlumettaPropertyRows
