/*
 * Turns a textual path into a place in the running game: an object, a behaviour, a field or a
 * plain value. parsePath() splits a text into a root and its steps; resolvePath() runs a Walk,
 * which puts a cursor on the root, moves it along the steps and makes a PathTarget of where it
 * ends, and pathValue() gives that target's JSON. A '#' root is matched against the world's
 * objects before it is parsed, since the text alone can't tell where a name ends. Failures give
 * nullopt and, when the caller passed an error string, the reason. Targets carry raw pointers to
 * objects and behaviours, so they hold only as long as those do.
 */
#include "engine/automation/Paths.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/automation/Describe.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine::automation {

// --- floats ---

double tidy(float f) {
    // Goes through the shortest decimal text that reads back as the same float. Widening 0.1f
    // directly gives 0.10000000149011612; by way of the text "0.1" the answer is 0.1.
    char buf[32];
#if defined(__cpp_lib_to_chars)
    // to_chars writes no terminator, and strtod below needs one. The shortest form of a float is
    // far below 32 characters, which leaves room for it.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    if (r.ec != std::errc())
        return f;
    *r.ptr = '\0';
#else
    // A standard library without float to_chars (the web build's): the
    // fewest digits that read back as the same float, as to_chars gives.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine digits identify every float, so the loop can stop there. 0.1f is done at one digit,
        // 1/3 as a float at eight. NaN equals nothing, so it runs through to nine and is read back
        // as NaN.
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f)
            break;
    }
#endif
    return std::strtod(buf, nullptr);
}

// Works in place and goes down through lists and objects; integers, strings and booleans stay as
// they are. Each number passes through float, so a value with a double's precision loses the extra
// digits.
void tidyFloats(Json& value) {
    if (value.is_number_float())
        value = tidy(static_cast<float>(value.get<double>()));
    else if (value.is_structured())
        for (Json& e : value)
            tidyFloats(e);
}

// --- parsing ---

namespace {

// The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text can
// be.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string inQuotes(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    return out.append("'").append(s).append("'");
}

/// Where a root's text ends: the first '.' or '[' after `from`.
std::size_t rootEnd(std::string_view text, std::size_t from) {
    // In "Hud.score" from 0 this is 3. A text with neither character is root to its end.
    const std::size_t end = text.find_first_of(".[", from);
    return end == std::string_view::npos ? text.size() : end;
}

/// Parses the selectors from `i` on; false with the reason.
bool parseSteps(std::string_view text, std::size_t i, std::vector<PathStep>& out,
                std::string& why) {
    // Takes one selector per turn, so ".list[2].x" becomes the name list, the index 2 and the name
    // x. An empty rest is valid and adds nothing. On failure `out` may already hold the steps read
    // so far.
    while (i < text.size()) {
        const char c = text[i];
        if (c == '.') {
            std::size_t j = i + 1;
            while (j < text.size() && isNameChar(text[j]))
                ++j;
            if (j == i + 1) {
                why = j < text.size() ? "unexpected '" + std::string(1, text[j]) + "' after '.'"
                                      : "a name must follow the last '.'";
                return false;
            }
            out.push_back({PathStep::Kind::Name, std::string(text.substr(i + 1, j - i - 1)), 0});
            i = j;
        } else if (c == '[') {
            // The first ']' closes the index, so brackets don't nest.
            const std::size_t close = text.find(']', i);
            if (close == std::string_view::npos) {
                why = "'[' without its ']'";
                return false;
            }
            const std::string_view inner = text.substr(i + 1, close - i - 1);
            long index = 0;
            const auto r = std::from_chars(inner.data(), inner.data() + inner.size(), index);
            // The number must fill the brackets: for "[2x]" from_chars reads 2 and stops at the x,
            // which the pointer check refuses. Blanks, a leading '+' and numbers too large for a
            // long are refused here too.
            if (inner.empty() || r.ec != std::errc() || r.ptr != inner.data() + inner.size()) {
                why = "index " + inQuotes(inner) + " is not a whole number";
                return false;
            }
            // from_chars accepts a minus sign, so this check is what lets the walk compare an
            // index with a list's size alone.
            if (index < 0) {
                why = "index " + std::to_string(index) + " is negative";
                return false;
            }
            out.push_back({PathStep::Kind::Index, {}, index});
            i = close + 1;
        } else {
            // Reached by a character that can't continue a name or follow a ']'. The position
            // counts from the start of the whole text: "Hud.a-b" is refused at 5.
            why = "unexpected '" + std::string(1, c) + "' at " + std::to_string(i);
            return false;
        }
    }
    return true;
}

}  // namespace

