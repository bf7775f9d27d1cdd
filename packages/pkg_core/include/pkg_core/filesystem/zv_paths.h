#pragma once

#include <QString>

#include <memory>

// The well-known local directories, resolved once per process on first use and never changed afterwards.
// Making the instance throws MessageException when a directory cannot be resolved at all; then no instance
// remains and the next use tries again.
class ZVPaths
{
public:
    [[nodiscard]] static ZVPaths& instance();
    // Forgets the instance so that the next instance() resolves everything again (tests change HOME between cases).
    static void resetForTests();

    [[nodiscard]] QString tmp() const { return m_tmp; }
    [[nodiscard]] QString home() const { return m_home; }
    [[nodiscard]] QString documents() const { return m_documents; }
    [[nodiscard]] QString downloads() const { return m_downloads; }
    [[nodiscard]] QString fonts() const { return m_fonts; }
    [[nodiscard]] QString executable() const { return m_executable; }

private:
    ZVPaths();

    QString m_tmp;
    QString m_home;
    QString m_documents;
    QString m_downloads;
    QString m_fonts;
    QString m_executable;
};
