#include "widgets/filters/zv_list_filter_simple.h"

#include "widgets/filters/list_filter_texts.h"

#include <pkg_core/factories/zv_uuid_factory.h>
#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_rate_limit/zv_call_debouncer.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QFrame>
#include <QHBoxLayout>

Q_LOGGING_CATEGORY(lcZVListFilterSimple, "ZVListFilterSimple")

namespace {

const QString emptyMarker = QStringLiteral("--empty--");

// The marker of a record without a usable name; log entries have none.
QString nameMarker(const DatabaseObject& record)
{
    if (record.isKlass(QStringLiteral("LogEntry")))
        return {};
    const QString name = record.name();
    return !name.isEmpty() && name != QLatin1String("--") ? QString() : emptyMarker;
}

} // namespace

ZVListFilterSimple::ZVListFilterSimple(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
    , m_text(std::make_shared<QString>())
{
    setObjectName(QStringLiteral("listFilterSimple"));
    if (!m_parameters.labelProvider)
        m_parameters.labelProvider = &ZVListFilterSimple::_labelProvider;
    if (m_parameters.debounceKey.isEmpty())
        m_parameters.debounceKey = QStringLiteral("ZVListFilterSimple:") + ZVUuidFactory::instance().newUuid();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (m_parameters.showLabel) {
        auto* label = new ZVLabel([this] { return listFilterText(this, "Search", "Zoeken"); }, ViewType::form);
        label->setObjectName(QStringLiteral("searchLabel"));
        row->addWidget(label, 0, Qt::AlignVCenter);
    }
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("searchBox"));
    box->setFixedSize(int(m_parameters.width), 25);
    box->setStyleSheet(QStringLiteral("QFrame#searchBox { border: 1px solid rgba(0, 0, 0, 115); background: white; }"));
    auto* inside = new QHBoxLayout(box);
    inside->setContentsMargins(4, 0, 2, 0);
    inside->setSpacing(0);
    ZVInputDecoration decoration;
    decoration.border = false;
    decoration.dense = true;
    // The label never floats: it stands in the empty box, as a placeholder does.
    decoration.hintText = listFilterText(this, "Text", "Tekst");
    m_input = new ZVTextInput([] { return QString(); }, [this] { return listFilterText(this, "text", "tekst"); },
        { .decoration = decoration,
            .onChanged = [this](const QString& text) { _ON_Change(text); },
            .onSubmitted = [this] { _ON_Search(); },
            .showBorder = false });
    m_input->setObjectName(QStringLiteral("searchInput"));
    m_input->setFixedWidth(std::max(40, int(m_parameters.width) - 24));
    QFont font = m_input->font();
    font.setPixelSize(14);
    m_input->setFont(font);
    inside->addWidget(m_input, 0, Qt::AlignVCenter);
    inside->addStretch(1);
    m_clear = new ZVIconButton(ZVIcons::close, [this] { _ON_Clear(); },
        { .tooltip = [this] { return MelvaneText::of(this).clear(); }, .color = QColor::fromRgba(0xDE000000),
            .width = 16 });
    m_clear->setObjectName(QStringLiteral("searchClear"));
    inside->addWidget(m_clear, 0, Qt::AlignVCenter);
    row->addWidget(box, 0, Qt::AlignVCenter);
    m_search = new ZVIconButton(ZVIcons::search, [this] { _ON_Search(); },
        { .tooltip = [this] { return listFilterText(this, "Search", "Zoeken"); }, .width = 24 });
    m_search->setObjectName(QStringLiteral("searchButton"));
    row->addWidget(m_search, 0, Qt::AlignVCenter);
}

ZVListFilterSimple::~ZVListFilterSimple() = default;

QString ZVListFilterSimple::searchText(const DatabaseObject& record, const LabelProvider& labelProvider)
{
    QString text;
    const JsonMapPtr map = record.toMap();
    if (map) {
        bool first = true;
        for (const auto& [key, value] : *map) {
            if (!first)
                text += QLatin1Char(',');
            first = false;
            text += value.textForm();
        }
    }
    text += QLatin1Char(',');
    text += (labelProvider ? labelProvider(record) : QString()).toLower();
    text += QLatin1Char(',');
    text += nameMarker(record);
    return text.toLower();
}

bool ZVListFilterSimple::matches(const DatabaseObject& record, const QString& lowerText, const LabelProvider& labelProvider)
{
    // A record without a usable name carries the marker, which passes every text.
    if (!nameMarker(record).isEmpty())
        return true;
    const QString text = searchText(record, labelProvider);
    return text.contains(lowerText) || text.contains(emptyMarker);
}

QString ZVListFilterSimple::_itemValuesAsString(const DatabaseObject& record) const
{
    return searchText(record, m_parameters.labelProvider);
}

bool ZVListFilterSimple::filterImpl(const DatabaseObject& record) const
{
    return matches(record, m_text->toLower(), m_parameters.labelProvider);
}

ZVListFilterSimple::RecordFilter ZVListFilterSimple::doApplyFilter() const
{
    return [text = m_text, labels = m_parameters.labelProvider](
               const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>&) {
        if (text->isEmpty())
            return records;
        const QString lower = text->toLower();
        QList<DatabaseObject> kept;
        for (const DatabaseObject& record : records) {
            if (matches(record, lower, labels))
                kept.append(record);
        }
        return kept;
    };
}

void ZVListFilterSimple::_ON_Change(const QString& text)
{
    *m_text = text;
    update();
    if (!m_parameters.onChange)
        return;
    ZVCallDebouncer::instance().debounce(m_parameters.debounceKey + QStringLiteral(":change"), debounceMs,
        [onChange = m_parameters.onChange, filter = doApplyFilter()] { onChange(filter); }, parentWidget());
}

void ZVListFilterSimple::_ON_Clear()
{
    m_input->clear();
    _ON_Change(QString());
}

void ZVListFilterSimple::_ON_Search()
{
    if (!m_parameters.onSearch)
        return;
    ZVCallDebouncer::instance().debounce(m_parameters.debounceKey + QStringLiteral(":search"), debounceMs,
        [onSearch = m_parameters.onSearch, text = m_text] { onSearch(*text); }, parentWidget());
}
