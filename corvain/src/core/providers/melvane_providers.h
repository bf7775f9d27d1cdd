#pragma once

#include "core/providers/customer_rule_bases.h"
#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The answers that differ per customer edition: record labels, root-folder names, DNA definition names and the
// customer's rule objects. One set is registered; an edition builds a fresh set with its own answers and lets the
// registered one take them over with importFrom.
class MelvaneProviders
{
public:
    // Where the DNA label tree and its prefixes are read; the session state fills them as it loads the labels.
    struct DnaLabels
    {
        JsonObjectV2 tree;
        QStringList prefixes;
    };
    // Where metadata definitions are looked up by name; the definitions store's look-ups, which never call the
    // server. Until set, no definition is known.
    using DefinitionByName = std::function<std::optional<DatabaseObject>(const QString& name)>;

    MelvaneProviders();
    // The built-in answers refer to their own set.
    MelvaneProviders(const MelvaneProviders&) = delete;
    MelvaneProviders& operator=(const MelvaneProviders&) = delete;

    // Takes over the edition's replaceable answers and puts the fixed ones back to the built-in functions.
    void importFrom(const MelvaneProviders& other);

    std::function<DnaLabels()> dnaLabels;
    DefinitionByName metadataDefinitionByName;

    QSet<QString> loadedFonts;
    // The loaded fonts as a PDF job names the files it embeds: family, "-", style and the file's extension
    // ("Torvin Sans-Bold.ttf" for the bold face of that family, whatever the file is called).
    QSet<QString> loadedFontFiles;
    QSet<QString> missingFonts;

    // The caption of a file's side panel, in the language of context ("Filiaal"/"Shop", "Bestand"/"File").
    std::function<QString(const QWidget* context, const DatabaseObject& record)> captionProviderForFiles;
    std::function<QStringList(const JsonValue& fixedRegion, const JsonValue& dnaRegion)>
        dnaExcludeSelectableFieldsProvider;
    std::shared_ptr<FabricScriptingProvider> fabricScriptingProvider;
    std::function<JsonValue(const JsonValue& value)> shopFilteredFieldsProvider;
    std::shared_ptr<FormulaProvider> formulaProvider;
    std::function<QString(const DatabaseObject& record)> labelProvider;
    std::function<QString(const DatabaseObject& record)> shortLabelProvider;
    std::function<QString(const DatabaseObject& record)> tooltipProvider;
    std::shared_ptr<MetadataProvider> metadataProvider;
    std::function<QStringList()> foldersForFilesWithTabsProvider;
    std::function<QString()> folderProviderBeeldbank;
    std::function<QString()> folderProviderDna;
    std::function<QString()> folderProviderMedia;
    std::function<QString()> folderProviderShop;
    std::function<QString()> dnaFiliaalnaamMetadataDefinitionProvider;
    std::function<QString()> dnaRegioMetadataDefinitionProvider;
    std::function<QString()> dnaNawAdresMetadataDefinitionProvider;
    std::function<QString()> dnaNawHuisnummerMetadataDefinitionProvider;
    std::function<QString()> dnaNawPlaatsMetadataDefinitionProvider;
    std::function<QString()> dnaNawPostcodeMetadataDefinitionProvider;
    std::function<QString()> dnaNawTelefoonnummerMetadataDefinitionProvider;
    std::shared_ptr<ValidationProvider> validationProvider;
    std::shared_ptr<VisibilityProvider> visibilityProvider;

private:
    void resetFixed();
    [[nodiscard]] QString defaultLabel(const DatabaseObject& record) const;
    [[nodiscard]] QString defaultCaptionForFiles(const QWidget* context, const DatabaseObject& record) const;
};
