#pragma once

#include <QComboBox>
#include <QPointer>

class ZVLocaleModel;

// The flag dropdown that switches the user-interface locale and stores the choice as the setting "userlocale".
// Compact: flags alone; otherwise flag and locale name.
class ZVLocalePicker : public QComboBox
{
    Q_OBJECT

public:
    ZVLocalePicker(ZVLocaleModel* model, bool compact, QWidget* parent = nullptr);

    [[nodiscard]] bool isCompact() const { return m_compact; }

private:
    void syncToModel();
    void onValuePicked(int index);

    QPointer<ZVLocaleModel> m_model;
    bool m_compact;
};
