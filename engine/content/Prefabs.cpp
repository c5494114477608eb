/*
 * Rewrites an entry that names a prefab into a plain entry, working from JSON to JSON. expand
 * picks the route: expandPrefab loads the named document, builds out its children, then lays the
 * entry's own keys and last its overrides on top, while other entries go straight to
 * expandChildren, which calls expand again for each child. One expander keeps a cache of parsed
 * documents and a stack of the prefab names in progress. The code after a failed check relies on
 * Where::fail not returning.
 */
#include "engine/content/Prefabs.h"

#include <algorithm>

#include "engine/content/AssetLookup.h"
#include "engine/platform/Assets.h"

namespace engine::content {
namespace {

// A key outside this list is replaced whole by applyKey, as "scale" is; "behaviours" and
// "children" have rules of their own there.
const std::vector<std::string> kSections = {
    "sprite",    "collider", "collider3d", "animator", "particles", "line", "audio",
    "rigidbody", "spring",   "image",      "text",     "button",    "mask"};

/// The prefab's behaviour of that class, or null.
Json* behaviourOfClass(Json& behaviours, const Json& cls) {
    // The first match wins, so with two behaviours of one class in a prefab only the first can be
    // changed by an entry.
    for (Json& b : behaviours)
        if (b.is_object() && b.contains("class") && b["class"] == cls)
            return &b;
    return nullptr;
}

/// A behaviour of a class the prefab already has sets that behaviour's
/// fields (and its `enabled`) instead of adding a second one; others are added.
void applyBehaviours(Json& base, const Json& value) {
    // The list grows during the loop: two new items of the same class end up as one behaviour,
    // because the second finds the first already appended.
    for (const Json& e : value) {
        Json* own =
            e.is_object() && e.contains("class") ? behaviourOfClass(base, e["class"]) : nullptr;
        if (!own) {
            base.push_back(e);
            continue;
        }
        for (auto& [k, v] : e.items()) {
            // Fields merge one level deep: a field given again replaces the old value whole, lists
            // included. If either side has no "fields" object, the whole value is replaced.
            if (k == "fields" && v.is_object() && own->contains("fields") &&
                (*own)["fields"].is_object())
                for (auto& [field, fieldValue] : v.items())
                    (*own)["fields"][field] = fieldValue;
            else
                (*own)[k] = v;
        }
    }
}

// Both sides go to long form first, so a prefab's "sprite": "chef/body" and an entry's {"order":
// 3} give {"image": "chef/body", "order": 3}. When either side is still no object, such as null,
// the new value replaces the old one.
void applyKey(Json& base, const std::string& key, const Json& value) {
    if (isComponentSection(key) && base.contains(key)) {
        Json merged = longForm(key, base[key]);
        const Json top = longForm(key, value);
        if (merged.is_object() && top.is_object()) {
            for (auto& [k, v] : top.items())
                merged[k] = v;
            base[key] = std::move(merged);
            return;
        }
    }
    if (key == "behaviours" && base.contains(key) && base[key].is_array() && value.is_array()) {
        applyBehaviours(base[key], value);
        return;
    }
    if (key == "children" && base.contains(key) && base[key].is_array() && value.is_array()) {
        // Children are appended without matching names; changing a child the prefab already has
        // takes "overrides".
        for (const Json& e : value)
            base[key].push_back(e);
        return;
    }
    base[key] = value;
}

/// The entry of a child below `entry` by a path of names, or null.
Json* childByPath(Json& entry, const std::string& path) {
    Json* at = &entry;
    std::size_t from = 0;
    // For "body/hat" the first pass takes "body" and moves from to 5, the second finds no more
    // slashes and returns "hat". Among siblings of one name the first is taken.
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name =
            path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (!at->contains("children") || !(*at)["children"].is_array())
            return nullptr;
        Json* next = nullptr;
        for (Json& c : (*at)["children"])
            if (c.is_object() && c.value("name", std::string()) == name) {
                next = &c;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        if (slash == std::string::npos)
            return at;
        from = slash + 1;
    }
    return nullptr;
}

// Lists paths parent first, "body" and then "body/hat", for suggestions only. A child without a
// string name is left out together with everything below it.
std::vector<std::string> childPaths(const Json& entry, const std::string& prefix) {
    std::vector<std::string> out;
    if (!entry.contains("children") || !entry["children"].is_array())
        return out;
    for (const Json& c : entry["children"]) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string())
            continue;
        const std::string p = prefix + c["name"].get<std::string>();
        out.push_back(p);
        for (auto& deeper : childPaths(c, p + "/"))
            out.push_back(deeper);
    }
    return out;
}

}  // namespace

