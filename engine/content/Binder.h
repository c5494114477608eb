// The binding table of a behaviour class: its fields, static fields and
// public operations by name, as its `bind` function lists them. Content
// loading, the automation protocol and error messages all read this table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/FieldCodecs.h"
#include "engine/scene/Behaviour.h"

namespace engine {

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

}  // namespace engine
