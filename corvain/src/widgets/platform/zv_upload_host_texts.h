#pragma once

#include "pkg_melvane_api/services/responses/temporary_upload_response.h"

#include <QList>
#include <QString>

class QLabel;

// What the screens that upload temporary files for a server run show of their uploads, in both languages.
namespace ZVUploadHostTexts {

// "Maximum upload size is <size> per file" / "Maximale bestandsgrootte is <size> per bestand".
[[nodiscard]] QString sizeText(qint64 maximumContentLength, bool dutch);
// "File" / "Bestand" for exactly one upload, else "Files" / "Bestanden".
[[nodiscard]] QString filesLabel(qsizetype count, bool dutch);
// The file's name: the last segment of its path.
[[nodiscard]] QString fileName(const TemporaryUploadResponse& file);
// "Import of <name> failed" / "Importeren van <name> is mislukt", said before the reason.
[[nodiscard]] QString importFailed(const QString& name, bool dutch);
// The file names one per line, "--" for none.
[[nodiscard]] QString filesText(const QList<TemporaryUploadResponse>& files);
// A selectable plain-text label for server and user texts.
[[nodiscard]] QLabel* plainLabel(const QString& objectName, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// Puts the report on the clipboard and says "Copied" / "Gekopieerd".
void copyReport(const QString& report, bool dutch);

} // namespace ZVUploadHostTexts
