// The settings store. The file is a JSON object of key -> integer:
//
//     {"Consent": 1, "ConsentSet": 0}
//
// Every change is written at once: to a temporary file in the same folder,
// flushed to the disk, then renamed over the old file, so a crash or a power
// loss leaves either the old file or the new one, never half of one.
#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/BrowserStorage.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";

// --- file access: the only code that touches the settings folder ---------

std::string lastError() {
    return std::strerror(errno);
}

/// Makes the folder and its parents; false (with the reason) when it cannot.
bool makeFolder(const std::string& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (std::filesystem::is_directory(folder, ec))
        return true;
    why = ec ? ec.message() : "not a folder";
    return false;
}

enum class ReadResult { Read, Missing, Failed };

ReadResult readWhole(const std::string& path, std::string& out, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT)
            return ReadResult::Missing;
        why = lastError();
        return ReadResult::Failed;
    }
    out.clear();
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        why = "read error";
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

/// Writes `text` to `path` atomically: temporary file, flush, fsync, rename,
/// then fsync of the folder so the rename itself survives a power loss.
bool writeAtomically(const std::string& folder, const std::string& path, const std::string& text,
                     std::string& why) {
    // One temporary name per process, so two games sharing a folder never
    // write into each other's half-finished file.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        why = "cannot create " + temp + ": " + lastError();
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    if (!ok)
        why = "cannot write " + temp + ": " + lastError();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        if (why.empty())
            why = "cannot close " + temp + ": " + lastError();
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        why = "cannot replace " + path + ": " + lastError();
        std::remove(temp.c_str());
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

/// The pid in a name of our temporary pattern (`settings.json.<pid>.tmp`), or 0.
pid_t tempOwner(const std::string& name) {
    const std::string prefix = std::string(kFileName) + ".";
    const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

/// A process with this pid exists (or may: we lack the right to ask).
bool processAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

/// Removes the temporary files that a killed game left half-written. Only
/// our own pattern, and only files whose writer is no longer running: a
/// second game sharing the folder may be writing its own right now.
void removeStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const pid_t owner = tempOwner(entry.path().filename().string());
        if (owner <= 0 || owner == ::getpid() || processAlive(owner))
            continue;
        std::error_code removeError;
        if (entry.is_regular_file(removeError))
            std::filesystem::remove(entry.path(), removeError);
    }
}

// --- format ---------------------------------------------------------------

/// The stored values, or nothing (with the reason) when the text is not a
/// settings file at all. Keys whose values are not 32-bit integers are
/// skipped and named in `skipped`.
std::optional<std::map<std::string, int>> parse(const std::string& text, std::string& why,
                                                std::string& skipped) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = text.empty() ? "the file is empty" : "the file is not valid JSON (cut short?)";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "the file does not hold an object of key to whole number";
        return std::nullopt;
    }
    std::map<std::string, int> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        bool fits = false;
        long long n = 0;
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                const auto u = v.get<unsigned long long>();
                fits = u <= static_cast<unsigned long long>(INT_MAX);
                n = static_cast<long long>(fits ? u : 0);
            } else {
                n = v.get<long long>();
                fits = n >= INT_MIN && n <= INT_MAX;
            }
        }
        if (!fits) {
            skipped += (skipped.empty() ? "'" : ", '") + it.key() + "'";
            continue;
        }
        values[it.key()] = static_cast<int>(n);
    }
    return values;
}

std::string format(const std::map<std::string, int>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values)
        doc[k] = v;
    return doc.dump(2) + "\n";
}

}  // namespace

Settings::Settings(std::string folder) {
    if (folder.empty())
        return;  // in memory only
    std::string why;
    if (!makeFolder(folder, why)) {
        log::error("settings: cannot use the folder " + folder + " (" + why +
                   "); settings are kept in memory only");
        return;
    }
    file_ = (std::filesystem::path(folder) / kFileName).string();
    folder_ = std::move(folder);
    removeStaleTemporaries(folder_);
    reload();
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value)
        return;
    values_[key] = value;
    save();
}

bool Settings::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void Settings::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0)
        save();
}

void Settings::reload() {
    if (file_.empty())
        return;
    std::string text, why;
    switch (readWhole(file_, text, why)) {
        case ReadResult::Missing:
            values_.clear();  // a first run
            return;
        case ReadResult::Failed:
            values_.clear();
            log::error("settings: cannot read " + file_ + " (" + why + "); using defaults");
            return;
        case ReadResult::Read:
            break;
    }
    std::string skipped;
    auto parsed = parse(text, why, skipped);
    if (!parsed) {
        values_.clear();
        log::error("settings: " + file_ + " is unreadable (" + why + "); using defaults");
        return;
    }
    values_ = std::move(*parsed);
    if (!skipped.empty())
        log::error("settings: " + file_ + ": skipped keys without a whole number: " + skipped);
}

void Settings::save() {
    if (file_.empty())
        return;
    std::string why;
    if (writeAtomically(folder_, file_, format(values_), why)) {
        saveFailing_ = false;
        persistToBrowserStorage();
        return;
    }
    // A folder that cannot be written (read-only, full) fails every save the
    // same way: say it once, then play on with the values in memory.
    if (!saveFailing_)
        log::error("settings: not saved (" + why +
                   "); the game plays on and keeps its settings in memory until they can be saved");
    saveFailing_ = true;
}

}  // namespace engine
