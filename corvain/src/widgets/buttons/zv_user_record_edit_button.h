#pragma once

#include "widgets/buttons/zv_session_state_button.h"

// Opens the my-account dialog for the logged-in user's own record, unless another session holds that record.
// Disabled while the user works in another customer's context.
class ZVUserRecordEditButton : public ZVSessionStateButton
{
    Q_OBJECT

public:
    explicit ZVUserRecordEditButton(bool showLabel = false, QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool isDisabledBySubclass() const override;
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    void _ON_Pressed();
    void openDialog();
};
