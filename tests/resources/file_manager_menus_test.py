#!/usr/bin/python3
"""« Modifier les dates avec Tavorel » in the file managers' menus.

GNOME Files' extension is loaded by Python with the real GObject bindings of Nautilus 4.0, as
python3-nautilus loads it, from a prefix of its own whose bin/tavorel records the arguments it is
started with instead of being Tavorel. Nautilus.FileInfo is an interface that only a running
GNOME Files implements (its own constructors ask the running program for the file); the files
here are GObjects implementing that same interface in Python, over real Gio.File objects, and
the extension calls them through the interface's own methods. Nemo's action and the file
managers' action are read as the key files they are with GLib's own parser, which Nemo, Caja
and libfm-qt read them with.

    file_manager_menus_test.py --source RESOURCES     the files of the source tree
    file_manager_menus_test.py --installed PREFIX     the files as installed under PREFIX
"""

import argparse
import importlib.machinery
import os
import re
import shutil
import stat
import sys
import tempfile
import types
import unittest
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Gio, Nautilus  # noqa: E402

LABEL = "Modifier les dates avec Tavorel"
FILES = {}

# The program that stands for Tavorel: it writes its arguments, as bytes, each followed by a
# NUL, into the file its environment names, then ends. Written to a temporary name, then renamed,
# so that the test never reads half of it.
RECORDER = """#!/usr/bin/python3
import os, sys
record = os.environ["TAVOREL_TEST_RECORD"]
with open(record + ".part", "wb") as out:
    out.write(b"".join(os.fsencode(argument) + b"\\0" for argument in sys.argv[1:]))
os.rename(record + ".part", record)
"""


class FileInfo(GObject.GObject, Nautilus.FileInfo):
    """A file as GNOME Files hands it to an extension, over a real Gio.File."""

    def __init__(self, location, directory=False):
        super().__init__()
        self._location = location
        self._directory = directory

    def do_get_location(self):
        return self._location

    def do_get_uri(self):
        return self._location.get_uri()

    def do_get_uri_scheme(self):
        return self._location.get_uri_scheme()

    def do_get_name(self):
        return self._location.get_basename()

    def do_is_directory(self):
        return self._directory


def local(path):
    return FileInfo(Gio.File.new_for_path(path), os.path.isdir(path))


def remote(uri, directory=False):
    return FileInfo(Gio.File.new_for_uri(uri), directory)


def load_extension(prefix):
    """The extension as python3-nautilus loads it, from PREFIX/share/nautilus-python/extensions."""
    folder = os.path.join(prefix, "share", "nautilus-python", "extensions")
    os.makedirs(folder, exist_ok=True)
    path = shutil.copy(FILES["nautilus"], folder)
    loader = importlib.machinery.SourceFileLoader("tavorel_dates", path)
    module = types.ModuleType(loader.name)
    module.__file__ = path
    loader.exec_module(module)
    return module


def key_file(path):
    keys = GLib.KeyFile()
    keys.load_from_file(path, GLib.KeyFileFlags.NONE)
    return keys


