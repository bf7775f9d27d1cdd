#pragma once

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <stdexcept>

// A misuse of anchored modals: a tag used twice, or a modal whose anchor is not on screen.
class ModalError : public std::logic_error
{
public:
    ModalError(const QString& summary, const QString& description);

    [[nodiscard]] const QString& summary() const { return m_summary; }
    [[nodiscard]] const QString& description() const { return m_description; }

private:
    QString m_summary;
    QString m_description;
};

// Marks the control that modals attach to. Its tag must be unique while it is registered, from its making until it
// is released or goes: a second anchor with a tag in use throws ModalError. When the anchor is released or goes, the
// modals that follow it are removed with it.
class ModalAnchor : public QWidget
{
    Q_OBJECT

public:
    ModalAnchor(const QString& tag, QWidget* child, QWidget* parent = nullptr);
    ~ModalAnchor() override;

    [[nodiscard]] const QString& tag() const { return m_tag; }
    [[nodiscard]] QWidget* child() const { return m_child; }
    // The tags of the modals that follow this anchor.
    [[nodiscard]] QStringList followers() const;

    // Gives up the tag now, for an anchor on its way out (taken from the screen and deleted later), so that its
    // successor can take the tag. Nothing when the tag is no longer this anchor's.
    void release();
    [[nodiscard]] bool isRegistered() const;

    [[nodiscard]] static ModalAnchor* find(const QString& tag);

private:
    QString m_tag;
    QWidget* m_child;
};

enum class ModalEntryType
{
    anchored
};

struct ModalEntryOptions
{
    // Where the window's top layer is found.
    QWidget* context = nullptr;
    QString tag {};
    QString anchorTag {};
    QWidget* child = nullptr;
    // Points given as Qt alignments: the anchor's point that the modal's point is put on, moved by offset.
    Qt::Alignment anchorPoint = Qt::AlignTop | Qt::AlignLeft;
    Qt::Alignment modalPoint = Qt::AlignTop | Qt::AlignLeft;
    QPoint offset {};
    bool barrierDismissible = true;
    QColor barrierColor = Qt::transparent;
    std::function<void()> onRemove {};
};

// A panel on the window's top layer, attached to an anchor: a barrier over the whole window catches every click
// outside the panel and, when dismissible, closes the modal. The panel follows the anchor and hides while the
// anchor is not on screen.
class ModalEntry;
void showModal(ModalEntry* entry);
void removeModal(const QString& tag);

class ModalEntry : public QWidget
{
    Q_OBJECT

public:
    explicit ModalEntry(ModalEntryOptions options, ModalEntryType type = ModalEntryType::anchored);
    ~ModalEntry() override;

    [[nodiscard]] const QString& tag() const { return m_options.tag; }
    [[nodiscard]] QWidget* child() const { return m_options.child; }
    [[nodiscard]] bool isOnScreen() const;

    // Closes this modal: onRemove runs after the current frame, the modal leaves the top layer at once.
    void remove();
    // Puts the panel where the anchor now is.
    void relayout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void showModal(ModalEntry* entry);
    friend void removeModal(const QString& tag);
    void attach(ModalAnchor* anchor);

    ModalEntryOptions m_options;
    ModalEntryType m_type;
    QPointer<ModalAnchor> m_anchor;
    QPointer<QWidget> m_previousFocus;
};

// Shows entry (taking it over) on the top layer of its context's window, after the current frame. A tag already
// shown, or an anchor tag of no anchor on screen, is refused then: the error is logged on "Modals" and the entry
// deleted, and nothing is registered.
void showModal(ModalEntry* entry);
// Removes the modal shown under tag; nothing when none is.
void removeModal(const QString& tag);
[[nodiscard]] ModalEntry* shownModal(const QString& tag);
// Releases every anchor in root and below it: for a part of the screen that is being taken away.
void releaseModalAnchors(QWidget* root);
