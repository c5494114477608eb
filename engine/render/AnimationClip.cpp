/*
 * Turns a JSON document into keyframe tracks and samples those tracks at a given time.
 * parseAnimationClip checks the document, throws std::runtime_error saying where the fault is, and
 * sorts the tracks before it returns the clip. evaluate depends on that order, because sample and
 * heldFrame use binary searches. Number tracks blend between neighbouring keys, while frames
 * switch in steps.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Has no general body, so a track of another value type needs its own specialisation before sample
// can blend it.
template <class V>
V interpolate(const V& a, const V& b, float t);
template <>
float interpolate(const float& a, const float& b, float t) {
    return lerp(a, b, t);
}
template <>
Vec2 interpolate(const Vec2& a, const Vec2& b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

/// Linear between the keys around the time; the end keys hold outside them.
template <class V>
V sample(const std::vector<AnimationClip::Key<V>>& keys, float time, V identity) {
    if (keys.empty())
        return identity;
    // The two end checks also make the search below land inside the list, so both next and next -
    // 1 are valid.
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const auto& k) { return t < k.time; });
    auto prev = next - 1;
    // Keys at 1 and 3 sampled at 1.5 give a span of 2 and f = 0.25.
    const float span = next->time - prev->time;
    const float f = span > 0 ? (time - prev->time) / span : 1;
    return interpolate(prev->value, next->value, f);
}

// With keys at 0 and 0.5, time 0.49 gives the first sprite and 0.5 the second; times before the
// first key also give the first.
const Sprite* heldFrame(const std::vector<AnimationClip::Key<const Sprite*>>& keys, float time) {
    if (keys.empty())
        return nullptr;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const auto& k) { return t < k.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

float number(const nlohmann::json& j, const std::string& where) {
    if (!j.is_number())
        throw std::runtime_error(where + ": expected a number");
    return j.get<float>();
}

/// A track's keys: arrays [time, values...] of the given width, sorted by time.
const nlohmann::json& keyArray(const nlohmann::json& track, const std::string& name,
                               std::size_t width, std::size_t index) {
    // The width counts the time too. Only the key's shape is checked here; number checks its
    // values.
    const auto& key = track[index];
    if (!key.is_array() || key.size() != width)
        throw std::runtime_error("track \"" + name + "\" key " + std::to_string(index) +
                                 ": expected [time" + (width == 2 ? ", value]" : ", x, y]"));
    return key;
}

// Stable, so keys of equal time stay in file order: two at one time between the ends make a jump
// to the later one.
template <class K>
void sortByTime(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

// Takes the time as given, without applying loop or duration. A track without keys yields its
// neutral value, such as scale 1.
VisualOffset AnimationClip::evaluate(float time) const {
    VisualOffset v;
    v.offset = sample(offset, time, Vec2{0, 0});
    v.scale = sample(scale, time, Vec2{1, 1});
    v.tilt = sample(tilt, time, 0.0f);
    v.alpha = sample(alpha, time, 1.0f);
    v.frame = heldFrame(frames, time);
    return v;
}

AnimationClip parseAnimationClip(const nlohmann::json& doc, const SpriteLookup& sprite) {
    if (!doc.is_object())
        throw std::runtime_error("expected an object with \"tracks\"");
    AnimationClip clip;
    float lastKey = 0;
    for (const auto& [key, value] : doc.items()) {
        if (key == "loop") {
            if (!value.is_boolean())
                throw std::runtime_error("\"loop\": expected true or false");
            clip.loop = value.get<bool>();
        } else if (key == "duration") {
            clip.duration = number(value, "\"duration\"");
            if (clip.duration < 0)
                throw std::runtime_error("\"duration\": must not be negative");
        } else if (key != "tracks") {
            throw std::runtime_error("unknown key \"" + key + "\"");
        }
    }
    const auto tracks = doc.find("tracks");
    if (tracks == doc.end() || !tracks->is_object())
        throw std::runtime_error("\"tracks\": expected an object of tracks");
    for (const auto& [name, track] : tracks->items()) {
        if (!track.is_array())
            throw std::runtime_error("track \"" + name + "\": expected a list of keys");
        const std::string where = "track \"" + name + "\"";
        // Checked before the key loop, so an unknown name fails even with an empty list, and the
        // last branch below can only mean frames.
        if (name != "offset" && name != "scale" && name != "tilt" && name != "alpha" &&
            name != "frames")
            throw std::runtime_error("unknown track \"" + name + "\"");
        for (std::size_t i = 0; i < track.size(); ++i) {
            if (name == "offset" || name == "scale") {
                const auto& k = keyArray(track, name, 3, i);
                auto& keys = name == "offset" ? clip.offset : clip.scale;
                keys.push_back({number(k[0], where), {number(k[1], where), number(k[2], where)}});
            } else if (name == "tilt" || name == "alpha") {
                const auto& k = keyArray(track, name, 2, i);
                auto& keys = name == "tilt" ? clip.tilt : clip.alpha;
                keys.push_back({number(k[0], where), number(k[1], where)});
            } else {  // frames
                const auto& k = keyArray(track, name, 2, i);
                if (!k[1].is_string())
                    throw std::runtime_error(where + ": expected a sprite name");
                const std::string spriteName = k[1].get<std::string>();
                // An empty lookup counts as a missing sprite. The clip keeps the bare pointer, so
                // the sprite must outlive it.
                const Sprite* s = sprite ? sprite(spriteName) : nullptr;
                if (!s)
                    throw std::runtime_error(where + ": no sprite \"" + spriteName + "\"");
                clip.frames.push_back({number(k[0], where), s});
            }
            // Keys are still unsorted here, so the latest time is tracked across every track: ends
            // at 0.5 and 1.2 give 1.2.
            lastKey = std::max(lastKey, number(track[i][0], where));
        }
    }
    sortByTime(clip.offset);
    sortByTime(clip.scale);
    sortByTime(clip.tilt);
    sortByTime(clip.alpha);
    sortByTime(clip.frames);
    // Tests for the key, not for zero, so an explicit duration of 0 is kept.
    if (!doc.contains("duration"))
        clip.duration = lastKey;
    return clip;
}

}  // namespace engine
