#include "template_tables.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "template_markers.h"

namespace scenegen::templating {

namespace {

constexpr std::size_t kNamedRows = 40;

// A block with its table written in place, found while walking the scene.
struct Site {
    json* block;
    bool merge;         // an "@merge" block: its rows may come in any order
    std::string owner;  // the object (and field) it stands in, to name a table it shares
};

void findSites(json& v, const std::string& owner, bool merge, std::vector<Site>& out) {
    if (v.is_array()) {
        for (auto& e : v) findSites(e, owner, merge, out);
        return;
    }
    if (!v.is_object()) return;
    auto each = v.find("@each");
    if (each != v.end() && each->is_object() && v.contains("@make")) out.push_back({&v, merge, owner});
    std::string here = owner;
    if (v.contains("name") && v["name"].is_string()) {
        // An object that a block makes is named for what its name says besides the placeholders.
        std::string name;
        const std::string& written = v["name"].get_ref<const std::string&>();
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (written[i] == kOpen) i = written.find(kClose, i);
            else name += written[i];
            if (i == std::string::npos) break;
        }
        while (!name.empty() && name.back() == '_') name.pop_back();
        while (!name.empty() && name.front() == '_') name.erase(0, 1);
        if (!name.empty()) here = name;
    }
    for (auto& [key, e] : v.items()) {
        if (key == "@each") continue;
        // The blocks of an object of many components (the controllers on Logic) are named for
        // the component they stand in.
        if (key == "components" && e.is_array() && e.size() >= 3) {
            for (auto& c : e) {
                const bool typed = c.is_object() && c.contains("type") && c["type"].is_string() && !holdsMarker(c["type"]);
                findSites(c, typed ? c["type"].get<std::string>() : here, false, out);
            }
            continue;
        }
        findSites(e, key == "children" || key == "components" || key == "@make" || key.front() == '@' ? here : here + "." + key, key == "@merge", out);
    }
}

// Which column of `master` holds each column's values of `table`, row for row (or, where the
// order is free, as the same set of rows), and in which order the master's rows then make them.
std::optional<std::map<std::string, std::string>> columnsIn(const json& table, const json& master, bool anyOrder) {
    const json& rows = table["rows"];
    const json& masterRows = master["rows"];
    if (rows.size() != masterRows.size() || rows.empty()) return std::nullopt;
    std::map<std::string, std::string> mapping;
    std::vector<std::size_t> from, to;
    for (std::size_t c = 0; c < table["columns"].size(); ++c) {
        bool found = false;
        for (std::size_t m = 0; m < master["columns"].size() && !found; ++m) {
            std::vector<json> mine, theirs;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                mine.push_back(rows[r][c]);
                theirs.push_back(masterRows[r][m]);
            }
            if (anyOrder) {
                std::sort(mine.begin(), mine.end());
                std::sort(theirs.begin(), theirs.end());
            }
            if (mine != theirs) continue;
            mapping[table["columns"][c].get<std::string>()] = master["columns"][m].get<std::string>();
            from.push_back(c);
            to.push_back(m);
            found = true;
        }
        if (!found) return std::nullopt;
    }
    if (anyOrder) {
        std::vector<json> mine, theirs;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            json a = json::array(), b = json::array();
            for (std::size_t k = 0; k < from.size(); ++k) {
                a.push_back(rows[r][from[k]]);
                b.push_back(masterRows[r][to[k]]);
            }
            mine.push_back(std::move(a));
            theirs.push_back(std::move(b));
        }
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        if (mine != theirs) return std::nullopt;
    }
    return mapping;
}

void markersIn(const json& v, std::set<std::string>& out) {
    auto scan = [&](const std::string& s) {
        for (std::size_t open = s.find(kOpen); open != std::string::npos; open = s.find(kOpen, open + 1))
            out.insert(s.substr(open + 1, s.find(kClose, open) - open - 1));
    };
    if (v.is_string()) scan(v.get_ref<const std::string&>());
    if (v.is_array())
        for (auto& e : v) markersIn(e, out);
    if (v.is_object())
        for (auto& [key, e] : v.items()) {
            scan(key);
            markersIn(e, out);
        }
}

