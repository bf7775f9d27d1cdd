#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QWidget>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVFloatArrayInput)

class ZVFloatInput;
class ZVSimpleTags;

struct ZVFloatArrayInputOptions
{
    QList<double> values {};
    // Upper bound of the edit field; 0 is none.
    double maximum = 0;
    std::function<void(const QList<double>&)> onChanged {};
};

// A list of decimals shown as tags in ascending order, edited through one decimal field: Enter puts the field's
// value in place of the picked tag (or adds it when none is picked), a tag's icon removes it.
class ZVFloatArrayInput : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVFloatArrayInputOptions;

    explicit ZVFloatArrayInput(Options options, QWidget* parent = nullptr);

    // The picked tag's text; "0.0" when none is picked.
    static constexpr const char* noneSelected = "0.0";

    [[nodiscard]] const QList<double>& values() const { return m_values; }
    [[nodiscard]] const QString& selected() const { return m_selected; }
    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] ZVFloatInput* editField() const { return m_edit; }
    [[nodiscard]] ZVSimpleTags* tags() const { return m_tags; }

    void _ON_EditChange(const QString& text);
    void _ON_EditEnter();
    void _ON_TagPress(const QString& tag);
    void _ON_TagDoubleTap(const QString& tag);
    void _ON_TagLongPress(const QString& tag);
    void _ON_IconPress(const QString& tag);

    [[nodiscard]] static QString tagText(double value);

private:
    void redraw();
    void report();
    void writeField(const QString& text);

    Options m_options;
    QList<double> m_values;
    QString m_selected = QString::fromLatin1(noneSelected);
    double m_value = 0.0;
    ZVFloatInput* m_edit;
    ZVSimpleTags* m_tags;
};
