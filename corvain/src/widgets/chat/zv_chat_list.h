#pragma once

#include <QScrollArea>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QVBoxLayout;

// The bordered, always scrollable list of the chat room's parts: one row per entry, dividers between them. A tap
// selects a row and a tap on the selected row clears the selection; a double tap always selects and is reported.
// Rows are known by an identity text, so that the selection survives a rebuild. By the keys, Up and Down move the
// selection and Return acts as a double tap on the selected row.
class ZVChatList : public QScrollArea
{
    Q_OBJECT

public:
    struct Row
    {
        QString identity;
        QStringList cells; // laid out with 20 between them, the last one taking the rest of the width
        bool highlighted = false; // red text
        QString userName;
        QString note; // in grey after the cells, as "being sent"
    };

    explicit ZVChatList(QWidget* parent = nullptr);

    void setRows(const QList<Row>& rows);
    [[nodiscard]] const QList<Row>& rows() const { return m_rows; }
    [[nodiscard]] const std::optional<QString>& selected() const { return m_selected; }
    [[nodiscard]] QWidget* rowWidget(int index) const;

    // Called with the row's user name on a double tap.
    std::function<void(const QString&)> onDoubleTap;

    void _ON_Tap(const QString& identity);
    void _ON_DoubleTap(const QString& identity);

    // At its top or bottom, the list follows new rows to its end 100 ms after a change.
    [[nodiscard]] bool isAtAnEnd() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void moveSelection(int step);
    void rebuild();
    void paintSelection();

    QList<Row> m_rows;
    std::optional<QString> m_selected;
    QWidget* m_content;
    QVBoxLayout* m_layout;
    QTimer m_follow;
};