// Writes the path back in the form parsePath() reads. An id is printed from its number, so "@007"
// comes back as "@7".
std::string ParsedPath::str() const {
    // Appended piece by piece (GCC 12 misreads "literal" + string at -O3).
    std::string s;
    if (root == Root::Object)
        s.append("#").append(rootText);
    else if (root == Root::Id)
        s.append("@").append(std::to_string(id));
    else
        s = rootText;
    for (const PathStep& step : steps) {
        if (step.kind == PathStep::Kind::Name)
            s.append(".").append(step.name);
        else
            s.append("[").append(std::to_string(step.index)).append("]");
    }
    return s;
}

std::optional<ParsedPath> parsePath(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ParsedPath> {
        if (error)
            *error = "path " + inQuotes(text) + ": " + why;
        return std::nullopt;
    };
    if (text.empty())
        return fail("empty path");
    ParsedPath p;
    std::size_t end = 0;
    // Here the name is cut at the first '.' or '[', so "#a.b" is the object a and the step b. An
    // object really named "a.b" is found by Walk::runFromObjectName(), which knows the world.
    if (text[0] == '#') {
        end = rootEnd(text, 1);
        p.root = ParsedPath::Root::Object;
        p.rootText = std::string(text.substr(1, end - 1));
        if (p.rootText.empty())
            return fail("'#' needs an object name");
    } else if (text[0] == '@') {
        end = rootEnd(text, 1);
        p.root = ParsedPath::Root::Id;
        p.rootText = std::string(text.substr(1, end - 1));
        // As with an index, the digits must reach the end of the root, so "@12x" is refused
        // instead of being read as 12.
        const auto r =
            std::from_chars(p.rootText.data(), p.rootText.data() + p.rootText.size(), p.id);
        if (p.rootText.empty())
            return fail("'@' needs an object id");
        if (r.ec != std::errc() || r.ptr != p.rootText.data() + p.rootText.size())
            return fail("'@" + p.rootText + "' is not an object id (a whole number)");
    } else {
        end = rootEnd(text, 0);
        p.root = ParsedPath::Root::Class;
        p.rootText = std::string(text.substr(0, end));
        if (p.rootText.empty())
            return fail("a path starts with a class name, '#' or '@'");
        // A class name holds letters, digits and '_' only. Anything else is most likely an object
        // name without its '#', hence the hint in the message.
        for (char c : p.rootText)
            if (!isNameChar(c))
                return fail(inQuotes(p.rootText) + " is not a class name (an object is '#" +
                            p.rootText + "')");
    }
    std::string why;
    if (!parseSteps(text, end, p.steps, why))
        return fail(why);
    return p;
}

// --- resolution ---

