/*
 * Holds the codec bodies for colours and object references. Both validate the JSON's shape before
 * converting, and throw a ContentError without context for the caller to complete.
 */
#include "engine/content/FieldCodecs.h"

#include <cstdio>

namespace engine {

void FieldCodec<Color>::load(Color& c, const Json& j, ContentResolver&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested too because %2x also accepts a single digit: "#12345" would scan as
        // 12, 34 and 5, three successful conversions.
        const bool six = s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
        const bool eight =
            s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!six && !eight)
            throw ContentError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Bytes are scaled to 0 to 1, so "#ff8000" becomes about (1, 0.502, 0) with alpha 1 from
        // the default of 255. List values are taken as they are, without clamping.
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw ContentError("expected a colour \"#rrggbb\" or [r, g, b, a]");
    for (auto& e : j)
        if (!e.is_number())
            throw ContentError("expected a colour of numbers");
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() > 3 ? j[3].get<float>() : 1.0f};
}

Json FieldCodec<ObjRef>::save(const ObjRef& r) {
    GameObject* o = r.get();
    return o ? Json(o->path()) : Json();
}

void FieldCodec<ObjRef>::load(ObjRef& r, const Json& j, ContentResolver& res) {
    if (j.is_null()) {
        // Null clears the reference, which matches save writing null for an empty one.
        r = ObjRef();
        return;
    }
    if (!j.is_string())
        throw ContentError("expected an object name or path");
    GameObject* o = res.object(j.get<std::string>());
    if (!o)
        throw ContentError("no object named '" + j.get<std::string>() + "'");
    r = ObjRef(o);
}

}  // namespace engine
