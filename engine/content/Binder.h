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

/// A field as the table knows it.
struct FieldInfo {
    std::string name;
    std::string kind;
    /// The protocol's `set` writes only booleans, numbers and strings.
    bool settable = false;
    std::function<Json(Behaviour&)> get;
    std::function<void(Behaviour&, const Json&, ContentResolver&)> set;
};

struct StaticFieldInfo {
    std::string name;
    std::string kind;
    bool settable = false;
    std::function<Json()> get;
    std::function<void(const Json&, ContentResolver&)> set;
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
    }

    template <class T>
    void staticField(const std::string& name, T* variable) {
        info_.statics.push_back({name, FieldCodec<T>::kind, kPlainValue<T>,
                                 [variable] { return FieldCodec<T>::save(*variable); },
                                 [variable](const Json& j, ContentResolver& r) {
                                     FieldCodec<T>::load(*variable, j, r);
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
