#pragma once
/// The game files that the page fetches while the game already runs.

#include "sleigh/FileArrival.h"

namespace sleigh::web::detail {

/// Reads the page's counts of files fetched after the boot files (arrived, finally failed,
/// in all). A page that fetched everything before the game started reports none.
class PageFiles : public FileArrival {
  public:
    FileCounts counts() override;
};

} // namespace sleigh::web::detail
