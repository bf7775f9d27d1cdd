#pragma once

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_widgets/vantle/zv_expansion_panel_list.h"

#include <QColor>
#include <QFuture>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ElementModel;
class QLabel;
class QScrollArea;

// The properties panel of a canvas editor: a card for the element selected last, its kind in the title bar, and six
// sections of rows (common, decorations, stroke, fill, locks, objects) chosen by the element's kind, its locks and
// whether it may be moved, sized or turned now. At most one section is open. Tapping the title asks the host to
// move the panel. With no element shown the panel shows nothing.
class PlumettaProperties : public QWidget
{
    Q_OBJECT

public:
    using ColorChooser = std::function<QFuture<std::optional<QColor>>(std::optional<QColor>)>;
    struct Options
    {
        ColorChooser colorChooser {};
        int width = 280;
        int decimals = 1;
        std::function<void()> onTitleTap {};
    };

    static constexpr int SectionCount = 6;

    explicit PlumettaProperties(Options options, QWidget* parent = nullptr);
    ~PlumettaProperties() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] ElementModel* shown() const;
    // The names of the rows a section shows for the shown element ("NameProperty", ...; the objects section lists
    // "_LockPropertySelected" or "_LockPropertyUnselected" per element).
    [[nodiscard]] QStringList rows(int section) const;
    [[nodiscard]] bool isExpanded(int section) const { return m_expanded.value(section, false); }
    // The row of that name in the open panel's sections, or null.
    [[nodiscard]] QWidget* row(const QString& name) const;
    [[nodiscard]] ZVExpansionPanelList* sections() const { return m_sections; }

    // The rows of section for an element, by the panel's rules.
    [[nodiscard]] static QStringList rowsFor(int section, const ElementModel& element);

    // A header tap: every section closes, the tapped one turns the other way.
    void _ON_ExpansionChanged(int section, bool wasExpanded);

Q_SIGNALS:
    void rebuilt();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void subscribe();
    void showElement(ElementModel* element);
    void requestRebuild();
    void rebuild();

    Options m_options;
    QWidget* m_header;
    QLabel* m_title;
    QScrollArea* m_scroll;
    QPointer<ZVExpansionPanelList> m_sections;
    QPointer<QWidget> m_body;
    QPointer<ElementModel> m_shown;
    QMetaObject::Connection m_shownChanged;
    QMap<int, bool> m_expanded;
    bool m_rebuildPending = false;
    bool m_subscribed = false;
    QList<EventBusSubscription> m_subscriptions;
};
