#pragma once

#include <QWidget>

class ZVTabbedPages;

// "CO tabbedPages": the tabbed pages with two small pages, in a red box that bounds their height.
class ZVTestCoTabbedPages : public QWidget
{
    Q_OBJECT

public:
    explicit ZVTestCoTabbedPages(QWidget* parent = nullptr);

    [[nodiscard]] ZVTabbedPages* tabbedPages() const { return m_tabs; }

private:
    ZVTabbedPages* m_tabs;
};
