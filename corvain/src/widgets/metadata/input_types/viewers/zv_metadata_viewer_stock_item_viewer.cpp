/*
 * Shows one stock figure that is fetched for the record, not read from it. The constructor takes
 * the figure's name from the definition's settings, starts the request and draws "--" for the time
 * being. When the answer arrives, fetch() keeps its label and value and redraws, with the value as
 * the text and the label as the tooltip.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item_viewer.h"

#include "core/flux/session_ids.h"
#include "core/intl/intl.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/metadata_value_rules.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/stock_item_viewer_data_fetcher.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVMetadataViewerStockItemViewer, "ZVMetadataViewerStockItemViewer")

namespace {

const bool zvMetadataViewerStockItemViewerRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerStockItemViewer>(QStringLiteral("StockItemViewer"));

} // namespace

ZVMetadataViewerStockItemViewer::ZVMetadataViewerStockItemViewer(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    // Without a figure name there is nothing to ask for: the viewer logs a warning and stays at
    // "--".
    if (const std::optional<QString> figure = figureName())
        fetch(*figure);
    else
        qCWarning(lcZVMetadataViewerStockItemViewer).noquote()
            << fieldName() + QStringLiteral(": the definition names no stock figure");
    redraw();
}

ZVMetadataViewerStockItemViewer* ZVMetadataViewerStockItemViewer::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerStockItemViewer(key, parameters);
}

// A setting that is not a string or holds just spaces counts as absent. Trimming serves this test
// alone: " total " is returned with its spaces and sent that way.
std::optional<QString> ZVMetadataViewerStockItemViewer::figureName() const
{
    const JsonValue value = MetadataValueRules::setting(metadataDefinition(), QStringLiteral("value"));
    if (!value.isString() || value.toText().trimmed().isEmpty())
        return std::nullopt;
    return value.toText();
}

void ZVMetadataViewerStockItemViewer::fetch(const QString& figure)
{
    StockItemViewerDataFetcherFetchParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.name(figure);
    // The figure is asked for this record, within the customer of the current session.
    parameters.file(entity().recordId());
    guarded(this, Melvane::_singleton().StockItemViewerDataFetcher().Fetch(parameters))
        .then([this](QFuture<StockItemViewerDataFetcherFetchResult> done) {
            // The continuation takes the future instead of its result, so a failed request
            // rethrows from result() inside this block. One catch thus handles both a failed
            // request and an answer that cannot be read.
            try {
                const StockItemViewerDataFetcherFetchResult result = done.result();
                m_label = result.label();
                // Whole or decimal as sent; anything else counts as 0.
                m_value = MetadataFieldRules::valueText(
                    result.json().getNumber(QStringLiteral("value"), JsonValue(qint64(0))));
            } catch (...) {
                static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
                // Returning without a redraw leaves the "--" on screen after a failure.
                return;
            }
            redraw();
        });
}

QWidget* ZVMetadataViewerStockItemViewer::_renderForViewtype()
{
    ZVLabelOptions options;
    // Both parts are required. If reading the value throws after the label was stored, a later
    // redraw still shows "--" and not a half-filled answer.
    if (!m_label || !m_value) {
        auto* waiting = new ZVLabel([] { return QStringLiteral("--"); }, ViewType::form, options);
        waiting->setObjectName(QStringLiteral("value"));
        return waiting;
    }
    // The label may be a localised label's JSON text: the tooltip follows the language.
    const QString label = *m_label;
    // An empty label sets no tooltip. The function captures its own copy of the text, since it is
    // called long after this method has returned.
    if (!label.isEmpty())
        options.tooltip = [label] {
            // The language of the session, read when the tooltip shows.
            if (!label.trimmed().startsWith(u'{'))
                return label;
            // A label starting with a brace is parsed at each call and translated for the locale
            // current at that moment; plain text has already been returned unchanged.
            return Intl::translationFromJsonStringForLocale(
                JsonValue(JsonObjectV2::fromJsonString(label)), MetadataValueRules::currentLocaleName());
        };
    options.disabled = isDimmed();
    // The text is fixed at this drawing and changes again with the next redraw, unlike the
    // tooltip, which is worked out on demand.
    const QString text = MetadataFieldRules::formatEmpty(*m_value);
    auto* shown = new ZVLabel([text] { return text; }, ViewType::form, options);
    shown->setObjectName(QStringLiteral("value"));
    return shown;
}
