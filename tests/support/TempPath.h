// Paths for test files, unique per process, so test runs side by side never
// share or remove each other's files.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// <temp>/frosting-<name>-<process id>-<n>, n counting up within the process.
/// Nothing is created.
std::filesystem::path tempPath(const std::string& name);

}  // namespace testing_support
