#include "record_codec.h"

#include <array>
#include <cstdint>

namespace tavorel {
namespace {

constexpr std::uint8_t kVersion = 1;
// version, kind, outcome, flags; identity; before; write; after.
constexpr std::size_t kStateSize = 3 * 8 + 3 + 4 + 4;
constexpr std::size_t kWriteSize = 3 * 8 + 3 + 4 + 4 + 4;
constexpr std::size_t kRecordSize = 4 + 16 + kStateSize + kWriteSize + kStateSize;
constexpr std::uint8_t kCreationGiven = 1;
constexpr std::uint8_t kAccessGiven = 2;
constexpr std::uint8_t kWriteGiven = 4;
constexpr std::uint8_t kExactAttributes = 8;
constexpr std::uint8_t kKnownFlags = 15;
// A FILETIME's nanoseconds past its tick.
constexpr std::uint8_t kMostBeyond = 99;

class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    void U8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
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
    std::string& out_;
};

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(in_[at_++]); }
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
    std::string_view in_;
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

}  // namespace

std::string EncodeRecord(const PassRecord& record) {
    std::string out;
    EncodeRecord(record, out);
    return out;
}

void EncodeRecord(const PassRecord& record, std::string& out) {
    out.clear();
    out.reserve(kRecordSize);
    Writer writer(out);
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

std::optional<PassRecord> DecodeRecord(std::string_view bytes, std::string path) {
    if (bytes.size() != kRecordSize) return std::nullopt;
    Reader reader(bytes);
    if (reader.U8() != kVersion) return std::nullopt;
    const std::uint8_t kind = reader.U8();
    const std::uint8_t outcome = reader.U8();
    const std::uint8_t flags = reader.U8();
    if (kind > 1 || outcome > static_cast<std::uint8_t>(PassOutcome::NotWritten) ||
        (flags & ~kKnownFlags) != 0) {
        return std::nullopt;
    }
    PassRecord record;
    record.path = std::move(path);
    record.outcome = static_cast<PassOutcome>(outcome);
    record.before.identity.device = reader.U64();
    record.before.identity.inode = reader.U64();
    record.after.identity = record.before.identity;
    if (!reader.State(record.before)) return std::nullopt;
    PassWrite& write = record.write;
    write.kind = kind == 0 ? ChangeKind::Times : ChangeKind::Attributes;
    const std::array<FILETIME, 3> times{reader.Time(), reader.Time(), reader.Time()};
    if (!reader.Beyond(write.times.beyondTicks)) return std::nullopt;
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
        return std::nullopt;
    }
    if (!reader.State(record.after)) return std::nullopt;
    return record;
}

}  // namespace tavorel
