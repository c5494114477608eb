// The automation path language: reads a value out of the running game.
//
//     path  := root ( "." name | "[" index "]" )*
//     root  := ClassName | "#" ObjectName | "@" id
//
// `ClassName.field` is the class's static field of that name, else the field
// of its first live instance in scene order (kept objects count). After an
// object, a name is one of its description properties (Describe.h);
// `children[i]` is a child and `parent.…` continues into the parent. Where no
// property matches, a name is a behaviour class on the object
// (`#Chef.DressingScript.hatNum`) or a field of the first of its behaviours
// that has one (`#Chef.hatNum`). A field holding an object is that very
// object: it answers its description and continues into it
// (`DressingScript.hat.position`); a list of objects answers a list of
// descriptions, and `[i]` is one of them (`DressingScript.hats[0].screen`).
// A class's static instance pointer reads the same way (`SoundManager.instance`).
// Vectors, colours and lists take `[i]`.
//
// Object names may contain '.' and '[': the longest name that names a live
// object wins, so "#Hat (1).position" and "#v1.2.position" both work.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace engine {
class Engine;
class Behaviour;
struct FieldInfo;
struct StaticFieldInfo;
}  // namespace engine

namespace engine::automation {

using Json = nlohmann::json;

struct PathStep {
    enum class Kind { Name, Index };
    Kind kind = Kind::Name;
    std::string name;
    long index = 0;
};

struct ParsedPath {
    enum class Root { Class, Object, Id };
    Root root = Root::Class;
    std::string rootText;  ///< class name or object name ("#" and "@" dropped)
    ObjectId id = 0;       ///< for Root::Id
    std::vector<PathStep> steps;

    /// The path written back in its canonical form.
    std::string str() const;
};

/// Parses a path. On a syntax error answers nothing and says why in `error`.
/// An object name runs to the first '.' or '['.
std::optional<ParsedPath> parsePath(std::string_view text, std::string* error);

/// What a path names: a scene object, or a value. When it ends at a field the
/// field is named too, so `set` can write it.
struct PathTarget {
    GameObject* object = nullptr;  ///< set when the path names a scene object
    Json value;                    ///< the value otherwise
    Behaviour* behaviour = nullptr;
    const FieldInfo* field = nullptr;              ///< a live instance's field
    const StaticFieldInfo* staticField = nullptr;  ///< a class's static field
};

/// Resolves a path against the running game. Errors name the path and the
/// part of it that names nothing.
std::optional<PathTarget> resolvePath(Engine& engine, std::string_view text, std::string* error);

/// The path's value as the protocol answers it (an object as its description).
Json pathValue(Engine& engine, const PathTarget& target);

/// Field values carry floats; this writes them as the shortest decimal that
/// reads back as the same float (0.1f answers 0.1, not 0.10000000149).
void tidyFloats(Json& value);
double tidy(float f);

}  // namespace engine::automation
