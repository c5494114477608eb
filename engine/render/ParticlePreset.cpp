/*
 * Builds a particle preset from a JSON object, one key at a time, checking types and limits as the
 * values are read. Small readers turn a JSON value into a number or a range and throw with the
 * key's name when it does not fit, so the first bad value ends the parse and no half-filled preset
 * gets out. Absent keys leave the preset's own defaults.
 */
#include "engine/render/ParticlePreset.h"

#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Only builds the error; the caller throws it. A bad size reads: "size": expected [min, max].
std::runtime_error fieldError(const std::string& key, const std::string& what) {
    return std::runtime_error("\"" + key + "\": " + what);
}

float number(const Json& j, const std::string& key) {
    if (!j.is_number())
        throw fieldError(key, "expected a number");
    return j.get<float>();
}

// A single number stands for a range without spread: 3 gives min 3 and max 3.
FloatRange range(const Json& j, const std::string& key) {
    if (j.is_number())
        return {j.get<float>(), j.get<float>()};
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw fieldError(key, "expected [min, max]");
    FloatRange r{j[0].get<float>(), j[1].get<float>()};
    if (r.max < r.min)
        throw fieldError(key, "the first number must not be above the second");
    return r;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the unsigned step.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

float FloatRange::pick() const {
    return Random::range(min, max);
}

bool parseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    float channels[4] = {1, 1, 1, 1};
    // The length check leaves 6 or 8 digits, so text[i + 1] exists for each pair. "#ff8000" gives
    // 255, 128 and 0, that is 1, about 0.502 and 0; with no fourth pair alpha stays 1. out is
    // written only once all digits have passed.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

ParticlePreset parseParticlePreset(const Json& doc, const SpriteLookup& sprite) {
    if (!doc.is_object())
        throw std::runtime_error("expected an object");
    ParticlePreset p;
    for (const auto& [key, v] : doc.items()) {
        if (key == "sprite") {
            if (!v.is_string())
                throw fieldError(key, "expected a sprite name");
            // An empty lookup function counts as a sprite not found, since calling it would throw
            // std::bad_function_call.
            p.sprite = sprite ? sprite(v.get<std::string>()) : nullptr;
            if (!p.sprite)
                throw fieldError(key, "no sprite \"" + v.get<std::string>() + "\"");
        } else if (key == "duration") {
            p.duration = number(v, key);
            if (p.duration <= 0)
                throw fieldError(key, "must be above 0");
        } else if (key == "loop" || key == "fadeOut") {
            if (!v.is_boolean())
                throw fieldError(key, "expected true or false");
            (key == "loop" ? p.loop : p.fadeOut) = v.get<bool>();
        } else if (key == "burst" || key == "order") {
            if (!v.is_number_integer())
                throw fieldError(key, "expected a whole number");
            (key == "burst" ? p.burst : p.order) = v.get<int>();
            // Tests burst whichever of the two keys was read; order has no lower limit here.
            if (p.burst < 0)
                throw fieldError(key, "must not be negative");
        } else if (key == "rate") {
            p.rate = number(v, key);
            if (p.rate < 0)
                throw fieldError(key, "must not be negative");
        } else if (key == "lifetime") {
            p.lifetime = range(v, key);
            // range has already made sure that min is not above max, so this one test covers the
            // whole range.
            if (p.lifetime.min <= 0)
                throw fieldError(key, "must be above 0");
        } else if (key == "speed") {
            p.speed = range(v, key);
        } else if (key == "angle") {
            p.angle = range(v, key);
        } else if (key == "gravity") {
            p.gravity = number(v, key);
        } else if (key == "size") {
            p.size = range(v, key);
        } else if (key == "endSize") {
            p.endSize = number(v, key);
        } else if (key == "spin") {
            p.spin = range(v, key);
        } else if (key == "spawnRadius") {
            p.spawnRadius = number(v, key);
        } else if (key == "colors") {
            if (!v.is_array())
                throw fieldError(key, "expected a list of \"#rrggbb\" colours");
            for (const auto& c : v) {
                Color color;
                if (!c.is_string() || !parseHexColor(c.get<std::string>(), color))
                    throw fieldError(key, "expected \"#rrggbb\" colours, found " + c.dump());
                p.colors.push_back(color);
            }
        } else if (key == "layer") {
            if (!v.is_string())
                throw fieldError(key, "expected a sorting layer name");
            p.layer = v.get<std::string>();
        } else {
            // A misspelt key stops the parse here instead of silently leaving a default in place.
            throw std::runtime_error("unknown key \"" + key + "\"");
        }
    }
    return p;
}

}  // namespace engine
