#pragma once

#include "widgets/imposition/zv_imposition_component.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QStringList>

class QRadioButton;

// The output device the template is made for: the four devices with a radio button each; a device that cannot be
// chosen is greyed, and a template made for one keeps it (the list inert, the other devices faded).
class ZVImpositionOutputDeviceForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionOutputDeviceForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    [[nodiscard]] static const QStringList& _outputDevices();
    [[nodiscard]] static const QList<bool>& _outputEnabled();
    [[nodiscard]] QRadioButton* radio(int index) const { return m_radios.value(index); }
    // A template made for a device that cannot be chosen keeps it: the list takes nothing.
    [[nodiscard]] bool isLocked() const { return m_locked; }

    void _ON_DeviceChosen(int index);

protected:
    void buildRows() override;

private:
    QList<QRadioButton*> m_radios;
    bool m_locked = false;
};

class ZVImpositionOutputDeviceHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionOutputDeviceHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};

// The press sheet: width and height checked against the largest sheet of the device, and its orientation.
class ZVImpositionSheetForm : public ZVImpositionForm
{
    Q_OBJECT

public:
    explicit ZVImpositionSheetForm(ZVImpositionParametersModel* model, QWidget* parent = nullptr);

    // The largest sheet of each device, in mm; a device that is not listed has no limit.
    [[nodiscard]] static const QHash<QString, QSize>& _outputDeviceSizes();
    [[nodiscard]] static const QStringList& _positions();

    void _ON_WidthChanged(const QString& text);
    void _ON_HeightChanged(const QString& text);
    void _ON_PositionClick();

    // The report of one axis: empty when the stored size passes the device's limit.
    [[nodiscard]] static JsonObjectV2 sizeReport(
        const ZVImpositionParametersModel& model, bool width, bool dutch);

protected:
    void buildRows() override;
};

class ZVImpositionSheetHeader : public ZVImpositionHeader
{
    Q_OBJECT

public:
    explicit ZVImpositionSheetHeader(ZVImpositionParametersModel* model, QWidget* parent = nullptr);
};
