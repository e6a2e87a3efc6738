#pragma once
/// One diagnostic per broken asset file: a missing or damaged picture, font or sound is named
/// once, however many parts of the engine use it and however often.

#include <string>

namespace sleigh {

/// Writes the diagnostic (see Log.h) for the asset file at `path` the first time any part of
/// the engine reports that path since the last resetAssetReports(); later reports of the same
/// path are dropped. Returns true when this call wrote it. Thread-safe.
bool assetDiagnostic(const std::string& path, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

/// True when a diagnostic about `path` has been written since the last reset.
bool assetWasReported(const std::string& path);

/// Forgets the files reported so far (Stage::reset does this, so each run names its own).
void resetAssetReports();

} // namespace sleigh
