#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_icons/enums/zv_icons.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVImpositionParametersModel)

// The imposition template being edited: its definition (the JSON object stored in a File's "_templateDefinition"),
// the preview flags and the sheet size reports. Lengths are millimetres, angles degrees. Listeners hear of every
// real change, synchronously.
class ZVImpositionParametersModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    // Every key with its default, except the two line lists; the name and file name of the default page size.
    explicit ZVImpositionParametersModel(QObject* parent = nullptr);

    // A model over a stored definition: the stored entries over the defaults, unknown keys kept, the name and file
    // name derived anew from the page size. Throws IncompatibleDataException when the definition is not an object.
    [[nodiscard]] static ZVImpositionParametersModel* fromJsonObject(
        const JsonObjectV2& definition, QObject* parent = nullptr);

    [[nodiscard]] const JsonObjectV2& templateDefinition() const { return m_definition; }

    // Numbers as stored (an integer stays an integer), the default when the stored value is no number.
    [[nodiscard]] JsonValue bleed() const;
    [[nodiscard]] JsonValue columns() const;
    [[nodiscard]] JsonValue cropmarksLength() const;
    [[nodiscard]] JsonValue cropmarksWidth() const;
    [[nodiscard]] JsonValue fitboxRotation() const;
    [[nodiscard]] JsonValue pageHeight() const;
    [[nodiscard]] JsonValue pageWidth() const;
    [[nodiscard]] JsonValue rows() const;
    [[nodiscard]] JsonValue sheetHeight() const;
    [[nodiscard]] JsonValue sheetWidth() const;
    [[nodiscard]] bool cropmarksAdd() const;
    [[nodiscard]] bool properPageboxes() const;
    [[nodiscard]] bool sluglinesAdd() const;
    [[nodiscard]] QString fitboxFacing() const;
    [[nodiscard]] QString fitboxOrientation() const;
    [[nodiscard]] QString flowDirection() const;
    [[nodiscard]] QString flowStart() const;
    [[nodiscard]] QString horizontalAnchor() const;
    [[nodiscard]] QString horizontalInterspace() const;
    [[nodiscard]] QString impositionType() const;
    [[nodiscard]] QString outputDevice() const;
    [[nodiscard]] QString pagePosition() const;
    [[nodiscard]] QString sheetPosition() const;
    [[nodiscard]] QString sluglinesLocation() const;
    [[nodiscard]] QString verticalAnchor() const;
    [[nodiscard]] QString verticalInterspace() const;
    [[nodiscard]] QList<double> verticalLines() const;
    [[nodiscard]] QList<double> horizontalLines() const;
    // The stored name, else the page size to the half millimetre ("105x148").
    [[nodiscard]] QString name() const;
    // The stored file name, else "template_" + name + ".pdf".
    [[nodiscard]] QString fileSpec() const;
    // The key under which stored definitions and the server's generator keep the output file's name.
    [[nodiscard]] static const QString& outputFileKey();

    // The six dimensions also derive the name and file name again.
    void setColumns(const JsonValue& value);
    void setRows(const JsonValue& value);
    void setPageWidth(const JsonValue& value);
    void setPageHeight(const JsonValue& value);
    void setSheetWidth(const JsonValue& value);
    void setSheetHeight(const JsonValue& value);
    void setBleed(const JsonValue& value) { _setAndTrigger(QStringLiteral("bleed"), value); }
    void setCropmarksLength(const JsonValue& value) { _setAndTrigger(QStringLiteral("cropmarks-length"), value); }
    void setCropmarksWidth(const JsonValue& value) { _setAndTrigger(QStringLiteral("cropmarks-width"), value); }
    void setFitboxRotation(const JsonValue& value) { _setAndTrigger(QStringLiteral("fitbox-rotation"), value); }
    void setCropmarksAdd(bool value) { _setAndTrigger(QStringLiteral("cropmarks-add"), value); }
    void setProperPageboxes(bool value) { _setAndTrigger(QStringLiteral("proper-pageboxes"), value); }
    void setSluglinesAdd(bool value) { _setAndTrigger(QStringLiteral("sluglines-add"), value); }
    void setFitboxFacing(const QString& value) { _setAndTrigger(QStringLiteral("fitbox-facing"), value); }
    void setFitboxOrientation(const QString& value) { _setAndTrigger(QStringLiteral("fitbox-orientation"), value); }
    void setFlowDirection(const QString& value) { _setAndTrigger(QStringLiteral("flow-direction"), value); }
    void setFlowStart(const QString& value) { _setAndTrigger(QStringLiteral("flow-start"), value); }
    void setHorizontalAnchor(const QString& value) { _setAndTrigger(QStringLiteral("horizontal-anchor"), value); }
    void setHorizontalInterspace(const QString& value)
    {
        _setAndTrigger(QStringLiteral("horizontal-interspace"), value);
    }
    void setImpositionType(const QString& value) { _setAndTrigger(QStringLiteral("imposition-type"), value); }
    void setOutputDevice(const QString& value) { _setAndTrigger(QStringLiteral("output-device"), value); }
    void setPagePosition(const QString& value) { _setAndTrigger(QStringLiteral("page-position"), value); }
    void setSheetPosition(const QString& value) { _setAndTrigger(QStringLiteral("sheet-position"), value); }
    void setSluglinesLocation(const QString& value) { _setAndTrigger(QStringLiteral("sluglines-location"), value); }
    void setVerticalAnchor(const QString& value) { _setAndTrigger(QStringLiteral("vertical-anchor"), value); }
    void setVerticalInterspace(const QString& value) { _setAndTrigger(QStringLiteral("vertical-interspace"), value); }
    void setVerticalLines(const QList<double>& lines);
    void setHorizontalLines(const QList<double>& lines);

    [[nodiscard]] bool showPageBoxes() const { return m_showPageBoxes; }
    [[nodiscard]] bool showDimensions() const { return m_showDimensions; }
    [[nodiscard]] bool showDebugInfo() const { return m_showDebugInfo; }
    void setShowPageBoxes(bool show);
    void setShowDimensions(bool show);
    void setShowDebugInfo(bool show);

    [[nodiscard]] const JsonObjectV2& sheetWidthValidationReport() const { return m_sheetWidthReport; }
    [[nodiscard]] const JsonObjectV2& sheetHeightValidationReport() const { return m_sheetHeightReport; }
    void setSheetWidthValidationReport(const JsonObjectV2& report);
    void setSheetHeightValidationReport(const JsonObjectV2& report);

    // The icon of each choice; a value outside the getter's table gives ZVIcons::warning, so that a template
    // written elsewhere still shows.
    [[nodiscard]] ZVIcons impositionTypeIcon() const;
    [[nodiscard]] ZVIcons horizontalAnchorIcon() const;
    [[nodiscard]] ZVIcons verticalAnchorIcon() const;
    [[nodiscard]] ZVIcons anchorIcon() const;
    [[nodiscard]] ZVIcons fitboxOrientationIcon() const;
    [[nodiscard]] ZVIcons fitboxFacingIcon() const;
    [[nodiscard]] ZVIcons flowDirectionIcon() const;
    [[nodiscard]] ZVIcons flowStartIcon() const;
    [[nodiscard]] ZVIcons sluglinesLocationIcon() const;
    [[nodiscard]] ZVIcons pagePositionIcon() const;
    [[nodiscard]] ZVIcons sheetPositionIcon() const;
    static constexpr ZVIcons unknownIcon = ZVIcons::warning;

    // Stores the value and notifies, unless the stored value equals it (3.0 equals a stored 3; lists never equal).
    void _setAndTrigger(const QString& key, const JsonValue& value);
    // Removes the name and file name, runs the step, then derives both again.
    void _updateNameAndFileSpec(const std::function<void()>& step);

private:
    [[nodiscard]] JsonValue number(const QString& key, const JsonValue& fallback) const;
    [[nodiscard]] QList<double> lines(const QString& key) const;
    void setLines(const QString& key, const QList<double>& lines);
    void setFlag(bool& flag, bool value);
    void setReport(JsonObjectV2& held, const JsonObjectV2& report);

    JsonObjectV2 m_definition;
    bool m_showPageBoxes = false;
    bool m_showDimensions = false;
    bool m_showDebugInfo = false;
    JsonObjectV2 m_sheetWidthReport;
    JsonObjectV2 m_sheetHeightReport;
};
