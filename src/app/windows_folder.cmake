# The program's folder for Windows, as the cross build makes it (build/windows/dist once
# installed), needs nothing else installed on the machine: the Qt DLLs, the platform plugin Qt
# loads from platforms/ beside the program, and the compiler's thread library, which Qt's DLLs
# use.
include(GNUInstallDirs)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        TYPE BIN)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
        DESTINATION "${CMAKE_INSTALL_BINDIR}/platforms")
find_file(TAVOREL_WINPTHREAD_DLL libwinpthread-1.dll
          PATHS /usr/${TAVOREL_MINGW_TRIPLET}/lib /usr/${TAVOREL_MINGW_TRIPLET}/bin REQUIRED)
install(FILES "${TAVOREL_WINPTHREAD_DLL}" TYPE BIN)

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
            "${TAVOREL_WINPTHREAD_DLL}" "${tavorel_runtime_dir}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${tavorel_runtime_dir}/platforms"
            "${tavorel_runtime_dir}/fonts" "${tavorel_runtime_dir}/translations"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
            $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> "${tavorel_runtime_dir}/platforms"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${tavorel_fonts}
            "${tavorel_runtime_dir}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${tavorel_qt_french}"
            "${tavorel_runtime_dir}/translations"
    COMMENT "Copying the Qt DLLs, plugins, fonts and French texts beside tavorel.exe" VERBATIM)