std::string renamed(const std::string& s, const std::map<std::string, std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t close = s[i] == kOpen ? s.find(kClose, i) : std::string::npos;
        if (close == std::string::npos) {
            out += s[i];
            continue;
        }
        std::string name = s.substr(i + 1, close - i - 1);
        auto it = names.find(name);
        out += marker(it == names.end() ? name : it->second);
        i = close;
    }
    return out;
}

// Renames in place, so that blocks found inside stay where they were found.
void rename(json& v, const std::map<std::string, std::string>& names) {
    if (v.is_string()) {
        v = renamed(v.get_ref<const std::string&>(), names);
        return;
    }
    if (v.is_array())
        for (auto& e : v) rename(e, names);
    if (!v.is_object()) return;
    std::vector<std::string> keys;
    for (auto& [key, e] : v.items()) {
        if (key != "@each") rename(e, names);
        if (textHoldsMarker(key)) keys.push_back(key);
    }
    for (auto& key : keys) {
        json value = std::move(v[key]);
        v.erase(key);
        v[renamed(key, names)] = std::move(value);
    }
}

}  // namespace

void shareTables(json& scene) {
    std::vector<Site> sites;
    findSites(scene["objects"], "", false, sites);
    // The longest tables first, and a list's before an object's, whose rows any order can read.
    std::stable_sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) {
        const std::size_t x = (*a.block)["@each"]["rows"].size(), y = (*b.block)["@each"]["rows"].size();
        return x != y ? x > y : (!a.merge && b.merge);
    });
    json tables = json::object();
    std::vector<bool> done(sites.size(), false);
    for (std::size_t m = 0; m < sites.size(); ++m) {
        if (done[m] || (*sites[m].block)["@each"]["rows"].size() < 8) continue;
        const json master = (*sites[m].block)["@each"];
        std::vector<std::pair<std::size_t, std::map<std::string, std::string>>> users;
        for (std::size_t b = 0; b < sites.size(); ++b) {
            if (b == m || done[b]) continue;
            json& block = *sites[b].block;
            // A list's rows come in its own order: it can read the table of another list only.
            if (!sites[b].merge && sites[m].merge) continue;
            std::optional<std::map<std::string, std::string>> mapping = columnsIn(block["@each"], master, sites[b].merge);
            if (!mapping) continue;
            std::set<std::string> inner, used, own;
            innerColumns(block["@make"], inner);
            markersIn(block["@make"], used);
            for (auto& [mine, theirs] : *mapping) own.insert(mine);
            bool clash = false;
            for (auto& [mine, theirs] : *mapping) clash |= inner.count(mine) || inner.count(theirs) || (used.count(theirs) && !own.count(theirs));
            if (!clash) users.emplace_back(b, std::move(*mapping));
        }
        // A long table stands among the others even when no other block reads it: the blocks
        // then read as what they make, the rows as data.
        if (users.empty() && master["rows"].size() < kNamedRows) continue;
        std::string name = sites[m].owner.empty() ? "rows" : sites[m].owner;
        for (int n = 2; tables.contains(name); ++n) name = sites[m].owner + std::to_string(n);
        for (auto& [b, mapping] : users) {
            json& block = *sites[b].block;
            rename(block["@make"], mapping);
            if (block.contains("@where")) {
                json where = json::object();
                for (auto& [column, value] : block["@where"].items()) where[mapping.count(column) ? mapping[column] : column] = value;
                block["@where"] = std::move(where);
            }
            block["@each"] = name;
            done[b] = true;
        }
        tables[name] = master;
        (*sites[m].block)["@each"] = name;
        done[m] = true;
    }
    if (!tables.empty()) scene["tables"] = std::move(tables);
}

}  // namespace scenegen::templating
