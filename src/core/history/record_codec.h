#pragma once

// A file's record as the history stores it: a few fixed-width little-endian fields, read back
// with every field checked, since the stored bytes may have been damaged (a disk, another
// program). The path is kept beside it, as the system's bytes.
//
// A batch of records is stored as one run of bytes: each record's path as what it shares with
// the path before and what follows, then its fields as the bytes that differ from the record
// before (files listed together mostly share their folder, device, times and write), the
// whole closed by a sum of its bytes. A record is read from the ones before it, so that damage
// anywhere in the run would spread to the records after: the sum refuses the batch instead.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/folder_pass.h"

namespace tavorel {

// The record's bytes, path aside.
[[nodiscard]] std::string EncodeRecord(const PassRecord& record);
// The same into `out`, whose room is kept from one record to the next.
void EncodeRecord(const PassRecord& record, std::string& out);
// Nothing where the bytes are not a record that EncodeRecord wrote.
[[nodiscard]] std::optional<PassRecord> DecodeRecord(std::string_view bytes, std::string path);

// The records' bytes as one batch, paths included, into `out`.
void EncodeBatch(std::span<const PassRecord> records, std::string& out);
// The batch's first `most` records appended to `out`; false, and nothing appended, where the
// bytes are not a batch that EncodeBatch wrote.
[[nodiscard]] bool DecodeBatch(std::string_view bytes, std::vector<PassRecord>& out,
                               std::size_t most = static_cast<std::size_t>(-1));
// The sum that closes a batch, of the bytes before it (its last eight bytes, little-endian).
[[nodiscard]] std::uint64_t BatchSum(std::string_view bytes);

}  // namespace tavorel
