#include "core/regional/timestamp_text.h"

#include "core/text/utf8_text.h"

namespace tavorel {

std::string DefaultText(const Regional& regional, const DateTime& value) {
    std::string text = regional.BoxDate(value);
    if (!IsMidnight(value)) {
        text.push_back(' ');
        text += regional.BoxTime(value);
    }
    return text;
}

TimestampTexts SplitTimestampText(const Regional& regional, const DateTime& timestamp) {
    const std::string text = DefaultText(regional, timestamp);
    TimestampTexts texts;
    texts.date = std::string(FirstCharacters(text, 10));
    texts.time = CharacterCount(text) > 10 ? std::string(LastCharacters(text, 8)) : "00:00:00";
    return texts;
}

}  // namespace tavorel
