/*
 * Decodes UTF-8 into code points. A bad lead byte, a sequence cut off by the end or a wrong
 * continuation byte gives U+FFFD and skips one byte, so decoding resumes at the very next one.
 */
#include "sleigh/kit/Utf8.h"

namespace sleigh::kit {

std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xe  ? 2
                    : (c >> 3) == 0x1e ? 3
                                       : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for E2 82 AC, extra is 2, the mask 0x0f, and cp
        // goes 0x2, 0x82, 0x20ac.
        std::uint32_t cp = extra == 0 ? c : (c & (0x3fu >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((d & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3f);
        }
        out.push_back(ok ? cp : 0xfffd);
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

} // namespace sleigh::kit
