#pragma once

#include "core/vo/database_object.h"
#include "widgets/decorations/zv_form_field_decoration.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"

#include <QColor>
#include <QList>
#include <QLoggingCategory>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVFormField)

class QBoxLayout;
class QLabel;
class QTimer;
class ZVHistoryDiffModel;
class ZVLabel;

struct ZVFormFieldOptions
{
    std::optional<DatabaseObject> metadataDefinition {};
    bool vertical = false;
    std::optional<ZVFormFieldDecoration> decoration {};
    ZVFormFieldDividerLines dividerLines = ZVFormFieldDividerLines::bottomOnly;
    std::optional<JsonObjectV2> validationReport {};
    std::function<QString()> tooltip {};
    bool disabled = false;
    bool hidden = false;
    bool noBottomPadding = false;
    bool noTopPadding = false;
    bool showLabel = true;
    double minHeight = 42;
};

// The row in which a form shows one field: a label beside (or above) the value control, divider lines, the server's
// validation message under it, and a label colour telling how the field changed in the history being looked at.
// The column widths come from the nearest ZVFormFieldInfoModel above the row (150 and 450 without one).
class ZVFormField : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVFormFieldOptions;

    // The row takes child over.
    ZVFormField(std::function<QString()> label, QWidget* child, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] QMarginsF padding() const;
    [[nodiscard]] std::optional<ZVBoxDecoration> BorderDecoration() const;
    [[nodiscard]] bool _hasValidationReport() const;
    [[nodiscard]] QString validationMessage() const;
    // The label colour for a list of history differences; none means the theme's.
    [[nodiscard]] std::optional<QColor> _labelColor(const std::optional<QList<JsonObjectV2>>& diff) const;
    void _ON_LabelLongPress();

    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] ZVLabel* labelWidget() const { return m_label; }
    // The validation message under the row.
    [[nodiscard]] QLabel* messageWidget() const;
    [[nodiscard]] double labelWidth() const { return m_labelWidth; }
    [[nodiscard]] double dataWidth() const { return m_dataWidth; }
    [[nodiscard]] const Options& options() const { return m_options; }
    // New options for the same row: its label, message, frame and visibility follow them, and the value control
    // stays where it is, with its focus, caret and selection.
    void setOptions(Options options);
    // Takes the widths and the history of the nearest models above. Done when the row is placed and when it is
    // shown; a row placed in a part of the form that is attached later learns them from whoever attaches it.
    void readModels();

    static const QColor addedColor;
    static const QColor removedColor;
    static const QColor replacedColor;
    static const QColor changedColor;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFrame();
    void layoutRow();
    void rebuildLabel();
    [[nodiscard]] QString fieldName() const;
    [[nodiscard]] std::optional<QColor> currentLabelColor() const;

    std::function<QString()> m_labelText;
    QWidget* m_child;
    Options m_options;
    QWidget* m_valueBox = nullptr;
    QBoxLayout* m_rowLayout = nullptr;
    ZVLabel* m_label = nullptr;
    std::optional<QColor> m_shownLabelColor;
    mutable QLabel* m_message = nullptr;
    QTimer* m_longPress = nullptr;
    QPointer<ZVHistoryDiffModel> m_history;
    QMetaObject::Connection m_historyConnection;
    double m_labelWidth = 150;
    double m_dataWidth = 450;
    bool m_laidOut = false;
};
