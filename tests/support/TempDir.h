#pragma once
/// A fresh temporary folder for one test, removed with everything in it at the end.

#include <filesystem>
#include <string>

/// Creates /tmp/yulefind-test-XXXXXX (mkdtemp) and removes it recursively when destroyed.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