class NautilusExtensionTest(unittest.TestCase):
    # The names a user may have: spaces, both quotes, a new line, bytes that are not UTF-8, a
    # name that looks like an option, one that a shell would run.
    NAMES = [
        b"plain.txt",
        b"two  spaces .txt",
        b"l'apostrophe \"et\" les guillemets.txt",
        b"new\nline.txt",
        b"\xe9t\xe9 en Latin-1.txt",
        b"\xff\xfe.bin",
        b"-dash.txt",
        b"$(touch ran-in-a-shell); `x`.txt",
        b"back\\slash %F %U.txt",
    ]

    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        self.folder = os.path.join(os.fsencode(self.work), b"Dossier d'essai")
        os.mkdir(self.folder)
        self.prefix = os.path.join(self.work, "prefix")
        self.extension = load_extension(self.prefix)
        self.record = os.path.join(self.work, "record")
        os.environ["TAVOREL_TEST_RECORD"] = self.record
        self.program = self.install_recorder(os.path.join(self.prefix, "bin"))
        self.menu = self.extension.TavorelDatesMenu()

    def install_recorder(self, folder):
        os.makedirs(folder, exist_ok=True)
        program = os.path.join(folder, "tavorel")
        with open(program, "w") as out:
            out.write(RECORDER)
        os.chmod(program, stat.S_IRWXU)
        return os.fsencode(program)

    def make_file(self, name):
        path = os.path.join(self.folder, name)
        with open(path, "wb"):
            pass
        return path

    def started_with(self):
        """The arguments bin/tavorel was started with once the item was chosen."""
        context = GLib.MainContext.default()
        # A bound for a program that never starts, not a measure: the test fails, not hangs.
        deadline = GLib.get_monotonic_time() + 60 * 1000000
        while not os.path.exists(self.record):
            if GLib.get_monotonic_time() > deadline:
                self.fail("bin/tavorel was not started within a minute")
            context.iteration(False)
            GLib.usleep(10000)
        with open(self.record, "rb") as recorded:
            arguments = recorded.read().split(b"\0")[:-1]
        os.remove(self.record)
        return arguments

    def only_item(self, items):
        self.assertEqual(len(items), 1)
        item = items[0]
        self.assertEqual(item.get_property("label"), LABEL)
        self.assertEqual(item.get_property("icon"), "tavorel")
        self.assertTrue(item.get_property("sensitive"))
        return item

    def assert_starts_on(self, items, paths):
        item = self.only_item(items)
        item.activate()
        self.assertEqual(self.started_with(), [b"--", *paths])

    def test_is_a_menu_provider_that_python3_nautilus_loads(self):
        self.assertTrue(issubclass(self.extension.TavorelDatesMenu, GObject.GObject))
        self.assertTrue(issubclass(self.extension.TavorelDatesMenu, Nautilus.MenuProvider))

    def test_each_name_reaches_the_program_as_its_own_bytes(self):
        for name in self.NAMES:
            with self.subTest(name=name):
                path = self.make_file(name)
                files = [local(path)]
                self.assertEqual(self.extension.command(self.program, files),
                                 [self.program, b"--", path])
                self.assert_starts_on(self.menu.get_file_items(files), [path])
        self.assertFalse(os.path.exists(os.path.join(self.folder, b"ran-in-a-shell")))
        self.assertFalse(os.path.exists(b"ran-in-a-shell"))

    def test_a_folder_and_several_files_and_folders_start_one_program(self):
        inner = os.path.join(self.folder, b"sous-dossier \xe9\n")
        os.mkdir(inner)
        self.assert_starts_on(self.menu.get_file_items([local(inner)]), [inner])
        paths = [self.make_file(b"a.txt"), inner, self.make_file(b"\xe9.txt")]
        self.assert_starts_on(self.menu.get_file_items([local(p) for p in paths]), paths)

    def test_the_background_of_a_local_folder_opens_that_folder(self):
        self.assert_starts_on(self.menu.get_background_items(local(self.folder)), [self.folder])

    def test_no_entry_for_what_is_not_on_this_computers_disks(self):
        here = local(self.make_file(b"ici.txt"))
        cases = {
            "a server's file": [remote("sftp://serveur.example/dossier/photo.jpg")],
            "a server's folder": [remote("smb://serveur.example/partage/", True)],
            "the trash": [remote("trash:///photo.jpg")],
            "a local file with a server's": [here, remote("sftp://serveur.example/b.txt")],
            "nothing": [],
        }
        for case, files in cases.items():
            with self.subTest(case=case):
                self.assertEqual(self.menu.get_file_items(files), [])
        self.assertEqual(self.menu.get_background_items(remote("sftp://serveur.example/", True)),
                         [])

    def test_the_program_is_the_one_beside_else_the_one_on_the_path(self):
        path = self.make_file(b"b.txt")
        here = [local(path)]
        self.assertEqual(self.extension.program(), self.program)
        os.remove(self.program)
        saved_path = os.environ.get("PATH", "")
        self.addCleanup(os.environ.__setitem__, "PATH", saved_path)
        os.environ["PATH"] = os.path.join(self.work, "empty")
        self.assertIsNone(self.extension.program())
        self.assertEqual(self.menu.get_file_items(here), [],
                         "an entry that could start nothing is shown")
        on_path = self.install_recorder(os.path.join(self.work, "path"))
        os.environ["PATH"] = os.fsdecode(os.path.dirname(on_path))
        self.assertEqual(self.extension.program(), on_path)
        self.assert_starts_on(self.menu.get_file_items(here), [path])


