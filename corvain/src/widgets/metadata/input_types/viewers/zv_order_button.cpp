#include "widgets/metadata/input_types/viewers/zv_order_button.h"

#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_button.h"
#include "widgets/input/zv_bounded_number_input.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QPalette>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The typed amount, 0 when it is no number; digits too many for 64 bits are a number larger than any maximum.
qint64 typedAmount(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        return number;
    static const QRegularExpression digits(QStringLiteral("^\\s*[0-9]+\\s*$"));
    return digits.match(text).hasMatch() ? std::numeric_limits<qint64>::max() : 0;
}

void warn(const QWidget& context, const QString& english, const QString& dutch, qint64 bound)
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireWarning(
            (MelvaneText::of(&context).isDutch() ? dutch : english) + QString::number(bound));
}

// Its tooltip is read as it is shown, in the language of the window the button is in by then.
class OrderButton : public ZVIconButton
{
public:
    OrderButton(std::function<void()> onPressed, bool disabled)
        : ZVIconButton(ZVIcons::shoppingCartAdd, std::move(onPressed),
            { .tooltip =
                    [this] {
                        return MelvaneText::of(this).isDutch() ? QStringLiteral("Toevoegen aan winkelwagen")
                                                               : QStringLiteral("Add to shop cart");
                    },
                .color = QColor(Qt::white),
                .disabled = disabled })
    { }
};

} // namespace

namespace ZVOrderButton {

ZVIconButton* make(std::function<void()> onPressed, bool disabled)
{
    auto* button = new OrderButton(std::move(onPressed), disabled);
    button->setObjectName(QStringLiteral("order"));
    // The icon colour alone would leave a white icon on a light panel.
    QPalette colors = button->palette();
    colors.setColor(QPalette::Button, ZVLabelledButton::green);
    colors.setColor(QPalette::Window, ZVLabelledButton::green);
    button->setPalette(colors);
    button->setAutoFillBackground(true);
    return button;
}

std::optional<qint64> checkedAmount(ZVBoundedNumberInput& input, qint64 minimum, qint64 maximum)
{
    // The stepper holds what the user typed beyond its bounds apart from what it shows: that number is checked.
    TouchSpin* stepper = input.stepper();
    const std::optional<double> beyond = stepper ? stepper->typedBeyondBounds() : std::nullopt;
    const qint64 amount = beyond ? qint64(*beyond) : typedAmount(input.text());
    maximum = maximum > 0 ? std::min(maximum, largestCount) : largestCount;
    if (stepper)
        maximum = std::min(maximum, qint64(stepper->maximum()));
    const bool refused = amount < minimum || amount > maximum;
    // Told once: the amount the stepper shows stands for the next order.
    if (refused && stepper)
        stepper->forgetTypedBeyondBounds();
    if (amount < minimum) {
        warn(input, QStringLiteral("Minimum order amount is "), QStringLiteral("Minimale bestel hoeveelheid is "),
            minimum);
        return std::nullopt;
    }
    if (amount > maximum) {
        warn(input, QStringLiteral("Maximum order amount is "), QStringLiteral("Maximale bestel hoeveelheid is "),
            maximum);
        return std::nullopt;
    }
    return amount;
}

} // namespace ZVOrderButton
