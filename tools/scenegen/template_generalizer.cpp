#include "template_generalizer.h"

#include <algorithm>
#include <map>

#include "template_markers.h"
#include "template_runs.h"

namespace scenegen::templating {

namespace {

std::string hintOf(const std::string& list, std::size_t index) {
    static const std::pair<const char*, const char*> named[] = {{"rect", "xywh"}, {"color", "rgba"}};
    for (auto [key, letters] : named)
        if (list == key && index < 4) return std::string(1, letters[index]);
    return list + std::to_string(index);
}

// One column of a table being worked out: a value per row, or none where the row does not
// reach the place the column fills (an "@if" that does not hold there).
struct Column {
    std::string name;
    std::vector<std::optional<json>> values;
};

// A text as pieces: literal text and placeholders of this table's columns.
struct Piece {
    std::string text;
    int column = -1;
};
using Pattern = std::vector<Piece>;

constexpr std::size_t kMostBreakers = 2;
constexpr std::size_t kMostPatterns = 128;

}  // namespace

class Generalizer::Rows {
public:
    Rows(std::size_t rows, std::set<std::string> reserved) : rows_(rows), reserved_(std::move(reserved)) {}

    // A try that fails leaves no column behind: columns are only ever added at the end.
    std::optional<json> general(const std::vector<const json*>& v, const std::string& hint) {
        const std::size_t mark = columns_.size();
        std::optional<json> out = generalize(v, hint);
        if (!out) columns_.resize(mark);
        return out;
    }

    std::optional<json> generalize(const std::vector<const json*>& v, const std::string& hint) {
        std::vector<std::size_t> active;
        for (std::size_t r = 0; r < v.size(); ++r)
            if (v[r]) active.push_back(r);
        const json& first = *v[active.front()];
        if (std::all_of(active.begin(), active.end(), [&](std::size_t r) { return *v[r] == first; })) return first;
        auto all = [&](auto test) { return std::all_of(active.begin(), active.end(), [&](std::size_t r) { return test(*v[r]); }); };
        if (all([](const json& j) { return j.is_object(); })) return generalObject(v, active);
        if (all([](const json& j) { return j.is_array(); })) return generalArray(v, active, hint);
        if (all([](const json& j) { return j.is_string(); })) return explain(v, active, hint);
        return wholeValue(v, active, hint);
    }

    json table() const { return table(0, rows_); }
    // A column known before the values are looked at, for them to use.
    void seed(const std::string& name, std::vector<std::optional<json>> values) { columns_.push_back({name, std::move(values)}); }
    // Rows that a block without them would write much shorter.
    const std::set<std::size_t>& breakers() const { return breakers_; }
    json table(std::size_t from, std::size_t to) const {
        json columns = json::array(), rows = json::array();
        for (auto& c : columns_) columns.push_back(c.name);
        for (std::size_t r = from; r < to; ++r) {
            json row = json::array();
            for (auto& c : columns_) row.push_back(c.values[r] ? *c.values[r] : json(""));
            rows.push_back(std::move(row));
        }
        return {{"columns", columns}, {"rows", rows}};
    }

private:
    // Keys that only some rows have go in an "@if" of their own, merged into the object.
    std::optional<json> generalObject(const std::vector<const json*>& v, const std::vector<std::size_t>& active) {
        std::map<std::string, std::vector<std::size_t>> having;
        for (std::size_t r : active)
            for (auto& [key, e] : v[r]->items())
                if (key != kOrigin) having[key].push_back(r);
        json out = json::object();
        std::map<std::vector<std::size_t>, std::vector<std::string>> optional;
        // The name first: a run inside the object can then tell its rows apart by it.
        std::vector<std::pair<std::string, std::vector<std::size_t>>> keys(having.begin(), having.end());
        std::stable_partition(keys.begin(), keys.end(), [](auto& k) { return k.first == "name"; });
        for (auto& [key, rows] : keys) {
            if (rows.size() < active.size()) {
                if (key.front() == '@') return std::nullopt;
                optional[rows].push_back(key);
                continue;
            }
            std::optional<json> g = entry(v, rows, key);
            if (!g) return std::nullopt;
            out[key] = std::move(*g);
        }
        for (auto& [rows, keys] : optional) {
            const std::size_t before = columns_.size();
            json make = json::object();
            for (auto& key : keys) {
                std::optional<json> g = entry(v, rows, key);
                if (!g) return std::nullopt;
                make[key] = std::move(*g);
            }
            json when = json::object();
            when["@if"] = condition(active, rows, before, keys.front());
            when["@make"] = std::move(make);
            if (!out.contains("@merge")) out["@merge"] = json::array();
            out["@merge"].push_back(std::move(when));
        }
        return out;
    }

