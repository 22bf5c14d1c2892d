# The Debian package, made by CPack's DEB generator from the install rules (./package runs it).
# Configured with the prefix /usr, the install rules lay the program out by the file-system
# hierarchy: /usr/bin/tavorel, the sound module in /usr/lib/<triplet>/tavorel, the sounds in
# /usr/share/tavorel, the desktop entry, icons, AppStream file and manual page under /usr/share.
# The preset "package" also leaves out the run path that Qt's project setup gives an install:
# every library the installed program links is the system's.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "The Debian package is configured with CMAKE_INSTALL_PREFIX=/usr")
endif()
include(GNUInstallDirs)

# The maintainer is TAVOREL_MAINTAINER (CMakeLists.txt); the package's changelog signs with the
# same name.

# What Debian asks of every package beyond the program: its copyright and its changelog, the
# latter compressed without a time stamp so that the same sources give the same package.
set(tavorel_debian_changelog "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/packaging")
find_program(TAVOREL_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${tavorel_debian_changelog}"
    COMMAND "${TAVOREL_GZIP}" -9nc "${PROJECT_SOURCE_DIR}/packaging/debian/changelog"
            > "${tavorel_debian_changelog}"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/debian/changelog"
    COMMENT "Compressing the Debian changelog")
add_custom_target(tavorel_debian_changelog ALL DEPENDS "${tavorel_debian_changelog}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/debian/copyright" "${tavorel_debian_changelog}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tavorel")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TAVOREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show and change the dates and attributes of files")
# In lines short enough for the package managers' windows.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tavorel is a small desktop utility, in French, that shows and edits a"
    "file's three times (creation, last access, last write) and its read-only"
    "and hidden attributes, for one file or for every file of a folder at once."
    "Its rules give each file its own new times: shifted, read from a date in"
    "its name, copied from another file or from the file of the same name in"
    "another folder, or taken from a photo's or a film's own date, after a"
    "preview. Every change is recorded on disk before it is made, in a history"
    "that can undo any of them, even after a crash. Files and"
    "folders open in it when dropped on its window or chosen with « Modifier"
    "les dates avec Tavorel » in the file managers' menus (GNOME Files with"
    "python3-nautilus, Nemo, Caja with caja-actions, PCManFM-Qt, Dolphin).")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# tavorel_2.1-1_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program and its sound module link, as dpkg-shlibdeps finds them; then what
# they load or use without linking it, which no library names: a Qt platform plugin to show the
# window (X11 here; Wayland's is recommended), the GStreamer plugins of Qt Multimedia's back end
# for the wave files, the font the window is laid out in where its own is not installed, and
# Qt's translations, for the texts that Qt itself draws (the text boxes' menu) in French.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-liberation2, qt6-translations-l10n")
# A font with the control pictures (« ␊ »), which the lists show for a control character in a
# name: neither Liberation nor DejaVu has them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-symbola")
# GNOME Files loads its menu extensions through python3-nautilus; Caja reads the file managers'
# actions through caja-actions. Nemo, PCManFM-Qt and Dolphin read theirs themselves.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-nautilus, caja-actions")
# GNOME Files' Python compiles the extension beside it when it may write there (run as root):
# the package's removal takes the compiled copy too.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/debian/prerm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
