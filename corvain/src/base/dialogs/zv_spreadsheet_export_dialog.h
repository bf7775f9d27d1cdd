#pragma once

#include "base/dialogs/zv_record_export_dialog.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcZVSpreadsheetExportDialog)

class QLabel;

// Exports the records of a file list to a spreadsheet that the server builds as a temporary file: the filtered
// list or all of it, all fields or only the list's, in a chosen format; the file is saved into the Downloads folder.
class ZVSpreadsheetExportDialog : public ZVRecordExportDialog
{
    Q_OBJECT

public:
    struct Parameters
    {
        DatabaseObject folder {};
        QStringList filteredIds {};
        QStringList unfilteredIds {};
        QStringList fields {};
    };

    static constexpr int width = 640;
    static constexpr int height = 310;
    // From this many columns on the old Excel format is not offered, unless only the list's fields are exported.
    static constexpr int largeSheetColumns = 250;

    explicit ZVSpreadsheetExportDialog(Parameters parameters, QWidget* parent = nullptr);

    // Opens a new dialog over the window of context.
    static ZVSpreadsheetExportDialog* openOver(QWidget* context, Parameters parameters);

    [[nodiscard]] int maximumColumnCount() const { return _maximumColumnCount; }
    [[nodiscard]] QString footerText() const;
    // The format values the form offers now.
    [[nodiscard]] QStringList offeredFormats() const;

    [[nodiscard]] int _updateMaximumColumnCount() const;
    [[nodiscard]] QStringList _fieldsToRender() const;
    [[nodiscard]] QList<JsonObjectV2> _doCreateExportHeaders() const;
    [[nodiscard]] QString _getExportFilename(const QString& extension, const QDateTime& time = QDateTime::currentDateTime()) const;
    [[nodiscard]] static JsonObjectV2 _optionsForLargeSheets();

    void _ON_ExportClick() override;
    void _ON_ValueChanged() override;

protected:
    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    void refresh() override;

private:
    [[nodiscard]] bool offersLargeSheetsOnly() const;
    [[nodiscard]] QStringList exportedIds() const;

    Parameters m_parameters;
    int _maximumColumnCount = 0;
    bool m_largeSheetsShown = false;
    QLabel* m_footer = nullptr;
};
