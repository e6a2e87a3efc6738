#include "sleigh/kit/FileBytes.h"

#include <filesystem>
#include <fstream>

namespace sleigh::kit {

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path) {
    // Only regular files: a folder opens as a stream and its first read throws from inside
    // the stream buffer, where no stream flag catches it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file cut while it is read gives what was there.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace sleigh::kit