    std::optional<json> entry(const std::vector<const json*>& v, const std::vector<std::size_t>& rows, const std::string& key) {
        std::vector<const json*> inner(v.size(), nullptr);
        for (std::size_t r : rows) inner[r] = &(*v[r])[key];
        // A block's table is data: it is one cell, whatever it holds.
        if (key == "@each") return wholeValue(inner, rows, "rows");
        return general(inner, key == "name" ? "id" : key);
    }

    // Lists go element by element where they are alike; a run of like elements whose length
    // differs from row to row becomes a block of its own over a table that each row holds; and
    // extra elements that only some rows have become an "@if" that holds on those rows.
    std::optional<json> generalArray(const std::vector<const json*>& v, const std::vector<std::size_t>& active, const std::string& hint) {
        std::vector<std::vector<const json*>> lists(v.size());
        bool unfolded = false;
        for (std::size_t r : active) {
            lists[r] = unfold(*v[r]);
            unfolded |= lists[r].size() != v[r]->size();
        }
        std::set<std::size_t> lengths;
        for (std::size_t r : active) lengths.insert(lists[r].size());
        if ((lengths.size() == 1 && unfolded) || lengths.size() == 2) return cheaper(lists, active, hint);
        if (lengths.size() > 2) return generalRun(lists, active, hint);
        return byPosition(lists, active, hint);
    }

    // Lists that could go either way: whichever of a block for the run and a body per position
    // (and a tail where some rows have more) writes less.
    std::optional<json> cheaper(const std::vector<std::vector<const json*>>& lists, const std::vector<std::size_t>& active, const std::string& hint) {
        const std::vector<Column> before = columns_;
        std::optional<json> nested = generalRun(lists, active, hint);
        const std::size_t nestedCost = nested ? costSince(*nested, before.size()) : SIZE_MAX;
        std::vector<Column> afterNested = std::move(columns_);
        columns_ = before;
        std::optional<json> positions = byPosition(lists, active, hint);
        const std::size_t positionsCost = positions ? costSince(*positions, before.size()) : SIZE_MAX;
        if (nestedCost < positionsCost) {
            columns_ = std::move(afterNested);
            return nested;
        }
        return positions;
    }

    std::size_t costSince(const json& body, std::size_t firstNew) const {
        std::size_t cost = templating::written(body);
        for (std::size_t c = firstNew; c < columns_.size(); ++c)
            for (auto& value : columns_[c].values) cost += value ? templating::written(*value) + 1 : 3;
        return cost;
    }

    std::optional<json> byPosition(const std::vector<std::vector<const json*>>& lists, const std::vector<std::size_t>& active, const std::string& hint) {
        std::set<std::size_t> lengths;
        for (std::size_t r : active) lengths.insert(lists[r].size());
        if (lengths.size() > 2) return std::nullopt;
        json out = json::array();
        if (!appendPositions(lists, active, 0, *lengths.begin(), hint, out)) return std::nullopt;
        if (lengths.size() == 1) return out;
        if (!appendTail(lists, active, *lengths.begin(), hint, out)) return std::nullopt;
        return out;
    }

    bool appendPositions(const std::vector<std::vector<const json*>>& lists, const std::vector<std::size_t>& rows, std::size_t from, std::size_t to,
                         const std::string& hint, json& out) {
        for (std::size_t i = from; i < to; ++i) {
            std::vector<const json*> inner(lists.size(), nullptr);
            for (std::size_t r : rows) inner[r] = lists[r][i];
            std::optional<json> g = general(inner, hintOf(hint, i));
            if (!g) return false;
            out.push_back(std::move(*g));
        }
        return true;
    }

