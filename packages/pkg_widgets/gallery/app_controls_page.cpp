/*
 * Fills a page with form rows, text inputs and shop buttons in fixed sample states, so that their
 * variants can be compared side by side. Three builders each return a titled group box, and the
 * page stacks them in one column. The change, submit and press callbacks passed in are empty, so
 * using a control affects nothing outside it. The page has no parent and belongs to the caller,
 * and the boxes are deleted with it.
 */
#include "app_controls_page.h"

#include "core/models/zv_shared_models.h"
#include "widgets/buttons/zv_shop_cart_button.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"
#include "widgets/input/zv_email_input.h"
#include "widgets/input/zv_locale_text_input.h"
#include "widgets/input/zv_password_input.h"
#include "widgets/input/zv_text_input_with_type_ahead.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_locale_label.h"

#include <pkg_state_management/zv_provider.h>

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

DatabaseObject field(const QString& name)
{
    DatabaseObject record;
    record.setName(name);
    return record;
}

QWidget* formRows()
{
    auto* box = new QGroupBox(QStringLiteral("Form field rows"));
    // Set up on the box before the rows, which get that same box as their parent.
    new ZVProvider<ZVFormFieldInfoModel>(box, [](QObject*) { return new ZVFormFieldInfoModel(450, 150); });
    auto* layout = new QVBoxLayout(box);
    // A function that makes functions: the outer call takes the text, the inner one builds the
    // string when the row asks for it. Just the pointer is captured, so pass string literals,
    // which stay valid for the whole run.
    const auto label = [](const char* text) { return [text] { return QString::fromUtf8(text); }; };
    layout->addWidget(new ZVFormField(label("Both lines"), new QLabel(QStringLiteral("value")),
        { .dividerLines = ZVFormFieldDividerLines::both }, box));
    ZVFormField::Options report;
    report.metadataDefinition = field(QStringLiteral("prijs"));
    // The pointer /prijs names the field given to the definition above; the two have to stay the
    // same for the message to belong to this row.
    report.validationReport = JsonObjectV2::fromJsonString(
        QStringLiteral("{\"objects\":[{\"instance\":{\"pointer\":\"/prijs\"},\"message\":\"Must be positive\"}]}"));
    layout->addWidget(new ZVFormField(label("Validation message"), new QLabel(QStringLiteral("-5")), report, box));
    ZVFormField::Options markers;
    // Source and target are both set for each kind of rule, so one row carries all four marks,
    // with two colours to tell formula from visibility. QColor ignores the leading FF of such a
    // number and makes the colour opaque.
    markers.decoration = ZVFormFieldDecoration { .dividerLines = ZVFormFieldDividerLines::bottomOnly,
        .formulaColor = QColor(0xFF2196F3),
        .isFormulaSource = true,
        .isFormulaTarget = true,
        .visibilityColor = QColor(0xFFFFC107),
        .isVisibilitySource = true,
        .isVisibilityTarget = true };
    layout->addWidget(new ZVFormField(label("Rule markers"), new QLabel(QStringLiteral("42")), markers, box));
    ZVFormField::Options vertical;
    vertical.vertical = true;
    vertical.tooltip = [] { return QStringLiteral("A tooltip that differs"); };
    layout->addWidget(new ZVFormField(label("Label above"), new QLabel(QStringLiteral("value")), vertical, box));
    layout->addWidget(
        new ZVLocaleLabel(JsonObjectV2::fromJsonString(QStringLiteral("{\"nl_NL\":\"Hallo\",\"en_US\":\"Hello\"}")),
            ViewType::form, false, box));
    return box;
}

QWidget* inputs()
{
    auto* box = new QGroupBox(QStringLiteral("Text inputs"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new ZVEmailInput({ .label = [] { return QStringLiteral("E-Mail"); },
        .hint = [] { return QStringLiteral("E-Mail"); },
        .onChanged = [](const QString&) {},
        .onSubmitted = [] {} }));
    layout->addWidget(new ZVPasswordInput({ .defaultValue = QStringLiteral("???"),
        .label = [] { return QStringLiteral("Password"); },
        .hint = [] { return QStringLiteral("Password"); },
        .onChanged = [](const QString&) {},
        .autofillHints = { QStringLiteral("password") } }));
    // The value is itself JSON keyed by locale, here with one language filled in and the others
    // absent.
    layout->addWidget(new ZVLocaleTextInput(
        { .defaultValue = QStringLiteral("{\"en_US\":\"Only English\"}"), .onChanged = [](const QString&) {} }));
    const QStringList cities { QStringLiteral("Amersfoort"), QStringLiteral("Amsterdam"), QStringLiteral("Arnhem"),
        QStringLiteral("Utrecht") };
    layout->addWidget(new ZVTextInputWithTypeAhead({ .label = [] { return QStringLiteral("City"); },
        .hint = [] { return QStringLiteral("Type a city"); },
        .onChanged = [](const QString&) {},
        .suggestionsCallback =
            [cities](const QString& typed) {
                // The control expects a future; the list is in memory, so a finished one is
                // returned. The match ignores case and may fall anywhere in the name: "am" gives
                // Amersfoort and Amsterdam, "recht" gives Utrecht, and empty text gives all four.
                // The list is captured by value because the local one is gone when the user types.
                return QtFuture::makeReadyFuture(cities.filter(typed, Qt::CaseInsensitive));
            } }));
    return box;
}

QWidget* shopButtons()
{
    auto* box = new QGroupBox(QStringLiteral("Shop buttons"));
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(new ZVShopCartButton);
    layout->addWidget(new ZVShopCartIconButton([] {}, [] { return QStringLiteral("3"); }));
    layout->addWidget(new ZVPlaceOrderButton([] {}, false));
    layout->addWidget(new ZVPlaceOrderButton([] {}, true));
    layout->addStretch(1);
    return box;
}

} // namespace

QWidget* appControlsPage()
{
    auto* page = new QWidget;
    page->setWindowTitle(QStringLiteral("Carvelle widgets gallery: application controls"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(formRows());
    layout->addWidget(inputs());
    layout->addWidget(shopButtons());
    // Takes up the spare height, so the boxes stay together at the top when the window grows.
    layout->addStretch(1);
    return page;
}
