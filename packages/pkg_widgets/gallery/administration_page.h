#pragma once

#include <QString>

#include <memory>

class QWidget;
class ZVAdministrationApp;

// The administration applications as the drawer's Management entry opens them: logged in as demo through the
// client's own start-up against an in-process test server, the users, user groups, user settings, customers and
// metadata definitions each in its tab of a tabbed container, with their drawers and the record viewers.
class AdministrationGallery
{
public:
    AdministrationGallery();
    ~AdministrationGallery();

    // Starts the server, logs in and opens the five applications; false when that failed.
    bool start();
    [[nodiscard]] QWidget* window() const;
    // The application of the tag, brought to the front.
    ZVAdministrationApp* show(const QString& tag);
    // Waits until the list of the tab in front has its rows; for screenshots.
    void settle(int timeoutMs = 8000);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
