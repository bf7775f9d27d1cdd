#pragma once

#include <QLatin1StringView>

// The names of the host's nine native channels and of their methods. Arguments and replies are QVariant maps,
// lists and scalars as listed per method; a missing argument counts as empty.
namespace MessageChannelNames {

// Copy and paste of text.
//   "getText" {}                -> QString, a null QVariant when the clipboard holds no text
//   "setText" {"text"}          -> null
inline constexpr QLatin1StringView clipboard("carvelle/clipboard");

// Files dragged from the desktop onto the window; the host sends, the application only listens:
//   messageReceived "entered" {"x", "y"}, "exited" {}, "dropped" {"paths": QStringList, "x", "y"}
inline constexpr QLatin1StringView fileDrop("carvelle/file_drop");

// The native file-open dialog; it does not block the window.
//   "pickFiles" {"title", "directory", "extensions": QStringList without dots, "allowMultiple": bool}
//                               -> QStringList of local paths, empty when the user cancelled
inline constexpr QLatin1StringView fileDialog("carvelle/file_dialog");

// Opening a local file with the application the desktop associates with it.
//   "open" {"path"}             -> {"type", "message"}; type "done" when opened, else "fileNotFound" or
//                                  "noAppToOpen"
inline constexpr QLatin1StringView openFile("carvelle/open_file");

// Screen information.
//   "screens" {}                -> QVariantList of {"x", "y", "width", "height", "devicePixelRatio", "primary"}
inline constexpr QLatin1StringView screen("carvelle/screen");

// The persistent key-value store of texts.
//   "getString" {"key"}         -> QString, a null QVariant when nothing is stored under the key
//   "setString" {"key", "value"} -> null, once the value is written to disk
//   "remove" {"key"}            -> null
inline constexpr QLatin1StringView preferences("carvelle/preferences");

// Opening URLs in the system browser or mail program.
//   "launch" {"url"}            -> bool, whether the desktop took the URL
inline constexpr QLatin1StringView urlLauncher("carvelle/url_launcher");

// Video playback. No method: the application hands videos to the desktop; every call fails as unknown.
inline constexpr QLatin1StringView video("carvelle/video");

// Managing the one main window.
//   "setTitle" {"title"}        -> null
//   "setMinimumSize" {"width", "height"} -> null
//   "show" {}                   -> null
inline constexpr QLatin1StringView window("carvelle/window");

} // namespace MessageChannelNames
