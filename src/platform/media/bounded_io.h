#pragma once

// An exiv2 input (its memory input, for a file's bytes) that charges every read to a ReadBudget
// and refuses every write, so that the library can neither change them nor be led to read
// forever.

#include <exiv2/basicio.hpp>
#include <utility>

#include "read_budget.h"

namespace tavorel::media {

// Thrown through exiv2 when the file's budget is spent, or when it asks to write; caught by the
// picture reader.
struct BudgetSpent {};
struct WriteRefused {};

template <class Io>
class BoundedIo final : public Io {
  public:
    template <class... Args>
    explicit BoundedIo(ReadBudget& budget, Args&&... args)
        : Io(std::forward<Args>(args)...), budget_(budget) {}

    Exiv2::DataBuf read(long count) override {
        Charge(count);
        return Io::read(count);
    }
    long read(Exiv2::byte* buf, long count) override {
        Charge(count);
        return Io::read(buf, count);
    }
    int getb() override {
        Charge(1);
        return Io::getb();
    }
    int seek(long offset, Exiv2::BasicIo::Position from) override {
        Charge(0);
        return Io::seek(offset, from);
    }
    Exiv2::byte* mmap(bool writeable) override {
        Charge(0);
        if (writeable) throw WriteRefused{};
        return Io::mmap(false);
    }

    long write(const Exiv2::byte* /*data*/, long /*count*/) override { return 0; }
    long write(Exiv2::BasicIo& /*source*/) override { return 0; }
    int putb(Exiv2::byte /*data*/) override { return EOF; }
    void transfer(Exiv2::BasicIo& /*source*/) override { throw WriteRefused{}; }

  private:
    void Charge(long count) {
        if (!budget_.Spend(count > 0 ? static_cast<std::uint64_t>(count) : 0)) {
            throw BudgetSpent{};
        }
    }

    ReadBudget& budget_;
};

}  // namespace tavorel::media
