/*
 * Shows a text from a function as plain text, as a colour swatch or, in a form, as a JSON tree.
 * rebuild fetches the text and the tooltip anew and decides between these; it runs at
 * construction, on refresh and when the language or the theme changes. Table and grid labels paint
 * simple texts themselves through m_line, while everything else is a child widget in m_content.
 * The two exclude each other: content is dropped before painting starts, and painting is stopped
 * before content is made. Size hints, accessibility and the text getters ask m_paints first to
 * know which of them holds.
 */
#include "pkg_widgets/display/zv_label.h"

#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/direction_controls.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/misc/zv_monospace_font.h"

#include <pkg_core/extensions/core_functions.h>
#include <pkg_core/extensions/string_extension.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

const QColor ZVLabel::tooltipColor = QColor(0x19, 0x87, 0x54);

namespace ZVLabelRules {

// A tooltip counts only when it adds something: blank texts, the two dash placeholders and a
// repetition of the label's text in any case are left out, so "Open" on a label "OPEN" gives none.
bool hasTooltip(const std::optional<QString>& tooltip, const QString& text)
{
    if (!tooltip)
        return false;
    const QString t = *tooltip;
    return !StringExtension::isBlank(t) && t != QLatin1String("--") && t != QLatin1String("--.")
        && t.toLower() != text.toLower();
}

QString transformed(const QString& text, bool table)
{
    // 64 characters stay whole; from 65 on the first 64 are kept and three dots follow, 67 in all.
    const auto cut = [](const QString& t) { return t.size() >= 65 ? t.left(64) + QStringLiteral("...") : t; };
    // Spaces let JSON be read on one line: {"a":"b","c":1} becomes {"a": "b", "c": 1}. A comma
    // gets one only next to a quote, so [1,2] stays as it is. The cut comes last, so the added
    // spaces count towards its limit.
    if (looksLikeJson(text)) {
        QString spaced;
        spaced.reserve(text.size() + text.size() / 4);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            spaced += c;
            if (c == u':')
                spaced += u' ';
            else if (c == u',' && i > 0 && text.at(i - 1) == u'"')
                spaced += u' ';
            else if (c == u',' && i + 1 < text.size() && text.at(i + 1) == u'"')
                spaced += u' ';
        }
        return cut(spaced);
    }
    return table ? cut(text) : StringExtension::resolveSoftHyphen(text);
}

JsonObjectV2 treeObject(const QString& text)
{
    // The tree needs named members at the top, so an array is wrapped: [1,2] is read as {"array":
    // [1,2]}.
    const QString source = looksLikeJsonArray(text) ? QStringLiteral("{\"array\": ") + text + u'}' : text;
    if (looksLikeJsonObject(source) && isJsonParsable(source)) {
        JsonObjectV2 object = JsonObjectV2::fromJsonString(source);
        // makeTree dereferences the held map, so a parsed object is returned only when it has one;
        // otherwise the whole text goes under "error".
        if (object.heldMap())
            return object;
    }
    JsonObjectV2 error;
    error.put(QStringLiteral("error"), JsonValue(text));
    return error;
}

} // namespace ZVLabelRules

namespace {

// The 18 x 18 colour swatch with a black border.
class ColorSwatch : public QWidget
{
public:
    explicit ColorSwatch(const QColor& color)
        : m_color(color)
    {
        setObjectName(QStringLiteral("zvColorSwatch"));
        // 3 more than the swatch is wide: the square is painted from x = 3, which leaves a gap at
        // its left.
        setFixedSize(21, 18);
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        ZVBorderDecoration::allRound(m_color, 2.5).paint(painter, QRectF(3, 0, 18, 18));
    }

private:
    QColor m_color;
};

// One tree row per member or element, in the order the text has them.
void addJson(QTreeWidgetItem* item, const JsonValue& value)
{
    // Each row is filled by a further call of addJson, so the tree gets as deep as the value is
    // nested. Elements of a list have their index as key, from 0.
    const auto addChild = [item](const QString& key, const JsonValue& child) {
        auto* row = new QTreeWidgetItem(item);
        row->setText(0, key);
        addJson(row, child);
    };
    if (const JsonMapPtr map = value.toMap()) {
        for (const auto& [key, child] : *map)
            addChild(key, child);
    } else if (const JsonListPtr list = value.toList()) {
        for (qsizetype i = 0; i < list->size(); ++i)
            addChild(QString::number(i), list->at(i));
    } else {
        // A leaf puts its value into the second column: a string as its bare text, anything else
        // in the form JsonObjectV2 writes it.
        item->setText(1, value.isString() ? value.toText() : JsonObjectV2(value).toString());
    }
}

// A label that paints its text is read as that text, as a text widget would be.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(ZVLabel* label)
        : QAccessibleWidget(label)
    { }
    QAccessible::Role role() const override
    {
        return label()->paintsText() ? QAccessible::StaticText : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the label goes before the painted text.
        if (t == QAccessible::Name && label()->paintsText() && label()->accessibleName().isEmpty())
            return label()->shownText();
        return QAccessibleWidget::text(t);
    }

private:
    ZVLabel* label() const { return static_cast<ZVLabel*>(widget()); }
};