class ActionFilesTest(unittest.TestCase):
    def test_nemo_action(self):
        keys = key_file(FILES["nemo"])
        group = "Nemo Action"
        self.assertEqual(keys.get_groups()[0], [group])
        expected = {
            "Name": LABEL,
            # Addresses: Nemo cuts a path at a new line in its name, not an address.
            "Exec": "tavorel -- %U",
            "Icon-Name": "tavorel",
            "Selection": "notnone",
            "UriScheme": "file",
        }
        for key, value in expected.items():
            with self.subTest(key=key):
                self.assertEqual(keys.get_string(group, key), value)
        self.assertEqual(keys.get_string_list(group, "Extensions"), ["any"])
        self.assertEqual(keys.get_string_list(group, "Dependencies"), ["tavorel"])
        # No quotes of its own: Nemo hands each path over as one argument, and added quotes would
        # become part of the name.
        self.assertNotIn("Quote", keys.get_keys(group)[0])

    def test_file_manager_action(self):
        keys = key_file(FILES["file-manager"])
        entry = "Desktop Entry"
        self.assertEqual(keys.get_string(entry, "Type"), "Action")
        self.assertEqual(keys.get_string(entry, "Name"), LABEL)
        self.assertEqual(keys.get_string(entry, "Icon"), "tavorel")
        profiles = keys.get_string_list(entry, "Profiles")
        self.assertEqual(len(profiles), 1)
        profile = "X-Action-Profile " + profiles[0]
        self.assertEqual(keys.get_string(profile, "Exec"), "tavorel -- %F")
        self.assertEqual(keys.get_string_list(profile, "MimeTypes"), ["all/all"])
        self.assertEqual(keys.get_string(profile, "SelectionCount"), ">0")
        # caja-actions crashes Caja on a name that is not UTF-8 where an action has Schemes.
        self.assertNotIn("Schemes", keys.get_keys(profile)[0])
        self.assertEqual(sorted(keys.get_groups()[0]), sorted([entry, profile]))

    def test_every_menu_says_what_kdes_and_explorers_say(self):
        kde = key_file(FILES["kde"])
        self.assertEqual(kde.get_string("Desktop Action modifier-dates", "Name"), LABEL)
        if FILES.get("nsi"):
            with open(FILES["nsi"], encoding="utf-8") as script:
                text = script.read()
            self.assertIn('!define PRODUCT "Tavorel"', text)
            self.assertIn('!define VERB_TEXT "Modifier les dates avec ${PRODUCT}"', text)
        self.assertEqual(key_file(FILES["nemo"]).get_string("Nemo Action", "Name"), LABEL)
        self.assertEqual(key_file(FILES["file-manager"]).get_string("Desktop Entry", "Name"),
                         LABEL)

    def test_the_readmes_thunar_action(self):
        if not FILES.get("readme"):
            self.skipTest("the README is in the source tree only")
        with open(FILES["readme"], encoding="utf-8") as readme:
            text = readme.read()
        blocks = re.findall(r"```xml\n(.*?)```", text, re.S)
        actions = [block for block in blocks if "<action>" in block]
        self.assertEqual(len(actions), 1, "the README gives no single Thunar action")
        action = ElementTree.fromstring(actions[0])
        self.assertEqual(action.findtext("name"), LABEL)
        self.assertEqual(action.findtext("command"), "tavorel -- %F")
        self.assertEqual(action.findtext("icon"), "tavorel")
        self.assertEqual(action.findtext("patterns"), "*")
        for kind in ["directories", "audio-files", "image-files", "other-files", "text-files",
                     "video-files"]:
            with self.subTest(kind=kind):
                self.assertIsNotNone(action.find(kind))
        self.assertIn("| « Base » | « Commande » | `tavorel -- %F` |", text)
        self.assertIn(f"| « Base » | « Nom » | `{LABEL}` |", text)


def main():
    parser = argparse.ArgumentParser()
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--source", help="the source tree's resources folder")
    where.add_argument("--installed", help="the prefix the files are installed under")
    arguments, rest = parser.parse_known_args()
    if arguments.source:
        base = os.path.join(arguments.source, "file-managers")
        FILES.update(nautilus=os.path.join(base, "tavorel_dates.py"),
                     nemo=os.path.join(base, "tavorel-dates.nemo_action"),
                     **{"file-manager": os.path.join(base, "tavorel-dates.desktop"),
                        "kde": os.path.join(arguments.source, "tavorel-dates.desktop"),
                        "nsi": os.path.join(arguments.source, "windows", "tavorel.nsi"),
                        "readme": os.path.join(arguments.source, "..", "README.md")})
    else:
        share = os.path.join(arguments.installed, "share")
        FILES.update(nautilus=os.path.join(share, "nautilus-python/extensions/tavorel_dates.py"),
                     nemo=os.path.join(share, "nemo/actions/tavorel-dates.nemo_action"),
                     **{"file-manager": os.path.join(share, "file-manager/actions/tavorel-dates.desktop"),
                        "kde": os.path.join(share, "kio/servicemenus/tavorel-dates.desktop")})
    # Nothing compiled is left beside the files under test.
    sys.dont_write_bytecode = True
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
