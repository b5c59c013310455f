/*
 * Makes a uniquely named temporary folder and deletes it with its contents on destruction; if
 * creation fails, the path stays empty and nothing is deleted.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace sparvo::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sparvo-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace sparvo::testing
