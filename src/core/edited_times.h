#pragma once

// The verdict on the six date and time texts that the user edited: the three file times to
// write, or the one box to correct.

#include <string>
#include <variant>

#include "file_system.h"
#include "regional.h"
#include "time_zone.h"

namespace tavorel {

// The texts of the boxes as the user left them.
struct EditedTexts {
    std::string creationDate;
    std::string creationTime;
    std::string lastAccessDate;
    std::string lastAccessTime;
    std::string lastWriteDate;
    std::string lastWriteTime;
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

using EditedVerdict = std::variant<FileTimes, EditedBlame>;

// The fields in the order creation, last access, last write, each checked (one file) and read in
// turn; the first that fails is blamed. A date-time that does not read, or lies before 1601,
// blames its time when the date reads alone, else its date.
[[nodiscard]] EditedVerdict ReadEditedTimes(const EditedTexts& texts, EditScope scope,
                                            const Regional& regional, const TimeZone& timeZone);

}  // namespace tavorel