    // The elements from `from` on, which only the longer rows have, all of one length.
    bool appendTail(const std::vector<std::vector<const json*>>& lists, const std::vector<std::size_t>& active, std::size_t from,
                    const std::string& hint, json& out) {
        std::vector<std::size_t> longer;
        std::set<std::size_t> lengths;
        for (std::size_t r : active)
            if (lists[r].size() > from) {
                longer.push_back(r);
                lengths.insert(lists[r].size());
            }
        if (longer.empty()) return true;
        if (lengths.size() != 1) return false;
        const std::size_t before = columns_.size();
        json extra = json::array();
        if (!appendPositions(lists, longer, from, *lengths.begin(), hint, extra)) return false;
        json when = json::object();
        when["@if"] = condition(active, longer, before, hint);
        when["@make"] = std::move(extra);
        out.push_back(std::move(when));
        return true;
    }

    // A fixed head (a page's title), then a run of like elements (its cards), then perhaps a
    // tail that some rows have: the run becomes a block whose table is a cell of this one.
    std::optional<json> generalRun(const std::vector<std::vector<const json*>>& lists, const std::vector<std::size_t>& active, const std::string& hint) {
        std::size_t shortest = SIZE_MAX;
        for (std::size_t r : active) shortest = std::min(shortest, lists[r].size());
        for (std::size_t head = 0; head <= shortest; ++head) {
            const json* like = nullptr;
            for (std::size_t r : active)
                if (lists[r].size() > head) {
                    like = lists[r][head];
                    break;
                }
            if (!like) return std::nullopt;
            std::vector<std::size_t> runEnd(lists.size(), 0);
            bool long_ = false;
            for (std::size_t r : active) {
                std::size_t e = head;
                while (e < lists[r].size() && alikeExactly(*lists[r][e], *like)) ++e;
                runEnd[r] = e;
                long_ |= e - head >= 2;
            }
            if (!long_) continue;
            if (std::optional<json> out = runBlock(lists, active, head, runEnd, hint)) return out;
        }
        return std::nullopt;
    }

    std::optional<json> runBlock(const std::vector<std::vector<const json*>>& lists, const std::vector<std::size_t>& active, std::size_t head,
                                 const std::vector<std::size_t>& runEnd, const std::string& hint) {
        const std::size_t mark = columns_.size();
        json out = json::array();
        std::vector<std::vector<const json*>> rest(lists.size());
        for (std::size_t r : active) rest[r].assign(lists[r].begin() + static_cast<std::ptrdiff_t>(runEnd[r]), lists[r].end());
        if (appendPositions(lists, active, 0, head, hint, out) && appendRun(lists, active, head, runEnd, hint, out) && appendRest(rest, active, hint, out))
            return out;
        columns_.resize(mark);
        return std::nullopt;
    }

    // What follows a run: a tail of one length that some rows have, or a run of its own (a
    // page's back and next marks, either or both or none).
    bool appendRest(const std::vector<std::vector<const json*>>& rest, const std::vector<std::size_t>& active, const std::string& hint, json& out) {
        const std::size_t mark = columns_.size(), written = out.size();
        if (appendTail(rest, active, 0, hint, out)) return true;
        columns_.resize(mark);
        while (out.size() > written) out.erase(out.size() - 1);
        const json* like = nullptr;
        std::vector<std::size_t> ends(rest.size(), 0);
        for (std::size_t r : active) {
            ends[r] = rest[r].size();
            if (!like && !rest[r].empty()) like = rest[r].front();
            for (const json* e : rest[r])
                if (!alikeExactly(*e, *like)) return false;
        }
        return appendRun(rest, active, 0, ends, hint, out);
    }

