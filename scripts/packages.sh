# The Debian packages that each command needs, in one place. The tests load GNOME Files' menu
# extension with Debian's Python and the GObject bindings of Nautilus 4.0 (python3-gi,
# gir1.2-nautilus-4.0, python3-nautilus), without GNOME Files itself.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6
    libgl1-mesa-dev fonts-liberation2 libexiv2-dev libavformat-dev libsqlite3-dev lld)
RUN_PACKAGES=(qt6-qpa-plugins libqt6svg6 libqt6multimedia6 libqt6dbus6 qt6-translations-l10n fonts-symbola
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good libexiv2-27 libavformat59 libsqlite3-0)
TEST_PACKAGES=(libgtest-dev googletest xvfb xauth openbox x11-utils ntfs-3g dosfstools fusefat e2fsprogs util-linux dbus
    clang libclang-rt-dev clang-format clang-tidy
    python3-gi gir1.2-nautilus-4.0 python3-nautilus)
# exiftool is the reference that the photo-date benchmark measures against.
BENCH_PACKAGES=(libbenchmark-dev coreutils libimage-exiftool-perl)
# The Debian package (./package, and its check in ./test): dpkg-shlibdeps and dpkg-deb, the
# checkers of the package, its desktop entry and its AppStream file.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
# The Windows build: the mingw-w64 cross compiler, Wine to run its tests, GoogleTest's sources
# to build for Windows, and the French locale's sources for the regional tests under Wine.
# dpkg-dev unpacks Debian's qt6-base, exiv2 and ffmpeg sources for the Windows Qt and date
# reader, which link Debian's zlib for mingw-w64, and sqlite3's for the history, whose single
# sqlite3.c tclsh makes; make builds FFmpeg; nsis makes the installer,
# whose test reads the Start-menu shortcut with python3.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine googletest locales cmake ninja-build
    dpkg-dev xz-utils nsis fonts-liberation2 qt6-translations-l10n python3 libz-mingw-w64-dev
    libz-mingw-w64 make libexiv2-dev libavformat-dev libsqlite3-dev tcl)
# A virtual display, a window manager to frame the window, and the picture taken of it; the
# Windows program's installer test starts it there too.
SCREENSHOT_PACKAGES=(xvfb x11-apps x11-utils xdotool imagemagick openbox)
