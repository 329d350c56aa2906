#include "template_runs.h"

#include <algorithm>

namespace scenegen::templating {

// A block made from a run of a list keeps the run it stands for, so that an outer block whose
// rows hold such lists can line them up element by element again (a deck's pages, each with its
// own run of cards).
namespace {

std::vector<json>& origins() {
    static std::vector<json> made;
    return made;
}

}  // namespace

void rememberOrigin(json& block, std::vector<json> values) {
    origins().emplace_back(std::move(values));
    block[kOrigin] = origins().size() - 1;
}

std::vector<const json*> unfold(const json& list) {
    std::vector<const json*> out;
    for (auto& e : list) {
        auto it = e.is_object() ? e.find(kOrigin) : e.end();
        if (e.is_object() && it != e.end())
            for (auto& o : origins()[it->get<std::size_t>()]) out.push_back(&o);
        else out.push_back(&e);
    }
    return out;
}

namespace {

// Lists alike element by element as far as both go; or, loosely, lists whose elements each have
// one alike in the other (a deck's pages: a title, a run of cards, perhaps back and next marks).
bool alikeLists(const json& a, const json& b, bool exactKeys, bool loose) {
    std::vector<const json*> x = unfold(a), y = unfold(b);
    if (!loose) {
        for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
            if (!alike(*x[i], *y[i], exactKeys)) return false;
        return true;
    }
    auto covered = [&](const std::vector<const json*>& from, const std::vector<const json*>& in) {
        return std::all_of(from.begin(), from.end(), [&](const json* e) {
            return std::any_of(in.begin(), in.end(), [&](const json* f) { return alike(*e, *f, exactKeys); });
        });
    };
    return x.size() <= y.size() ? covered(x, y) : covered(y, x);
}

}  // namespace

// Whether two values could be rows of one block: the same keys (or, unless `exactKeys`, one's
// keys and some plain values more), lists alike, paths as deep, anything for other plain values.
// `looseLists` takes the value's own lists loosely, those deeper in it not.
bool alike(const json& a, const json& b, bool exactKeys, bool looseLists) {
    if (a.is_object() != b.is_object() || a.is_array() != b.is_array()) return false;
    if (a.is_object()) {
        const json& more = a.size() >= b.size() ? a : b;
        const json& fewer = a.size() >= b.size() ? b : a;
        if (exactKeys && a.size() != b.size()) return false;
        for (auto& [key, e] : more.items()) {
            if (key == kOrigin) continue;
            auto it = fewer.find(key);
            if (it == fewer.end()) {
                if (e.is_object() || e.is_array() || key.front() == '@') return false;
                continue;
            }
            if (key == "@each") continue;
            if (e.is_array() ? !alikeLists(e, *it, exactKeys, looseLists) : !alike(e, *it, exactKeys)) return false;
        }
        return true;
    }
    if (a.is_array()) return alikeLists(a, b, exactKeys, looseLists);
    // Paths to different depths name different kinds of object: rows of them would share little.
    if (a.is_string() && b.is_string()) {
        auto& x = a.get_ref<const std::string&>();
        auto& y = b.get_ref<const std::string&>();
        return std::count(x.begin(), x.end(), '/') == std::count(y.begin(), y.end(), '/');
    }
    return true;
}

bool alikeExactly(const json& a, const json& b) { return alike(a, b, true); }

}  // namespace scenegen::templating
