#pragma once

#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"

#include <QLoggingCategory>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcZVListFilterSimple)

class ZVIconButton;
class ZVTextInput;

// The free-text search box above record lists. It filters nothing itself: 300 ms after the last change of its text
// it hands its host a filter function, which the host installs where its records are listed.
class ZVListFilterSimple : public QWidget
{
    Q_OBJECT

public:
    using RecordFilter = ZVListFilteringMixin::RecordFilter;
    using LabelProvider = std::function<QString(const DatabaseObject&)>;

    struct Parameters
    {
        double width = 200;
        bool showLabel = true;
        std::function<void(const RecordFilter&)> onChange {};
        std::function<void(const QString&)> onSearch {};
        // Down in the box: the keys go on to the list that the box filters.
        std::function<void()> onDown {};
        // Extra text of a record the search looks in; _labelProvider when empty.
        LabelProvider labelProvider {};
        // The key under which the debounced calls are made; one of its own for each box when empty. Boxes that
        // share a key supersede each other's pending calls.
        QString debounceKey {};
    };

    static constexpr int debounceMs = 300;

    explicit ZVListFilterSimple(Parameters parameters, QWidget* parent = nullptr);
    ~ZVListFilterSimple() override;

    static QString _labelProvider(const DatabaseObject&) { return {}; }

    // The filter function handed to onChange. It reads the text of the box each time it is called, and keeps the
    // last text once the box is gone.
    [[nodiscard]] RecordFilter doApplyFilter() const;
    [[nodiscard]] bool filterImpl(const DatabaseObject& record) const;
    [[nodiscard]] QString _itemValuesAsString(const DatabaseObject& record) const;
    [[nodiscard]] QString text() const { return *m_text; }

    void _ON_Change(const QString& text);
    void _ON_Clear();
    void _ON_Search();

    [[nodiscard]] ZVTextInput* input() const { return m_input; }
    [[nodiscard]] ZVIconButton* clearButton() const { return m_clear; }
    [[nodiscard]] ZVIconButton* searchButton() const { return m_search; }

    // The search text of a record: its values joined with ",", its label text and its name marker, lower-cased.
    [[nodiscard]] static QString searchText(const DatabaseObject& record, const LabelProvider& labelProvider);
    // Whether a record passes a lower-cased filter text.
    [[nodiscard]] static bool matches(
        const DatabaseObject& record, const QString& lowerText, const LabelProvider& labelProvider);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void compactInput();

    Parameters m_parameters;
    // Shared with every function handed out, which may outlive the box.
    std::shared_ptr<QString> m_text;
    ZVTextInput* m_input = nullptr;
    ZVIconButton* m_clear = nullptr;
    ZVIconButton* m_search = nullptr;
};
