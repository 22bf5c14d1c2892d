#include "core/text/file_pattern.h"

#include <cstddef>
#include <vector>

namespace tavorel {
namespace {

// UTF-8 decoded loosely into code points so that '?' takes one character, not one byte; bytes
// that do not form a character stand for themselves.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t value = lead;
        if (lead >= 0xF0) {
            length = 4;
            value = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            value = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            length = 2;
            value = lead & 0x1Fu;
        }
        bool whole = i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0u) == 0x80u;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (!whole) {
            length = 1;
            value = lead;
        }
        if (value >= U'A' && value <= U'Z') value += 32;
        out.push_back(value);
        i += length;
    }
    return out;
}

constexpr std::size_t kNoStar = static_cast<std::size_t>(-1);

bool Matches(const std::vector<char32_t>& pattern, const std::vector<char32_t>& name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = kNoStar;
    std::size_t resumeAt = 0;
    // Greedy with one point of return: the last '*' seen takes one more character each time the
    // rest fails, which is enough for '*' and '?' and never goes exponential.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != kNoStar) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view pattern, std::string_view name) {
    const std::vector<char32_t> names = CodePoints(name);
    if (Matches(CodePoints(pattern), names)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        return Matches(CodePoints(pattern.substr(0, pattern.size() - 2)), names);
    }
    return false;
}

}  // namespace tavorel
