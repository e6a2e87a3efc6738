#pragma once
/// The rough box of a text when no font can measure it.

#include "sleigh/Types.h"

#include <string>

namespace sleigh {

/// A box for `text` at `size` points without its font: 0.6 of the size per character (UTF-8
/// lead bytes), 1.2 of the size high; a size below zero counts as zero. The stage without font
/// metrics and every backend whose font cannot be read use this, so layout and taps stay
/// sensible and agree everywhere.
Size estimateTextSize(float size, const std::string& text);

} // namespace sleigh