namespace {

/// Where the walk along a path stands.
struct Cursor {
    // The kind says which member the next step works on: `object`, `behaviour` or `value`. The
    // others may be filled as well; a field holding an object gives kind Object and still keeps
    // its value and field pointer.
    enum class Kind { Object, Behaviour, Value };
    Kind kind = Kind::Value;
    GameObject* object = nullptr;
    Behaviour* behaviour = nullptr;
    Json value;
    /// Strings here (or in this list) name objects: a following name continues into the object.
    bool namesObjects = false;
    /// A list of scene objects (the field's own, by identity): answered object by object.
    std::optional<std::vector<GameObject*>> objectList;
    // Set when the last step taken was a field, so that finish() can hand on the field itself
    // beside its value.
    const FieldInfo* field = nullptr;
    const StaticFieldInfo* staticField = nullptr;
};

Cursor objectCursor(GameObject* o) {
    Cursor c;
    c.kind = Cursor::Kind::Object;
    c.object = o;
    return c;
}

// An object waiting to be destroyed counts as gone already, and so does a null pointer.
bool live(const GameObject* o) {
    return o && !o->pendingDestroy();
}

/// A field's value; a field holding an object becomes that object, and a
/// field holding a list of objects keeps them for the answer and for `[i]`.
Cursor fieldCursor(World& world, const std::string& kind, Json value,
                   const std::optional<HeldObjects>& held) {
    tidyFloats(value);
    Cursor c;
    // A held single object moves the cursor onto it, or makes the value null when it is missing or
    // dying. A held list keeps its pointers. Without held objects, a string of kind "object" is
    // looked up by name; if that finds nothing, the string stays as the value.
    if (held && !held->list) {
        GameObject* o = held->objects.empty() ? nullptr : held->objects[0];
        if (live(o))
            c = objectCursor(o);
        else
            value = nullptr;
    } else if (held) {
        c.objectList = held->objects;
    } else if (kind == "object" && value.is_string()) {
        if (GameObject* o = world.findByPath(value.get<std::string>()))
            c = objectCursor(o);
    }
    // Must follow the branches above, since objectCursor() replaces the whole cursor and would
    // drop a value stored earlier.
    c.value = std::move(value);
    c.namesObjects = kind == "object" || kind == "list";
    return c;
}

// When an object carries two behaviours of one class, the first is taken. Null when it has none.
Behaviour* behaviourOfClass(const GameObject& o, const std::string& className) {
    for (Behaviour* b : o.getAll<Behaviour>())
        if (b->className() == className)
            return b;
    return nullptr;
}

// The order of world.objects() decides which instance a class path means, so with several
// instances "@id" or "#name" is the exact way to pick one. Templates are passed over.
Behaviour* firstInstance(World& world, const std::string& className) {
    for (GameObject* o : world.objects())
        if (!o->isTemplate)
            if (Behaviour* b = behaviourOfClass(*o, className))
                return b;
    return nullptr;
}

// Serves a single path: the cursor and the parsed path change as it goes. It keeps a view of the
// text and the bare error pointer, so both must outlive it.
class Walk {
  public:
    Walk(Engine& engine, std::string_view text, std::string* error)
        : engine_(engine), text_(text), error_(error) {}

    std::optional<PathTarget> run() {
        if (!text_.empty() && text_[0] == '#')
            return runFromObjectName();
        auto parsed = parsePath(text_, error_);
        if (!parsed)
            return std::nullopt;
        path_ = std::move(*parsed);
        // The number of steps the root has used up. An id uses none; "Hud.score.x" enters
        // walkFrom() at 1, because classRoot() has already taken "score".
        std::size_t first = 0;
        if (path_.root == ParsedPath::Root::Id) {
            GameObject* o = engine_.world().find(path_.id);
            if (!o || o->pendingDestroy())
                return fail("no live object with id " + std::to_string(path_.id));
            cursor_ = objectCursor(o);
        } else if (!classRoot(first)) {
            return std::nullopt;
        }
        return walkFrom(first);
    }

  private:
    std::optional<PathTarget> fail(const std::string& why) {
        if (error_)
            *error_ = "path " + inQuotes(text_) + ": " + why;
        return std::nullopt;
    }
    /// The same for steps that answer whether they went on.
    bool failed(const std::string& why) {
        fail(why);
        return false;
    }

