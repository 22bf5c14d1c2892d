# Cross build for 64-bit Windows with Debian's mingw-w64 compilers (the POSIX-threads flavour,
# g++-mingw-w64-x86-64-posix). Test programs run under Wine, so CTest runs the Windows services'
# tests on this machine:
#   cmake --preset windows && cmake --build --preset windows && ctest --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVOREL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVOREL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVOREL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVOREL_MINGW_TRIPLET}-windres)

# Headers and libraries come from the Windows sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVOREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: the .exe runs without the compiler's DLLs beside it,
# under Wine as on a bare Windows machine. DLLs and plugins (Qt's) link libgcc and libstdc++ in
# too, and use winpthread's DLL, which the program's folder carries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Wine keeps its own Windows installation (the prefix) in the build folder, so that a build never
# touches the user's ~/.wine and a fresh build folder starts clean. Wine's diagnostics are
# silenced and DISPLAY is dropped: the tests need no window system. Wine's menu builder is off:
# it would copy the prefix's file types and shortcuts into the user's own desktop menus.
find_program(TAVOREL_WINE NAMES wine64 wine REQUIRED)
set(TAVOREL_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix for the tests")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    WINEPREFIX=${TAVOREL_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
    ${TAVOREL_WINE})

# Qt for Windows, where scripts/build-qt-windows installed it: its packages are found there, and
# its build tools (moc, rcc, uic) are the host Qt's, which are the same version.
if(NOT TAVOREL_WINDOWS_QT AND DEFINED ENV{TAVOREL_WINDOWS_QT})
    set(TAVOREL_WINDOWS_QT "$ENV{TAVOREL_WINDOWS_QT}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVOREL_WINDOWS_QT)
if(TAVOREL_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${TAVOREL_WINDOWS_QT}")
    file(GLOB tavorel_host_qt_config /usr/lib/*/cmake/Qt6/Qt6Config.cmake)
    list(GET tavorel_host_qt_config 0 tavorel_host_qt_config)
    cmake_path(GET tavorel_host_qt_config PARENT_PATH tavorel_host_qt_cmake_dir)
    cmake_path(GET tavorel_host_qt_cmake_dir PARENT_PATH tavorel_host_qt_cmake_dir)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR "${tavorel_host_qt_cmake_dir}")
endif()
