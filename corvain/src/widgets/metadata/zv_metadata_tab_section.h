#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class ZVHistoryDiffModel;
class ZVValidationReportModel;
class ZVValueModel;

// Whether the fields of one captioned section are all hidden; set only when the answer changes.
class ZVMetadataTabSectionModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVMetadataTabSectionModel(QObject* parent = nullptr);

    [[nodiscard]] bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);

private:
    bool m_hidden = false;
};

struct ZVMetadataTabSectionParameters
{
    std::optional<QString> caption {};
    std::optional<QString> footnote {};
    // Taken over by the section.
    QList<QWidget*> components {};
    double width = 0;
    std::optional<QString> validationKey {};
};

// One block of form fields in the DNA tabs: a plain column, or a captioned section with a header coloured by the
// validation errors and history changes of its fields and an optional footnote. A captioned section without a
// footnote leaves the view while every field in it is hidden, and comes back when one shows again.
class ZVMetadataTabSection : public QWidget
{
    Q_OBJECT

public:
    using Parameters = ZVMetadataTabSectionParameters;

    static constexpr int headerHeight = 42;
    static constexpr int footnoteHeight = 42;

    explicit ZVMetadataTabSection(Parameters parameters, QWidget* parent = nullptr);

    [[nodiscard]] const Parameters& parameters() const { return m_parameters; }
    // Null for a section without caption.
    [[nodiscard]] ZVMetadataTabSectionModel* model() const { return m_model; }
    [[nodiscard]] QColor headerColor() const { return m_headerColor; }
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] QLabel* footnoteLabel() const { return m_footnote; }
    // The number of components, and one more for a caption.
    [[nodiscard]] int weight() const;

    // Red for the key in the report's text; else by the differences under "/" + key: add green, remove red, replace
    // amber, any other blue; else the highlight colour. Without a key always the highlight colour.
    [[nodiscard]] static QColor _sectionColor(const std::optional<JsonObjectV2>& report,
        const std::optional<QList<JsonObjectV2>>& diff, const std::optional<QString>& validationKey,
        const QColor& highlight);

    // Follows the report and the differences the container provides above, and has its rows take the form's
    // widths; also done when shown.
    void findModels();

protected:
    bool event(QEvent* event) override;

private:
    void _renderWithoutCaption();
    void _renderWithCaption();
    void recolor();
    // From the fields' hidden flags: a hidden field is not laid out, so its size would never tell it came back.
    void measureHidden();

    Parameters m_parameters;
    ZVMetadataTabSectionModel* m_model = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_footnote = nullptr;
    QList<QPointer<ZVValueModel>> m_flags;
    QPointer<ZVValidationReportModel> m_report;
    QPointer<ZVHistoryDiffModel> m_diff;
    QList<QMetaObject::Connection> m_connections;
    QColor m_headerColor;
};