    /// The longest name that names a live object wins, so names may hold '.' and '['.
    std::optional<PathTarget> runFromObjectName() {
        World& world = engine_.world();
        // For "#a.b.c" the names tried are "a.b.c", "a.b" and "a", and what follows the first hit
        // becomes the steps. Stopping above 1 keeps the name from being empty.
        for (std::size_t end = text_.size(); end > 1; --end) {
            if (end != text_.size() && text_[end] != '.' && text_[end] != '[')
                continue;
            GameObject* o = world.findByPath(std::string(text_.substr(1, end - 1)));
            if (!o)
                continue;
            path_.root = ParsedPath::Root::Object;
            path_.rootText = std::string(text_.substr(1, end - 1));
            std::string why;
            // Once a name has matched, a malformed rest fails at once; shorter names are not
            // tried.
            if (!parseSteps(text_, end, path_.steps, why))
                return fail(why);
            cursor_ = objectCursor(o);
            return walkFrom(0);
        }
        // No name matched. Parsing now lets a syntax error be reported first; otherwise the
        // message names the shortest cut, 'a' for "#a.b.c".
        auto parsed = parsePath(text_, error_);
        if (!parsed)
            return std::nullopt;
        return fail("no live object named " + inQuotes(parsed->rootText));
    }

    /// `ClassName` alone is the object of its first instance; `ClassName.field`
    /// the static field, else the first instance's field.
    bool classRoot(std::size_t& first) {
        // The class is looked up before any instance, so a misspelt class and a class with nothing
        // in the scene give different errors.
        const ClassInfo* info = BehaviourRegistry::instance().find(path_.rootText);
        if (!info)
            return failed("no behaviour class named " + inQuotes(path_.rootText));
        if (path_.steps.empty()) {
            Behaviour* b = firstInstance(engine_.world(), path_.rootText);
            if (!b)
                return failed("no live instance of class " + inQuotes(path_.rootText));
            cursor_ = objectCursor(&b->object());
            return true;
        }
        const PathStep& step = path_.steps[0];
        if (step.kind != PathStep::Kind::Name)
            return failed("class " + inQuotes(path_.rootText) +
                          " takes a field name, not an index");
        first = 1;
        // A static field comes first and needs no instance in the world. It also hides an instance
        // field of the same name.
        if (const StaticFieldInfo* sf = info->staticField(step.name)) {
            cursor_ = fieldCursor(engine_.world(), sf->kind, sf->get(),
                                  sf->held ? std::optional(sf->held()) : std::nullopt);
            cursor_.staticField = sf;
            return true;
        }
        const FieldInfo* f = info->field(step.name);
        if (!f)
            return failed("class " + inQuotes(path_.rootText) + " has no field " +
                          inQuotes(step.name));
        Behaviour* b = firstInstance(engine_.world(), path_.rootText);
        if (!b)
            return failed("no live instance of class " + inQuotes(path_.rootText));
        setField(*b, *f);
        return true;
    }

    // fieldCursor() builds a fresh cursor, so the behaviour and field are set after it. The field
    // is kept by address: pass the registry's own record, not a local copy.
    void setField(Behaviour& b, const FieldInfo& f) {
        cursor_ = fieldCursor(engine_.world(), f.kind, f.get(b),
                              f.held ? std::optional(f.held(b)) : std::nullopt);
        cursor_.behaviour = &b;
        cursor_.field = &f;
    }

    // The path up to but not including step `steps`, for messages: when "Hud.list[9]" fails at
    // step 1, this gives "Hud.list".
    std::string prefix(std::size_t steps) const {
        ParsedPath p = path_;
        p.steps.resize(steps);
        return p.str();
    }

