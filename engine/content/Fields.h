// One table per behaviour class names its fields, static fields and public
// operations. The same table serves content loading, the automation protocol
// and error messages.
//
//     void DressingScript::bind(Binder<DressingScript>& b) {
//         b.field("maxItemNumber", &DressingScript::maxItemNumber);
//         b.field("hats", &DressingScript::hats);
//         b.staticField("hatNum", &DressingScript::hatNum);
//         b.operation("GoToNextScene", &DressingScript::GoToNextScene);
//     }
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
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
    virtual GameObject* object(const std::string& nameOrPath) = 0;
    virtual const Sprite* sprite(const std::string& name) = 0;
    virtual const AudioClip* clip(const std::string& name) = 0;
};

/// Resolves nothing: for plain values (numbers, colours, text), which name no
/// objects or assets.
class NoNamesResolver : public ContentResolver {
  public:
    GameObject* object(const std::string&) override { return nullptr; }
    const Sprite* sprite(const std::string&) override { return nullptr; }
    const AudioClip* clip(const std::string&) override { return nullptr; }
};

/// Converts a field's value to and from JSON. Throws ContentError (without
/// context: the caller adds file, object and field) on a wrong type.
template <class T>
struct FieldCodec;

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
template <>
struct FieldCodec<int> {
    static constexpr const char* kind = "integer";
    static Json save(int v) { return v; }
    static void load(int& v, const Json& j, ContentResolver&) {
        if (!j.is_number())
            throw ContentError("expected a whole number");
        // Checked as a double first: converting an out-of-range value is undefined.
        const double d = j.get<double>();
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
            throw ContentError("out of range: expected a whole number from " +
                               std::to_string(std::numeric_limits<int>::min()) + " to " +
                               std::to_string(std::numeric_limits<int>::max()));
        if (d != std::floor(d))
            throw ContentError("expected a whole number");
        v = static_cast<int>(d);
    }
};
template <>
struct FieldCodec<float> {
    static constexpr const char* kind = "number";
    static Json save(float v) { return v; }
    static void load(float& v, const Json& j, ContentResolver&) {
        if (!j.is_number())
            throw ContentError("expected a number");
        const double d = j.get<double>();
        if (!(std::abs(d) <= std::numeric_limits<float>::max()))
            throw ContentError("out of range: expected a number a float can hold");
        v = static_cast<float>(d);
    }
};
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
template <>
struct FieldCodec<Color> {
    static constexpr const char* kind = "colour";
    static Json save(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void load(Color& c, const Json& j, ContentResolver&);  // "#rrggbb[aa]" or [r,g,b,a]
};
template <>
struct FieldCodec<ObjRef> {
    static constexpr const char* kind = "object";
    static Json save(const ObjRef& r);
    static void load(ObjRef& r, const Json& j, ContentResolver& res);
};
template <class C>
struct FieldCodec<Ref<C>> {
    static constexpr const char* kind = "object";
    static Json save(const Ref<C>& r) { return FieldCodec<ObjRef>::save(r.ref()); }
    static void load(Ref<C>& r, const Json& j, ContentResolver& res) {
        ObjRef o;
        FieldCodec<ObjRef>::load(o, j, res);
        if (o && !o->template get<C>())
            throw ContentError("object '" + o->name + "' lacks the needed component");
        r = Ref<C>(o.get());
    }
};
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
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::load(out[i], j[i], res);
            } catch (const ContentError& e) {
                throw ContentError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
};

/// The scene objects a field holds: one (`list` false; null when empty) or a
/// list of them, so the automation protocol can describe the objects
/// themselves rather than their names.
struct HeldObjects {
    bool list = false;
    std::vector<GameObject*> objects;
};
template <class T>
struct ObjectsHeld {
    static constexpr bool any = false;
};
template <>
struct ObjectsHeld<ObjRef> {
    static constexpr bool any = true;
    static GameObject* of(const ObjRef& r) { return r.get(); }
};
template <class C>
struct ObjectsHeld<Ref<C>> {
    static constexpr bool any = true;
    static GameObject* of(const Ref<C>& r) { return r.ref().get(); }
};
template <class T>
HeldObjects heldObjects(const T& v) {
    return {false, {ObjectsHeld<T>::of(v)}};
}
template <class T>
HeldObjects heldObjects(const std::vector<T>& v) {
    HeldObjects h{true, {}};
    for (const T& e : v)
        h.objects.push_back(ObjectsHeld<T>::of(e));
    return h;
}
template <class T>
constexpr bool kHoldsObjects = ObjectsHeld<T>::any;
template <class T>
constexpr bool kHoldsObjects<std::vector<T>> = ObjectsHeld<T>::any;

