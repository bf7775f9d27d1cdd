/*
 * Turns a list with one style per character into runs that can be laid out, and defines how text
 * styles combine. groupList joins neighbours of equal style, buildStyle translates the style of
 * each group, and toTextSpan merges it over the base style and cuts the matching piece from the
 * text. Outside edit mode, raised and lowered groups become scaled placeholders instead of plain
 * text.
 */
#include "pkg_rich_text_editor/models/spannable_list.h"

#include <pkg_core/vo/json_object_v2.h>

#include <QStringBuilder>

#include <stdexcept>

QString SpannableStyleGroup::toString() const
{
    return QStringLiteral("_SpannableStyleGroup(style: ") % style.toString() % QStringLiteral(", start: ")
        % QString::number(start) % QStringLiteral(", length: ") % QString::number(length) % QStringLiteral(")");
}

SpannableList SpannableList::generate(qsizetype n)
{
    return SpannableList(QList<SpannableStyle>(n));
}

// Writes one entry per character, without grouping equal neighbours.
QString SpannableList::toJson() const
{
    auto list = std::make_shared<JsonList>();
    for (const SpannableStyle& s : m_list)
        list->push_back(JsonValue(s.toMap()));
    return JsonObjectV2(JsonValue(list)).toString();
}

QString SpannableList::toString() const
{
    QStringList parts;
    parts.reserve(m_list.size());
    for (const SpannableStyle& s : m_list)
        parts << s.toString();
    return QStringLiteral("SpannableList(_list: [") % parts.join(QStringLiteral(", ")) % QStringLiteral("])");
}

// The groups follow each other without gaps and cover the whole list. Two bold characters and a
// plain one give start 0, length 2 and start 2, length 1; an empty list gives no groups.
QList<SpannableStyleGroup> SpannableList::groupList() const
{
    QList<SpannableStyleGroup> groups;
    qsizetype i = 0;
    const qsizetype n = m_list.size();
    while (i < n) {
        const SpannableStyle& first = m_list.at(i);
        qsizetype j = i + 1;
        while (j < n && m_list.at(j) == first)
            ++j;
        groups.append({ first, i, j - i });
        i = j;
    }
    return groups;
}

RichTextStyle SpannableList::buildStyle(const SpannableStyle& s)
{
    RichTextStyle style;
    style.fontFamily = s.fontFamily;
    // Bold and italic are set only when on, so in merge a plain character leaves the bold or
    // italic of the base style in place.
    if (s.bold)
        style.bold = true;
    if (s.italic)
        style.italic = true;
    style.fontSize = s.fontSize;
    style.height = s.height;
    style.color = s.foregroundColor;
    style.backgroundColor = s.backgroundColor;
    style.sups = s.superscript;
    style.subs = s.subscript;
    style.underline = s.underline;
    style.overline = s.overline;
    style.lineThrough = s.strikeThrough;
    return style;
}

// Superscript wins if a group has both flags. While editing, both kinds stay ordinary runs.
RichTextSpan SpannableList::toTextSpan(const QString& text, const RichTextStyle& baseStyle, bool editing) const
{
    RichTextSpan span { baseStyle, {} };
    for (const SpannableStyleGroup& group : groupList()) {
        const RichTextStyle style = baseStyle.merge(buildStyle(group.style));
        const bool raised = group.style.superscript && !editing;
        const bool lowered = !raised && group.style.subscript && !editing;
        RichTextRun run;
        run.start = group.start;
        if (raised || lowered) {
            // A placeholder must lie wholly inside the text, while a plain run past the end is
            // just shortened or left empty.
            if (group.start + group.length > text.size())
                throw std::out_of_range("a placeholder run passes the end of the text");
            run.kind = RichTextRun::Kind::placeholder;
            run.text = text.mid(group.start, group.length);
            // The flags come off because the scale and offset below already do the raising or
            // lowering.
            run.style = style.withoutFeatures();
            run.scale = 0.7;
            // At font size 10 the offset is 2 for superscript and 5 for subscript.
            run.offset = QPointF(0, (raised ? 0.2 : 0.5) * group.style.fontSize);
            run.alignment = raised ? PlaceholderAlignment::aboveBaseline : PlaceholderAlignment::bottom;
        } else {
            run.text = group.start < text.size() ? text.mid(group.start, group.length) : QString();
            run.style = style;
        }
        span.children.append(std::move(run));
    }
    return span;
}

QString alignName(RichTextAlign align)
{
    switch (align) {
    case RichTextAlign::left:
        return QStringLiteral("left");
    case RichTextAlign::center:
        return QStringLiteral("center");
    case RichTextAlign::right:
        return QStringLiteral("right");
    case RichTextAlign::justify:
        return QStringLiteral("justify");
    }
    return {};
}

// Values set in o replace those of this style. Underline, overline, line-through and the raised
// and lowered flags add up instead, so o can switch them on but not off.
RichTextStyle RichTextStyle::merge(const RichTextStyle& o) const
{
    RichTextStyle s = *this;
    if (o.fontFamily)
        s.fontFamily = o.fontFamily;
    if (o.fontSize)
        s.fontSize = o.fontSize;
    if (o.height)
        s.height = o.height;
    if (o.bold)
        s.bold = o.bold;
    if (o.italic)
        s.italic = o.italic;
    if (o.color)
        s.color = o.color;
    if (o.backgroundColor)
        s.backgroundColor = o.backgroundColor;
    s.underline = underline || o.underline;
    s.overline = overline || o.overline;
    s.lineThrough = lineThrough || o.lineThrough;
    s.sups = sups || o.sups;
    s.subs = subs || o.subs;
    return s;
}

RichTextStyle RichTextStyle::withoutFeatures() const
{
    RichTextStyle s = *this;
    s.sups = false;
    s.subs = false;
    return s;
}

RichTextStrut RichTextStrut::fromStyle(const RichTextStyle& style, std::optional<double> height)
{
    return RichTextStrut { style.fontFamily, style.fontSize.value_or(14), height.value_or(style.height.value_or(1.2)),
        true };
}

// Joins all runs in order, including the text of placeholders.
QString RichTextSpan::text() const
{
    QString out;
    for (const RichTextRun& run : children)
        out += run.text;
    return out;
}
