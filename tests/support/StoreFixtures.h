#pragma once
/// Damaged store files, made the way a bad disk would leave them.

#include <filesystem>
#include <string>

/// Flips one byte of `key` in the key index of the closed store `file`, leaving its table
/// intact: a lookup by key then misses the row, while a scan of the table still finds it.
/// Returns false when the index or the key could not be found.
bool breakKeyIndex(const std::filesystem::path& file, const std::string& key);
