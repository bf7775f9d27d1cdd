#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QString>
#include <QStringList>

// Reads the three-level branch-profile (DNA) tree of tabs, sections and groups: the keys of each level in display
// order, their labels and footnotes. Keys that start with "_" are attributes, "?" is a placeholder.
class ZVDnaMixin
{
public:
    // The two-character keys, and with a region also the keys whose remainder after two characters is that region,
    // ordered by their "_sortKey" texts.
    [[nodiscard]] static QStringList firstLevelKeys(const JsonObjectV2& tree, const QString& regio);
    [[nodiscard]] static QStringList secondLevelKeys(const QString& firstKey, const JsonObjectV2& tree);
    [[nodiscard]] static QStringList thirdLevelKeys(
        const QString& firstKey, const QString& secondKey, const JsonObjectV2& tree);

    [[nodiscard]] static QString firstLevelLabel(const QString& firstKey, const JsonObjectV2& tree);
    [[nodiscard]] static QString secondLevelLabel(
        const QString& firstKey, const QString& secondKey, const JsonObjectV2& tree);
    [[nodiscard]] static QString thirdLevelLabel(
        const QString& firstKey, const QString& secondKey, const QString& thirdKey, const JsonObjectV2& tree);
    [[nodiscard]] static QString thirdLevelFootnote(
        const QString& firstKey, const QString& secondKey, const QString& thirdKey, const JsonObjectV2& tree);

    // The entry's "_text" in upper case, "???" when it is empty or "null".
    [[nodiscard]] static QString getSafeItemLabel(const JsonObjectV2& entry);
    // The entry's "_text": a plain text as it stands, a localised label in the current language.
    [[nodiscard]] static QString levelText(const JsonObjectV2& entry);
    // The entry's "_footnote", "" when it is empty or "null".
    [[nodiscard]] static QString getSafeItemFootnote(const JsonObjectV2& entry);
};
