/*
 * Sorts the arguments in one pass from left to right, into paths to open or a French text to show.
 * A path is added to the result and the pass goes on; help, version and an unknown option return
 * at once with a fresh result, so paths gathered before them are dropped. Nothing is printed or
 * opened here: the returned action says what is to be done.
 */
#include "core/commands/command_line.h"

#include "core/text/shown_characters.h"

namespace tavorel {
namespace {

constexpr std::string_view kHelp =
    "Utilisation\u202F: tavorel [CHEMIN]...\n"
    "Affiche et modifie les dates et les attributs des fichiers.\n"
    "\n"
    "Un dossier s'ouvre sur son deuxième fichier, comme au démarrage dans ce dossier\u202F;\n"
    "un fichier ouvre son dossier, ce fichier affiché.\n"
    "Sans chemin, Tavorel s'ouvre dans le dossier courant.\n"
    "\n"
    "  --help      affiche cette aide et quitte\n"
    "  --version   affiche la version et quitte\n"
    "  --          la suite n'est faite que de chemins, même ceux qui commencent par "
    "«\u202F-\u202F»\n";

// Any argument but "-" alone, which names a file as it does for most tools.
bool LooksLikeAnOption(const std::string& argument) {
    // An empty argument is no option either, and the size test keeps front() from being called on
    // it.
    return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, std::string_view version) {
    CommandLine line;
    bool pathsOnly = false;
    for (const std::string& argument : arguments) {
        // The flag is tested first, so after one `--` even a second `--` or a `--help` is a path:
        // `-- --help` gives the single path `--help`.
        if (pathsOnly || !LooksLikeAnOption(argument)) {
            line.paths.push_back(argument);
        } else if (argument == "--") {
            pathsOnly = true;
        } else if (argument == "--help") {
            return {CommandLineAction::Print, {}, std::string(kHelp)};
        } else if (argument == "--version") {
            std::string text = "Tavorel ";
            text += version;
            text +=
                "\nLicence GPLv3+\u202F: GNU GPL version 3 ou ultérieure "
                "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                "Ce programme est un logiciel libre, fourni sans aucune garantie.\n";
            return {CommandLineAction::Print, {}, std::move(text)};
        } else {
            // Shown, never echoed: a name's control characters would drive the terminal.
            const std::string shown = ShownUtf8(argument);
            std::string text =
                "tavorel\u202F: option inconnue\u202F: «\u202F" + shown + "\u202F»\n";
            text +=
                "Pour ouvrir un fichier dont le nom commence par «\u202F-\u202F»\u202F: tavorel "
                "-- " +
                shown + "\n";
            text += "«\u202Ftavorel --help\u202F» en dit plus.\n";
            return {CommandLineAction::Refuse, {}, std::move(text)};
        }
    }
    // No arguments, or `--` alone, end here too, with Open and an empty list.
    return line;
}

}  // namespace tavorel
