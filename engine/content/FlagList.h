// A list of on/off switches that content authors as [true, false, ...].
// std::vector<bool> hands out proxies instead of bool references, so the
// field codecs cannot load it directly; this wrapper loads and saves it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/Fields.h"

namespace engine {

struct FlagList {
    std::vector<bool> values;

    std::size_t size() const { return values.size(); }
    /// False for an index the list does not hold.
    bool at(std::size_t i) const { return i < values.size() && values[i]; }
    /// Grows the list when the index lies beyond its end.
    void set(std::size_t i, bool on) {
        if (i >= values.size())
            values.resize(i + 1, false);
        values[i] = on;
    }
};

}  // namespace engine

template <>
struct engine::FieldCodec<engine::FlagList> {
    static constexpr const char* kind = "list";
    static Json save(const engine::FlagList& list) {
        Json a = Json::array();
        for (bool v : list.values)
            a.push_back(v);
        return a;
    }
    static void load(engine::FlagList& list, const Json& j, ContentResolver& resolver) {
        if (!j.is_array())
            throw ContentError("expected a list of true or false");
        std::vector<bool> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            bool v = false;
            try {
                FieldCodec<bool>::load(v, j[i], resolver);
            } catch (const ContentError& e) {
                throw ContentError("[" + std::to_string(i) + "]: " + e.what());
            }
            out[i] = v;
        }
        list.values = std::move(out);
    }
};
