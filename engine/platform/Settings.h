// The settings store: integers by key in a small file. Every write goes to a
// temporary file that is flushed and renamed over the old one, so a crash
// keeps either the old value or the new one. An unreadable file gives
// defaults and one error line, never a crash; a folder that cannot be written
// keeps the settings in memory and says so once. Temporary files left by a
// killed game are removed when the store opens its folder.
#pragma once

#include <map>
#include <string>

namespace engine {

class Settings {
  public:
    /// Keeps its file in `folder` (created when missing); empty keeps it in memory only.
    explicit Settings(std::string folder);
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& filePath() const { return file_; }
    /// Reads the file again (tests, and a second process sharing the folder).
    void reload();

  private:
    /// Writes every value to the file (atomically); logs and keeps the old file on failure.
    void save();
    std::string folder_;
    std::string file_;
    std::map<std::string, int> values_;
    bool saveFailing_ = false;  ///< the last save failed (and said so)
};

}  // namespace engine
