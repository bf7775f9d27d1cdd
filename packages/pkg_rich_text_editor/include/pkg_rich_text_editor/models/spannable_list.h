#pragma once

#include "pkg_rich_text_editor/models/rich_text_span.h"
#include "pkg_rich_text_editor/models/spannable_style.h"

#include <QList>
#include <QString>

// A run of equal styles: the characters [start, start + length).
struct SpannableStyleGroup
{
    SpannableStyle style;
    qsizetype start = 0;
    qsizetype length = 0;

    [[nodiscard]] QString toString() const;
};

// One style per UTF-16 code unit of a text that its owner keeps beside it.
class SpannableList
{
public:
    SpannableList() = default;
    explicit SpannableList(QList<SpannableStyle> list)
        : m_list(std::move(list))
    { }

    [[nodiscard]] static SpannableList generate(qsizetype n);
    [[nodiscard]] SpannableList copy() const { return *this; }

    void clear() { m_list.clear(); }
    [[nodiscard]] bool isEmpty() const { return m_list.isEmpty(); }
    [[nodiscard]] bool isNotEmpty() const { return !m_list.isEmpty(); }
    [[nodiscard]] qsizetype length() const { return m_list.size(); }

    [[nodiscard]] const QList<SpannableStyle>& list() const { return m_list; }
    [[nodiscard]] QList<SpannableStyle>& list() { return m_list; }
    [[nodiscard]] const SpannableStyle& at(qsizetype i) const { return m_list.at(i); }

    [[nodiscard]] QString toJson() const;
    [[nodiscard]] QString toString() const;

    // The maximal runs of equal styles.
    [[nodiscard]] QList<SpannableStyleGroup> groupList() const;
    // The text style of one run.
    [[nodiscard]] static RichTextStyle buildStyle(const SpannableStyle& style);
    // The display span of text: for the text input when editing, else for the static rendering, where raised and
    // lowered runs become placeholders. Throws std::out_of_range when a placeholder run passes the text's end.
    [[nodiscard]] RichTextSpan toTextSpan(const QString& text, const RichTextStyle& baseStyle, bool editing) const;

    [[nodiscard]] bool operator==(const SpannableList& other) const = default;

private:
    QList<SpannableStyle> m_list;
};
