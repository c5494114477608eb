// Typed reading of content JSON with exact error messages. Every failure is a
// ContentError "<file>: object '<path>': <field path>: <what>" (scene-level
// settings leave out the object part), and every JSON object of content lists
// the keys it accepts, so a misspelt key stops the load instead of passing
// silently.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Math.h"

namespace engine::content {

/// Where a value sits in content, for messages.
struct Where {
    std::string file;
    std::string object;  ///< the object's path; empty for scene-level settings

    /// Throws the ContentError for a value at `field` (a dotted field path).
    [[noreturn]] void fail(const std::string& field, const std::string& what) const;
};

/// " (did you mean 'x'?)" for the candidate nearest to a misspelt word, or "".
std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates);
/// "a, b, c" (for messages that list what exists).
std::string joinNames(const std::vector<std::string>& names);

// Single values; `field` is the value's field path for messages.
float readNumber(const Json& j, const Where& w, const std::string& field);
int readInteger(const Json& j, const Where& w, const std::string& field);
bool readFlag(const Json& j, const Where& w, const std::string& field);
std::string readString(const Json& j, const Where& w, const std::string& field);
/// Exactly [x, y].
Vec2 readVec2(const Json& j, const Where& w, const std::string& field);
/// [x, y] (z from `z`) or [x, y, z].
Vec3 readVec3(const Json& j, const Where& w, const std::string& field, float z = 0);
/// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] on the 0-to-1 scale.
Color readColor(const Json& j, const Where& w, const std::string& field);

/// One JSON object of content: its keys are checked against the accepted ones
/// when it is made, and its values are read by key with fallbacks.
class Section {
  public:
    /// `path` is the section's own field path ("sprite"), empty for an object's top level.
    Section(const Json& value, Where where, std::string path, std::vector<std::string> keys);

    const Where& where() const { return where_; }
    const Json& json() const { return value_; }
    /// The field path of one of the section's keys ("sprite.image").
    std::string pathOf(const std::string& key) const;
    bool has(const std::string& key) const { return value_.contains(key); }
    const Json& at(const std::string& key) const { return value_.at(key); }
    [[noreturn]] void fail(const std::string& key, const std::string& what) const;

    float number(const std::string& key, float fallback) const;
    int integer(const std::string& key, int fallback) const;
    bool flag(const std::string& key, bool fallback) const;
    std::string string(const std::string& key, const std::string& fallback) const;
    Vec2 vec2(const std::string& key, Vec2 fallback) const;
    Vec3 vec3(const std::string& key, Vec3 fallback) const;
    Color color(const std::string& key, Color fallback) const;
    /// The object below one of this section's keys, with its own accepted keys.
    Section section(const std::string& key, std::vector<std::string> keys) const;

  private:
    const Json& value_;
    Where where_;
    std::string path_;
};

}  // namespace engine::content
