/*
 * Opens a file dialog for "pickFiles" and delivers the chosen paths through a future. The call
 * returns while the dialog is still open; the dialog's finished signal later fills the promise.
 */
#include "pkg_platform_qt/qt_file_dialog_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_core_vantle/extensions/focus_return.h"

#include <QFileDialog>
#include <QPromise>

#include <memory>

QtFileDialogChannel::QtFileDialogChannel(QWidget* window, QObject* parent)
    : MessageChannel(MessageChannelNames::fileDialog, parent)
    , m_window(window)
{ }

QFuture<QVariant> QtFileDialogChannel::invoke(const QString& method, const QVariantMap& arguments)
{
    if (method != u"pickFiles")
        return unknownMethod(method);

    auto* dialog = new QFileDialog(m_window, arguments.value(QStringLiteral("title")).toString(),
        arguments.value(QStringLiteral("directory")).toString());
    dialog->setObjectName(QStringLiteral("fileDialogChannelDialog"));
    // Nothing here keeps the dialog, so it deletes itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FocusReturn::install(dialog);
    dialog->setOption(QFileDialog::DontUseNativeDialog, !m_useNativeDialog);
    dialog->setFileMode(arguments.value(QStringLiteral("allowMultiple")).toBool() ? QFileDialog::ExistingFiles
                                                                                  : QFileDialog::ExistingFile);
    const QStringList extensions = arguments.value(QStringLiteral("extensions")).toStringList();
    if (!extensions.isEmpty()) {
        QStringList patterns;
        // The extensions come without a dot: "png" and "pdf" give the filter "*.png *.pdf". An
        // empty list sets no filter.
        for (const QString& extension : extensions)
            patterns << u"*." + extension;
        dialog->setNameFilter(patterns.join(u' '));
    }

    // The promise must outlive this call, and QPromise cannot be copied, so the lambda shares
    // ownership of it.
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
        // Cancelling is no error: the future then completes with an empty list.
        promise->addResult(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
        promise->finish();
    });
    dialog->open();
    return promise->future();
}
