#include "record_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tavorel {
namespace {

constexpr std::uint8_t kVersion = 1;
// version, kind, outcome, flags; identity; before; write; after.
constexpr std::size_t kStateSize = 3 * 8 + 3 + 4 + 4;
constexpr std::size_t kWriteSize = 3 * 8 + 3 + 4 + 4 + 4;
constexpr std::size_t kRecordSize = 4 + 16 + kStateSize + kWriteSize + kStateSize;
using Fixed = std::array<std::uint8_t, kRecordSize>;
constexpr std::uint8_t kCreationGiven = 1;
constexpr std::uint8_t kAccessGiven = 2;
constexpr std::uint8_t kWriteGiven = 4;
constexpr std::uint8_t kExactAttributes = 8;
constexpr std::uint8_t kKnownFlags = 15;
// A FILETIME's nanoseconds past its tick.
constexpr std::uint8_t kMostBeyond = 99;

// Over a record's fixed bytes, whose size the caller checked.
class Writer {
  public:
    explicit Writer(std::uint8_t* out) : out_(out) {}
    void U8(std::uint8_t value) { out_[at_++] = value; }
    void U32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void U64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Time(FILETIME time) { U64(Ticks(time)); }
    void State(const FileState& state) {
        const FileTimes& times = state.times.times;
        Time(times.creation);
        Time(times.lastAccess);
        Time(times.lastWrite);
        U8(times.beyondTicks.creation);
        U8(times.beyondTicks.lastAccess);
        U8(times.beyondTicks.lastWrite);
        U32(state.attributes.value);
        U32(state.attributes.permissions);
    }

  private:
    std::uint8_t* out_;
    std::size_t at_ = 0;
};

class Reader {
  public:
    explicit Reader(const std::uint8_t* in) : in_(in) {}
    std::uint8_t U8() { return in_[at_++]; }
    std::uint32_t U32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{U8()} << (8 * i);
        return value;
    }
    std::uint64_t U64() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value |= std::uint64_t{U8()} << (8 * i);
        return value;
    }
    FILETIME Time() { return FileTimeFromTicks(U64()); }
    // False where a nanosecond count past a tick is out of range.
    bool State(FileState& state) {
        FileTimes& times = state.times.times;
        times.creation = Time();
        times.lastAccess = Time();
        times.lastWrite = Time();
        return Beyond(times.beyondTicks) && Attributes(state.attributes);
    }
    bool Beyond(BeyondTicks& beyond) {
        beyond.creation = U8();
        beyond.lastAccess = U8();
        beyond.lastWrite = U8();
        return beyond.creation <= kMostBeyond && beyond.lastAccess <= kMostBeyond &&
               beyond.lastWrite <= kMostBeyond;
    }
    bool Attributes(AttributesReading& attributes) {
        attributes.value = U32();
        attributes.permissions = U32();
        return true;
    }

  private:
    const std::uint8_t* in_;
    std::size_t at_ = 0;
};

std::uint8_t FlagsOf(const PassWrite& write) {
    std::uint8_t flags = 0;
    if (write.times.creation) flags |= kCreationGiven;
    if (write.times.lastAccess) flags |= kAccessGiven;
    if (write.times.lastWrite) flags |= kWriteGiven;
    if (write.exactAttributes) flags |= kExactAttributes;
    return flags;
}

void EncodeFixed(const PassRecord& record, Fixed& out) {
    Writer writer(out.data());
    const PassWrite& write = record.write;
    writer.U8(kVersion);
    writer.U8(write.kind == ChangeKind::Times ? 0 : 1);
    writer.U8(static_cast<std::uint8_t>(record.outcome));
    writer.U8(FlagsOf(write));
    writer.U64(record.before.identity.device);
    writer.U64(record.before.identity.inode);
    writer.State(record.before);
    const FILETIME none{};
    writer.Time(write.times.creation.value_or(none));
    writer.Time(write.times.lastAccess.value_or(none));
    writer.Time(write.times.lastWrite.value_or(none));
    writer.U8(write.times.beyondTicks.creation);
    writer.U8(write.times.beyondTicks.lastAccess);
    writer.U8(write.times.beyondTicks.lastWrite);
    writer.U32(write.attributes);
    const AttributesReading exact = write.exactAttributes.value_or(AttributesReading{});
    writer.U32(exact.value);
    writer.U32(exact.permissions);
    writer.State(record.after);
}

