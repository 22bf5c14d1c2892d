// The history's file records as they are read back from the database, whose bytes another
// program or a damaged disk may have changed: any bytes give records or none, never a crash.
// The bytes are read three ways: as one record of the history's earlier form (a row a file,
// which an older history is brought from), as a batch as they stand (whose sum then mostly
// refuses them), and as the body of a batch closed by its right sum, so that the fuzzer reaches
// the reading of the paths and fields. Records read back are written again and read back the
// same, and what each says of a file is a state the undo can compare with.

#include <string>
#include <vector>

#include "core/history/history_undo.h"
#include "core/history/record_codec.h"
#include "fuzz_check.h"

namespace {

using tavorel::fuzz::Check;

void CheckRecord(const tavorel::PassRecord& record) {
    Check(record.after.identity == record.before.identity, "one identity for both states");
    // The undo's comparison of what the file holds with what the record says.
    (void)tavorel::CompareWithRecord(record, record.after);
    Check(tavorel::CompareWithRecord(record, record.before) != tavorel::HeldNow::Neither,
          "a file that holds what it held before is never another program's");
}

void CheckOneRecord(const std::string& bytes) {
    const auto record = tavorel::DecodeRecord(bytes, "/d/f");
    if (!record) return;
    Check(record->path == "/d/f", "the path is kept beside the bytes");
    CheckRecord(*record);
    const std::string written = tavorel::EncodeRecord(*record);
    const auto again = tavorel::DecodeRecord(written, "/d/f");
    Check(again.has_value(), "a record written is read back");
    Check(tavorel::EncodeRecord(*again) == written, "a record read back writes the same bytes");
    Check(written.size() == bytes.size(), "every record has the same size");
}

void CheckBatch(const std::string& bytes) {
    std::vector<tavorel::PassRecord> records;
    if (!tavorel::DecodeBatch(bytes, records)) {
        Check(records.empty(), "a batch refused gives no record");
        return;
    }
    for (const tavorel::PassRecord& record : records) CheckRecord(record);
    std::string written;
    tavorel::EncodeBatch(records, written);
    std::vector<tavorel::PassRecord> again;
    Check(tavorel::DecodeBatch(written, again), "a batch written is read back");
    Check(again.size() == records.size(), "every record of a batch is read back");
    for (std::size_t i = 0; i < records.size(); ++i) {
        Check(again[i].path == records[i].path, "each record keeps its path");
        Check(tavorel::EncodeRecord(again[i]) == tavorel::EncodeRecord(records[i]),
              "each record keeps its fields");
    }
    std::string rewritten;
    tavorel::EncodeBatch(again, rewritten);
    Check(rewritten == written, "a batch read back writes the same bytes");
    // The first records alone, as the history's dialog reads them.
    std::vector<tavorel::PassRecord> first;
    Check(tavorel::DecodeBatch(written, first, records.size() / 2), "the first records are read");
    Check(first.size() == records.size() / 2, "as many as asked");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckOneRecord(bytes);
    CheckBatch(bytes);
    std::string sealed = bytes;
    const std::uint64_t sum = tavorel::BatchSum(sealed);
    for (int i = 0; i < 8; ++i) sealed.push_back(static_cast<char>(sum >> (8 * i)));
    CheckBatch(sealed);
    return 0;
}
