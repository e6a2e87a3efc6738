#include "app/Decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

// Not std::from_chars: the WebAssembly toolchain's standard library has no floating-point
// version of it, and both builds must read a replay the same way. strtod accepts more than
// a plain decimal (leading spaces, '+', hexadecimal, "inf"), so the characters are checked
// first; the game never changes the C locale, so '.' is the decimal point.
std::optional<double> parseDecimal(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

} // namespace app
