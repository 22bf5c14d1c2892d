#pragma once

// The verdict on the six date and time texts that the user edited: the file times to write, or
// the one box to correct.

#include <optional>
#include <string>
#include <variant>

#include "core/regional/regional.h"
#include "core/services/file_system_values.h"
#include "core/time/time_zone.h"

namespace tavorel {

// The texts of the boxes as the user left them, or as the window showed them for a file.
struct EditedTexts {
    std::string creationDate;
    std::string creationTime;
    std::string lastAccessDate;
    std::string lastAccessTime;
    std::string lastWriteDate;
    std::string lastWriteTime;
    friend bool operator==(const EditedTexts&, const EditedTexts&) = default;
};

enum class EditedField { Creation, LastAccess, LastWrite };
enum class EditedPart { Date, Time };

// The box whose text does not read.
struct EditedBlame {
    EditedField field;
    EditedPart part;
    friend bool operator==(const EditedBlame&, const EditedBlame&) = default;
};

// A command on one file checks the form of the creation and last-access time texts before it
// reads each; a folder pass only reads the three.
enum class EditScope { OneFile, WholeFolder };

struct EditRequest {
    EditScope scope = EditScope::OneFile;
    // Where the disk cannot set a creation time its boxes are not read, and it is left alone.
    bool creationSettable = true;
    // One file: the texts the window showed for it. A frame whose two texts are still those is
    // left exactly as the file holds it, sub-seconds and all, rather than read back to the
    // second.
    std::optional<EditedTexts> shown{};
};

using EditedVerdict = std::variant<TimesChange, EditedBlame>;

// The fields in the order creation, last access, last write, each checked (one file) and read in
// turn; the first that fails is blamed. An empty date, a date-time that does not read, lies
// before 1601 or does not occur in the user's zone (the hour skipped when the clocks go
// forward) blames its time when the date reads alone, else its date.
[[nodiscard]] EditedVerdict ReadEditedTimes(const EditedTexts& texts, const EditRequest& request,
                                            const Regional& regional, const TimeZone& timeZone);

}  // namespace tavorel
