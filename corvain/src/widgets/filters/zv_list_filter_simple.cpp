#include "widgets/filters/zv_list_filter_simple.h"

#include "widgets/filters/list_filter_texts.h"

#include <pkg_core/factories/zv_uuid_factory.h>
#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_rate_limit/zv_call_debouncer.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include <charconv>
#include <type_traits>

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
    // The box is white on whatever bar or header it stands: what is typed keeps a dark ink, not the light one that a
    // header gives the widgets on it.
    const QColor ink = QColor::fromRgba(0xDE000000);
    QPalette inked = box->palette();
    for (const QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::ButtonText })
        inked.setColor(role, ink);
    box->setPalette(inked);
    auto* inside = new QHBoxLayout(box);
    inside->setContentsMargins(4, 0, 2, 0);
    inside->setSpacing(0);
    ZVInputDecoration decoration;
    decoration.border = false;
    decoration.dense = true;
    // The label never floats: it stands in the empty box, as a placeholder does.
    decoration.hintText = listFilterText(this, "Text", "Tekst");
    // In the theme's placeholder ink: the field's text at 70 %, the default, reads as typed text in so small a box.
    decoration.hintColor = QApplication::palette().color(QPalette::PlaceholderText);
    m_input = new ZVTextInput([] { return QString(); }, [this] { return listFilterText(this, "text", "tekst"); },
        { .decoration = decoration,
            .onChanged = [this](const QString& text) { _ON_Change(text); },
            .onSubmitted = [this] { _ON_Search(); },
            .showBorder = false });
    // No label row either: a base decoration keeps an empty label, which would take the text's room.
    const ZVInputDecoration& base = m_input->decorated()->decoration();
    m_input->decorated()->setDecoration({ .hintText = base.hintText,
        .errorText = base.errorText,
        .dense = base.dense,
        .border = base.border,
        .hintSize = base.hintSize,
        .errorSize = base.errorSize,
        .hintColor = base.hintColor });
    m_input->setObjectName(QStringLiteral("searchInput"));
    m_input->setFixedWidth(std::max(40, int(m_parameters.width) - 24));
    m_input->setFixedHeight(23);
    compactInput();
    m_input->lineEdit()->installEventFilter(this);
    inside->addWidget(m_input, 0, Qt::AlignVCenter);
    inside->addStretch(1);
    m_clear = new ZVIconButton(ZVIcons::close, [this] { _ON_Clear(); },
        { .tooltip = [this] { return MelvaneText::of(this).clear(); }, .color = ink, .width = 16 });
    m_clear->setObjectName(QStringLiteral("searchClear"));
    inside->addWidget(m_clear, 0, Qt::AlignVCenter);
    row->addWidget(box, 0, Qt::AlignVCenter);
    m_search = new ZVIconButton(ZVIcons::search, [this] { _ON_Search(); },
        { .tooltip = [this] { return listFilterText(this, "Search", "Zoeken"); }, .width = 24 });
    m_search->setObjectName(QStringLiteral("searchButton"));
    row->addWidget(m_search, 0, Qt::AlignVCenter);
}

ZVListFilterSimple::~ZVListFilterSimple() = default;

void ZVListFilterSimple::compactInput()
{
    // The box is 25 high: the field goes without the decoration's padding, which the decoration sets again when
    // it is shown.
    m_input->lineEdit()->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; padding: 0px; background: transparent; font-size: 14px; }"));
}

void ZVListFilterSimple::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    compactInput();
}

bool ZVListFilterSimple::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_parameters.onDown && watched == m_input->lineEdit()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            m_parameters.onDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The values joined with ",", then the lower-cased label and the marker, into text (whose capacity is kept).
void appendSearchText(QString& text, const DatabaseObject& record, const ZVListFilterSimple::LabelProvider& labelProvider)
{
    if (const JsonMapPtr map = record.toMap()) {
        bool first = true;
        for (const auto& [key, value] : *map) {
            if (!first)
                text += QLatin1Char(',');
            first = false;
            // The common kinds without a text of their own in between; the rest by their text form.
            if (value.isString()) {
                text += value.as<QString>();
            } else if (value.isInteger()) {
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, value.toInteger()).ptr;
                text += QLatin1StringView(digits, end - digits);
            } else if (value.isBool()) {
                text += value.toBool() ? QLatin1StringView("true") : QLatin1StringView("false");
            } else {
                text += value.textForm();
            }
        }
    }
    text += QLatin1Char(',');
    text += (labelProvider ? labelProvider(record) : QString()).toLower();
    text += QLatin1Char(',');
    text += nameMarker(record);
}

