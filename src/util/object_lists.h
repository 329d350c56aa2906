#pragma once
#include <vector>

#include "platform/object.h"

namespace vantor::util {

// Sets an object's own active flag; a reference to nothing (never set, or destroyed since) is
// passed over, so one gone entry cannot stop the rest of a list.
inline void setActive(const ObjectRef& object, bool active) {
    if (object.exists()) object->SetActive(active);
}

// Walks the list from first to last, setting each object's flag.
inline void setActiveAll(const std::vector<ObjectRef>& objects, bool active) {
    for (const ObjectRef& o : objects) setActive(o, active);
}

}  // namespace vantor::util
