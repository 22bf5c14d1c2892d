#pragma once

// Character counts and cuts on UTF-8 texts. The window's boxes count characters, not bytes, so a
// cut must never split a multi-byte character ("é" in a French date).

#include <cstddef>
#include <string_view>

namespace tavorel {

[[nodiscard]] std::size_t CharacterCount(std::string_view text);
// The first `count` characters, or all of the text when it holds fewer.
[[nodiscard]] std::string_view FirstCharacters(std::string_view text, std::size_t count);
// The last `count` characters, or all of the text when it holds fewer.
[[nodiscard]] std::string_view LastCharacters(std::string_view text, std::size_t count);

}  // namespace tavorel
