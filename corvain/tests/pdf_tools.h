#pragma once

#include "testserver/test_server.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// The PDF programs the print tests read PDFs with (qpdf, poppler-utils), run as the user would run them.
namespace PdfTools {

inline QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

// What a program wrote, or an empty optional when it failed.
inline std::optional<QString> run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(tool(program), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ') << process.readAllStandardError();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF the server made of the template: the File record whose "source" names it, and its content written into
// the folder as print.pdf, where the programs read it. Empty when there is none or it is no PDF.
struct ServerPdf
{
    std::optional<JsonObjectV2> record;
    QByteArray content;
    QString path;
};

inline ServerPdf pdfMadeOf(TestServer& server, const QString& templateRid, const QTemporaryDir& dir)
{
    ServerPdf pdf;
    pdf.record = server.records().first(QStringLiteral("File"),
        [&](const JsonObjectV2& file) { return file.getString(QStringLiteral("source")) == templateRid; });
    if (!pdf.record)
        return pdf;
    pdf.content = server.recordContent(pdf.record->getString(QStringLiteral("@rid"))).value_or(QByteArray());
    if (!pdf.content.startsWith("%PDF-"))
        return pdf;
    QFile out(dir.filePath(QStringLiteral("print.pdf")));
    if (out.open(QIODevice::WriteOnly) && out.write(pdf.content) == pdf.content.size())
        pdf.path = out.fileName();
    return pdf;
}

} // namespace PdfTools