    // The elements from `head` to each row's run end, as one block whose table each row holds.
    bool appendRun(const std::vector<std::vector<const json*>>& lists, const std::vector<std::size_t>& active, std::size_t head,
                   const std::vector<std::size_t>& runEnd, const std::string& hint, json& out) {
        std::vector<const json*> elements;
        std::vector<std::pair<std::size_t, std::size_t>> spans(lists.size());
        std::set<std::string> reserved;
        for (std::size_t r : active) {
            spans[r].first = elements.size();
            for (std::size_t e = head; e < runEnd[r]; ++e) {
                elements.push_back(lists[r][e]);
                innerColumns(*lists[r][e], reserved);
            }
            spans[r].second = elements.size();
        }
        if (elements.empty()) return true;
        // One table of all the rows' elements, each marked with its row's key, and a "@where"
        // that picks a row's own: flat, where a table per row would nest in this one's cells.
        // The key is the inner table's first column, there for its texts to use too.
        const std::size_t key = keyColumn(active);
        std::string keyName = columns_[key].name;
        for (int n = 2; reserved.count(keyName); ++n) keyName = columns_[key].name + std::to_string(n);
        reserved.insert(keyName);
        std::vector<std::optional<json>> keys(elements.size());
        for (std::size_t r : active)
            for (std::size_t e = spans[r].first; e < spans[r].second; ++e) keys[e] = columns_[key].values[r];
        Rows inner(elements.size(), reserved);
        inner.seed(keyName, std::move(keys));
        std::optional<json> body = inner.general(elements, hint);
        if (!body) return false;
        json block = json::object();
        block["@each"] = inner.table();
        block["@where"] = {{keyName, marker(columns_[key].name)}};
        block["@make"] = json::array({std::move(*body)});
        out.push_back(std::move(block));
        return true;
    }

    // The shortest texts that tell the rows apart (a page's name), or the rows' numbers.
    std::size_t keyColumn(const std::vector<std::size_t>& active) {
        std::size_t best = SIZE_MAX, bestLength = SIZE_MAX;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            std::set<std::string> seen;
            bool unique = true;
            std::size_t length = 0;
            for (std::size_t r : active) {
                const std::string* t = textAt(c, r);
                unique &= t && !t->empty() && seen.insert(*t).second;
                length += t ? t->size() : 0;
            }
            if (unique && length < bestLength) {
                best = c;
                bestLength = length;
            }
        }
        if (best != SIZE_MAX) return best;
        std::vector<std::optional<json>> numbers(rows_);
        for (std::size_t i = 0; i < active.size(); ++i) numbers[active[i]] = i;
        return addColumn("row", std::move(numbers));
    }

    // What an "@if" tests: a column made for the extra elements that is a text on every row
    // that has them (and so empty on the others), or else one of its own.
    std::string condition(const std::vector<std::size_t>& active, const std::vector<std::size_t>& longer, std::size_t firstNew,
                          const std::string& hint) {
        for (std::size_t c = firstNew; c < columns_.size(); ++c) {
            bool usable = true;
            for (std::size_t r : longer) {
                const auto& value = columns_[c].values[r];
                usable &= value && value->is_string() && !value->get_ref<const std::string&>().empty();
            }
            if (usable) return marker(columns_[c].name);
        }
        std::vector<std::optional<json>> has(rows_);
        for (std::size_t r : active) has[r] = false;
        for (std::size_t r : longer) has[r] = true;
        return marker(columns_[addColumn("has_" + hint, std::move(has))].name);
    }

    std::optional<json> wholeValue(const std::vector<const json*>& v, const std::vector<std::size_t>& active, const std::string& hint) {
        std::vector<std::optional<json>> values(rows_);
        for (std::size_t r : active) {
            if (holdsMarker(*v[r])) return std::nullopt;  // a cell is never filled, so it cannot hold a placeholder
            values[r] = *v[r];
        }
        return json(marker(columns_[columnFor(std::move(values), active, hint)].name));
    }

    // --- texts

    const std::string* textAt(std::size_t column, std::size_t row) const {
        const auto& value = columns_[column].values[row];
        return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
    }

    bool fill(const Pattern& p, std::size_t from, std::size_t to, std::size_t row, std::string& out) const {
        for (std::size_t i = from; i < to; ++i) {
            if (p[i].column < 0) {
                out += p[i].text;
                continue;
            }
            const std::string* t = textAt(static_cast<std::size_t>(p[i].column), row);
            if (!t) return false;
            out += *t;
        }
        return true;
    }

    std::string written(const Pattern& p) const {
        std::string out;
        for (auto& piece : p) out += piece.column < 0 ? piece.text : marker(columns_[static_cast<std::size_t>(piece.column)].name);
        return out;
    }

    // Where `value` stands in `text`, outside any placeholder already there.
    static std::vector<std::size_t> occurrences(const std::string& text, const std::string& value) {
        std::vector<std::size_t> at;
        if (value.empty()) return at;
        bool inside = false;
        std::size_t skipTo = 0;
        for (std::size_t i = 0; i + value.size() <= text.size() && at.size() < 5; ++i) {
            if (text[i] == kOpen) inside = true;
            if (text[i] == kClose) inside = false;
            if (inside || i < skipTo || text.compare(i, value.size(), value) != 0) continue;
            if (textHoldsMarker(std::string_view(text).substr(i, value.size()))) continue;
            at.push_back(i);
            skipTo = i + value.size();
        }
        return at;
    }

