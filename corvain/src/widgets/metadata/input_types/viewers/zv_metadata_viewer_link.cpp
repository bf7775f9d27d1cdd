/*
 * Resolves the record id held by a link field into readable text and draws it. start and
 * updateParameters put the stored value into _value and call the subclass's _update, which asks
 * through nextRequest or resolveRecordOf; the answer ends in resolved or unresolved. _value thus
 * holds first the id and later the text, while value() keeps giving the stored value. m_request
 * numbers the questions, so only the latest answer counts.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"

#include "core/mixins/zv_error_handling_mixin.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"

#include <QHBoxLayout>

#include <utility>

ZVMetadataViewerLink::ZVMetadataViewerLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString ZVMetadataViewerLink::value() const
{
    return displayText();
}

QString ZVMetadataViewerLink::shownValue() const
{
    return DatabaseObject::isRecordId(_value) ? QStringLiteral("--") : _value;
}

QSize ZVMetadataViewerLink::sizeHint() const
{
    const QSize own = ZVMetadataViewer::sizeHint();
    const int text = fontMetrics().horizontalAdvance(shownValue()) + 8;
    const QWidget* shown = content();
    // Text 100 pixels wide with a download button asks for at least 100 + 8 + 48 = 156.
    const int extra = shown && shown->findChild<QWidget*>(QStringLiteral("download")) ? 48 : 0;
    return { std::max(own.width(), text + extra), own.height() };
}

void ZVMetadataViewerLink::start()
{
    if (showsPath())
        m_path.start([this] { resolveAgain(); });
    // Must come before _update, which reads the id from _value.
    _value = value();
    _update();
    redraw();
}

void ZVMetadataViewerLink::updateParameters(const std::optional<JsonObjectV2>& parameters)
{
    const QString before = value();
    replaceParameters(parameters);
    // An unchanged value keeps its resolved text and any running request; only the drawing is
    // renewed.
    if (value() != before) {
        _value = value();
        // Whatever is still on its way answers a value no longer shown.
        ++m_request;
        // The new value may need no request, and the dropped answer can no longer clear the flag.
        m_pending = false;
        _update();
    }
    redraw();
}

void ZVMetadataViewerLink::resolveAgain()
{
    // _update asks for what _value holds: the stored value for the moment of the question.
    const QString shown = std::exchange(_value, value());
    _update();
    // The answer must arrive after _update returns; one delivered within it would be overwritten
    // here.
    _value = shown;
}

quint64 ZVMetadataViewerLink::nextRequest()
{
    m_pending = true;
    // If request 1 is running when the value changes, updateParameters moves the count to 2 and
    // the new request gets 3, so answer 1 is dropped.
    return ++m_request;
}

void ZVMetadataViewerLink::resolved(quint64 request, const QString& text)
{
    if (!isCurrent(request))
        return;
    m_pending = false;
    _value = text;
    redraw();
    // sizeHint measures the shown text, so the layout has to ask again.
    updateGeometry();
}

void ZVMetadataViewerLink::unresolved(quint64 request, const std::exception_ptr& error)
{
    if (!isCurrent(request))
        return;
    // _value stays as it is: a first try leaves the id, shown as "--", and a renewed one leaves
    // the earlier path.
    m_pending = false;
    if (error)
        static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(error));
}

void ZVMetadataViewerLink::resolveRecordOf(
    const QString& klass, std::function<void(quint64 request, const QString& id)> next)
{
    if (!DatabaseObject::isRecordId(_value))
        return;
    const quint64 request = nextRequest();
    // Copied, since _value can change before the answer comes.
    const QString id = _value;
    m_path.note(id);
    try {
        GenericPersisterGetObjectByIdParameters lookUp;
        lookUp.id(id);
        guarded(this, Melvane::_singleton().GenericPersister().GetObjectById(lookUp))
            .then([this, request, id, klass, next](const GenericPersisterGetObjectByIdResult& found) {
                if (!isCurrent(request))
                    return;
                if (found.recordClass() != klass) {
                    unresolved(request);
                    return;
                }
                try {
                    next(request, id);
                } catch (...) {
                    // Caught here to be reported; left to onFailed below, it would end without a
                    // report.
                    unresolved(request, std::current_exception());
                }
            })
            .onFailed([this, request] { unresolved(request); });
    } catch (const std::exception&) {
        unresolved(request);
    }
}

QString ZVMetadataViewerLink::joinedNames(const QList<JsonObjectV2>& stack)
{
    QString text;
    for (const JsonObjectV2& entry : stack) {
        // The slash depends on the text so far: "a", no name, "b" give "a//b", but a nameless
        // first entry leaves no slash.
        if (!text.isEmpty())
            text += u'/';
        const JsonValue name = entry[QStringLiteral("name")];
        if (!name.isNull())
            text += MetadataFieldRules::valueText(name);
    }
    return text;
}

QWidget* ZVMetadataViewerLink::_renderGeneric()
{
    if (DatabaseObject::isRecordId(_value)) {
        ZVText::Options options;
        options.disabled = dimsPlaceholder() && isDimmed();
        auto* placeholder = new ZVText(QStringLiteral("--"), options);
        placeholder->setObjectName(QStringLiteral("value"));
        return placeholder;
    }
    ZVLabelOptions options;
    options.fade = true;
    options.softWrap = false;
    if (withTooltip()) {
        const QString tooltip = _value + u'.';
        options.tooltip = [tooltip] { return tooltip; };
    }
    // Drawn even for a hidden field, in the form layout in every view type: a path reads the same in a table cell.
    options.disabled = isDimmed();
    auto* label = new ZVLabel([text = _value] { return text; }, ViewType::form, std::move(options));
    label->setObjectName(QStringLiteral("value"));
    return label;
}

QWidget* ZVMetadataViewerLink::_renderAsForm()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_renderGeneric(), 1);
    // Taken from the record because _value may already hold the path, which is no id to download
    // by.
    const QString stored = value();
    const bool downloadAllowed
        = MetadataFieldRules::settingsFlag(metadataDefinition(), QStringLiteral("downloadAllowed"));
    if (downloadAllowed && DatabaseObject::isRecordId(stored)) {
        layout->addSpacing(10);
        QWidget* button = makeDownloadButton(stored, isDimmed());
        // The base class gives no button.
        if (button)
            layout->addWidget(button);
    }
    return row;
}

QWidget* ZVMetadataViewerLink::makeDownloadButton(const QString&, bool)
{
    return nullptr;
}
