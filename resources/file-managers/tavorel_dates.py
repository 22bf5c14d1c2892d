# « Modifier les dates avec Tavorel » in the menu of GNOME Files' local files and folders, and of
# a local folder's background: an extension that python3-nautilus loads from
# share/nautilus-python/extensions, the system's or the user's own.
#
# Tavorel is started directly, never through a shell, as `tavorel -- PATH...`: each path is the
# file's own bytes, as its GFile gives them (a name in another encoding than UTF-8, or with a
# new line, stays that name), and `--` keeps a name that begins with '-' a name.

import os

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Gio, Nautilus  # noqa: E402

LABEL = "Modifier les dates avec Tavorel"
TIP = "Afficher et modifier les dates et les attributs dans Tavorel"
ICON = "tavorel"


def program():
    """The Tavorel installed with this file (PREFIX/bin beside PREFIX/share), else the one on
    the PATH, as bytes; None when there is none."""
    here = os.path.dirname(os.path.abspath(__file__))
    prefix = os.path.dirname(os.path.dirname(os.path.dirname(here)))
    beside = os.path.join(prefix, "bin", "tavorel")
    if os.path.isfile(beside) and os.access(beside, os.X_OK):
        return os.fsencode(beside)
    found = GLib.find_program_in_path("tavorel")
    return os.fsencode(found) if found else None


def local_paths(files):
    """The paths of the files as the system's bytes, or None when there is none or when any of
    them is not a file of this computer's own disks (a server's, the trash's)."""
    paths = []
    for file in files:
        if file.get_uri_scheme() != "file":
            return None
        path = file.get_location().get_path()
        if path is None:
            return None
        paths.append(os.fsencode(path))
    return paths or None


def command(tavorel, files):
    """The arguments that start Tavorel on the files, or None when it is not for them."""
    paths = local_paths(files)
    if tavorel is None or paths is None:
        return None
    return [tavorel, b"--", *paths]


def start(arguments):
    # GSubprocess reaps the program when it ends, however long GNOME Files runs after it.
    try:
        Gio.Subprocess.new(arguments, Gio.SubprocessFlags.NONE)
    except GLib.Error as error:
        print(f"tavorel_dates: {error.message}", flush=True)


class TavorelDatesMenu(GObject.GObject, Nautilus.MenuProvider):
    def _items(self, files, name):
        arguments = command(program(), files)
        if arguments is None:
            return []
        item = Nautilus.MenuItem(name=name, label=LABEL, tip=TIP, icon=ICON)
        item.connect("activate", lambda _item: start(arguments))
        return [item]

    def get_file_items(self, files):
        return self._items(files, "Tavorel::modifier-dates")

    def get_background_items(self, current_folder):
        return self._items([current_folder], "Tavorel::modifier-dates-dossier")