    // The patterns that put columns' values in some of the places they stand in the first row:
    // each column's in turn, on top of the patterns the columns before it made (a page's name and
    // a card's id in one path).
    std::vector<Pattern> substitutions(const std::string& first, const std::vector<std::size_t>& active) const {
        std::vector<Pattern> out{Pattern{{first}}};
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (!std::all_of(active.begin(), active.end(), [&](std::size_t r) { return textAt(c, r) != nullptr; })) continue;
            const std::string& value = *textAt(c, active.front());
            for (std::size_t made = out.size(), i = 0; i < made && out.size() < kMostPatterns; ++i) {
                std::vector<Pattern> more = substituted(out[i], c, value);
                for (auto& p : more)
                    if (out.size() < kMostPatterns) out.push_back(std::move(p));
            }
        }
        return out;
    }

    // The pattern with the column in some of the places its value stands in the literal text.
    static std::vector<Pattern> substituted(const Pattern& p, std::size_t column, const std::string& value) {
        std::vector<std::pair<std::size_t, std::size_t>> at;  // piece, offset
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].column < 0)
                for (std::size_t o : occurrences(p[i].text, value)) at.emplace_back(i, o);
        if (at.size() > 4) at.resize(4);
        std::vector<Pattern> out;
        for (unsigned mask = (1u << at.size()) - 1; mask > 0; --mask) {
            Pattern q;
            for (std::size_t i = 0; i < p.size(); ++i) {
                if (p[i].column >= 0) {
                    q.push_back(p[i]);
                    continue;
                }
                std::size_t done = 0;
                for (std::size_t k = 0; k < at.size(); ++k) {
                    if (at[k].first != i || !(mask & (1u << k))) continue;
                    q.push_back({p[i].text.substr(done, at[k].second - done)});
                    q.push_back({"", static_cast<int>(column)});
                    done = at[k].second + value.size();
                }
                q.push_back({p[i].text.substr(done)});
            }
            out.push_back(std::move(q));
        }
        return out;
    }

    bool matchesAll(const Pattern& p, const std::vector<const json*>& v, const std::vector<std::size_t>& active) const {
        std::string filled;
        for (std::size_t r : active) {
            filled.clear();
            if (!fill(p, 0, p.size(), r, filled) || filled != v[r]->get_ref<const std::string&>()) return false;
        }
        return true;
    }

    struct Hole {
        Pattern pattern;  // with the hole as column -2 (and a second as -3)
        std::vector<std::string> values, second;
        std::size_t cost = SIZE_MAX;
    };

    // The pattern with one piece of literal text cut to a placeholder for what still differs,
    // the cut kept to whole words so a column holds ids and not the tails of them. With
    // `breakers`, up to kMostBreakers rows that the pattern cannot make are set aside there.
    std::optional<Hole> cut(const Pattern& p, std::size_t piece, const std::vector<const json*>& v, const std::vector<std::size_t>& active,
                            std::vector<std::size_t>* breakers = nullptr) const {
        std::vector<std::string> middles(rows_);
        std::vector<std::size_t> kept;
        std::string pre, post;
        for (std::size_t r : active) {
            pre.clear();
            post.clear();
            const std::string& s = v[r]->get_ref<const std::string&>();
            if (!fill(p, 0, piece, r, pre) || !fill(p, piece + 1, p.size(), r, post) || s.size() < pre.size() + post.size() ||
                s.compare(0, pre.size(), pre) != 0 || s.compare(s.size() - post.size(), post.size(), post) != 0) {
                if (!breakers || r == active.front() || breakers->size() >= kMostBreakers) return std::nullopt;
                breakers->push_back(r);
                continue;
            }
            middles[r] = s.substr(pre.size(), s.size() - pre.size() - post.size());
            kept.push_back(r);
        }
        Span span;
        if (!spanOf(middles, kept, span)) return std::nullopt;
        Hole hole;
        hole.values = std::move(span.values);
        hole.cost = span.cost;
        const std::string& m0 = middles[kept.front()];
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (i != piece) {
                hole.pattern.push_back(p[i]);
                continue;
            }
            hole.pattern.push_back({m0.substr(0, span.head)});
            hole.pattern.push_back({"", -2});
            hole.pattern.push_back({m0.substr(m0.size() - span.tail)});
        }
        return hole;
    }

    // What differs among texts from row to row: the first row's text keeps `head` letters before
    // and `tail` after it.
    struct Span {
        std::size_t head = 0, tail = 0, cost = 0;
        std::vector<std::string> values;
    };
    bool spanOf(const std::vector<std::string>& middles, const std::vector<std::size_t>& kept, Span& span) const {
        const std::string& m0 = middles[kept.front()];
        std::size_t shortest = m0.size(), head = m0.size(), tail = m0.size();
        for (std::size_t r : kept) {
            const std::string& m = middles[r];
            shortest = std::min(shortest, m.size());
            std::size_t h = 0;
            while (h < std::min(head, m.size()) && m[h] == m0[h]) ++h;
            head = h;
            std::size_t t = 0;
            while (t < std::min(tail, m.size()) && m[m.size() - 1 - t] == m0[m0.size() - 1 - t]) ++t;
            tail = t;
        }
        head = std::min(head, shortest);
        tail = std::min(tail, shortest - head);
        // Where the first row has nothing to fill (a control named "_RControl" among "_Control"s),
        // the few letters that differ are all the column holds.
        if (head + tail < m0.size()) {
            while (head > 0 && isWordChar(m0[head - 1])) --head;
            while (tail > 0 && isWordChar(m0[m0.size() - tail])) --tail;
        }
        // A cut inside a placeholder would take its column's name for text.
        for (std::size_t r : kept)
            if (insideMarker(middles[r], head) || insideMarker(middles[r], middles[r].size() - tail)) return false;
        span.head = head;
        span.tail = tail;
        span.values.assign(rows_, "");
        for (std::size_t r : kept) {
            const std::string& m = middles[r];
            span.values[r] = m.substr(head, m.size() - head - tail);
            if (textHoldsMarker(span.values[r])) return false;
            span.cost += span.values[r].size();
        }
        return true;
    }

    // Two pieces of literal text cut at once, around what stands between them (a page's name
    // before a card's id, and a letter that one card's control has more after it).
    std::optional<Hole> cutTwice(const Pattern& p, std::size_t first, std::size_t second, const std::vector<const json*>& v,
                                 const std::vector<std::size_t>& active) const {
        std::vector<std::string> lefts(rows_), rights(rows_);
        std::string pre, mid, post;
        for (std::size_t r : active) {
            pre.clear();
            mid.clear();
            post.clear();
            const std::string& s = v[r]->get_ref<const std::string&>();
            if (!fill(p, 0, first, r, pre) || !fill(p, first + 1, second, r, mid) || !fill(p, second + 1, p.size(), r, post) || mid.empty() ||
                s.size() < pre.size() + mid.size() + post.size() || s.compare(0, pre.size(), pre) != 0 ||
                s.compare(s.size() - post.size(), post.size(), post) != 0)
                return std::nullopt;
            std::string rest = s.substr(pre.size(), s.size() - pre.size() - post.size());
            std::size_t at = rest.find(mid);
            if (at == std::string::npos) return std::nullopt;
            lefts[r] = rest.substr(0, at);
            rights[r] = rest.substr(at + mid.size());
        }
        Span a, b;
        if (!spanOf(lefts, active, a) || !spanOf(rights, active, b)) return std::nullopt;
        Hole hole;
        hole.cost = a.cost + b.cost;
        hole.values = std::move(a.values);
        hole.second = std::move(b.values);
        const std::string &l0 = lefts[active.front()], &r0 = rights[active.front()];
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (i == first || i == second) {
                const std::string& lit = i == first ? l0 : r0;
                const Span& span = i == first ? a : b;
                hole.pattern.push_back({lit.substr(0, span.head)});
                hole.pattern.push_back({"", i == first ? -2 : -3});
                hole.pattern.push_back({lit.substr(lit.size() - span.tail)});
            } else {
                hole.pattern.push_back(p[i]);
            }
        }
        return hole;
    }

    std::optional<json> explain(const std::vector<const json*>& v, const std::vector<std::size_t>& active, const std::string& hint) {
        const std::string& first = v[active.front()]->get_ref<const std::string&>();
        std::vector<Pattern> candidates = substitutions(first, active);
        for (std::size_t i = 1; i < candidates.size(); ++i)
            if (matchesAll(candidates[i], v, active)) return json(written(candidates[i]));
        std::optional<Hole> best;
        for (auto& p : candidates)
            for (std::size_t i = 0; i < p.size(); ++i) {
                if (p[i].column >= 0) continue;
                std::optional<Hole> h = cut(p, i, v, active);
                if (h && (!best || h->cost < best->cost)) best = std::move(h);
            }
        if (!best || best->cost > 4 * active.size())
            for (auto& p : candidates)
                for (std::size_t i = 0; i < p.size(); ++i)
                    for (std::size_t j = i + 2; j < p.size() && p[i].column < 0; ++j) {
                        if (p[j].column >= 0) continue;
                        std::optional<Hole> h = cutTwice(p, i, j, v, active);
                        if (h && (!best || h->cost < best->cost)) best = std::move(h);
                    }
        if (!best) return std::nullopt;
        noteBreakers(candidates, v, active, best->cost);
        std::vector<std::optional<json>> values(rows_), second(rows_);
        for (std::size_t r : active) {
            values[r] = best->values[r];
            if (!best->second.empty()) second[r] = best->second[r];
        }
        const int column = static_cast<int>(columnFor(std::move(values), active, hint));
        const int other = best->second.empty() ? -1 : static_cast<int>(columnFor(std::move(second), active, hint));
        for (auto& piece : best->pattern) {
            if (piece.column == -2) piece.column = column;
            if (piece.column == -3) piece.column = other;
        }
        return json(written(best->pattern));
    }

    // Rows that keep a text from a much shorter pattern (one card whose control breaks the
    // pattern of all the others): the caller can leave them out of the block and try again.
    void noteBreakers(const std::vector<Pattern>& candidates, const std::vector<const json*>& v, const std::vector<std::size_t>& active,
                      std::size_t cost) {
        if (active.size() < 8) return;
        std::size_t bestCost = SIZE_MAX;
        std::vector<std::size_t> bestBreakers;
        for (auto& p : candidates)
            for (std::size_t i = 0; i < p.size(); ++i) {
                if (p[i].column >= 0) continue;
                std::vector<std::size_t> breakers;
                std::optional<Hole> h = cut(p, i, v, active, &breakers);
                if (h && !breakers.empty() && h->cost < bestCost) {
                    bestCost = h->cost;
                    bestBreakers = std::move(breakers);
                }
            }
        if (bestCost != SIZE_MAX && 2 * bestCost + 64 < cost) breakers_.insert(bestBreakers.begin(), bestBreakers.end());
    }

    // --- columns

    // A column that already holds these values on these rows, or a new one.
    std::size_t columnFor(std::vector<std::optional<json>> values, const std::vector<std::size_t>& active, const std::string& hint) {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (std::all_of(active.begin(), active.end(), [&](std::size_t r) { return columns_[c].values[r] == values[r]; })) return c;
        return addColumn(hint, std::move(values));
    }

    std::size_t addColumn(const std::string& hint, std::vector<std::optional<json>> values) {
        std::string base;
        for (char c : hint)
            if (isWordChar(c) || c == '_') base += c;
        if (base.empty()) base = "v";
        std::string name = base;
        for (int n = 2; reserved_.count(name) || std::any_of(columns_.begin(), columns_.end(), [&](auto& c) { return c.name == name; }); ++n)
            name = base + std::to_string(n);
        columns_.push_back({name, std::move(values)});
        return columns_.size() - 1;
    }

    std::size_t rows_;
    std::set<std::string> reserved_;
    std::vector<Column> columns_;
    std::set<std::size_t> breakers_;
};

Generalizer::Generalizer(std::size_t rows, std::set<std::string> reserved) : rows_(std::make_unique<Rows>(rows, std::move(reserved))) {}
Generalizer::~Generalizer() = default;
std::optional<json> Generalizer::general(const std::vector<const json*>& values, const std::string& hint) { return rows_->general(values, hint); }
json Generalizer::table() const { return rows_->table(); }
const std::set<std::size_t>& Generalizer::breakers() const { return rows_->breakers(); }

}  // namespace scenegen::templating
