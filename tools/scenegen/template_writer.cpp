#include "template_writer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/scene/scene_templates.h"
#include "template_generalizer.h"
#include "template_markers.h"
#include "template_runs.h"
#include "template_tables.h"

namespace scenegen {

namespace {

using namespace templating;

// --- finding runs

constexpr std::size_t kSmallestGain = 256;

// A block over `rows` chunks of `period` elements from `start`; `breakers` gets the first row
// that a shorter block would leave out to write much less.
std::optional<json> blockOver(const json& list, std::size_t start, std::size_t period, std::size_t rows, std::size_t* breaker = nullptr) {
    std::set<std::string> reserved;
    for (std::size_t i = start; i < start + period * rows; ++i) innerColumns(list[i], reserved);
    Generalizer g(rows, reserved);
    json make = json::array();
    for (std::size_t e = 0; e < period; ++e) {
        std::vector<const json*> values;
        for (std::size_t r = 0; r < rows; ++r) values.push_back(&list[start + r * period + e]);
        std::optional<json> body = g.general(values, "");
        if (!body) return std::nullopt;
        make.push_back(std::move(*body));
    }
    if (breaker && !g.breakers().empty()) *breaker = *g.breakers().begin();
    json block = json::object();
    block["@each"] = g.table();
    block["@make"] = std::move(make);
    return block;
}

// Each longest run of alike values (or of alike pairs, triples, fours) becomes a block where the
// block is shorter than the values it makes.
void factorList(json& list) {
    if (list.size() < 2) return;
    json out = json::array();
    std::size_t i = 0;
    while (i < list.size()) {
        std::optional<json> best;
        std::size_t bestLength = 0;
        double bestShare = 0;
        for (bool loose : {false, true})
            for (std::size_t period = 1; period <= 4 && i + 2 * period <= list.size(); ++period) {
                std::size_t rows = 1;
                auto chunkAlike = [&](std::size_t r) {
                    for (std::size_t e = 0; e < period; ++e)
                        if (!alike(list[i + e], list[i + r * period + e], false, loose)) return false;
                    return true;
                };
                while (i + (rows + 1) * period <= list.size() && chunkAlike(rows)) ++rows;
                if (rows < 2 || (loose && period * rows == bestLength)) continue;
                std::size_t breaker = SIZE_MAX;
                std::optional<json> block = blockOver(list, i, period, rows, &breaker);
                // The run up to a row that breaks its pattern; that row and what follows come after.
                if (block && breaker != SIZE_MAX) {
                    if (breaker < 2) continue;
                    rows = breaker;
                    block = blockOver(list, i, period, rows);
                }
                if (!block) continue;
                std::size_t before = 0;
                for (std::size_t k = i; k < i + period * rows; ++k) before += written(list[k]) + 1;
                std::size_t after = written(*block);
                // A small run stays as it is: written out, it is still plain to an outer block,
                // which can make it along with everything around it. Of the runs from here, the
                // one that saves the largest share wins: a longer run of looser rows can save
                // more bytes and still write worse than a shorter one and blocks after it.
                if (after + kSmallestGain > before) continue;
                // A row of one element reads best (and shares its table with other blocks): a
                // row of several elements has to save clearly more to win.
                const double share = double(before - after) / double(before) - 0.05 * double(period - 1);
                if (share > bestShare) {
                    bestShare = share;
                    bestLength = period * rows;
                    best = std::move(block);
                }
            }
        if (best) {
            rememberOrigin(*best, std::vector<json>(list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(i + bestLength)));
            out.push_back(std::move(*best));
            i += bestLength;
        } else {
            out.push_back(std::move(list[i]));
            ++i;
        }
    }
    list = std::move(out);
}

// The letters a key ends with: the part that says which field of a card it is ("Card", "Sound").
std::string keyKind(const std::string& key) {
    std::size_t end = key.size();
    while (end > 0 && std::isalpha(static_cast<unsigned char>(key[end - 1]))) --end;
    return key.substr(end);
}

std::string shapeOf(const json& v) {
    if (v.is_object()) {
        std::string s = "{";
        for (auto& [key, e] : v.items()) s += key + ":" + shapeOf(e) + ",";
        return s + "}";
    }
    if (v.is_array()) return "[" + std::to_string(v.size()) + "]";
    return v.is_string() ? "s" : "n";
}

// A block that makes these entries of an object, and the rows that it would rather leave out.
struct MergeBlock {
    std::optional<json> block;
    std::set<std::size_t> breakers;
};
MergeBlock mergeBlock(const json& object, const std::vector<std::string>& keys) {
    if (keys.size() < 3) return {};
    std::set<std::string> reserved;
    for (auto& k : keys) innerColumns(object[k], reserved);
    Generalizer g(keys.size(), reserved);
    std::vector<json> names(keys.begin(), keys.end());
    std::vector<const json*> keyValues, values;
    for (std::size_t r = 0; r < keys.size(); ++r) {
        keyValues.push_back(&names[r]);
        values.push_back(&object[keys[r]]);
    }
    std::optional<json> key = g.general(keyValues, "id");
    if (!key || !key->is_string()) return {};
    std::optional<json> value = g.general(values, "ref");
    if (!value) return {};
    json make = json::object();
    make[key->get<std::string>()] = std::move(*value);
    json block = json::object();
    block["@each"] = g.table();
    block["@make"] = std::move(make);
    return {std::move(block), g.breakers()};
}

// An object's many like entries (a controller's per-card fields) become "@merge" blocks.
void factorEntries(json& object) {
    if (object.size() < 6) return;
    std::map<std::string, std::vector<std::string>> kinds;
    for (auto& [key, e] : object.items())
        if (key.front() != '@' && key != "type") kinds[keyKind(key) + "|" + shapeOf(e)].push_back(key);
    json merges = json::array();
    for (auto& [kind, group] : kinds) {
        std::vector<std::string> keys = group;
        MergeBlock made = mergeBlock(object, keys);
        // Entries that break the pattern of the others stay as they are.
        if (made.block && !made.breakers.empty()) {
            std::vector<std::string> rest;
            for (std::size_t r = 0; r < keys.size(); ++r)
                if (!made.breakers.count(r)) rest.push_back(keys[r]);
            keys = std::move(rest);
            made = mergeBlock(object, keys);
        }
        if (!made.block) continue;
        std::size_t before = 0;
        for (auto& k : keys) before += json(k).dump().size() + written(object[k]) + 2;
        if (written(*made.block) >= before) continue;
        for (auto& k : keys) object.erase(k);
        merges.push_back(std::move(*made.block));
    }
    if (!merges.empty()) object["@merge"] = std::move(merges);
}

// Inner values first, so a block's rows can themselves hold blocks (a deck's pages, each with
// its cards).
void factor(json& v) {
    if (v.is_array()) {
        for (auto& e : v) factor(e);
        factorList(v);
    } else if (v.is_object()) {
        for (auto& [key, e] : v.items())
            if (key != "@each") factor(e);
        factorEntries(v);
    }
}

json bracesFor(const json& v, bool making) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (!making && textHoldsMarker(s)) throw std::logic_error("a placeholder outside a block: " + s);
        return making ? json(patternText(s)) : v;
    }
    if (v.is_array()) {
        json out = json::array();
        for (auto& e : v) out.push_back(bracesFor(e, making));
        return out;
    }
    if (!v.is_object()) return v;
    json out = json::object();
    for (auto& [key, e] : v.items()) {
        if (key == kOrigin) continue;
        if (key == "@each") out[key] = e.is_string() ? bracesFor(e, true) : e;  // a table is data, never filled
        else if (key == "@make" || key == "@if" || key == "@where") out[key] = bracesFor(e, true);
        else out[making ? patternText(key) : key] = bracesFor(e, making);
    }
    return out;
}

