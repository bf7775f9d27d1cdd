#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// The keyboard focus of one text input: the controller owns it, the editor attaches its input to it, and the
// toolbar hands the focus back through it.
class RichTextFocusNode : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void attach(QWidget* widget);
    [[nodiscard]] QWidget* widget() const { return m_widget; }
    [[nodiscard]] bool hasFocus() const { return m_widget && m_widget->hasFocus(); }
    void requestFocus();
    void unfocus();

Q_SIGNALS:
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_widget;
};
