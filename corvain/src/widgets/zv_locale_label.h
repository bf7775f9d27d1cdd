#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/enums/view_type.h"

#include <QLoggingCategory>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcZVLocaleLabel)

class ZVFormField;

// Shows a localized value: its text in the current locale, or in forms one labelled row per locale.
class ZVLocaleLabel : public QWidget
{
    Q_OBJECT

public:
    ZVLocaleLabel(JsonObjectV2 value, ViewType viewType, bool disabled = false, QWidget* parent = nullptr);

    // The language name of a locale key in the language of the context's text set; throws MessageException for an
    // unknown key.
    [[nodiscard]] static QString _translateLocale(const QString& key, const QWidget* context = nullptr);
    [[nodiscard]] QList<ZVFormField*> rows() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void _renderForViewtype();
    void _renderGeneric();
    void _renderAsForm();
    [[nodiscard]] bool _isLastEntry(const QString& key) const;

    JsonObjectV2 m_value;
    ViewType m_viewType;
    bool m_disabled;
    QWidget* m_content = nullptr;
};
