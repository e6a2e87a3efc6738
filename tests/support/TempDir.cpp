/*
 * Creates a uniquely named folder for a test and deletes it again, using error codes instead of
 * exceptions during cleanup because that runs in a destructor.
 */
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "yulefind-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy; the final
    // name is read from that copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only entries behind; make them writable so removal succeeds.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // This runs before the iterator advances, and advancing is what opens a subfolder, so a
        // locked folder is unlocked before it is entered.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}
