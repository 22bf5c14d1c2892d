// Packs PNG pictures into one Windows icon file: tavorel_icon_pack OUT.ico IN.png...
// Windows reads PNG-compressed icon images directly (since Vista), so each picture goes in as it
// is, and the shell picks the size it needs for the taskbar, the Start menu and Explorer.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::vector<unsigned char> bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t BigEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// The size comes from the PNG's header chunk, which the format puts first.
bool ReadPicture(const std::string& path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    picture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (picture.bytes.size() < 24 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), picture.bytes.begin()) ||
        std::string(picture.bytes.begin() + 12, picture.bytes.begin() + 16) != "IHDR") {
        return false;
    }
    picture.width = BigEndian32(picture.bytes, 16);
    picture.height = BigEndian32(picture.bytes, 20);
    return picture.width >= 1 && picture.width <= 256 && picture.height >= 1 &&
           picture.height <= 256;
}

void Put16(std::ostream& out, std::uint32_t value) {
    out.put(static_cast<char>(value & 0xff)).put(static_cast<char>(value >> 8 & 0xff));
}

void Put32(std::ostream& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: tavorel_icon_pack OUT.ico IN.png...\n";
        return 2;
    }
    std::vector<Picture> pictures(static_cast<std::size_t>(argc - 2));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!ReadPicture(argv[i + 2], pictures[i])) {
            std::cerr << "tavorel_icon_pack: not a PNG picture of at most 256 pixels: "
                      << argv[i + 2] << '\n';
            return 1;
        }
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<std::uint32_t>(pictures.size()));
    constexpr std::uint32_t kHeaderSize = 6;
    constexpr std::uint32_t kEntrySize = 16;
    std::uint32_t offset = kHeaderSize + kEntrySize * static_cast<std::uint32_t>(pictures.size());
    for (const Picture& picture : pictures) {
        // 256 pixels is written as 0, the one size a byte cannot hold.
        out.put(static_cast<char>(picture.width & 0xff));
        out.put(static_cast<char>(picture.height & 0xff));
        out.put(0);      // not a palette picture
        out.put(0);      // reserved
        Put16(out, 1);   // colour planes
        Put16(out, 32);  // bits a pixel
        Put32(out, static_cast<std::uint32_t>(picture.bytes.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(picture.bytes.size());
    }
    for (const Picture& picture : pictures) {
        out.write(reinterpret_cast<const char*>(picture.bytes.data()),
                  static_cast<std::streamsize>(picture.bytes.size()));
    }
    out.close();
    if (!out) {
        std::cerr << "tavorel_icon_pack: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
