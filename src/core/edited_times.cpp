#include "edited_times.h"

#include <optional>

#include "date_time_reading.h"
#include "local_text_to_file_time.h"
#include "time_text.h"

namespace tavorel {
namespace {

struct Field {
    const std::string& date;
    const std::string& time;
    EditedField name;
    bool formChecked;
};

std::variant<FILETIME, EditedBlame> ReadField(const Field& field, const Regional& regional,
                                              const TimeZone& timeZone) {
    if (field.formChecked && !TimeTextIsValid(field.time)) {
        return EditedBlame{field.name, EditedPart::Time};
    }
    const auto fileTime =
        LocalTextToFileTime(JoinDateTime(field.date, field.time), regional, timeZone);
    if (fileTime) return *fileTime;
    const bool dateAlone = ReadDateText(regional.Rules(), field.date).has_value() &&
                           LocalTextToFileTime(field.date, regional, timeZone).has_value();
    return EditedBlame{field.name, dateAlone ? EditedPart::Time : EditedPart::Date};
}

}  // namespace

EditedVerdict ReadEditedTimes(const EditedTexts& texts, EditScope scope, const Regional& regional,
                              const TimeZone& timeZone) {
    const bool oneFile = scope == EditScope::OneFile;
    const Field fields[] = {
        {texts.creationDate, texts.creationTime, EditedField::Creation, oneFile},
        {texts.lastAccessDate, texts.lastAccessTime, EditedField::LastAccess, oneFile},
        {texts.lastWriteDate, texts.lastWriteTime, EditedField::LastWrite, false},
    };
    FILETIME read[3]{};
    for (int i = 0; i < 3; ++i) {
        const auto verdict = ReadField(fields[i], regional, timeZone);
        if (const auto* blame = std::get_if<EditedBlame>(&verdict)) return *blame;
        read[i] = std::get<FILETIME>(verdict);
    }
    return FileTimes{read[0], read[1], read[2]};
}

}  // namespace tavorel