    // `k` is the first step not yet taken. Each turn either takes steps or, for a string naming an
    // object, moves the cursor onto that object and tries the same step again, so the loop can't
    // stand still.
    std::optional<PathTarget> walkFrom(std::size_t k) {
        const auto& steps = path_.steps;
        while (k < steps.size()) {
            const PathStep& step = steps[k];
            // "children" is taken together with its index, as one move. Without an index it is
            // looked up like any other name.
            const bool nextIsIndex =
                k + 1 < steps.size() && steps[k + 1].kind == PathStep::Kind::Index;
            const bool more = k + 1 < steps.size();
            // A field's own pointers hold only while the path ends there.
            cursor_.field = nullptr;
            cursor_.staticField = nullptr;
            switch (cursor_.kind) {
                case Cursor::Kind::Object: {
                    GameObject& o = *cursor_.object;
                    if (step.kind == PathStep::Kind::Index)
                        return fail(inQuotes(prefix(k)) + " is an object: its children are " +
                                    inQuotes("children[i]"));
                    if (step.name == "children" && nextIsIndex) {
                        // The index counts children that are not being destroyed: if the first of
                        // three is dying, [0] is the second and [2] is an error.
                        std::vector<GameObject*> live;
                        for (GameObject* c : o.children())
                            if (!c->pendingDestroy())
                                live.push_back(c);
                        const long i = steps[k + 1].index;
                        if (i >= static_cast<long>(live.size()))
                            return fail("object " + inQuotes(o.name) + " has " +
                                        std::to_string(live.size()) + " children, no [" +
                                        std::to_string(i) + "]");
                        cursor_ = objectCursor(live[static_cast<std::size_t>(i)]);
                        k += 2;
                        continue;
                    }
                    // Moves to the parent only when more steps follow. A path ending in "parent"
                    // goes on to describeMember() instead.
                    if (step.name == "parent" && more) {
                        if (!o.parent())
                            return fail("object " + inQuotes(o.name) + " has no parent");
                        cursor_ = objectCursor(o.parent());
                        ++k;
                        continue;
                    }
                    // Names on an object are tried in a fixed order: described member, behaviour
                    // class, then a field of any behaviour. An earlier match hides a later one; a
                    // hidden field can still be reached through its behaviour, as in
                    // "#door.Lock.name".
                    if (auto member = describeMember(o, step.name, engine_.camera())) {
                        cursor_ = Cursor{};
                        cursor_.value = std::move(*member);
                        ++k;
                        continue;
                    }
                    if (Behaviour* b = behaviourOfClass(o, step.name)) {
                        cursor_ = Cursor{};
                        cursor_.kind = Cursor::Kind::Behaviour;
                        cursor_.behaviour = b;
                        cursor_.object = &o;
                        ++k;
                        continue;
                    }
                    bool found = false;
                    // The first behaviour with such a field wins. One whose class is not
                    // registered has no field list and is passed over.
                    for (Behaviour* b : o.getAll<Behaviour>()) {
                        const ClassInfo* info = BehaviourRegistry::instance().classOf(*b);
                        if (const FieldInfo* f = info ? info->field(step.name) : nullptr) {
                            setField(*b, *f);
                            found = true;
                            break;
                        }
                    }
                    if (!found)
                        return fail("object " + inQuotes(o.name) +
                                    " has no member, behaviour or field " + inQuotes(step.name));
                    ++k;
                    continue;
                }
                case Cursor::Kind::Behaviour: {
                    Behaviour& b = *cursor_.behaviour;
                    if (step.kind == PathStep::Kind::Index)
                        return fail(inQuotes(prefix(k)) + " is a behaviour: it takes a field name");
                    const ClassInfo* info = BehaviourRegistry::instance().classOf(b);
                    // Registered fields come before the built-in flag, so a class with its own
                    // field called "enabled" answers with that one.
                    if (const FieldInfo* f = info ? info->field(step.name) : nullptr) {
                        setField(b, *f);
                    } else if (step.name == "enabled") {
                        cursor_ = Cursor{};
                        cursor_.value = b.enabled;
                    } else {
                        return fail("behaviour " + inQuotes(b.className()) + " has no field " +
                                    inQuotes(step.name));
                    }
                    ++k;
                    continue;
                }
                case Cursor::Kind::Value: {
                    Json& v = cursor_.value;
                    if (step.kind == PathStep::Kind::Index) {
                        if (!v.is_array())
                            return fail(inQuotes(prefix(k)) + " is not a list");
                        if (step.index >= static_cast<long>(v.size()))
                            return fail(inQuotes(prefix(k)) + " has " + std::to_string(v.size()) +
                                        " elements, no [" + std::to_string(step.index) + "]");
                        // The pointer is followed, not the name in the value, so two objects of
                        // the same name stay apart. A dead entry gives null and keeps its place in
                        // the numbering.
                        if (cursor_.objectList) {
                            GameObject* o =
                                (*cursor_.objectList)[static_cast<std::size_t>(step.index)];
                            cursor_ = live(o) ? objectCursor(o) : Cursor{};
                            ++k;
                            continue;
                        }
                        // The element is copied out before it replaces the list that holds it.
                        // namesObjects stays as it was, so a string picked from a list can still
                        // lead on into its object.
                        Json e = v[static_cast<std::size_t>(step.index)];
                        v = std::move(e);
                        ++k;
                        continue;
                    }
                    if (cursor_.objectList)
                        return fail(inQuotes(prefix(k)) +
                                    " is a list of objects: pick one with [i]");
                    // The lookup happens only when a further name asks for it; a path that ends
                    // here answers the string itself.
                    if (v.is_string() && cursor_.namesObjects) {
                        GameObject* o = engine_.world().findByPath(v.get<std::string>());
                        if (!o)
                            return fail(inQuotes(prefix(k)) + " names " +
                                        inQuotes(v.get<std::string>()) +
                                        ", which is no live object");
                        cursor_ = objectCursor(o);
                        continue;  // the same name, now on the object
                    }
                    // A plain JSON member: on {"x": 1, "y": 2} the step y leaves 2 as the value.
                    if (v.is_object() && v.contains(step.name)) {
                        Json e = v[step.name];
                        v = std::move(e);
                        ++k;
                        continue;
                    }
                    return fail(inQuotes(prefix(k)) + " has no member " + inQuotes(step.name));
                }
            }
        }
        return finish();
    }

