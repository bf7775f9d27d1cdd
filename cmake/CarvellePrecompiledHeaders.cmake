# One precompiled header for every library and program of the tree: the standard library and the Qt headers that
# nearly every source reads, which are most of each translation unit's text. No header of ours goes in, so that
# editing one rebuilds only what includes it.
#
# gcc uses a precompiled header only where every macro defined while it was built is defined alike: the header is
# built by a target of its own that has only the definitions every target has (the tree's own and Qt Core's), and
# the targets that reuse it may add theirs. QtTest stays out, as its headers read the test's own definitions.
# Not under the sanitizers: their type checks make every inline use of a Widgets class in the header a link
# dependency on Qt Widgets, which targets without it do not have.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CARVELLE_SANITIZE)
    set(_carvelle_pch_default ON)
else()
    set(_carvelle_pch_default OFF)
endif()
option(CARVELLE_PCH "Compile the tree with one precompiled header of the standard and Qt headers"
    ${_carvelle_pch_default})

set(CARVELLE_PCH_HEADERS
    <algorithm>
    <array>
    <cmath>
    <cstdio>
    <exception>
    <functional>
    <limits>
    <memory>
    <optional>
    <stdexcept>
    <type_traits>
    <utility>
    <vector>
    <QByteArray>
    <QCoreApplication>
    <QDateTime>
    <QDebug>
    <QDir>
    <QElapsedTimer>
    <QEvent>
    <QFile>
    <QFileInfo>
    <QFuture>
    <QHash>
    <QList>
    <QLocale>
    <QLoggingCategory>
    <QObject>
    <QPointF>
    <QPointer>
    <QPromise>
    <QRectF>
    <QRegularExpression>
    <QSet>
    <QSizeF>
    <QStandardPaths>
    <QString>
    <QStringList>
    <QTimer>
    <QUrl>
    <QUuid>
    <QVariant>
    <QColor>
    <QFont>
    <QFontMetrics>
    <QGuiApplication>
    <QIcon>
    <QImage>
    <QKeyEvent>
    <QMouseEvent>
    <QPainter>
    <QPainterPath>
    <QPixmap>
    <QAbstractButton>
    <QApplication>
    <QComboBox>
    <QDialog>
    <QFrame>
    <QGridLayout>
    <QHBoxLayout>
    <QLabel>
    <QLineEdit>
    <QPlainTextEdit>
    <QPushButton>
    <QScrollArea>
    <QScrollBar>
    <QVBoxLayout>
    <QWidget>)

if(CARVELLE_PCH)
    find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
    add_library(carvelle_pch OBJECT "${CMAKE_CURRENT_LIST_DIR}/carvelle_pch.cpp")
    target_link_libraries(carvelle_pch PRIVATE Qt6::Core)
    # The Gui and Widgets headers without the definitions that linking their modules would bring.
    target_include_directories(carvelle_pch SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(carvelle_pch PRIVATE ${CARVELLE_PCH_HEADERS})
    set_target_properties(carvelle_pch PROPERTIES AUTOMOC OFF)
    # ccache caches compiles that use a precompiled header only when told that the header's definitions and time
    # macros, and the header's own fresh time stamp, may be trusted; gcc then needs -fpch-preprocess for the
    # compiles that ccache preprocesses.
    if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_LAUNCHER STREQUAL CCACHE_PROGRAM)
        set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env
            "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${CCACHE_PROGRAM}")
        add_compile_options(-fpch-preprocess)
    endif()
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL carvelle_precompile_all)
endif()

function(_carvelle_pch_targets dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        _carvelle_pch_targets("${subdir}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets of the tree whose type matches the expression, the precompiled header's own target left out.
function(_carvelle_targets_of_type types out)
    _carvelle_pch_targets("${CMAKE_SOURCE_DIR}" targets)
    set(matching "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT target STREQUAL "carvelle_pch" AND type MATCHES "${types}")
            list(APPEND matching ${target})
        endif()
    endforeach()
    set(${out} ${matching} PARENT_SCOPE)
endfunction()

# Every library and program of the tree reuses the precompiled header, unless it compiles with a header of its own
# (PRECOMPILE_HEADERS) or opts out with DISABLE_PRECOMPILE_HEADERS. Runs once at the end of the top folder, so that
# targets added anywhere get it without a line of their own.
function(carvelle_precompile_all)
    if(NOT CARVELLE_PCH)
        return()
    endif()
    _carvelle_targets_of_type("^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$" targets)
    foreach(target IN LISTS targets)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        if(own OR disabled OR NOT sources)
            continue()
        endif()
        set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM carvelle_pch)
        _carvelle_pch_skip_empty_mocs(${target})
    endforeach()
endfunction()

# A target's file of moc output is empty when none of its headers declares a meta-object, as for most tests whose
# sources include their moc output themselves; loading the precompiled header would be most of its compile.
function(_carvelle_pch_skip_empty_mocs target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    # moc reads the headers listed and those beside a source of the same name.
    set(headers "")
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" OUTPUT_VARIABLE path)
        if(path MATCHES "\\.h$")
            list(APPEND headers "${path}")
        elseif(path MATCHES "\\.cpp$")
            cmake_path(REPLACE_EXTENSION path LAST_ONLY ".h" OUTPUT_VARIABLE beside)
            list(APPEND headers "${beside}")
        endif()
    endforeach()
    foreach(header IN LISTS headers)
        if(EXISTS "${header}")
            file(STRINGS "${header}" declared REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
            if(declared)
                return()
            endif()
        endif()
    endforeach()
    get_target_property(bin ${target} BINARY_DIR)
    set_source_files_properties("${bin}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
