/*
 * Checks how ReadCommandLine sorts a program's arguments into an action, a list of paths and a
 * text to print. Each row of the table gives the arguments and what must come of them, and one
 * test body compares the three results. Rows that open expect no text; rows that print or refuse
 * expect a text and no paths, even when a path stood among the arguments.
 */
#include "core/commands/command_line.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

struct CommandLineCase {
    const char* name;
    // The arguments without the program's own name: an empty list is a start with nothing to open.
    std::vector<std::string> arguments;
    CommandLineAction action;
    std::vector<std::string> paths;
    // The start of the text printed, when there is one.
    const char* textStart;
};
// GoogleTest finds this overload by the type's namespace and shows the row's name in a failure,
// where it would else dump the struct's bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class ReadCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ReadCommandLineTest, TellsTheOptionsFromThePaths) {
    const CommandLineCase& c = GetParam();
    const CommandLine line = ReadCommandLine(c.arguments, "2.1");
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.paths, c.paths);
    // Only as many bytes as textStart holds are compared, so a row need not spell the whole text.
    // substr gives back a shorter text whole, which then fails as a difference. An empty textStart
    // matches whatever is there, which is why the next check is needed: it alone proves that
    // opening leaves the text empty.
    EXPECT_EQ(line.text.substr(0, std::string(c.textStart).size()), c.textStart) << line.text;
    EXPECT_EQ(line.text.empty(), c.action == CommandLineAction::Open);
}

const char* const kHelpStart = "Utilisation\u202F: tavorel [CHEMIN]...\n";

// The first option met decides: --version before --help prints the version. The first -- only ends
// the options, so in a.txt -- -x --help -- it is dropped and the second -- stays as a path. In the
// refusals a control byte is shown as the symbol 0x2400 above it: 0x1B becomes U+241B and 0x07
// becomes U+2407.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandLineTest,
    ::testing::Values(
        CommandLineCase{"nothing", {}, CommandLineAction::Open, {}, ""},
        CommandLineCase{"one_path", {"/home/anne"}, CommandLineAction::Open, {"/home/anne"}, ""},
        CommandLineCase{"paths_in_their_order",
                        {"b.txt", "../a.txt", "/srv"},
                        CommandLineAction::Open,
                        {"b.txt", "../a.txt", "/srv"},
                        ""},
        CommandLineCase{"a_lone_dash_is_a_name", {"-"}, CommandLineAction::Open, {"-"}, ""},
        // The system's bytes, whatever their encoding, and a slash after a file: the window says
        // what they name.
        CommandLineCase{"paths_as_the_system_gives_them",
                        {"caf\xE9.txt", "\xFF\xFE/", "notes.txt/"},
                        CommandLineAction::Open,
                        {"caf\xE9.txt", "\xFF\xFE/", "notes.txt/"},
                        ""},
        CommandLineCase{"help", {"--help"}, CommandLineAction::Print, {}, kHelpStart},
        CommandLineCase{"help_among_paths",
                        {"a.txt", "--help", "b.txt"},
                        CommandLineAction::Print,
                        {},
                        kHelpStart},
        CommandLineCase{
            "version",
            {"--version"},
            CommandLineAction::Print,
            {},
            "Tavorel 2.1\nLicence GPLv3+\u202F: GNU GPL version 3 ou ult\xC3\xA9rieure"},
        CommandLineCase{"the_first_option_wins",
                        {"--version", "--help"},
                        CommandLineAction::Print,
                        {},
                        "Tavorel 2.1\n"},
        CommandLineCase{"after_the_double_dash_only_paths",
                        {"a.txt", "--", "-x", "--help", "--"},
                        CommandLineAction::Open,
                        {"a.txt", "-x", "--help", "--"},
                        ""},
        CommandLineCase{
            "a_name_with_a_dash_is_refused_without_the_double_dash",
            {"-x"},
            CommandLineAction::Refuse,
            {},
            "tavorel\u202F: option inconnue\u202F: \xC2\xAB\u202F-x\u202F\xC2\xBB\n"
            "Pour ouvrir un fichier dont le nom commence par \xC2\xAB\u202F-\u202F\xC2\xBB\u202F: "
            "tavorel -- -x\n"},
        CommandLineCase{
            "no_other_option",
            {"a.txt", "--aide"},
            CommandLineAction::Refuse,
            {},
            "tavorel\u202F: option inconnue\u202F: \xC2\xAB\u202F--aide\u202F\xC2\xBB\n"},
        // A name's control characters are shown, never sent to the terminal as they are.
        CommandLineCase{
            "an_option_that_would_drive_the_terminal",
            {"-\x1b]0;pwned\x07\xe2\x80\xae"},
            CommandLineAction::Refuse,
            {},
            "tavorel\u202F: option inconnue\u202F: \xC2\xAB\u202F-\u241B]0;pwned\u2407<U+202E>"
            "\u202F\xC2\xBB\n"
            "Pour ouvrir un fichier dont le nom commence par \xC2\xAB\u202F-\u202F\xC2\xBB\u202F: "
            "tavorel -- -\u241B]0;pwned\u2407<U+202E>\n"},
        // Qt's own options are not the program's: Qt is given none of the arguments.
        CommandLineCase{
            "not_even_qt_s_options",
            {"-style", "fusion"},
            CommandLineAction::Refuse,
            {},
            "tavorel\u202F: option inconnue\u202F: \xC2\xAB\u202F-style\u202F\xC2\xBB\n"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavorel
