#include "media_file_io.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "bounded_io.h"

namespace tavorel::media {

int MediaFileIo::open() {
    position_ = 0;
    eof_ = false;
    error_ = false;
    return 0;
}

long MediaFileIo::write(const Exiv2::byte* /*data*/, long /*count*/) { return 0; }
long MediaFileIo::write(Exiv2::BasicIo& /*source*/) { return 0; }
int MediaFileIo::putb(Exiv2::byte /*data*/) { return EOF; }
void MediaFileIo::transfer(Exiv2::BasicIo& /*source*/) { throw WriteRefused{}; }

void MediaFileIo::Charge(long count) {
    if (!budget_.Spend(count > 0 ? static_cast<std::uint64_t>(count) : 0)) throw BudgetSpent{};
}

Exiv2::DataBuf MediaFileIo::read(long count) {
    Exiv2::DataBuf buffer(count > 0 ? count : 0);
    buffer.size_ = read(buffer.pData_, buffer.size_);
    return buffer;
}

std::optional<std::size_t> MediaFileIo::ReadThrough(std::uint64_t at, Exiv2::byte* into,
                                                    std::size_t count) {
    // A large read goes straight to the file.
    if (count >= kAhead) return file_.ReadAt(at, into, count);
    if (at < aheadAt_ || at >= aheadAt_ + ahead_.size()) {
        ahead_.resize(kAhead);
        const auto got = file_.ReadAt(at, ahead_.data(), ahead_.size());
        ahead_.resize(got ? *got : 0);
        aheadAt_ = at;
        if (!got) return std::nullopt;
        if (*got == 0) return 0;
    }
    const std::size_t from = static_cast<std::size_t>(at - aheadAt_);
    const std::size_t n = std::min(count, ahead_.size() - from);
    std::memcpy(into, ahead_.data() + from, n);
    return n;
}

long MediaFileIo::read(Exiv2::byte* into, long count) {
    Charge(count);
    if (count <= 0) return 0;
    std::size_t done = 0;
    const auto wanted = static_cast<std::size_t>(count);
    while (done < wanted) {
        const auto got = ReadThrough(position_ + done, into + done, wanted - done);
        if (!got) {
            error_ = true;
            break;
        }
        if (*got == 0) break;
        done += *got;
    }
    position_ += done;
    if (done < wanted) eof_ = true;
    return static_cast<long>(done);
}

int MediaFileIo::getb() {
    Exiv2::byte byte = 0;
    return read(&byte, 1) == 1 ? byte : EOF;
}

// As exiv2's memory input: no place before the start or past the end.
int MediaFileIo::seek(long offset, Exiv2::BasicIo::Position from) {
    Charge(0);
    std::int64_t base = 0;
    if (from == Exiv2::BasicIo::cur) base = static_cast<std::int64_t>(position_);
    if (from == Exiv2::BasicIo::end) base = static_cast<std::int64_t>(file_.Size());
    const std::int64_t target = base + offset;
    if (target < 0) return 1;
    if (static_cast<std::uint64_t>(target) > file_.Size()) {
        eof_ = true;
        return 1;
    }
    position_ = static_cast<std::uint64_t>(target);
    eof_ = false;
    return 0;
}

Exiv2::byte* MediaFileIo::mmap(bool writeable) {
    if (writeable) throw WriteRefused{};
    // exiv2 maps a file to parse it whole: the whole file is read, and charged as such; a file
    // that cannot be read whole has no date.
    Charge(static_cast<long>(std::min<std::uint64_t>(file_.Size(), LONG_MAX)));
    const std::byte* mapped = file_.Whole();
    if (mapped == nullptr) throw BudgetSpent{};
    // exiv2 asks for a writable pointer, and only reads through it.
    return const_cast<Exiv2::byte*>(reinterpret_cast<const Exiv2::byte*>(mapped));
}

long MediaFileIo::tell() const { return static_cast<long>(position_); }

size_t MediaFileIo::size() const { return static_cast<size_t>(file_.Size()); }

}  // namespace tavorel::media
