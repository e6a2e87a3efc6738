#pragma once
/// Quoting what a user typed inside a one-line message.

#include <string>
#include <string_view>

namespace app {

/// `text` between single quotes, with control characters written as escapes (\n, \t, \r,
/// else \xNN), so that a message naming it stays one line and sends no terminal controls.
std::string quoteInput(std::string_view text);

} // namespace app
