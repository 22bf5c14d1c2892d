// The history's file records as they are read back from the database, whose bytes another
// program or a damaged disk may have changed: any bytes give a record or none, never a crash;
// a record read back is written again to the same bytes once its unused fields are cleared,
// and what it says of a file is a state the undo can compare with.

#include <string>

#include "core/history/history_undo.h"
#include "core/history/record_codec.h"
#include "fuzz_check.h"

using tavorel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto record = tavorel::DecodeRecord(bytes, "/d/f");
    if (!record) return 0;
    Check(record->path == "/d/f", "the path is kept beside the bytes");
    Check(record->after.identity == record->before.identity, "one identity for both states");
    const std::string written = tavorel::EncodeRecord(*record);
    const auto again = tavorel::DecodeRecord(written, "/d/f");
    Check(again.has_value(), "a record written is read back");
    Check(tavorel::EncodeRecord(*again) == written, "a record read back writes the same bytes");
    Check(written.size() == bytes.size(), "every record has the same size");
    // The undo's comparison of what the file holds with what the record says.
    (void)tavorel::CompareWithRecord(*record, record->before);
    (void)tavorel::CompareWithRecord(*record, record->after);
    Check(tavorel::CompareWithRecord(*record, record->before) != tavorel::HeldNow::Neither,
          "a file that holds what it held before is never another program's");
    return 0;
}
