/*
 * Turns JSON values into typed ones and reports each refusal with its place in the content. Plain
 * values and colours go through the field codecs, whose messages carry no context; the functions
 * here catch the ContentError and throw it again through Where::fail, while vectors are checked
 * directly. Section checks its keys once on construction, then its getters pass the value and its
 * dotted path to the same read functions. Misspelt words get a hint from didYouMean, which ranks
 * candidates by edit distance.
 */
#include "engine/content/ContentReader.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace engine::content {
namespace {

// Levenshtein distance ignoring case, kept in a single row: before each pass, row[j] is the cost
// of turning the letters of `a` read so far into the first j letters of `b`. For "ar" and "art"
// the row goes 0 1 2 3, then 1 0 1 2, then 2 1 0 1, so the distance is 1.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, because the next column needs the previous pass's value
            // here as its diagonal.
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The JSON library has separate types for signed, unsigned and floating-point numbers; they all
// fall to the default.
std::string describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

/// A plain value through its field codec, so content and fields agree on
/// what each holds; a refusal names what was found (a number refused for a
/// number field by its value).
template <class T>
T decoded(const Json& j, const Where& w, const std::string& field) {
    constexpr bool numeric = std::is_same_v<T, int> || std::is_same_v<T, float>;
    T v{};
    NoNamesResolver none;
    // Where::fail throws, so the return below is reached only with a decoded value. For an integer
    // field, 2.5 is reported as "expected a whole number, found 2.5", and a string as "found a
    // string".
    try {
        FieldCodec<T>::load(v, j, none);
    } catch (const ContentError& e) {
        w.fail(field, std::string(e.what()) + ", found " +
                          (numeric && j.is_number() ? j.dump() : describe(j)));
    }
    return v;
}

}  // namespace

void Where::fail(const std::string& field, const std::string& what) const {
    std::string message = file + ": ";
    if (!object.empty())
        message += "object '" + object + "': ";
    if (!field.empty())
        message += field + ": ";
    throw ContentError(message + what);
}

std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    // Starts one above the largest distance accepted, as the test below is strict. A 6-letter word
    // starts at 3 and accepts up to 2 edits; a 12-letter word starts at 5 and accepts up to 4. On
    // a tie the earlier candidate stays.
    std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 3) + 1;
    for (const std::string& c : candidates) {
        const std::size_t d = editDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? " (did you mean '" + *best + "'?)" : std::string();
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

float readNumber(const Json& j, const Where& w, const std::string& field) {
    return decoded<float>(j, w, field);
}

int readInteger(const Json& j, const Where& w, const std::string& field) {
    return decoded<int>(j, w, field);
}

bool readFlag(const Json& j, const Where& w, const std::string& field) {
    return decoded<bool>(j, w, field);
}

std::string readString(const Json& j, const Where& w, const std::string& field) {
    return decoded<std::string>(j, w, field);
}

Vec2 readVec2(const Json& j, const Where& w, const std::string& field) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        w.fail(field, "expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

Vec3 readVec3(const Json& j, const Where& w, const std::string& field, float z) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        w.fail(field, "expected [x, y] or [x, y, z]");
    // Checked before get, which would throw the JSON library's own exception on a string instead
    // of a ContentError.
    for (const Json& e : j)
        if (!e.is_number())
            w.fail(field, "expected [x, y] or [x, y, z] of numbers");
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : z};
}

Color readColor(const Json& j, const Where& w, const std::string& field) {
    Color c;
    NoNamesResolver none;
    try {
        FieldCodec<Color>::load(c, j, none);
    } catch (const ContentError& e) {
        w.fail(field, e.what());
    }
    return c;
}

// Only a reference to the JSON is kept, so the document must outlive the section. The body uses
// the members because the parameters have been moved from. In a section "sprite" that accepts
// "image", the key "imge" fails as "sprite.imge: unknown key (did you mean 'image'?)".
Section::Section(const Json& value, Where where, std::string path, std::vector<std::string> keys)
    : value_(value), where_(std::move(where)), path_(std::move(path)) {
    if (!value_.is_object())
        where_.fail(path_, "expected an object {...}, found " + describe(value_));
    for (auto& [key, v] : value_.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            fail(key, "unknown key" + didYouMean(key, keys));
    }
}

std::string Section::pathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void Section::fail(const std::string& key, const std::string& what) const {
    where_.fail(pathOf(key), what);
}

float Section::number(const std::string& key, float fallback) const {
    // The fallback stands in for a missing key only; a key that is present with null is refused,
    // here and in the other getters.
    return has(key) ? readNumber(at(key), where_, pathOf(key)) : fallback;
}

int Section::integer(const std::string& key, int fallback) const {
    return has(key) ? readInteger(at(key), where_, pathOf(key)) : fallback;
}

bool Section::flag(const std::string& key, bool fallback) const {
    return has(key) ? readFlag(at(key), where_, pathOf(key)) : fallback;
}

std::string Section::string(const std::string& key, const std::string& fallback) const {
    return has(key) ? readString(at(key), where_, pathOf(key)) : fallback;
}

Vec2 Section::vec2(const std::string& key, Vec2 fallback) const {
    return has(key) ? readVec2(at(key), where_, pathOf(key)) : fallback;
}

Vec3 Section::vec3(const std::string& key, Vec3 fallback) const {
    // A two-element list takes z from the fallback: [1, 2] with fallback (0, 0, 5) gives (1, 2,
    // 5).
    return has(key) ? readVec3(at(key), where_, pathOf(key), fallback.z) : fallback;
}

Color Section::color(const std::string& key, Color fallback) const {
    return has(key) ? readColor(at(key), where_, pathOf(key)) : fallback;
}

Section Section::section(const std::string& key, std::vector<std::string> keys) const {
    // The key must exist, so check has first: at throws the JSON library's exception for a missing
    // key, not a ContentError.
    return Section(at(key), where_, pathOf(key), std::move(keys));
}

}  // namespace engine::content
