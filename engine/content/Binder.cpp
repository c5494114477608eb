/*
 * Finds a class's table entries by exact name with linear scans. The returned pointers point into
 * the vectors, so adding an entry afterwards can leave them dangling.
 */
#include "engine/content/Binder.h"

namespace engine {

const FieldInfo* ClassInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

const StaticFieldInfo* ClassInfo::staticField(const std::string& n) const {
    for (auto& f : statics)
        if (f.name == n)
            return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(const std::string& n) const {
    for (auto& o : operations)
        if (o.name == n)
            return &o;
    return nullptr;
}

}  // namespace engine
