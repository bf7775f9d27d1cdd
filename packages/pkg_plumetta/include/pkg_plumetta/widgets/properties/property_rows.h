#pragma once

#include "pkg_plumetta/l10n/plumetta_text.h"

#include <QColor>
#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class ElementModel;
class QDialog;
class QLabel;
class QPushButton;
#include "pkg_widgets/input/zv_number_input.h"
class ZVNumberPickerBase;

// The rows of the canvas editor's properties panel. Each row edits one property of the element it was built for,
// through the element model's setters (the static text through UpdateStaticTextByIdAction); whatever it shows is read
// when it is built, and the panel builds it again after a change. The families are tables: twenty numeric members,
// five choices, five lock switches; the name, static text, colour and object rows are editors of their own.
namespace PlumettaPropertyRows {

using ColorChooser = std::function<QFuture<std::optional<QColor>>(std::optional<QColor>)>;
using Label = QString (l10n::PlumettaText::*)() const;

// One numeric row: its texts, the value it shows, its range (worked out from the element each time), its long
// step, how its dialog starts, and how a value reaches the element.
struct NumberMember
{
    const char* name;
    Label label;
    bool whole;
    // The row's label is led by "• ".
    bool bullet;
    double (*value)(const ElementModel& element);
    std::pair<double, double> (*range)(const ElementModel& element);
    double longStep;
    // The dialog starts with the stored value written in full, else with the value shown.
    bool startsInFull;
    void (*apply)(QObject* context, ElementModel& element, double value);
};

struct ChoiceMember
{
    const char* name;
    Label label;
    int count;
    int (*current)(const ElementModel& element);
    void (*set)(QObject* context, ElementModel& element, int index);
    // A text, or else an icon, for a value's index.
    QString (*text)(const l10n::PlumettaText& texts, int index);
    int (*icon)(int index);
};

struct LockMember
{
    const char* name;
    Label label;
    bool (*flag)(const ElementModel& element);
    void (*set)(QObject* context, ElementModel& element, bool value);
};

[[nodiscard]] const NumberMember* numberMember(const QString& name);
[[nodiscard]] const ChoiceMember* choiceMember(const QString& name);
[[nodiscard]] const LockMember* lockMember(const QString& name);

struct Context
{
    ColorChooser colorChooser {};
    int decimals = 1;
};

// The row of that name (a class name: "AngleProperty", "FillColorProperty", ...) for element, or null for a name
// that is none of them.
[[nodiscard]] QWidget* build(const QString& name, ElementModel* element, const Context& context);
// The spinner cell of a numeric row.
[[nodiscard]] QWidget* numberCell(const NumberMember& member, ElementModel* element);
// An object row: the shown element's (blue, its lock switchable) or another element's (a tap selects it).
[[nodiscard]] QWidget* buildLockRow(ElementModel* element, bool shown);

// The colour's label: the first colour table that lists it and its name there, or its hex digits ("?: 12AB3F").
[[nodiscard]] QString colorLabel(const QColor& color);
// The shape icon of an element kind (a ZVIcons value).
[[nodiscard]] int shapeIcon(int elementType);

// The context a dialog's result is applied with: the application's root navigator, else fallback.
[[nodiscard]] QObject* rootContext(QObject* fallback);

} // namespace PlumettaPropertyRows

// The value dialog of a numeric row: OK only after a change that leaves a valid number; Enter only while OK would
// act; Cancel and Escape change nothing.
class PlumettaNumberDialog : public QObject
{
    Q_OBJECT

public:
    PlumettaNumberDialog(QWidget* row, ElementModel* element, const PlumettaPropertyRows::NumberMember& member);

    [[nodiscard]] QDialog* dialog() const { return m_dialog; }
    [[nodiscard]] ZVNumberInputBase* input() const { return m_input; }
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }
    [[nodiscard]] bool canConfirm() const;
    void confirm();

private:
    void refresh();

    QPointer<ElementModel> m_element;
    const PlumettaPropertyRows::NumberMember& m_member;
    QDialog* m_dialog = nullptr;
    QPointer<ZVNumberInputBase> m_input;
    QPushButton* m_ok = nullptr;
    bool m_untouched = true;
};
