// Field codecs: how each kind of behaviour field (numbers, text, vectors,
// colours, objects, sprites, clips, lists of them) is read from content and
// written back as JSON. A new field type is added here, in one place.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

namespace engine {

using Json = nlohmann::json;

/// Raised for bad content; the message names the file, object and field.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Resolves names in content: objects (by name or path), sprites, clips.
class ContentResolver {
  public:
    virtual ~ContentResolver() = default;
    // Null means that the name was not found, here and in the two lookups below; the codecs turn
    // it into a ContentError quoting the name.
    virtual GameObject* object(const std::string& nameOrPath) = 0;
    virtual const Sprite* sprite(const std::string& name) = 0;
    virtual const AudioClip* clip(const std::string& name) = 0;
};

/// Resolves nothing: for plain values (numbers, colours, text), which name no
/// objects or assets.
class NoNamesResolver : public ContentResolver {
  public:
    // With these null answers, a codec that does look up a name refuses it as unknown.
    GameObject* object(const std::string&) override { return nullptr; }
    const Sprite* sprite(const std::string&) override { return nullptr; }
    const AudioClip* clip(const std::string&) override { return nullptr; }
};

/// Converts a field's value to and from JSON. Throws ContentError (without
/// context: the caller adds file, object and field) on a wrong type.
template <class T>
struct FieldCodec;

// Strict about the type: 0, 1 and "true" are refused, not converted.
template <>
struct FieldCodec<bool> {
    static constexpr const char* kind = "bool";
    static Json save(bool v) { return v; }
    static void load(bool& v, const Json& j, ContentResolver&) {
        if (!j.is_boolean())
            throw ContentError("expected true or false");
        v = j.get<bool>();
    }
};
// Judges the value and not its spelling, so 3.0 loads as 3 while 2.5 is refused. The target is
// written last, so a refused value leaves it unchanged.
template <>
struct FieldCodec<int> {
    static constexpr const char* kind = "integer";
    static Json save(int v) { return v; }
    static void load(int& v, const Json& j, ContentResolver&) {
        if (!j.is_number())
            throw ContentError("expected a whole number");
        // Checked as a double first: converting an out-of-range value is undefined.
        const double d = j.get<double>();
        // Both limits of int are exact in a double, so the comparison is exact at the edges.
        // Written as a negated range so that NaN, for which every comparison is false, is refused
        // as well.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
            throw ContentError("out of range: expected a whole number from " +
                               std::to_string(std::numeric_limits<int>::min()) + " to " +
                               std::to_string(std::numeric_limits<int>::max()));
        if (d != std::floor(d))
            throw ContentError("expected a whole number");
        v = static_cast<int>(d);
    }
};
// Accepts whole numbers as well as fractions. Values are rounded to float precision, so a saved
// number can differ slightly from the one in content.
template <>
struct FieldCodec<float> {
    static constexpr const char* kind = "number";
    static Json save(float v) { return v; }
    static void load(float& v, const Json& j, ContentResolver&) {
        if (!j.is_number())
            throw ContentError("expected a number");
        const double d = j.get<double>();
        // Tested before the cast, since converting a double beyond float's range is undefined:
        // 1e39 is refused, as the largest float is about 3.4e38. The negated form also catches NaN
        // and infinity.
        if (!(std::abs(d) <= std::numeric_limits<float>::max()))
            throw ContentError("out of range: expected a number a float can hold");
        v = static_cast<float>(d);
    }
};
// Numbers are not turned into text: "5" loads, 5 is refused.
template <>
struct FieldCodec<std::string> {
    static constexpr const char* kind = "string";
    static Json save(const std::string& v) { return v; }
    static void load(std::string& v, const Json& j, ContentResolver&) {
        if (!j.is_string())
            throw ContentError("expected a string");
        v = j.get<std::string>();
    }
};
// Saving writes all three components, while loading also takes two and sets z to 0, so [1, 2]
// becomes (1, 2, 0) whatever z the field held before. readVec3 differs here: its caller supplies
// the missing z.
template <>
struct FieldCodec<Vec3> {
    static constexpr const char* kind = "vector";
    static Json save(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
    static void load(Vec3& v, const Json& j, ContentResolver&) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            throw ContentError("expected a vector [x, y] or [x, y, z]");
        for (auto& e : j)
            if (!e.is_number())
                throw ContentError("expected a vector of numbers");
        v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    }
};
// Saving uses the list form with alpha, so a colour loaded from "#ff0000" is written back as [1,
// 0, 0, 1], which load accepts too.
template <>
struct FieldCodec<Color> {
    static constexpr const char* kind = "colour";
    static Json save(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void load(Color& c, const Json& j, ContentResolver&);  // "#rrggbb[aa]" or [r,g,b,a]
};
// Saves the object's path, or null for an empty reference; load accepts both back, the path
// through the resolver.
template <>
struct FieldCodec<ObjRef> {
    static constexpr const char* kind = "object";
    static Json save(const ObjRef& r);
    static void load(ObjRef& r, const Json& j, ContentResolver& res);
};
// Shares the JSON form of a plain object reference and adds one rule: the object must have a
// component C when the value is loaded.
template <class C>
struct FieldCodec<Ref<C>> {
    static constexpr const char* kind = "object";
    static Json save(const Ref<C>& r) { return FieldCodec<ObjRef>::save(r.ref()); }
    static void load(Ref<C>& r, const Json& j, ContentResolver& res) {
        // Resolved into a local first, so the field keeps its old value when the name is unknown
        // or the component is missing.
        ObjRef o;
        FieldCodec<ObjRef>::load(o, j, res);
        // An empty reference passes this test, which lets null clear the field.
        if (o && !o->template get<C>())
            throw ContentError("object '" + o->name + "' lacks the needed component");
        r = Ref<C>(o.get());
    }
};
// Stored by name in JSON and as the resolver's own pointer in the field, without copying the
// sprite. Null stands for no sprite in both directions, so an unset field survives a save and
// load.
template <>
struct FieldCodec<const Sprite*> {
    static constexpr const char* kind = "sprite";
    static Json save(const Sprite* s) { return s ? Json(s->name) : Json(); }
    static void load(const Sprite*& s, const Json& j, ContentResolver& res) {
        if (j.is_null()) {
            s = nullptr;
            return;
        }
        if (!j.is_string())
            throw ContentError("expected a sprite name");
        s = res.sprite(j.get<std::string>());
        if (!s)
            throw ContentError("no sprite named '" + j.get<std::string>() + "'");
    }
};
// Follows the sprite codec's rules, with names looked up among clips: null clears the field, and
// an unknown name is an error, not an empty field.
template <>
struct FieldCodec<const AudioClip*> {
    static constexpr const char* kind = "clip";
    static Json save(const AudioClip* c) { return c ? Json(c->name) : Json(); }
    static void load(const AudioClip*& c, const Json& j, ContentResolver& res) {
        if (j.is_null()) {
            c = nullptr;
            return;
        }
        if (!j.is_string())
            throw ContentError("expected a clip name");
        c = res.clip(j.get<std::string>());
        if (!c)
            throw ContentError("no clip named '" + j.get<std::string>() + "'");
    }
};
// Hands each element to the codec for T, so lists work for any element type whose codec fits,
// lists of lists included. An empty JSON list gives an empty vector, but null is refused.
template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static Json save(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& e : v)
            a.push_back(FieldCodec<T>::save(e));
        return a;
    }
    static void load(std::vector<T>& v, const Json& j, ContentResolver& res) {
        if (!j.is_array())
            throw ContentError("expected a list");
        // Filled separately and moved into the field at the end, so one bad element leaves the old
        // list whole. Elements start default-constructed, which T must allow.
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::load(out[i], j[i], res);
            } catch (const ContentError& e) {
                // Puts the index, counted from 0, before the element's message; nested lists add
                // one at each level, as in "[1]: [0]: expected a number". Loading stops at the
                // first bad element.
                throw ContentError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
};

}  // namespace engine