bool isComponentSection(const std::string& key) {
    return std::find(kSections.begin(), kSections.end(), key) != kSections.end();
}

Json longForm(const std::string& key, const Json& value) {
    if (key == "sprite" && value.is_string())
        return {{"image", value}};
    if (key == "particles" && value.is_string())
        return {{"preset", value}};
    if (key == "text" && value.is_string())
        return {{"text", value}};
    if (key == "image" && value.is_string()) {
        const std::string s = value.get<std::string>();
        // Only the first character decides: "#ff8800" becomes a color, "ui/panel" a sprite.
        return s.rfind('#', 0) == 0 ? Json{{"color", value}} : Json{{"sprite", value}};
    }
    if (key == "image" && value.is_array())
        return {{"color", value}};
    return value;
}

Json PrefabExpander::expand(const Json& entry, const std::string& path) {
    if (!entry.is_object())
        return entry;  // the builder reports it with its place
    if (entry.contains("prefab"))
        return expandPrefab(entry, path);
    if (entry.contains("overrides"))
        Where{file_, path}.fail("overrides", "only an entry naming a \"prefab\" has overrides");
    return expandChildren(entry, path);
}

Json PrefabExpander::expandChildren(Json entry, const std::string& path) {
    if (!entry.contains("children") || !entry["children"].is_array())
        return entry;
    for (std::size_t i = 0; i < entry["children"].size(); ++i) {
        Json& c = entry["children"][i];
        std::string name;
        if (c.is_object() && c.contains("name") && c["name"].is_string())
            name = c["name"].get<std::string>();
        else
            name.append("[").append(std::to_string(i)).append("]");
        // The path grows by the child's name, or by its index such as "[2]", so a failure deeper
        // down still tells where it is.
        c = expand(c, path + "/" + name);
    }
    return entry;
}

// The reference points into a vector that grows when another prefab loads, so it must be copied
// before any further expansion, as expandPrefab does.
const Json& PrefabExpander::prefabDocument(const std::string& name, const Where& w) {
    for (auto& [n, doc] : cache_)
        if (n == name)
            return doc;
    const std::string rel = "prefabs/" + name + ".json";
    auto text = assets_.readFile(rel);
    if (!text)
        w.fail("prefab",
               "no prefab named '" + name + "'" + assetSuggestion(assets_, kPrefabs, name));
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // and is reported with its file.
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        w.fail("prefab", rel + " is not a JSON object");
    cache_.emplace_back(name, std::move(doc));
    return cache_.back().second;
}

Json PrefabExpander::expandPrefab(const Json& entry, const std::string& path) {
    const Where w{file_, path};
    const std::string name = readString(entry.at("prefab"), w, "prefab");
    if (std::find(stack_.begin(), stack_.end(), name) != stack_.end())
        w.fail("prefab", "prefab '" + name + "' contains itself");
    Json base = prefabDocument(name, w);  // a copy: the cache stays as authored
    if (base.contains("prefab"))
        w.fail("prefab", "prefabs/" + name + ".json: a prefab's top object cannot name a prefab");
    // The name is on the stack only while the prefab's own children expand. Children added by the
    // entry are expanded after the pop, so they may use the same prefab again.
    stack_.push_back(name);
    base = expandChildren(std::move(base), path);
    stack_.pop_back();

    for (auto& [key, value] : entry.items())
        if (key != "prefab" && key != "overrides")
            applyKey(base, key,
                     key == "children" ? expandChildren({{"children", value}}, path).at("children")
                                       : value);
    // Overrides come after the entry's own keys, so their paths can also reach children that the
    // entry added.
    if (entry.contains("overrides")) {
        const Json& overrides = entry.at("overrides");
        if (!overrides.is_object())
            w.fail("overrides", "expected an object {\"child path\": {...}}");
        for (auto& [childPath, keys] : overrides.items()) {
            Json* child = childByPath(base, childPath);
            if (!child)
                w.fail("overrides." + childPath, "prefab '" + name + "' has no child '" +
                                                     childPath + "'" +
                                                     didYouMean(childPath, childPaths(base, "")));
            if (!keys.is_object())
                w.fail("overrides." + childPath, "expected an object of keys to apply");
            for (auto& [key, value] : keys.items())
                applyKey(*child, key, value);
        }
    }
    return base;
}

}  // namespace engine::content