    PathTarget finish() {
        PathTarget t;
        t.field = cursor_.field;
        t.staticField = cursor_.staticField;
        // The behaviour is given only together with one of its fields. A static field, a path
        // ending at a behaviour, or one going on into a part of a field leaves it null.
        t.behaviour = cursor_.field ? cursor_.behaviour : nullptr;
        switch (cursor_.kind) {
            case Cursor::Kind::Object:
                t.object = cursor_.object;
                break;
            case Cursor::Kind::Behaviour: {
                Behaviour& b = *cursor_.behaviour;
                Json fields = Json::object();
                // Fields are read raw through get(), so one that holds an object shows whatever
                // get() answers, not the object's description. An unregistered class gives an
                // empty "fields".
                if (const ClassInfo* info = BehaviourRegistry::instance().classOf(b))
                    for (const FieldInfo& f : info->fields)
                        fields[f.name] = f.get(b);
                tidyFloats(fields);
                t.value = {{"class", b.className()}, {"enabled", b.enabled}, {"fields", fields}};
                break;
            }
            case Cursor::Kind::Value:
                // Each object is described in full, and a dead one becomes null, so positions
                // match those that [i] takes.
                if (cursor_.objectList) {
                    t.value = Json::array();
                    for (GameObject* o : *cursor_.objectList)
                        t.value.push_back(live(o) ? describe(*o, engine_.camera()) : Json());
                    break;
                }
                t.value = std::move(cursor_.value);
                break;
        }
        return t;
    }

    Engine& engine_;
    std::string_view text_;
    std::string* error_;
    ParsedPath path_;
    Cursor cursor_;
};

}  // namespace

std::optional<PathTarget> resolvePath(Engine& engine, std::string_view text, std::string* error) {
    return Walk(engine, text, error).run();
}

Json pathValue(Engine& engine, const PathTarget& target) {
    // An object is described at this call and so shows its present state, while any other value
    // was copied when the path was resolved. The object must still exist by then.
    return target.object ? describe(*target.object, engine.camera()) : target.value;
}

}  // namespace engine::automation