// --- rendering

void flat(const json& v, std::string& out) {
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto& [key, e] : v.items()) {
            out += first ? "" : ", ";
            first = false;
            out += json(key).dump() + ": ";
            flat(e, out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += i ? ", " : "";
            flat(v[i], out);
        }
        out += ']';
    } else {
        out += v.dump();
    }
}

constexpr std::size_t kLineWidth = 120;

// Whether a list or object holds only plain values: a table's row, a reference, a rect.
bool holdsOnlyValues(const json& v) {
    return std::none_of(v.begin(), v.end(), [](const json& e) { return e.is_object() || e.is_array(); });
}

void render(const json& v, std::size_t indent, std::string& out) {
    std::string line;
    flat(v, line);
    if (indent + line.size() <= kLineWidth || !(v.is_object() || v.is_array()) || v.empty() || holdsOnlyValues(v)) {
        out += line;
        return;
    }
    const std::string pad(indent + 1, ' ');
    out += v.is_object() ? "{\n" : "[\n";
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        out += pad;
        if (v.is_object()) out += json(it.key()).dump() + ": ";
        render(*it, indent + 1, out);
        out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

// The first place where two scenes differ, for a message a person can follow.
std::string firstDifference(const json& a, const json& b, const std::string& at) {
    if (a.type() != b.type() && !(a.is_number() && b.is_number())) return at;
    if (a.is_object()) {
        for (auto& [key, e] : a.items()) {
            if (!b.contains(key)) return at + "/" + key + " (missing)";
            if (e != b[key]) return firstDifference(e, b[key], at + "/" + key);
        }
        return at + " (extra keys)";
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) return firstDifference(a[i], b[i], at + "[" + std::to_string(i) + "]");
        return at + " (length " + std::to_string(a.size()) + " against " + std::to_string(b.size()) + ")";
    }
    return at + ": " + a.dump() + " against " + b.dump();
}

}  // namespace

json withTemplates(const json& scene) {
    if (holdsMarker(scene)) throw std::logic_error("a scene text holds a control character");
    json out = scene;
    if (out.contains("objects")) {
        factor(out["objects"]);
        shareTables(out);
    }
    return bracesFor(out, false);
}

std::string renderScene(const json& scene) {
    std::string out;
    render(scene, 0, out);
    return out + "\n";
}

std::string writeScene(const json& scene, const std::string& fileLabel) {
    std::string text = renderScene(withTemplates(scene));
    vantor::TemplateExpansion back = vantor::expandTemplates(text, fileLabel);
    if (!back.ok()) {
        std::string all;
        for (auto& e : back.errors) all += "\n" + e;
        throw std::logic_error("the templates written for " + fileLabel + " do not read back:" + all);
    }
    json expanded = json::parse(back.text);
    if (expanded != scene)
        throw std::logic_error("the templates written for " + fileLabel + " make another scene, first at " + firstDifference(scene, expanded, ""));
    return text;
}

}  // namespace scenegen