QAccessibleInterface* labelAccessible(const QString& key, QObject* object)
{
    // Qt asks with the class names of an object from its own class upwards. A null answer leaves
    // the object to the other factories.
    if (key != QLatin1String("ZVLabel"))
        return nullptr;
    auto* label = qobject_cast<ZVLabel*>(object);
    return label ? new LabelAccessible(label) : nullptr;
}

} // namespace

ZVLabel::ZVLabel(TextFn text, ViewType viewType, Options options, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_viewType(viewType)
    , m_options(std::move(options))
{
    // A static local, so the factory is installed once, with the first label, and not again for
    // every label.
    static const bool accessible = [] {
        QAccessible::installFactory(labelAccessible);
        return true;
    }();
    static_cast<void>(accessible);
    // A table or grid label mostly paints its text: its layout is made when it shows a widget.
    if (viewType != ViewType::table && viewType != ViewType::grid)
        contentLayout();
    const bool tile = viewType == ViewType::tile || viewType == ViewType::shop;
    // A width in the options goes before the 220 of a tile or shop label.
    if (m_options.width)
        setFixedWidth(int(*m_options.width));
    else if (tile)
        setFixedWidth(220);
    // A text keeps the fonts of the theme it was made in: a new theme gets new ones.
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, [this] {
        // Both are cleared first, because rebuild would otherwise find a text widget with equal
        // options and only give it the new text, leaving the old fonts in place.
        dropContent();
        stopPainting();
        rebuild();
    });
    rebuild();
}

void ZVLabel::refresh()
{
    rebuild();
}

void ZVLabel::changeEvent(QEvent* event)
{
    // The text function is called again and can answer in the new language.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

QWidget* ZVLabel::makeSwatch(const QString& text)
{
    return new ColorSwatch(QColor::fromString(text));
}

QWidget* ZVLabel::makeTree(const QString& text)
{
    auto* tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("zvJsonTree"));
    tree->setColumnCount(2);
    tree->setHeaderHidden(true);
    ZVMonospaceFont::apply(tree);
    const JsonObjectV2 object = ZVLabelRules::treeObject(text);
    for (const auto& [key, value] : *object.heldMap()) {
        auto* top = new QTreeWidgetItem(tree);
        top->setText(0, key);
        addJson(top, value);
    }
    // Expanded before the column is measured, since only rows that are laid out count towards its
    // width.
    tree->expandAll();
    tree->resizeColumnToContents(0);
    return tree;
}

void ZVLabel::rebuild()
{
    // A hidden label asks neither the text nor the tooltip function and ends up with no content.
    if (m_options.hidden) {
        dropContent();
        stopPainting();
        return;
    }
    const QString text = m_text ? m_text() : QString();
    const std::optional<QString> tooltip
        = m_options.tooltip ? std::optional<QString>(m_options.tooltip()) : std::nullopt;
    const bool withTooltip = ZVLabelRules::hasTooltip(tooltip, text);
    ZVText::Options textOptions;
    textOptions.style = m_options.style;
    if (withTooltip)
        textOptions.style.color = tooltipColor;
    textOptions.textAlign = m_options.textAlign;
    // Tree, swatch and tooltip are decided by the raw text; upper case and the direction controls
    // only change what a plain text shows.
    const QString shown = DirectionControls::madeVisible(m_options.uppercase ? text.toUpper() : text);

    // What a plain text shows, when the text makes neither a tree nor a swatch.
    std::optional<QString> plain;
    if (m_viewType == ViewType::form) {
        if (!looksLikeJson(text) && !looksLikeHexColor(text)) {
            textOptions.fade = m_options.fade.value_or(false);
            textOptions.softWrap = m_options.fade ? std::optional<bool>(false) : m_options.softWrap;
            plain = shown;
        }
    } else if (!looksLikeHexColor(text)) {
        textOptions.fade = true;
        textOptions.softWrap = false;
        const bool table = m_viewType == ViewType::table || m_viewType == ViewType::grid;
        plain = ZVLabelRules::transformed(shown, table);
    }
    // A plain text that stays one in the same looks only takes the new text: a list that recycles its rows then
    // makes no widgets for them.
    if (plain && !withTooltip && paints(textOptions, *plain)) {
        dropContent();
        paint(*plain);
        return;
    }
    stopPainting();
    auto* current = qobject_cast<ZVText*>(m_content);
    // setText changes nothing but the text, so the widget is kept only if its options are equal
    // and there is no tooltip, neither on it already nor wanted now.
    if (plain && current && !withTooltip && !ZVTooltip::of(current) && current->options() == textOptions) {
        current->setText(*plain);
        return;
    }
    dropContent();

    QWidget* content = nullptr;
    if (plain)
        content = new ZVText(*plain, textOptions);
    else if (m_viewType == ViewType::form && looksLikeJson(text))
        content = makeTree(text);
    else
        content = makeSwatch(text);
    // The ZVText constructor has already applied the state from its own options, which do not
    // carry the label's. This later call is the one that counts.
    ZVDisabled::apply(content, m_options.disabled);
    if (withTooltip) {
        // The function is handed on, not the text fetched above.
        const TextFn message = m_options.tooltip;
        ZVTooltip::install(content, message);
    }
    m_content = content;
    contentLayout()->addWidget(content);
}

