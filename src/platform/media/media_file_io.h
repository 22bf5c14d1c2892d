#pragma once

// exiv2's input over a MediaFile: exiv2 then reads the file as Tavorel opened it (for reading
// only, its last-access time left alone, its name in the system's own characters), every read
// charged to the file's budget and every write refused.

#include <cstdint>
#include <exiv2/basicio.hpp>
#include <optional>
#include <string>
#include <vector>

#include "media_file.h"
#include "read_budget.h"

namespace tavorel::media {

class MediaFileIo final : public Exiv2::BasicIo {
  public:
    MediaFileIo(MediaFile& file, ReadBudget& budget, std::string path)
        : file_(file), budget_(budget), path_(std::move(path)) {}

    int open() override;
    int close() override { return 0; }
    long write(const Exiv2::byte* data, long count) override;
    long write(Exiv2::BasicIo& source) override;
    int putb(Exiv2::byte data) override;
    Exiv2::DataBuf read(long count) override;
    long read(Exiv2::byte* into, long count) override;
    int getb() override;
    void transfer(Exiv2::BasicIo& source) override;
    int seek(long offset, Exiv2::BasicIo::Position from) override;
    Exiv2::byte* mmap(bool writeable) override;
    int munmap() override { return 0; }
    [[nodiscard]] long tell() const override;
    [[nodiscard]] size_t size() const override;
    [[nodiscard]] bool isopen() const override { return true; }
    [[nodiscard]] int error() const override { return error_ ? 1 : 0; }
    [[nodiscard]] bool eof() const override { return eof_; }
    [[nodiscard]] std::string path() const override { return path_; }

  private:
    void Charge(long count);
    // Copies what it can of [at, at + count) from the bytes read ahead, reading the next ones
    // where they are not there; fewer at the end, nullopt on a failure.
    std::optional<std::size_t> ReadThrough(std::uint64_t at, Exiv2::byte* into, std::size_t count);

    MediaFile& file_;
    ReadBudget& budget_;
    std::string path_;
    std::uint64_t position_ = 0;
    bool eof_ = false;
    bool error_ = false;
    // exiv2 reads a box's or a segment's header a few bytes at a time, and getb() one: each
    // read of the file fetches this many ahead rather than making a system call of each.
    static constexpr std::size_t kAhead = 16 * 1024;
    std::vector<Exiv2::byte> ahead_;
    std::uint64_t aheadAt_ = 0;
};

}  // namespace tavorel::media
