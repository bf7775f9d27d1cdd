/*
 * Lays two widgets of fixed width in one box layout and switches its direction on each resize, so
 * the same items stand side by side or stacked without being added again.
 */
#pragma once

#include <QBoxLayout>
#include <QResizeEvent>
#include <QWidget>

// The settings form beside the field list, centred at the top; below it when the panel is too narrow for both.
class ZVImportDefinitionBody : public QWidget
{
public:
    static constexpr int settingsWidth = 520;
    static constexpr int fieldsWidth = 600;
    static constexpr int gap = 20;

    ZVImportDefinitionBody(QWidget* settings, QWidget* fields, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(gap);
        settings->setFixedWidth(settingsWidth);
        fields->setFixedWidth(fieldsWidth);
        m_layout->addStretch(1);
        m_layout->addWidget(settings, 0, Qt::AlignTop | Qt::AlignHCenter);
        m_layout->addWidget(fields, 0, Qt::AlignTop | Qt::AlignHCenter);
        m_layout->addStretch(1);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // Both fit from 520 + 20 + 600 = 1140 pixels on: at 1140 they stand side by side, at 1139
        // the fields go below the settings.
        const bool wide = event->size().width() >= settingsWidth + gap + fieldsWidth;
        m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        QWidget::resizeEvent(event);
    }

private:
    QBoxLayout* m_layout;
};
