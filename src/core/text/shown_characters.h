#pragma once

// How the characters of a name are shown, so that nothing of a name is cut or hidden and no
// name looks like another, in the window's lists and texts as in the terminal: a control
// character (a newline, a tab) as its picture (« ␊ », « ␉ »); one that draws nothing or turns
// the text around it (a C1 control, a zero width space, a right-to-left override) as its code,
// « <U+202E> »; accents and other scripts as they are.

#include <string>
#include <string_view>

namespace tavorel {

enum class ShownAs { Itself, Picture, Code };

// `before` and `after` are the characters around `c`, 0 where there is none or where a byte is
// not text: the two joiners are text between characters of the scripts written with them.
[[nodiscard]] ShownAs HowShown(char32_t c, char32_t before, char32_t after);
// U+2400 « ␀ » up to U+241F for the C0 controls, U+2421 « ␡ » for delete.
[[nodiscard]] char32_t PictureOf(char32_t control);
// "<U+202E>".
[[nodiscard]] std::string CodeOf(char32_t c);

// A system name (bytes on Linux, WTF-8 on Windows) as UTF-8 to show: each byte that is not
// text as U+FFFD, the replacement mark, each character as HowShown says.
[[nodiscard]] std::string ShownUtf8(std::string_view systemName);

}  // namespace tavorel
