#pragma once

#include "core/models/zv_shared_models.h"
#include "widgets/zv_form_field.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The labelled frame of one defined field in a form: it follows the field's validation note and hidden flag and,
// when either changes, its row takes the new message and flags around the same editor or viewer, which stays
// where it is.
class ZVMetadataFieldFrame : public QWidget
{
    Q_OBJECT

public:
    using OptionsFn = std::function<ZVFormFieldOptions()>;

    // hidden may be null: the field is then shown. The frame takes the component over.
    ZVMetadataFieldFrame(std::function<QString()> label, QWidget* component, OptionsFn options,
        ZVValueModel* validationNote, ZVValueModel* hiddenFlag, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* component() const { return m_component; }
    [[nodiscard]] ZVFormField* formField() const { return m_field; }
    // The flag that hides the field; null when nothing hides it.
    [[nodiscard]] ZVValueModel* hiddenFlag() const { return m_hiddenFlag; }
    // How often the frame was drawn; the first drawing counts.
    [[nodiscard]] int frameBuilds() const { return m_frameBuilds; }

private:
    void buildFrame();

    std::function<QString()> m_label;
    QPointer<QWidget> m_component;
    OptionsFn m_options;
    QPointer<ZVFormField> m_field;
    QPointer<ZVValueModel> m_hiddenFlag;
    int m_frameBuilds = 0;
};
