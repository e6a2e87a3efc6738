/*
 * Builds the quoted text byte by byte, so that replay messages can show odd input on one line.
 */
#include "app/QuoteInput.h"

#include <cstdio>

namespace app {

std::string quoteInput(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20; unsigned, UTF-8 text
        // passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "'";
}

} // namespace app