// Into `record`, whose path is already set; false where the bytes are no record.
bool DecodeFixed(const Fixed& bytes, PassRecord& record) {
    Reader reader(bytes.data());
    if (reader.U8() != kVersion) return false;
    const std::uint8_t kind = reader.U8();
    const std::uint8_t outcome = reader.U8();
    const std::uint8_t flags = reader.U8();
    if (kind > 1 || outcome > static_cast<std::uint8_t>(PassOutcome::NotWritten) ||
        (flags & ~kKnownFlags) != 0) {
        return false;
    }
    record.outcome = static_cast<PassOutcome>(outcome);
    record.before.identity.device = reader.U64();
    record.before.identity.inode = reader.U64();
    record.after.identity = record.before.identity;
    if (!reader.State(record.before)) return false;
    PassWrite& write = record.write;
    write.kind = kind == 0 ? ChangeKind::Times : ChangeKind::Attributes;
    const std::array<FILETIME, 3> times{reader.Time(), reader.Time(), reader.Time()};
    if (!reader.Beyond(write.times.beyondTicks)) return false;
    if ((flags & kCreationGiven) != 0) write.times.creation = times[0];
    if ((flags & kAccessGiven) != 0) write.times.lastAccess = times[1];
    if ((flags & kWriteGiven) != 0) write.times.lastWrite = times[2];
    write.attributes = reader.U32();
    AttributesReading exact;
    (void)reader.Attributes(exact);
    if ((flags & kExactAttributes) != 0) write.exactAttributes = exact;
    // Times are written by a times change, attributes by an attributes change, never both.
    const bool timesGiven = (flags & (kCreationGiven | kAccessGiven | kWriteGiven)) != 0;
    if (write.kind == ChangeKind::Attributes ? timesGiven : (flags & kExactAttributes) != 0) {
        return false;
    }
    return reader.State(record.after);
}

// A batch: its version, its count of records, the records, then the sum of all before it.
constexpr std::uint8_t kBatchVersion = 1;
constexpr std::size_t kSumSize = 8;
// A record's fields after the one before: tokens, each the count of bytes kept from the record
// before (high four bits) then the count of bytes that follow it as they are (low four bits);
// a token of nothing kept nor given keeps the rest.
constexpr std::uint8_t kKeepTheRest = 0;
constexpr std::size_t kMostInToken = 15;
// A record with the path and fields of the one before: what it shares, nothing added, the rest
// kept.
constexpr std::size_t kLeastRecord = 3;

void PutCount(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Where two runs of bytes first differ from `at` on, `size` where they do not: eight bytes at a
// time, as records of files listed together mostly share long runs.
std::size_t FirstDifference(const char* a, const char* b, std::size_t at, std::size_t size) {
    for (; at + 8 <= size; at += 8) {
        std::uint64_t wordA = 0;
        std::uint64_t wordB = 0;
        std::memcpy(&wordA, a + at, 8);
        std::memcpy(&wordB, b + at, 8);
        if (wordA != wordB) break;
    }
    while (at < size && a[at] == b[at]) ++at;
    return at;
}

void PutChanges(std::string& out, const Fixed& before, const Fixed& now) {
    const auto* was = reinterpret_cast<const char*>(before.data());
    const auto* is = reinterpret_cast<const char*>(now.data());
    std::size_t at = 0;
    while (true) {
        const std::size_t differs = FirstDifference(was, is, at, kRecordSize);
        if (differs == kRecordSize) {
            if (at < kRecordSize) out.push_back(static_cast<char>(kKeepTheRest));
            return;
        }
        std::size_t kept = differs - at;
        for (; kept > kMostInToken; kept -= kMostInToken) {
            out.push_back(static_cast<char>(kMostInToken << 4));
        }
        std::size_t end = differs;
        while (end < kRecordSize && end - differs < kMostInToken && before[end] != now[end]) ++end;
        out.push_back(static_cast<char>((kept << 4) | (end - differs)));
        out.append(reinterpret_cast<const char*>(now.data() + differs), end - differs);
        at = end;
    }
}

class BatchReader {
  public:
    explicit BatchReader(std::string_view in) : in_(in) {}
    [[nodiscard]] bool Count(std::uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == in_.size()) return false;
            const auto byte = static_cast<std::uint8_t>(in_[at_++]);
            value |= std::uint64_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80) == 0) return shift < 63 || byte <= 1;
        }
        return false;
    }
    [[nodiscard]] bool Bytes(std::uint64_t size, std::string_view& bytes) {
        if (size > in_.size() - at_) return false;
        bytes = in_.substr(at_, static_cast<std::size_t>(size));
        at_ += static_cast<std::size_t>(size);
        return true;
    }
    [[nodiscard]] bool Changes(Fixed& record) {
        std::size_t at = 0;
        while (at < kRecordSize) {
            if (at_ == in_.size()) return false;
            const auto token = static_cast<std::uint8_t>(in_[at_++]);
            if (token == kKeepTheRest) return true;
            at += token >> 4;
            const std::size_t given = token & 0xFu;
            if (at + given > kRecordSize || given > in_.size() - at_) return false;
            std::copy_n(in_.data() + at_, given, record.begin() + static_cast<std::ptrdiff_t>(at));
            at_ += given;
            at += given;
        }
        return true;
    }
    [[nodiscard]] std::size_t left() const { return in_.size() - at_; }

  private:
    std::string_view in_;
    std::size_t at_ = 0;
};