// Lower-cases ASCII letters where they stand; any other character hands the whole text to the Unicode rules.
void lowerInPlace(QString& text)
{
    QChar* data = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= 0x80) {
            text = text.toLower();
            return;
        }
        if (c >= u'A' && c <= u'Z')
            data[i] = QChar(char16_t(c + 32));
    }
}

// Whether the lower-cased form of one value's text holds needle (lower-cased, without ',') or the empty marker. ASCII
// letters are lowered as they are compared; a text with any other character goes through the Unicode rules.
template <typename Char> char16_t unit(Char c)
{
    if constexpr (std::is_same_v<Char, QChar>)
        return c.unicode();
    else
        return char16_t(static_cast<unsigned char>(c));
}

template <typename Char> bool segmentMatches(const Char* data, qsizetype size, QStringView needle)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const auto at = [&](qsizetype i, QStringView what) {
        if (size - i < what.size())
            return false;
        for (qsizetype j = 0; j < what.size(); ++j) {
            if (lower(unit(data[i + j])) != what[j].unicode())
                return false;
        }
        return true;
    };
    const QStringView marker(emptyMarker);
    const char16_t first = needle.isEmpty() ? 0 : needle.front().unicode();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unit(data[i]);
        if (c >= 0x80) {
            QString text;
            if constexpr (std::is_same_v<Char, QChar>)
                text = QStringView(data, size).toString().toLower();
            else
                text = QString::fromLatin1(reinterpret_cast<const char*>(data), size).toLower();
            return text.contains(needle) || text.contains(marker);
        }
        const char16_t l = lower(c);
        if ((l == first && at(i, needle)) || (l == u'-' && at(i, marker)))
            return true;
    }
    return needle.isEmpty();
}

bool segmentMatches(QStringView text, QStringView needle)
{
    return segmentMatches(text.data(), text.size(), needle);
}

// The same answer as searching the joined search text, value by value: a needle without ',' lies within one value.
bool valuesMatch(const DatabaseObject& record, QStringView needle, const ZVListFilterSimple::LabelProvider& labelProvider)
{
    if (const JsonMapPtr map = record.toMap()) {
        for (const auto& [key, value] : *map) {
            bool found = false;
            if (value.isString()) {
                found = segmentMatches(value.as<QString>(), needle);
            } else if (value.isInteger()) {
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, value.toInteger()).ptr;
                found = segmentMatches(digits, end - digits, needle);
            } else if (value.isBool()) {
                found = segmentMatches(value.toBool() ? u"true" : u"false", needle);
            } else {
                found = segmentMatches(value.textForm(), needle);
            }
            if (found)
                return true;
        }
    }
    return segmentMatches((labelProvider ? labelProvider(record) : QString()).toLower(), needle)
        || segmentMatches(QStringView(), needle);
}

} // namespace

QString ZVListFilterSimple::searchText(const DatabaseObject& record, const LabelProvider& labelProvider)
{
    QString text;
    appendSearchText(text, record, labelProvider);
    return text.toLower();
}

bool ZVListFilterSimple::matches(const DatabaseObject& record, const QString& lowerText, const LabelProvider& labelProvider)
{
    // A record without a usable name carries the marker, which passes every text.
    if (!nameMarker(record).isEmpty())
        return true;
    if (!lowerText.contains(QLatin1Char(',')))
        return valuesMatch(record, lowerText, labelProvider);
    // One buffer for every record of a pass: a rebuild of a long list allocates once.
    thread_local QString text;
    text.resize(0);
    appendSearchText(text, record, labelProvider);
    lowerInPlace(text);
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