bool ZVLabel::paints(const ZVTextOptions& textOptions, const QString& text) const
{
    // Compared with options that set nothing but fade and wrap, so a colour, a font size or an
    // alignment of its own sends the text to a ZVText.
    return (m_viewType == ViewType::table || m_viewType == ViewType::grid) && !m_options.disabled
        && textOptions == ZVTextOptions { .fade = true, .softWrap = false } && ZVFadingLine::takes(text);
}

void ZVLabel::paint(const QString& text)
{
    // Setting the same text again while painting ends here, without a repaint or a new layout
    // pass.
    const bool was = std::exchange(m_paints, true);
    if (was && text == m_painted)
        return;
    m_painted = text;
    // The text's height only counts where the label's own height is not fixed; it is never wider than its box.
    if (!was || minimumHeight() != maximumHeight())
        updateGeometry();
    update();
    // The painted text serves as the accessible name, so a new text is announced as a new name.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void ZVLabel::stopPainting()
{
    if (!std::exchange(m_paints, false))
        return;
    m_painted.clear();
    m_line.clear();
    updateGeometry();
    update();
}

QLayout* ZVLabel::contentLayout()
{
    // Made on first need; without a layout a label that shows nothing reports a size of 0 x 0.
    if (!layout()) {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    return layout();
}

QSize ZVLabel::sizeHint() const
{
    if (!m_paints)
        return layout() ? QWidget::sizeHint() : QSize(0, 0);
    // As a layout sizes a fading text widget: no width of its own, at least a line of the font high.
    ensurePolished();
    // Read after polishing, because a style sheet may set the font at that point.
    const QFont shown = font();
    const int line = QFontMetrics(shown).height();
    if (!m_line.shape(m_painted, shown, const_cast<ZVLabel*>(this)))
        return QSize(0, line);
    return QSize(0, std::max(m_line.size().height(), line));
}

QSize ZVLabel::minimumSizeHint() const
{
    if (!m_paints)
        return layout() ? QWidget::minimumSizeHint() : QSize(0, 0);
    return QSize(0, QFontMetrics(font()).height());
}

void ZVLabel::paintEvent(QPaintEvent* event)
{
    // shape returns at once while text and font are unchanged, so repainting does not lay out the
    // text again.
    if (!m_paints || !m_line.shape(m_painted, font(), this)) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    m_line.paint(painter, contentsRect(), palette().color(foregroundRole()));
}

int ZVLabel::textWidth() const
{
    if (m_paints) {
        ensurePolished();
        return m_line.shape(m_painted, font(), const_cast<ZVLabel*>(this)) ? m_line.size().width() : -1;
    }
    return textWidget() ? textWidget()->sizeHint().width() : -1;
}

void ZVLabel::dropContent()
{
    if (!m_content)
        return;
    // Content only comes in through contentLayout, so a layout exists whenever there is content.
    layout()->removeWidget(m_content);
    delete m_content;
    m_content = nullptr;
}

ZVText* ZVLabel::textWidget() const
{
    return qobject_cast<ZVText*>(m_content);
}

QWidget* ZVLabel::swatchWidget() const
{
    // ColorSwatch has no meta object of its own for a qobject_cast, so it is told by its object
    // name.
    return m_content && m_content->objectName() == QLatin1String("zvColorSwatch") ? m_content : nullptr;
}

QTreeWidget* ZVLabel::treeWidget() const
{
    return qobject_cast<QTreeWidget*>(m_content);
}

QString ZVLabel::shownText() const
{
    // What is on display, after upper case and cutting, and not what the text function returned; a
    // tree or a swatch gives an empty string.
    if (m_paints)
        return m_painted;
    return textWidget() ? textWidget()->text() : QString();
}

ZVHeading::ZVHeading(TextFn text, bool disabled, std::optional<double> width, QWidget* parent)
    : ZVHeading(std::move(text), Options { .disabled = disabled, .width = width }, parent)
{ }

ZVHeading::ZVHeading(TextFn text, Options options, QWidget* parent)
    : ZVLabel(std::move(text), ViewType::form,
        [&options] {
            // A size set by the caller stays; otherwise the theme's is written into the options
            // before the base class takes them.
            if (!options.style.fontSize)
                options.style.fontSize = ZVActiveTheme::theme().textTheme.titleLarge.size;
            return options;
        }(),
        parent)
{ }