std::uint64_t Word(const char* bytes, std::size_t size) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < size; ++i) {
        word |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    }
    return word;
}

}  // namespace

std::string EncodeRecord(const PassRecord& record) {
    std::string out;
    EncodeRecord(record, out);
    return out;
}

void EncodeRecord(const PassRecord& record, std::string& out) {
    Fixed bytes;
    EncodeFixed(record, bytes);
    out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<PassRecord> DecodeRecord(std::string_view bytes, std::string path) {
    if (bytes.size() != kRecordSize) return std::nullopt;
    Fixed fixed;
    std::copy(bytes.begin(), bytes.end(), fixed.begin());
    PassRecord record;
    record.path = std::move(path);
    if (!DecodeFixed(fixed, record)) return std::nullopt;
    return record;
}

// Each step mixes one word into the sum in a way that can be undone, so that bytes that differ
// in a single word always give another sum.
std::uint64_t BatchSum(std::string_view bytes) {
    std::uint64_t sum = 0x243F6A8885A308D3u ^ bytes.size();
    const auto mix = [&sum](std::uint64_t word) {
        sum = (sum ^ word) * 0x9E3779B97F4A7C15u;
        sum ^= sum >> 29;
    };
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) mix(Word(bytes.data() + at, 8));
    mix(Word(bytes.data() + at, bytes.size() - at));
    return sum;
}

void EncodeBatch(std::span<const PassRecord> records, std::string& out) {
    out.clear();
    // Files listed together mostly take a few dozen bytes each.
    out.reserve(16 + records.size() * 48);
    out.push_back(static_cast<char>(kBatchVersion));
    PutCount(out, records.size());
    Fixed before{};
    Fixed now{};
    std::string_view path;
    for (const PassRecord& record : records) {
        const std::string_view next = record.path;
        const std::size_t most = std::min(path.size(), next.size());
        const std::size_t shared = FirstDifference(path.data(), next.data(), 0, most);
        PutCount(out, shared);
        PutCount(out, next.size() - shared);
        out.append(next.substr(shared));
        EncodeFixed(record, now);
        PutChanges(out, before, now);
        before = now;
        path = next;
    }
    const std::uint64_t sum = BatchSum(out);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(sum >> (8 * i)));
}

bool DecodeBatch(std::string_view bytes, std::vector<PassRecord>& out, std::size_t most) {
    if (bytes.size() < 1 + 1 + kSumSize) return false;
    const std::string_view body = bytes.substr(0, bytes.size() - kSumSize);
    if (BatchSum(body) != Word(bytes.data() + body.size(), kSumSize)) return false;
    BatchReader reader(body);
    std::string_view version;
    std::uint64_t count = 0;
    if (!reader.Bytes(1, version) || version[0] != static_cast<char>(kBatchVersion) ||
        !reader.Count(count) || count > reader.left() / kLeastRecord) {
        return false;
    }
    const std::size_t had = out.size();
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, most));
    Fixed fixed{};
    std::string path;
    for (std::size_t i = 0; i < wanted; ++i) {
        std::uint64_t shared = 0;
        std::uint64_t added = 0;
        std::string_view suffix;
        if (!reader.Count(shared) || shared > path.size() || !reader.Count(added) ||
            !reader.Bytes(added, suffix) || !reader.Changes(fixed)) {
            out.resize(had);
            return false;
        }
        path.resize(static_cast<std::size_t>(shared));
        path.append(suffix);
        PassRecord& record = out.emplace_back();
        record.path = path;
        if (!DecodeFixed(fixed, record)) {
            out.resize(had);
            return false;
        }
    }
    // A whole batch ends where its bytes do.
    if (wanted == count && reader.left() != 0) {
        out.resize(had);
        return false;
    }
    return true;
}

}  // namespace tavorel
