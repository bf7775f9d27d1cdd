#pragma once

#include "core/fonts/zv_dynamic_font.h"

#include <pkg_rich_text_editor/painters/rich_text_fonts.h>

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QSet>
#include <QStringList>

// Fonts registered from downloaded files: families are registered with their variants and loaded when first asked
// for. A file is loaded only when its length and SHA-256 digest are those of its descriptor; its description is then
// listed among the loaded fonts, and the family it was registered under draws it whatever name the file holds. A
// file that failed is tried again when its family is registered again.
class ZVFontRegistry
{
public:
    [[nodiscard]] static ZVFontRegistry& instance();

    void registerFamily(const QString& family, const QHash<ZVDynamicFont::Variant, ZVDynamicFont>& variants);
    [[nodiscard]] QStringList families() const;
    // The face a text of the family in that style is drawn in: the style itself where the family's files hold it,
    // else the one the PDF job prints it in, the family's regular face or else the first of bold, italic and bold
    // italic that it has. A family not registered here keeps the style asked for.
    [[nodiscard]] RichTextFonts::Face printedFace(const QString& family, RichTextFonts::Face wanted) const;
    // Starts downloading and loading the family's files once; the future ends when all of them have been tried.
    QFuture<void> requestFamily(const QString& family);
    // The application font ids of the files loaded for the family.
    [[nodiscard]] QList<int> loadedFontIds(const QString& family) const { return m_loaded.value(family); }

    // Whether data is the file the descriptor describes.
    [[nodiscard]] static bool verifies(const ZVDynamicFont& font, const QByteArray& data);

    // Forgets every family and takes the fonts loaded from its files out of the toolkit again; a file still on its
    // way is dropped when it comes.
    void reset();
    // What a session leaves of its customer's fonts, gone when it ends: the registry's families and files and the
    // loaded-font lists that the next customer's PDF jobs would name.
    static void forgetSession();

private:
    ZVFontRegistry() = default;

    QHash<QString, QHash<ZVDynamicFont::Variant, ZVDynamicFont>> m_families;
    QStringList m_order;
    QHash<QString, QFuture<void>> m_requested;
    QHash<QString, QList<int>> m_loaded;
    // Files (record id and digest) loaded or under way, so that no file is loaded twice.
    QSet<QString> m_files;
    QSet<QString> m_loadedFiles;
    // Families whose name the toolkit maps to the name inside their file.
    QSet<QString> m_substituted;
    quint64 m_generation = 0;
};
