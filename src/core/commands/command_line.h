#pragma once

// Tavorel's command line: `tavorel [--help | --version | [--] PATH...]`. The two options print
// a short French text and end the program; every other argument is a file or folder to open,
// as if it had been dropped on the window. Any other argument that begins with '-' is refused
// rather than taken for a path, so that a mistyped option never opens a folder nobody asked
// for: a file whose name begins with '-' comes after `--`.

#include <string>
#include <string_view>
#include <vector>

namespace tavorel {

enum class CommandLineAction {
    Open,    // the window, at `paths` (none: the current folder)
    Print,   // `text` on the standard output, then end with status 0
    Refuse,  // `text` on the error output, then end with status 2
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::Open;
    std::vector<std::string> paths;  // as given, relative ones included
    std::string text;
};

// On the error output when no window can be opened (no display, or one that refuses the
// program), before the program ends with status 1.
inline constexpr std::string_view kNoWindowSystemText =
    "tavorel\u202F: impossible d'ouvrir la fenêtre, aucun affichage graphique n'est accessible.\n"
    "Démarrez Tavorel depuis une session graphique (variable DISPLAY ou WAYLAND_DISPLAY).\n";

// `arguments` leaves out the program's own name; `version` is the program's ("2.1").
[[nodiscard]] CommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                                          std::string_view version);

}  // namespace tavorel
