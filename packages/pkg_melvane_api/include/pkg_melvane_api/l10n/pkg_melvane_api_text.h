#pragma once

#include <QLocale>
#include <QString>

#include <memory>

// The localised texts of the API package.
class PkgMelvaneApiText
{
public:
    virtual ~PkgMelvaneApiText() = default;
    // The message shown when the WebSocket fails and the client falls back to REST.
    [[nodiscard]] virtual QString firewallBlockedText(const QString& address) const = 0;
    // Why an upload failed, each to follow "Upload of <file> failed: ".
    [[nodiscard]] virtual QString uploadRefusedText(int statusCode) const = 0;
    [[nodiscard]] virtual QString uploadConnectionClosedText() const = 0;
    [[nodiscard]] virtual QString uploadServerUnreachableText() const = 0;
};

class PkgMelvaneApiTextEn : public PkgMelvaneApiText
{
public:
    [[nodiscard]] QString firewallBlockedText(const QString& address) const override;
    [[nodiscard]] QString uploadRefusedText(int statusCode) const override;
    [[nodiscard]] QString uploadConnectionClosedText() const override;
    [[nodiscard]] QString uploadServerUnreachableText() const override;
};

class PkgMelvaneApiTextNl : public PkgMelvaneApiText
{
public:
    [[nodiscard]] QString firewallBlockedText(const QString& address) const override;
    [[nodiscard]] QString uploadRefusedText(int statusCode) const override;
    [[nodiscard]] QString uploadConnectionClosedText() const override;
    [[nodiscard]] QString uploadServerUnreachableText() const override;
};

// By language code: "en" or "nl"; any other throws MessageException.
[[nodiscard]] std::unique_ptr<PkgMelvaneApiText> lookupPkgMelvaneApiText(const QLocale& locale);

// The localisation delegate of the text set: English and Dutch, loaded at once, never reloaded.
class PkgMelvaneApiTextDelegate
{
public:
    [[nodiscard]] static bool isSupported(const QLocale& locale);
    [[nodiscard]] static std::unique_ptr<PkgMelvaneApiText> load(const QLocale& locale);
    [[nodiscard]] static bool shouldReload() { return false; }
};
