#pragma once

#include "widgets/decorations/zv_form_field_decoration.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_icons/enums/zv_icons.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class ZVChangeNotifier;
class ZVFormField;
class ZVIcon;
class ZVIconButton;
class ZVLabel;
class ZVImpositionParametersModel;
class ZVText;

// Runs work once, at the next turn of the event loop, for all the notifier's changes of one turn; never after
// context is gone.
void onChangesOfATurn(ZVChangeNotifier* notifier, QObject* context, std::function<void()> work);

// What every form and header of the imposition editor shares: the parameter model the editor provides, followed at
// once. Notifications of one event-loop turn give one refresh; the widgets stay, so a field being typed in keeps
// its text and focus.
class ZVImpositionComponent : public QWidget
{
    Q_OBJECT

public:
    [[nodiscard]] ZVImpositionParametersModel* model() const { return m_model; }
    [[nodiscard]] QList<ZVFormField*> rows() const;
    // Refreshes now instead of at the next turn.
    void refreshNow();

    // The value after current in values, wrapping; the first value after one that is not listed.
    [[nodiscard]] static QString nextValue(const QStringList& values, const QString& current);
    // A typed number: an integer without a point, a real with one; none when the text reads as no number.
    [[nodiscard]] static std::optional<JsonValue> numberOf(const QString& text);
    // The stepper start of a stored value: its text when that is a whole number, else "0".
    [[nodiscard]] static QString wholeNumberText(const JsonValue& value);

    // How far the panels' titles and their forms' rows stand from the panel's left edge, as in the metadata form.
    static constexpr int inset = 20;

protected:
    ZVImpositionComponent(ZVImpositionParametersModel* model, QWidget* parent);

    virtual void refresh() = 0;
    // Says the texts again in the language of this moment.
    virtual void sayAnew() { }
    void changeEvent(QEvent* event) override;
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] QString pick(const QString& english, const QString& dutch) const;

private:
    QPointer<ZVImpositionParametersModel> m_model;
    bool m_sayingAnew = false;
};

// A panel's header: the bold title at the left and, at the right end, summary items 20 apart; each an icon of 24,
// with or without a short text, and a tooltip.
class ZVImpositionHeader : public ZVImpositionComponent
{
    Q_OBJECT

public:
    struct Item
    {
        std::function<ZVIcons()> icon;
        // None for an icon alone; an empty text hides the text.
        std::function<QString()> text;
        std::function<QString()> tooltip;
    };

    [[nodiscard]] int itemCount() const { return int(m_shown.size()); }
    [[nodiscard]] ZVIcons itemIcon(int index) const;
    [[nodiscard]] QString itemText(int index) const;
    [[nodiscard]] QString itemTooltip(int index) const;

    // The server's reasons against fields of this panel: under the title, how many fields; the reasons in its tooltip.
    void setFindings(int fields, const QStringList& reasons);

protected:
    ZVImpositionHeader(ZVImpositionParametersModel* model, const QString& english, const QString& dutch,
        QWidget* parent);
    void addItem(Item item);
    void refresh() override;
    void sayAnew() override;

private:
    struct Shown
    {
        Item item;
        ZVIcon* icon = nullptr;
        ZVText* text = nullptr;
    };
    QList<Shown> m_shown;
    QWidget* m_items = nullptr;
    QPointer<ZVLabel> m_title;
    QLabel* m_findings = nullptr;
    int m_findingFields = 0;
};

// A panel's form: a column of label rows, divider lines above every row and below the last. Values the model
// changes are shown again by the updaters; a form whose rows depend on values builds its rows anew when they change.
class ZVImpositionForm : public ZVImpositionComponent
{
    Q_OBJECT

public:
    // The server's reasons by the object name of the control they concern, each shown below its control.
    void setFindings(const QHash<QString, QStringList>& byControl);

protected:
    ZVImpositionForm(ZVImpositionParametersModel* model, QWidget* parent);

    // Makes the rows; called at first and whenever rowsKey changes.
    virtual void buildRows() = 0;
    // What the set of rows depends on; the same text keeps the rows.
    [[nodiscard]] virtual QString rowsKey() const { return {}; }
    void refresh() override;
    void rebuildRows();
    void sayAnew() override;

    // A row for the field named: its message strip shows the report's finding for that field.
    struct Checked
    {
        QString fieldName;
        std::function<JsonObjectV2()> report;
    };
    void addRow(const QString& english, const QString& dutch, QWidget* control, std::optional<Checked> checked = {});
    // A button showing the stored value with its icon; a click stores the next value of values.
    ZVIconButton* choiceButton(std::function<ZVIcons()> icon, std::function<QString()> value, QStringList values,
        std::function<void(const QString&)> store);
    // A number typed without steppers; decimal takes a point. The text starts as the stored number's text. Its
    // range messages write the bounds as given: whole ones without a point, also in a decimal field.
    QWidget* numberField(const QString& name, bool decimal, const JsonValue& stored, const QString& hintEnglish,
        const QString& hintDutch, const JsonValue& minimum, const JsonValue& maximum,
        std::function<void(const QString&)> onChanged);
    // A whole number between a minus and a plus button.
    QWidget* stepperField(const QString& name, const QString& start, double minimum, double maximum,
        std::function<void(const QString&)> onChanged, bool disabled = false);
    void onRefresh(std::function<void()> updater) { m_updaters << std::move(updater); }

private:
    struct Row
    {
        QString label;
        QWidget* control;
        std::optional<Checked> checked;
    };
    QVBoxLayout* m_rows = nullptr;
    QList<Row> m_pendingRows;
    QList<ZVFormField*> m_fields;
    QList<std::function<void()>> m_updaters;
    QHash<QString, QStringList> m_findings;
    QString m_rowsKey;
    bool m_built = false;
};
