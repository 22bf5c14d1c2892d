#pragma once

// A file's record as the history stores it: a few fixed-width little-endian fields, read back
// with every field checked, since the stored bytes may have been damaged (a disk, another
// program). The path is kept beside it, as the system's bytes.

#include <optional>
#include <string>
#include <string_view>

#include "core/commands/folder_pass.h"

namespace tavorel {

// The record's bytes, path aside.
[[nodiscard]] std::string EncodeRecord(const PassRecord& record);
// The same into `out`, whose room is kept from one record to the next.
void EncodeRecord(const PassRecord& record, std::string& out);
// Nothing where the bytes are not a record that EncodeRecord wrote.
[[nodiscard]] std::optional<PassRecord> DecodeRecord(std::string_view bytes, std::string path);

}  // namespace tavorel
