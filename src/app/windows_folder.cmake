# The program's folder for Windows, as the cross build makes it (build/windows/dist once
# installed), needs nothing else installed on the machine: the Qt DLLs, the platform plugin Qt
# loads from platforms/ beside the program, the compiler's thread library, which Qt's DLLs
# use, and the date reader's libraries (exiv2, libavformat with libavcodec and libavutil, zlib).
include(GNUInstallDirs)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        TYPE BIN)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
        DESTINATION "${CMAKE_INSTALL_BINDIR}/platforms")
find_file(TAVOREL_WINPTHREAD_DLL libwinpthread-1.dll
          PATHS /usr/${TAVOREL_MINGW_TRIPLET}/lib /usr/${TAVOREL_MINGW_TRIPLET}/bin REQUIRED)
install(FILES "${TAVOREL_WINPTHREAD_DLL}" TYPE BIN)
file(GLOB tavorel_media_dlls "${TAVOREL_WINDOWS_MEDIA}/bin/*.dll")
if(NOT tavorel_media_dlls)
    message(FATAL_ERROR "No DLL in ${TAVOREL_WINDOWS_MEDIA}/bin: run scripts/build-media-windows")
endif()
install(FILES ${tavorel_media_dlls} TYPE BIN)
install(DIRECTORY "${TAVOREL_WINDOWS_MEDIA}/share/licences/"
        DESTINATION "${CMAKE_INSTALL_BINDIR}/licences")
# SQLite, linked into the program, brings only its copyright file.
if(NOT EXISTS "${TAVOREL_WINDOWS_SQLITE}/share/licences/sqlite3-copyright.txt")
    message(FATAL_ERROR "No SQLite licence in ${TAVOREL_WINDOWS_SQLITE}: "
                        "run scripts/build-sqlite-windows")
endif()
install(FILES "${TAVOREL_WINDOWS_SQLITE}/share/licences/sqlite3-copyright.txt"
        DESTINATION "${CMAKE_INSTALL_BINDIR}/licences")

# The licences of what the folder carries from Debian, as Debian gives them, beside the date
# reader's: Qt's copyright file (its LGPL-3 or GPL-2, some parts GPL-3) with those licences' full
# texts, the mingw-w64 runtime's (the winpthread DLL, the start-up code in tavorel.exe) and the
# compiler's runtime, linked into tavorel.exe and into each DLL (GPL-3 with GCC's runtime library
# exception), and that of Qt's French texts.
set(tavorel_licences_dir "${CMAKE_INSTALL_BINDIR}/licences")
foreach(licence IN ITEMS "qt6-base-dev|qt6-base" "mingw-w64-x86-64-dev|mingw-w64"
                         "gcc-mingw-w64-x86-64-posix-runtime|gcc-mingw-w64"
                         "qt6-translations-l10n|qt6-translations")
    string(REPLACE "|" ";" licence "${licence}")
    list(GET licence 0 package)
    list(GET licence 1 name)
    if(NOT EXISTS "/usr/share/doc/${package}/copyright")
        message(FATAL_ERROR "/usr/share/doc/${package}/copyright is missing: install ${package}")
    endif()
    install(FILES "/usr/share/doc/${package}/copyright" DESTINATION "${tavorel_licences_dir}"
            RENAME "${name}-copyright.txt")
endforeach()
foreach(text IN ITEMS LGPL-3 GPL-2 GPL-3)
    install(FILES "/usr/share/common-licenses/${text}" DESTINATION "${tavorel_licences_dir}"
            RENAME "${text}.txt")
endforeach()

# licences/SOURCES.txt: which Debian source package, in which version, each file of the folder
# that is not Tavorel's own was built from, and how to get it. The version is that of the package
# named first, installed on this machine, which was built from the same source as the Windows
# build (scripts/build-qt-windows, scripts/build-media-windows and scripts/build-sqlite-windows
# fetch that version).
#   tavorel_debian_source(<package on this machine> <its licence, in the folder>
#                         <file in the folder>...)
set(tavorel_sources_text "")
function(tavorel_debian_source package licence)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" "${package}"
                    OUTPUT_VARIABLE source RESULT_VARIABLE failed)
    if(failed OR NOT source MATCHES "^([^ ]+) ([^ ]+)$")
        message(FATAL_ERROR "${package} is not installed: its source's version is not known")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(version "${CMAKE_MATCH_2}")
    list(JOIN ARGN ", " files)
    string(APPEND tavorel_sources_text
           "${files}\n    Debian source package ${name}, version ${version}\n"
           "    apt-get source ${name}=${version}\n    licence: ${licence}\n\n")
    set(tavorel_sources_text "${tavorel_sources_text}" PARENT_SCOPE)
endfunction()
tavorel_debian_source(qt6-base-dev
    "licences/qt6-base-copyright.txt, licences/LGPL-3.txt, licences/GPL-2.txt, licences/GPL-3.txt"
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll)
tavorel_debian_source(mingw-w64-x86-64-dev licences/mingw-w64-copyright.txt libwinpthread-1.dll)
tavorel_debian_source(gcc-mingw-w64-x86-64-posix-runtime licences/gcc-mingw-w64-copyright.txt
    "the compiler's runtime (libgcc, libstdc++) in tavorel.exe and in each DLL")
