#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/data_object.h"
#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QString>
#include <QStringList>

class VisselSimpleOrderProcessorParameters;

// The rules of the simple order processor's working record, apart from the screen: the forms' field definitions,
// the column options and guesses, the template choice and slots, the check that allows a run, the run's parameters
// and the name of the result archive. Every function reads only what it is given.
class ZVVisselSimpleOrderProcessorRules
{
public:
    // The nine keys that hold a column text.
    [[nodiscard]] static const QStringList& columnKeys();
    // The file extensions (lower case, with the dot) that count as a spreadsheet.
    [[nodiscard]] static const QStringList& spreadsheetExtensions();

    // The name from its last "." on, lower-cased; empty without a ".".
    [[nodiscard]] static QString extensionOf(const QString& name);
    [[nodiscard]] static bool isSpreadsheetName(const QString& name);

    // An empty option first, then one per column text; sort key the position padded to six digits, the label with
    // a zero-width space after every "_" and "-" so that long headers can wrap.
    [[nodiscard]] static QList<DataObject> columnOptions(const QStringList& columns);
    // A column text whose header (after the first ":", up to a next one, trimmed) is empty or starts with a digit.
    [[nodiscard]] static bool isMediaColumn(const QString& column);
    // The guess of each column key from the column texts; "" where nothing matches.
    [[nodiscard]] static QList<std::pair<QString, QString>> guessColumns(const QStringList& columns);
    // The part of a column text before its first ":" (the whole text without one).
    [[nodiscard]] static QString columnReference(const QString& column);

    // The server's template names that contain the media folder's format name (all when none does, or when the
    // format is empty), after a "--" entry, as combo-box settings {"objects": [...]}.
    [[nodiscard]] static JsonObjectV2 filteredTemplateDefinitions(const QList<DataObject>& options, const QString& formaat);
    // The number of slots of a template definition: rows times columns over the imposition model's defaults, each 1
    // when it is no number.
    [[nodiscard]] static JsonValue slotsOfDefinition(const JsonObjectV2& definition);
    // A file's "_templateDefinition" as an object, read from a copy: the cached record is never written.
    [[nodiscard]] static JsonObjectV2 templateDefinitionOf(const DatabaseObject& file);
    // The chosen template (file when "template_link" is a record id, else name) has exactly one slot.
    [[nodiscard]] static bool isOneUpTemplate(const DatabaseObject& record, const JsonObjectV2& templateSlots);

    // What ticking the check boxes implies; a box without a value counts as not ticked.
    static void applyCheckBoxRules(DatabaseObject& record);
    // The parameters do not allow a run: no spreadsheet of either kind, no media folder, or no template (a name, a
    // template file, or shops in separate files).
    [[nodiscard]] static bool isInvalid(const DatabaseObject& record);

    // The template the server is given: the cached template file's definition text when there is one, else the
    // template name.
    [[nodiscard]] static QString templateText(const DatabaseObject& record, const std::optional<DatabaseObject>& templateFile);
    [[nodiscard]] static VisselSimpleOrderProcessorParameters runParameters(const DatabaseObject& record,
        const QString& userId, const QString& customerId, const QString& sessionId, const QString& templateText);
    // "<ordernummer>_<template>.zip"; a missing value is written as nothing.
    [[nodiscard]] static QString zipName(const DatabaseObject& record);

    // The field definitions of the three forms, made anew from the record at every build.
    [[nodiscard]] static QList<DatabaseObject> form1Definitions(
        const DatabaseObject& record, const JsonObjectV2& templateChoice, bool oneUpTemplate);
    [[nodiscard]] static QList<DatabaseObject> form2Definitions(
        const DatabaseObject& record, const QList<DataObject>& columnOptions);
    [[nodiscard]] static QList<DatabaseObject> form3Definitions(
        const DatabaseObject& record, const QList<DataObject>& columnOptions);

private:
    [[nodiscard]] static DatabaseObject pseudoDefinition(int number, const QString& name, const QString& inputType,
        const QString& english, const QString& dutch);
    [[nodiscard]] static JsonObjectV2 columnSettings(
        const DatabaseObject& record, const QString& name, const QList<DataObject>& columnOptions);
};
