# Turns the installed third-party icon packages into sources of the icon library:
#   cmake -DNODE_MODULES=<folder> -DDRAWINGS=<list file> -DOUT_DIR=<folder> -P generate_icon_assets.cmake
# writes zv_lucide_icons_svg_data.cpp (the listed line drawings and the licence) and
# zv_material_icons_font_data.cpp (the outlined icon font and its licence).

function(raw_string out text)
    set(${out} "R\"zvicon(${text})zvicon\"" PARENT_SCOPE)
endfunction()

file(STRINGS "${DRAWINGS}" names)
set(entries "")
foreach(name IN LISTS names)
    set(path "${NODE_MODULES}/lucide-static/icons/${name}.svg")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "No drawing named ${name} in ${NODE_MODULES}/lucide-static")
    endif()
    file(READ "${path}" svg)
    string(REGEX REPLACE "<!--[^>]*-->" "" svg "${svg}")
    string(REGEX REPLACE "[ \n\r\t]*class=\"[^\"]*\"" "" svg "${svg}")
    string(REPLACE "stroke=\"currentColor\"" "stroke=\"#000000\"" svg "${svg}")
    string(REGEX REPLACE "[ \n\r\t]+" " " svg "${svg}")
    string(REPLACE " />" "/>" svg "${svg}")
    string(REPLACE "< " "<" svg "${svg}")
    string(REPLACE " >" ">" svg "${svg}")
    string(STRIP "${svg}" svg)
    raw_string(literal "${svg}")
    string(APPEND entries "    { QStringLiteral(\"${name}\"), QStringLiteral(${literal}) },\n")
endforeach()
file(READ "${NODE_MODULES}/lucide-static/LICENSE" lucide_licence)
raw_string(lucide_licence_literal "${lucide_licence}")
file(WRITE "${OUT_DIR}/zv_lucide_icons_svg_data.cpp.new"
"// Generated from the lucide-static package at build time.
#include \"pkg_icons/assets/zv_lucide_icons_svg.h\"

const QList<ZVLucideIconsSvg>& ZVLucideIconsSvg::all()
{
    static const QList<ZVLucideIconsSvg> drawings = {
${entries}    };
    return drawings;
}

QString ZVLucideIconsSvg::licence()
{
    return QStringLiteral(${lucide_licence_literal});
}
")

file(READ "${NODE_MODULES}/material-icons/iconfont/material-icons-outlined.woff2" font HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," font "${font}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" font "${font}")
file(READ "${NODE_MODULES}/material-icons/LICENSE" material_licence)
raw_string(material_licence_literal "${material_licence}")
file(WRITE "${OUT_DIR}/zv_material_icons_font_data.cpp.new"
"// Generated from the material-icons package at build time.
#include <QByteArray>
#include <QString>

namespace ZVMaterialIconsFont {

extern const unsigned char kFontData[];
extern const unsigned long kFontSize;
const unsigned char kFontData[] = {
${font}
};
const unsigned long kFontSize = sizeof(kFontData);

QString licence()
{
    return QStringLiteral(${material_licence_literal});
}

} // namespace ZVMaterialIconsFont
")
foreach(out zv_lucide_icons_svg_data.cpp zv_material_icons_font_data.cpp)
    file(COPY_FILE "${OUT_DIR}/${out}.new" "${OUT_DIR}/${out}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUT_DIR}/${out}.new")
endforeach()
