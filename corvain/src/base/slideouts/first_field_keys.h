#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class ZVSlideoutScaffold;

// Puts the keys of an editor panel that has just opened into the first field of its form that takes text or a
// choice, its text selected, as Tab into it would: the user types at once. While the form is still coming (the
// panel waits for its record's root folder, tabs are being set up) the panel holds them, and the field takes them
// when it is there, unless the user has moved them meanwhile. A form with no such field leaves them on the panel.
class FirstFieldKeys : public QObject
{
    Q_OBJECT

public:
    // The helper is a child of the frame and watches it for the keys the opener gives it. A panel that holds more
    // than its form (a canvas with its tools beside it) names the form, where the field is looked for.
    static FirstFieldKeys* install(ZVSlideoutScaffold* frame, QWidget* form = nullptr);

    // The form is new or has new fields: the first of them takes the keys if the panel still holds them.
    void formChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFieldKeys(ZVSlideoutScaffold* frame, QWidget* form);
    void place();
    [[nodiscard]] QWidget* firstField() const;
    // Follows the form's parts that bring fields later; true while its tabs are not in place yet.
    [[nodiscard]] bool waitsForFields();

    ZVSlideoutScaffold* m_frame;
    QPointer<QWidget> m_form;
    bool m_done = false;
};
