#pragma once

#include <QWidget>

// The application area of an edition's desktop: a ZVTabbedApplicationContainer with its default settings, whose
// applications are created by tag through the component registry. An application that the program does not
// have yet opens as the unknown application, marked as not available. The area lets the desktop show through
// while no application is open.
class ZVEditionTabbedApplicationContainer : public QWidget
{
    Q_OBJECT

public:
    explicit ZVEditionTabbedApplicationContainer(QWidget* parent = nullptr);
    ~ZVEditionTabbedApplicationContainer() override;

    // Null until the container has been set up under a parent that provides what it needs.
    [[nodiscard]] QWidget* container() const { return m_container; }

protected:
    bool event(QEvent* event) override;

private:
    void setUp();
    void showWhenOpen();

    QWidget* m_container = nullptr;
};
