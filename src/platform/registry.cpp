/*
 * Finds the bindings of classes, by name or by C++ type, and of their fields and operations. A
 * class may be inserted with its binder still to run; the first lookup runs it and indexes the
 * fields, so callers receive a filled ClassInfo. byName_ owns the entries and byType_ only points
 * at them.
 */
#include "platform/registry.h"

#include <stdexcept>
#include <utility>

namespace vantor {

const FieldInfo* RecordInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
    auto it = fieldIndex.find(n);
    return it == fieldIndex.end() ? nullptr : &fields[it->second];
}

const OpInfo* ClassInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

// Fields that the value does not mention keep what the target already holds, and keys that match
// no field are passed over.
void assignRecordFields(const RecordInfo& info, void* target, const RecordValue& value) {
    for (auto& f : info.fields) {
        auto it = value.find(f.name);
        if (it != value.end()) f.assign(target, it->second);
    }
}

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::insert(std::unique_ptr<ClassInfo> info) {
    byType_[info->type] = info.get();
    // Copied because info is moved from below, while the error message still needs the name.
    std::string name = info->name;
    if (!byName_.emplace(name, std::move(info)).second) throw std::logic_error("class bound twice: " + name);
}

const ClassInfo* Registry::bound(ClassInfo* info) {
    std::call_once(info->bound, [info] {
        if (auto bind = std::exchange(info->bindLater, nullptr)) bind(*info);
        // Indexed only after the binder has run, since it may add fields. The index stores
        // positions, so the order of fields must not change afterwards.
        for (std::size_t i = 0; i < info->fields.size(); ++i) {
            if (!info->fieldIndex.emplace(info->fields[i].name, i).second)
                throw std::logic_error("field bound twice: " + info->name + "." + info->fields[i].name);
        }
    });
    return info;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : bound(it->second.get());
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : bound(it->second);
}

const std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& Registry::classes() const {
    // Binds every class first, so a caller walking the map meets none whose binder is still
    // waiting.
    for (auto& [name, info] : byName_) bound(info.get());
    return byName_;
}

const OpInfo* Registry::findOperation(const Component& c, const std::string& op) const {
    const ClassInfo* info = of(c);
    return info ? info->op(op) : nullptr;
}

}  // namespace vantor
