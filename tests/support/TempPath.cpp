/*
 * Joins the process id with an atomic counter, so calls from several threads still get different
 * names, starting at 1.
 */
#include "tests/support/TempPath.h"

#include <unistd.h>

#include <atomic>

namespace testing_support {

std::filesystem::path tempPath(const std::string& name) {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("frosting-" + name + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(++counter));
}

}  // namespace testing_support
