#pragma once
/// Reading decimal numbers from the command line and from replay files.

#include <optional>
#include <string_view>

namespace app {

/// The finite decimal number that is the whole of `text` ("12", "-0.5", "1e3"); nothing
/// else is accepted: no sign '+', no spaces, no hexadecimal, no "inf" or "nan", nothing
/// out of range, nothing after the number ("12s").
std::optional<double> parseDecimal(std::string_view text);

} // namespace app