/// A field as the table knows it.
struct FieldInfo {
    std::string name;
    std::string kind;
    /// The protocol's `set` writes only booleans, numbers and strings.
    bool settable = false;
    std::function<Json(Behaviour&)> get;
    std::function<void(Behaviour&, const Json&, ContentResolver&)> set;
    /// Set for fields that hold scene objects.
    std::function<HeldObjects(Behaviour&)> held = {};
};

struct StaticFieldInfo {
    std::string name;
    std::string kind;
    bool settable = false;
    std::function<Json()> get;
    std::function<void(const Json&, ContentResolver&)> set;
    std::function<HeldObjects()> held = {};
};

struct OperationInfo {
    std::string name;
    /// The argument's kind ("integer", "sprite", ...); empty when it takes none.
    std::string argumentKind;
    std::function<void(Behaviour&, const Json& argument, ContentResolver&)> call;
    /// Reads an argument without calling (content checks bindings when it loads).
    std::function<void(const Json& argument, ContentResolver&)> check;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<StaticFieldInfo> statics;
    std::vector<OperationInfo> operations;
    const FieldInfo* field(const std::string& n) const;
    const StaticFieldInfo* staticField(const std::string& n) const;
    const OperationInfo* operation(const std::string& n) const;
};

template <class T>
constexpr bool kPlainValue = std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                             std::is_same_v<T, float> || std::is_same_v<T, std::string>;

template <class B>
class Binder {
  public:
    explicit Binder(ClassInfo& info) : info_(info) {}

    template <class T>
    void field(const std::string& name, T B::*member) {
        info_.fields.push_back(
            {name, FieldCodec<T>::kind, kPlainValue<T>,
             [member](Behaviour& b) { return FieldCodec<T>::save(static_cast<B&>(b).*member); },
             [member](Behaviour& b, const Json& j, ContentResolver& r) {
                 FieldCodec<T>::load(static_cast<B&>(b).*member, j, r);
             }});
        if constexpr (kHoldsObjects<T>)
            info_.fields.back().held = [member](Behaviour& b) {
                return heldObjects(static_cast<B&>(b).*member);
            };
    }

    template <class T>
    void staticField(const std::string& name, T* variable) {
        info_.statics.push_back({name, FieldCodec<T>::kind, kPlainValue<T>,
                                 [variable] { return FieldCodec<T>::save(*variable); },
                                 [variable](const Json& j, ContentResolver& r) {
                                     FieldCodec<T>::load(*variable, j, r);
                                 }});
        if constexpr (kHoldsObjects<T>)
            info_.statics.back().held = [variable] { return heldObjects(*variable); };
    }

    /// A class's static pointer to its single live instance (`SoundManager.instance`):
    /// read-only, answered as the instance's object.
    template <class C>
    void staticInstance(const std::string& name, C** variable) {
        auto objectOf = [variable]() -> GameObject* {
            return *variable ? &(*variable)->object() : nullptr;
        };
        info_.statics.push_back(
            {name, FieldCodec<ObjRef>::kind, false,
             [objectOf] { return FieldCodec<ObjRef>::save(ObjRef(objectOf())); },
             [name](const Json&, ContentResolver&) {
                 throw ContentError("'" + name + "' is set by the game, not by content");
             },
             [objectOf] {
                 return HeldObjects{false, {objectOf()}};
             }});
    }

    void operation(const std::string& name, void (B::*fn)()) {
        info_.operations.push_back(
            {name, "",
             [fn](Behaviour& b, const Json&, ContentResolver&) { (static_cast<B&>(b).*fn)(); },
             [](const Json&, ContentResolver&) {}});
    }

    template <class A>
    void operation(const std::string& name, void (B::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.operations.push_back({name, FieldCodec<Arg>::kind,
                                    [fn](Behaviour& b, const Json& j, ContentResolver& r) {
                                        Arg a{};
                                        FieldCodec<Arg>::load(a, j, r);
                                        (static_cast<B&>(b).*fn)(a);
                                    },
                                    [](const Json& j, ContentResolver& r) {
                                        Arg a{};
                                        FieldCodec<Arg>::load(a, j, r);
                                    }});
    }

  private:
    ClassInfo& info_;
};

/// Every behaviour class the game knows, by name.
class BehaviourRegistry {
  public:
    static BehaviourRegistry& instance();

    /// Registers B under its class name; B provides `static void bind(Binder<B>&)`.
    template <class B>
    void add(const std::string& name) {
        ClassInfo info;
        info.name = name;
        info.create = [] { return std::make_unique<B>(); };
        Binder<B> binder(info);
        B::bind(binder);
        classes_[name] = std::move(info);
    }

    const ClassInfo* find(const std::string& name) const;
    /// Creates a behaviour of the class and attaches it to the object; null for an unknown class.
    Behaviour* attach(const std::string& name, GameObject& obj) const;
    std::vector<std::string> names() const;
    const ClassInfo* classOf(const Behaviour& b) const { return find(b.className()); }

  private:
    std::map<std::string, ClassInfo> classes_;
};

}  // namespace engine
