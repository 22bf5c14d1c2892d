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
# under Wine as on a bare Windows machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Wine keeps its own Windows installation (the prefix) in the build folder, so that a build never
# touches the user's ~/.wine and a fresh build folder starts clean. Wine's diagnostics are
# silenced and DISPLAY is dropped: the tests need no window system.
find_program(TAVOREL_WINE NAMES wine64 wine REQUIRED)
set(TAVOREL_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix for the tests")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    WINEPREFIX=${TAVOREL_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    ${TAVOREL_WINE})