tavorel_debian_source(libexiv2-dev licences/exiv2-copyright.txt libexiv2.dll)
tavorel_debian_source(libavformat-dev licences/ffmpeg-copyright.txt
    avformat-59.dll avcodec-59.dll avutil-57.dll)
tavorel_debian_source(libz-mingw-w64 licences/zlib-copyright.txt zlib1.dll)
tavorel_debian_source(libsqlite3-dev licences/sqlite3-copyright.txt
    "SQLite, the history's database, linked into tavorel.exe")
# expat, which nothing of this machine links with, in the version scripts/build-media-windows
# found in the archive and named in its folder.
if(NOT TAVOREL_WINDOWS_MEDIA MATCHES "-expat-([^/]+)-mingw-w64/?$")
    message(FATAL_ERROR "No expat version in ${TAVOREL_WINDOWS_MEDIA}: "
                        "run scripts/build-media-windows")
endif()
string(APPEND tavorel_sources_text
       "libexpat-1.dll\n    Debian source package expat, version ${CMAKE_MATCH_1}\n"
       "    apt-get source expat=${CMAKE_MATCH_1}\n    licence: licences/expat-copyright.txt\n\n")
tavorel_debian_source(fonts-liberation2 fonts/LiberationSans-LICENCE.txt
    fonts/LiberationSans-Regular.ttf fonts/LiberationSans-Bold.ttf)
tavorel_debian_source(qt6-translations-l10n licences/qt6-translations-copyright.txt
    translations/qtbase_fr.qm)
string(CONCAT tavorel_sources_text
       "Tavorel ${PROJECT_VERSION} for Windows: where each file that is not Tavorel's own comes from\n"
       "\n"
       "Each was built, with Debian's mingw-w64 cross compiler, from the Debian source package\n"
       "named below it, in that version, or taken from it as it is, and its licence is in the\n"
       "files named below it. On Debian or Ubuntu, with deb-src lines in the sources list, the\n"
       "source comes with the command given; Debian's snapshot archive keeps every version it\n"
       "has published.\n"
       "\n"
       "${tavorel_sources_text}")
string(STRIP "${tavorel_sources_text}" tavorel_sources_text)
file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/SOURCES.txt" CONTENT "${tavorel_sources_text}\n"
     @ONLY NEWLINE_STYLE CRLF)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/SOURCES.txt" DESTINATION "${tavorel_licences_dir}")

# The program's licence, beside it, named so that Windows opens it as text.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" TYPE BIN RENAME LICENSE.txt)

# Liberation Sans (Debian's fonts-liberation2, with its licence), the font the window falls
# back to where "MS Sans Serif" is missing: Wine has none, and whatever else it has would
# not keep the captions' widths. SetUpApplication registers the fonts folder.
set(tavorel_font_dir /usr/share/fonts/truetype/liberation2)
set(tavorel_fonts "${tavorel_font_dir}/LiberationSans-Regular.ttf"
    "${tavorel_font_dir}/LiberationSans-Bold.ttf")
foreach(font IN LISTS tavorel_fonts)
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "${font} is missing: install Debian's fonts-liberation2")
    endif()
endforeach()
set(tavorel_font_licence /usr/share/doc/fonts-liberation2/copyright)
install(FILES ${tavorel_fonts} DESTINATION "${CMAKE_INSTALL_BINDIR}/fonts")
install(FILES "${tavorel_font_licence}" DESTINATION "${CMAKE_INSTALL_BINDIR}/fonts"
        RENAME LiberationSans-LICENCE.txt)

# Qt's own texts in French (the buttons of message boxes, the boxes' menu), from Debian's
# qt6-translations-l10n: the program looks for them in translations/ beside it.
set(tavorel_qt_french /usr/share/qt6/translations/qtbase_fr.qm)
if(NOT EXISTS "${tavorel_qt_french}")
    message(FATAL_ERROR "${tavorel_qt_french} is missing: install Debian's qt6-translations-l10n")
endif()
install(FILES "${tavorel_qt_french}" DESTINATION "${CMAKE_INSTALL_BINDIR}/translations")

# The build folder runs like the installed one: Windows looks for DLLs in the program's own
# folder first, and Qt for its plugins in platforms/ there. The tests, built into the same
# folder, use the offscreen platform.
set(tavorel_runtime_dir "$<TARGET_FILE_DIR:tavorel>")
add_custom_target(tavorel_windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::Core>
            $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> $<TARGET_FILE:Qt6::Test>
            "${TAVOREL_WINPTHREAD_DLL}" ${tavorel_media_dlls} "${tavorel_runtime_dir}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${tavorel_runtime_dir}/platforms"
            "${tavorel_runtime_dir}/fonts" "${tavorel_runtime_dir}/translations"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
            $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> "${tavorel_runtime_dir}/platforms"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${tavorel_fonts}
            "${tavorel_runtime_dir}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${tavorel_qt_french}"
            "${tavorel_runtime_dir}/translations"
    COMMENT "Copying the Qt and media DLLs, plugins, fonts and French texts beside tavorel.exe"
    VERBATIM)
