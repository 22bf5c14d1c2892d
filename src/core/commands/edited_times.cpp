/*
 * Reads three pairs of date and time texts into one set of file times, or names the first box that
 * fails. Each pair becomes a Field holding its texts and the rules that apply to it under this
 * request; one loop then checks, skips or reads them in order. Times already read are given up
 * when a later pair fails, so the caller gets a full change or a blame, never part of one.
 */
#include "core/commands/edited_times.h"

#include <algorithm>

#include "core/commands/time_text.h"
#include "core/regional/date_time_reading.h"
#include "core/regional/local_text_to_file_time.h"

namespace tavorel {
namespace {

// The two texts are references into the caller's EditedTexts, which must outlive the Field.
struct Field {
    const std::string& date;
    const std::string& time;
    EditedField name;
    bool formChecked;
    bool used;
    bool unedited;
};

// True for an empty text as well, since all_of holds over no characters.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::variant<FILETIME, EditedBlame> ReadField(const Field& field, const Regional& regional,
                                              const TimeZone& timeZone) {
    // A time without a date would read as the calendar's day zero, which nobody typed.
    if (Blank(field.date)) return EditedBlame{field.name, EditedPart::Date};
    const auto fileTime =
        LocalTextToFileTime(JoinDateTime(field.date, field.time), regional, timeZone);
    if (fileTime) return *fileTime;
    // The date alone is good when it reads and lies in the file-time range, at noon, which no
    // change of clocks skips (some zones skip midnight).
    const bool dateAlone =
        ReadDateText(regional.Rules(), field.date).has_value() &&
        LocalTextToFileTime(JoinDateTime(field.date, "12:00:00"), regional, timeZone).has_value();
    return EditedBlame{field.name, dateAlone ? EditedPart::Time : EditedPart::Date};
}

}  // namespace

EditedVerdict ReadEditedTimes(const EditedTexts& texts, const EditRequest& request,
                              const Regional& regional, const TimeZone& timeZone) {
    const bool oneFile = request.scope == EditScope::OneFile;
    const EditedTexts* shown = request.shown ? &*request.shown : nullptr;
    // Both texts of a pair must match: a new date beside an untouched time has the pair read
    // again. Without shown texts nothing counts as unedited.
    const auto same = [shown](std::string EditedTexts::*date, std::string EditedTexts::*time,
                              const EditedTexts& now) {
        return shown != nullptr && now.*date == shown->*date && now.*time == shown->*time;
    };
    const Field fields[] = {
        {texts.creationDate, texts.creationTime, EditedField::Creation, oneFile,
         request.creationSettable,
         same(&EditedTexts::creationDate, &EditedTexts::creationTime, texts)},
        {texts.lastAccessDate, texts.lastAccessTime, EditedField::LastAccess, oneFile, true,
         same(&EditedTexts::lastAccessDate, &EditedTexts::lastAccessTime, texts)},
        {texts.lastWriteDate, texts.lastWriteTime, EditedField::LastWrite, false, true,
         same(&EditedTexts::lastWriteDate, &EditedTexts::lastWriteTime, texts)},
    };
    // In the same order as `fields`, since one index serves both; a pair added or moved in one
    // must be in the other.
    std::optional<FILETIME> TimesChange::*const targets[] = {
        &TimesChange::creation, &TimesChange::lastAccess, &TimesChange::lastWrite};
    TimesChange change;
    for (int i = 0; i < 3; ++i) {
        const Field& field = fields[i];
        if (!field.used) continue;
        // Comes before the unedited test, so a time text of the wrong form is blamed even where
        // the user left it as shown.
        if (field.formChecked && !TimeTextIsValid(field.time)) {
            return EditedBlame{field.name, EditedPart::Time};
        }
        // The target stays unset, as it does for an unused field.
        if (field.unedited) continue;
        const auto verdict = ReadField(field, regional, timeZone);
        if (const auto* blame = std::get_if<EditedBlame>(&verdict)) return *blame;
        change.*targets[i] = std::get<FILETIME>(verdict);
    }
    return change;
}

}  // namespace tavorel
