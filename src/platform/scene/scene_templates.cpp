/*
 * Turns a parsed scene with tables and blocks into plain JSON text. Tables are read and checked
 * first; if they raise no problem, one recursive walk copies the scene into a single growing
 * string. At a block, the walk runs its body once per chosen row with that row on a stack, so
 * texts are filled as they are written. A role passed down the walk tells objects, components and
 * plain values apart, which shapes the path in a problem line. The parsed document must outlive
 * the walk, because tables and rows are views into it; the result owns its strings.
 */
#include "platform/scene/scene_templates.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/scene/problem_line.h"

namespace vantor {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using JsonArray = simdjson::dom::array;
using JsonObject = simdjson::dom::object;

// Problems past this number are counted but get no line of their own: 53 problems give 50 lines
// and a last one saying "and 3 more problems".
constexpr std::size_t kMaxListed = 50;

// The empty name is refused, so "{}" in a text is reported as no column name instead of being
// looked up. The ranges are plain ASCII and do not depend on the locale.
bool isColumnName(std::string_view n) {
    if (n.empty()) return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Looks at the key as the file writes it, before any placeholder in it is filled.
bool isDirective(std::string_view key) { return !key.empty() && key.front() == '@'; }

void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    std::size_t plain = 0;  // the start of the run of characters that need no escape
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Unsigned, so the bytes of a UTF-8 character (0x80 and up) compare above 0x20 and pass
        // through unchanged; as a signed char they would look like control characters.
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s, plain, i - plain);
        plain = i + 1;
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // The last run has no escape after it to flush it, so it is appended here; for a text without
    // escapes this is the whole text.
    out.append(s, plain, s.size() - plain);
    out += '"';
}

// For the 64-bit integers, whose longest text is 20 characters, so the buffer has room to spare. A
// double picks the plain overload below, which overload resolution prefers over a template.
template <typename T>
void appendNumber(std::string& out, T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
}

// The shortest text that reads back as the same double, by the JSON library's own writer (the
// browser's C++ library has no floating-point to_chars).
void appendNumber(std::string& out, double v) {
    char buf[64];
    std::string_view text(buf, static_cast<std::size_t>(simdjson::internal::to_chars(buf, buf + sizeof buf, v) - buf));
    out += text;
    // A number written with a point stays a fraction: an integer field still refuses it.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// A table's columns and rows, as the file writes them: the cells are data, never filled.
struct Table {
    // Views into the parsed document. The position of a name here is also the position of its cell
    // in each row; readTable refuses a table where a row's length differs, and the lookups index
    // cells without checking again because of that.
    std::vector<std::string_view> columns;
    std::vector<JsonArray> rows;
};

// The row a block is making, with the columns it can fill.
struct Frame {
    // Points into the table map, which no longer changes once the tables are read, or to a table
    // written in place, which lives in expandBlock until its rows are done.
    const Table* table;
    std::vector<element> cells;
};

// What a text in a block turned into: itself filled, or the one cell it names as a whole.
using Filled = std::variant<std::string, element>;

// One step of where a value stands in its object: a component's type, a key, or a list's
// element. Kept as views (keys live in the parsed file or the caller's frame) and spelled out
// only when a problem names them.
struct LabelPart {
    std::string_view text;
    // SIZE_MAX marks a part that is a text; another value marks a list position, and the text is
    // then unused.
    std::size_t index = SIZE_MAX;
};

// The keys an object has written, where a block could write one twice: only objects with
// "@merge" or a key with a placeholder are watched, the others cost nothing.
struct WrittenKeys {
    bool watched = false;
    std::unordered_set<std::string> seen;
    // False means the key was already written in this object. An unwatched object answers true
    // without storing anything, so whether to watch must be settled before its first key goes out.
    bool add(std::string_view key) { return !watched || seen.insert(std::string(key)).second; }
};

// What a value is in the scene, so a problem can say which object and field it is in.
enum class Role { Scene, ObjectList, Object, ComponentList, Component, Value };

// Holds the state of one expansion. Output, row stack, path, label and counters are members shared
// by the recursive methods, so a method that pushes a row, a name or a label pops it again before
// it returns, and one object serves one run, which moves the results out.
class Expander {
public:
    Expander(std::string file, TemplateLimits limits) : file_(std::move(file)), limits_(limits) {}

    TemplateExpansion run(element scene) {
        TemplateExpansion out;
        JsonObject top;
        if (scene.get(top) != simdjson::SUCCESS) {
            // Not a scene at all: the reader says so in its own words.
            out.text = simdjson::to_string(scene);
            return out;
        }
        readTables(top);
        // A bad table leaves the text empty: expanding with tables missing would add a "no table
        // named" problem for blocks whose own text is right.
        if (problems_ == 0) writeObject(top, Role::Scene);
        out.text = std::move(out_);
        out.errors = std::move(errors_);
        out.problems = problems_;
        if (problems_ > kMaxListed) out.errors.push_back(file_ + ": and " + std::to_string(problems_ - kMaxListed) + " more problems");
        return out;
    }

private:
    // --- problems

    void error(std::string_view what) {
        if (quiet_) return;
        // Counts before it compares, so the total stays exact while the list stops growing, and
        // the path below is put together only for lines that will be shown.
        if (++problems_ > kMaxListed) return;
        std::string line = file_ + ": ";
        std::string path;
        for (auto& n : objectPath_) path += (path.empty() ? "" : "/") + n;
        if (!path.empty()) line += path + ": ";
        // Texts are joined with dots and positions go straight after them: the parts Button,
        // onClick and 2 read "Button.onClick[2]".
        if (!label_.empty()) {
            for (std::size_t i = 0; i < label_.size(); ++i) {
                if (label_[i].index != SIZE_MAX) line.append("[").append(std::to_string(label_[i].index)).append("]");
                else line.append(i ? "." : "").append(label_[i].text);
            }
            line += ": ";
        }
        line += what;
        errors_.push_back(printable(line));
    }

    bool stopped() const { return stopped_; }
    // Called after a value is written, so the text may pass the limit by the last literal before
    // the walk stops. The flag is set once, which keeps the problem from being repeated as the
    // recursion unwinds.
    void checkSize() {
        if (!stopped_ && out_.size() > limits_.bytes) {
            stopped_ = true;
            error("the templates make more than " + std::to_string(limits_.bytes) + " bytes of scene");
        }
    }

    // --- tables

    void readTables(JsonObject top) {
        element tables;
        // A scene without "tables" is no problem, as its blocks can still use tables written in
        // place.
        if (top["tables"].get(tables) != simdjson::SUCCESS) return;
        JsonObject named;
        if (tables.get(named) != simdjson::SUCCESS) return error("tables: must be an object of named tables");
        for (auto [name, t] : named) {
            // Stands in for the object path, so a problem in a table reads "tables.cards: ..."; it
            // is replaced for the next table and cleared before the scene is written.
            label_ = {{"tables"}, {name}};
            if (auto table = readTable(t)) tables_.emplace(name, std::move(*table));
        }
        label_.clear();
    }

    // Gives a table only if its whole shape holds: known keys, unique column names and rows as
    // long as the column list. The first problem ends the reading of this table, while readTables
    // goes on with the next one.
    std::optional<Table> readTable(element t) {
        JsonObject o;
        std::optional<element> columns, rows;
        if (t.get(o) == simdjson::SUCCESS)
            for (auto [key, v] : o) {
                if (key == "columns") columns = v;
                else if (key == "rows") rows = v;
                else {
                    error("unknown table key \"" + std::string(key) + "\"");
                    return std::nullopt;
                }
            }
        JsonArray columnList, rowList;
        // A value that is no object at all also ends up here, because both optionals are then
        // still empty.
        if (!columns || !rows || columns->get(columnList) != simdjson::SUCCESS || rows->get(rowList) != simdjson::SUCCESS) {
            error("a table is {\"columns\": [names], \"rows\": [[cells], ...]}");
            return std::nullopt;
        }
        Table table;
        for (element c : columnList) {
            std::string_view name;
            if (c.get(name) != simdjson::SUCCESS || !isColumnName(name)) {
                error("a column's name is letters, digits and '_'");
                return std::nullopt;
            }
            for (auto seen : table.columns)
                if (seen == name) {
                    error("column \"" + std::string(name) + "\" is named twice");
                    return std::nullopt;
                }
            table.columns.push_back(name);
        }
        std::size_t index = 0;
        for (element r : rowList) {
            JsonArray row;
            if (r.get(row) != simdjson::SUCCESS || row.size() != table.columns.size()) {
                // Rows are numbered from 0 in the message, as list positions in labels are.
                error("row " + std::to_string(index) + " must be a list of " + std::to_string(table.columns.size()) + " cells, one per column");
                return std::nullopt;
            }
            table.rows.push_back(row);
            ++index;
        }
        return table;
    }

    // The table a block's "@each" names: a table of "tables", one written in place, or one that
    // a cell of an outer row holds.
    const Table* tableOf(element v, std::optional<Table>& inPlace) {
        if (v.is_object()) {
            inPlace = readTable(v);
            return inPlace ? &*inPlace : nullptr;
        }
        if (v.is_string()) {
            std::optional<Filled> filled = fill(v);
            if (!filled) return nullptr;
            if (auto* cell = std::get_if<element>(&*filled)) return tableOf(*cell, inPlace);
            const std::string& name = std::get<std::string>(*filled);
            auto it = tables_.find(name);
            if (it == tables_.end()) {
                error("@each: no table named \"" + name + "\"");
                return nullptr;
            }
            return &it->second;
        }
        error("@each: must name a table or be one");
        return nullptr;
    }

    // --- filling texts

    std::optional<element> cellNamed(std::string_view name) {
        for (auto f = frames_.rbegin(); f != frames_.rend(); ++f)
            for (std::size_t i = 0; i < f->table->columns.size(); ++i)
                if (f->table->columns[i] == name) return f->cells[i];
        std::string known;
        for (auto& f : frames_)
            for (auto c : f.table->columns) known += (known.empty() ? "" : ", ") + std::string(c);
        error("\"{" + std::string(name) + "}\" names no column" + (known.empty() ? " (no row is being made here)" : " of the rows made here: " + known));
        return std::nullopt;
    }

    // A text in a block with its placeholders filled from the rows being made.
    std::optional<Filled> fillText(std::string_view s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c == '}') {
                if (i + 1 < s.size() && s[i + 1] == '}') {
                    out += '}';
                    ++i;
                    continue;
                }
                error("\"" + std::string(s) + "\": a '}' without its '{' (write \"}}\" for a brace)");
                return std::nullopt;
            }
            if (c != '{') {
                // The search gives npos when no brace follows, and the minimum turns that into the
                // end of the text. The run has at least one character, since the current one is no
                // brace, so run - 1 never steps back.
                std::size_t run = std::min(s.find_first_of("{}", i), s.size());
                out.append(s, i, run - i);
                i = run - 1;
                continue;
            }
            // Tested before a closing brace is looked for, or "{{" would be taken as the start of
            // a placeholder.
            if (i + 1 < s.size() && s[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            std::size_t close = s.find('}', i + 1);
            if (close == std::string_view::npos) {
                error("\"" + std::string(s) + "\": a '{' without its '}' (write \"{{\" for a brace)");
                return std::nullopt;
            }
            std::string_view name = s.substr(i + 1, close - i - 1);
            if (!isColumnName(name)) {
                error("\"" + std::string(s) + "\": \"{" + std::string(name) + "}\" is no column name (letters, digits and '_')");
                return std::nullopt;
            }
            std::optional<element> cell = cellNamed(name);
            if (!cell) return std::nullopt;
            // The placeholder is the whole text, so the cell itself is handed back and keeps its
            // kind: "{x}" with the cell 6 gives the number 6, while "{x}px" gives the text "6px".
            if (i == 0 && close + 1 == s.size()) return Filled(*cell);
            if (!appendCell(out, *cell, name)) return std::nullopt;
            i = close;
        }
        return Filled(std::move(out));
    }

    // Fractions, booleans, null, lists and objects are refused inside a longer text; they can
    // still be used where the placeholder stands alone. The signed read comes first, and the
    // unsigned one takes integers too large for it.
    bool appendCell(std::string& out, element cell, std::string_view column) {
        std::string_view text;
        std::int64_t i;
        std::uint64_t u;
        if (cell.get(text) == simdjson::SUCCESS) out += text;
        else if (cell.is_int64() && cell.get(i) == simdjson::SUCCESS) appendNumber(out, i);
        else if (cell.is_uint64() && cell.get(u) == simdjson::SUCCESS) appendNumber(out, u);
        else {
            error("\"{" + std::string(column) + "}\" stands in a text, so its cell must be a text or an integer");
            return false;
        }
        return true;
    }

    // A text as the file writes it, or filled when it stands in a block.
    std::optional<Filled> fill(element v) {
        std::string_view s;
        if (v.get(s) != simdjson::SUCCESS) return std::nullopt;
        // Outside a block's body braces have no meaning, so a table name there is taken letter for
        // letter.
        if (making_ == 0) return Filled(std::string(s));
        return fillText(s);
    }

    // --- writing

    void writeLiteral(element v) {
        switch (v.type()) {
            case element_type::ARRAY: {
                out_ += '[';
                bool first = true;
                for (element e : JsonArray(v)) {
                    if (!first) out_ += ',';
                    first = false;
                    writeLiteral(e);
                }
                out_ += ']';
                return;
            }
            case element_type::OBJECT: {
                out_ += '{';
                bool first = true;
                for (auto [key, e] : JsonObject(v)) {
                    if (!first) out_ += ',';
                    first = false;
                    appendJsonString(out_, key);
                    out_ += ':';
                    writeLiteral(e);
                }
                out_ += '}';
                return;
            }
            case element_type::STRING: appendJsonString(out_, std::string_view(v)); return;
            case element_type::INT64: appendNumber(out_, std::int64_t(v)); return;
            case element_type::UINT64: appendNumber(out_, std::uint64_t(v)); return;
            case element_type::DOUBLE: appendNumber(out_, double(v)); return;
            case element_type::BOOL: out_ += bool(v) ? "true" : "false"; return;
            case element_type::NULL_VALUE: out_ += "null"; return;
        }
    }

    // Lists and objects are walked so that blocks inside them expand; a text is filled only inside
    // a block's body and only if it has a brace. Everything else is copied as it is.
    void writeValue(element v, Role role) {
        if (stopped()) return;
        if (v.is_array()) writeArray(JsonArray(v), role);
        else if (v.is_object()) writeObject(JsonObject(v), role);
        else if (v.is_string() && making_ > 0 && std::string_view(v).find_first_of("{}") != std::string_view::npos) {
            std::optional<Filled> filled = fillText(std::string_view(v));
            // The key and colon or the comma before this value are already written, so null keeps
            // the JSON well formed while the walk goes on to find further problems.
            if (!filled) out_ += "null";
            else if (auto* cell = std::get_if<element>(&*filled)) writeLiteral(*cell);
            else appendJsonString(out_, std::get<std::string>(*filled));
        } else writeLiteral(v);
        checkSize();
    }

    // Members of a plain list are plain values, whatever keys they hold: a "children" key inside
    // one is not read as a list of objects.
    static Role elementRole(Role list) {
        switch (list) {
            case Role::ObjectList: return Role::Object;
            case Role::ComponentList: return Role::Component;
            default: return Role::Value;
        }
    }

    void writeArray(JsonArray a, Role role) {
        out_ += '[';
        bool first = true;
        std::size_t index = 0;
        for (element e : a) {
            // Leaves the list unclosed; by now a limit problem has been recorded, so ok() is false
            // and the text is not a scene to read.
            if (stopped()) return;
            writeElement(e, role, first, index);
        }
        out_ += ']';
    }

    // One element of a list as the file writes it: a block writes what it makes in its place.
    void writeElement(element e, Role list, bool& first, std::size_t& index) {
        JsonObject o;
        if (e.get(o) == simdjson::SUCCESS && isBlock(o)) {
            // A block takes one position, the one it has in the file, and the position within its
            // "@make" list follows, so a problem can read "[2][0]" and points at the source
            // instead of the expanded list.
            label_.push_back({{}, index++});
            expandBlock(o, [&](element made) {
                std::size_t inner = 0;
                if (made.is_array())
                    for (element m : JsonArray(made)) writeElement(m, list, first, inner);
                else error("@make: in a list, must be a list of what each row makes");
            });
            label_.pop_back();
            return;
        }
        // Objects and components are already told apart by their path name and type, so only plain
        // values add their position to the label.
        if (list == Role::Value) label_.push_back({{}, index});
        writeItem(e, elementRole(list), first);
        if (list == Role::Value) label_.pop_back();
        ++index;
    }

    void writeItem(element e, Role role, bool& first) {
        if (!first) out_ += ',';
        first = false;
        writeValue(e, role);
    }

    // An object with "@make" alone is no block; it is then written as an ordinary object, where
    // "@make" is reported as a key that has no place there.
    static bool isBlock(JsonObject o) {
        for (auto [key, v] : o)
            if (key == "@each" || key == "@if") return true;
        return false;
    }

    // Runs `made` on a block's "@make" once per row of its table, or once when its "@if" holds.
    template <typename Made>
    void expandBlock(JsonObject block, Made&& made) {
        std::optional<element> each, where, when, make;
        for (auto [key, v] : block) {
            if (key == "@each") each = v;
            else if (key == "@where") where = v;
            else if (key == "@if") when = v;
            else if (key == "@make") make = v;
            else {
                error("a block holds only \"@each\" (and \"@where\") or \"@if\", and \"@make\"; not \"" + std::string(key) + "\"");
                return;
            }
        }
        if (!make || (each && when) || (where && !each))
            return error("a block is {\"@each\": table, \"@where\": {column: value}, \"@make\": ...} or {\"@if\": value, \"@make\": ...}");
        if (when) {
            if (holds(*when)) {
                ++making_;
                made(*make);
                --making_;
            }
            return;
        }
        std::optional<Table> inPlace;
        const Table* table = tableOf(*each, inPlace);
        if (!table) return;
        std::vector<std::pair<std::size_t, Filled>> wanted;
        // Filled before any row of this table is pushed, so "{page}" in "@where" means the page of
        // the surrounding row, and it is worked out once for the whole table.
        if (where && !readWhere(*where, *table, wanted)) return;
        for (JsonArray row : table->rows) {
            if (stopped()) return;
            // Rows are counted before "@where" is tested, so those it skips use up the limit too.
            // The counter runs across the whole scene: a 10-row block inside a 100-row block adds
            // 1000 to the outer 100.
            if (++rowsMade_ > limits_.rows) {
                stopped_ = true;
                return error("the templates make more than " + std::to_string(limits_.rows) + " rows");
            }
            Frame frame{table, {}};
            for (element cell : row) frame.cells.push_back(cell);
            // With no condition wanted this holds for every row. Column positions index the cells
            // directly, which the row length check in readTable allows.
            if (!std::all_of(wanted.begin(), wanted.end(), [&](auto& w) { return sameValue(frame.cells[w.first], w.second); })) continue;
            frames_.push_back(std::move(frame));
            ++making_;
            made(*make);
            --making_;
            frames_.pop_back();
        }
    }

    // The cells a block's "@where" asks for, each filled from the rows around the block.
    bool readWhere(element where, const Table& table, std::vector<std::pair<std::size_t, Filled>>& wanted) {
        JsonObject conditions;
        if (where.get(conditions) != simdjson::SUCCESS) {
            error("@where: must be an object of column: value");
            return false;
        }
        for (auto [column, v] : conditions) {
            auto at = std::find(table.columns.begin(), table.columns.end(), column);
            if (at == table.columns.end()) {
                error("@where: the table has no column \"" + std::string(column) + "\"");
                return false;
            }
            std::optional<Filled> filled;
            if (v.is_string()) {
                // Raised just for this text, because a block outside other blocks has making_ at 0
                // while its conditions follow the same brace rules.
                ++making_;
                filled = fillText(std::string_view(v));
                --making_;
            } else {
                filled = Filled(v);
            }
            if (!filled) return false;
            wanted.emplace_back(static_cast<std::size_t>(at - table.columns.begin()), std::move(*filled));
        }
        return true;
    }

    // A cell and a wanted value are the same when they are the same text, or the same JSON.
    static bool sameValue(element cell, const Filled& want) {
        if (auto* text = std::get_if<std::string>(&want)) {
            std::string_view c;
            return cell.get(c) == simdjson::SUCCESS && c == *text;
        }
        return simdjson::to_string(cell) == simdjson::to_string(std::get<element>(want));
    }

    // Whether an "@if" makes its values: a text that is not empty, true, a number but 0, a list
    // or object with something in it.
    bool holds(element v) {
        if (v.is_string()) {
            ++making_;  // the condition is filled from the rows around the block
            std::optional<Filled> filled = fillText(std::string_view(v));
            --making_;
            // The problem is already reported, so the block simply makes nothing.
            if (!filled) return false;
            // A lone placeholder is judged by the cell's own value, so "{effect}" over the number
            // 0 makes nothing, while the text "0" counts as set.
            if (auto* cell = std::get_if<element>(&*filled)) return truthy(*cell);
            return !std::get<std::string>(*filled).empty();
        }
        return truthy(v);
    }

    static bool truthy(element v) {
        switch (v.type()) {
            case element_type::STRING: return !std::string_view(v).empty();
            case element_type::BOOL: return bool(v);
            case element_type::INT64: return std::int64_t(v) != 0;
            case element_type::UINT64: return std::uint64_t(v) != 0;
            case element_type::DOUBLE: return double(v) != 0;
            case element_type::ARRAY: return JsonArray(v).size() > 0;
            case element_type::OBJECT: return JsonObject(v).size() > 0;
            case element_type::NULL_VALUE: return false;
        }
        return false;
    }

    // The name an object's path shows while its keys are written.
    std::string objectName(JsonObject o) {
        element name;
        if (o["name"].get(name) != simdjson::SUCCESS || !name.is_string()) return "?";
        if (making_ == 0) return std::string(std::string_view(name));
        quiet_ = true;  // a problem with the name is said where the name is written
        std::optional<Filled> filled = fillText(std::string_view(name));
        quiet_ = false;
        if (!filled || !std::holds_alternative<std::string>(*filled)) return "?";
        return std::get<std::string>(*filled);
    }

    static std::string_view componentType(JsonObject o) {
        std::string_view type;
        if (o["type"].get(type) != simdjson::SUCCESS) return "?";
        return type;
    }

    // Writes the entries in file order and keeps path and label in step with the nesting. Whatever
    // is pushed at the top for an object or component is undone at the bottom, so leave the loop
    // with break, not return.
    void writeObject(JsonObject o, Role role) {
        std::vector<LabelPart> savedLabel;
        if (role == Role::Object) {
            objectPath_.push_back(objectName(o));
            // Labels are relative to the nearest object, so a child starts with an empty one and
            // the parent's comes back afterwards.
            savedLabel.swap(label_);
        } else if (role == Role::Component) {
            label_.push_back({componentType(o)});
        }
        out_ += '{';
        bool first = true;
        WrittenKeys keys;
        // Looked through before anything is written: if watching began midway, keys already out
        // would be missing from the set.
        for (auto [key, v] : o) keys.watched |= key == "@merge" || (making_ > 0 && key.find('{') != std::string_view::npos);
        for (auto [key, v] : o) {
            if (stopped()) break;
            // Dropped from the result, as the tables have served their purpose; the same key
            // deeper in the scene is an ordinary entry.
            if (role == Role::Scene && key == "tables") continue;
            if (key == "@merge") {
                writeMerge(v, role, first, keys);
                continue;
            }
            if (isDirective(key)) {
                error("\"" + std::string(key) + "\" is no template key here (blocks stand in lists, \"@merge\" in objects)");
                continue;
            }
            writeEntry(key, v, role, first, keys);
        }
        out_ += '}';
        if (role == Role::Object) {
            objectPath_.pop_back();
            label_.swap(savedLabel);
        } else if (role == Role::Component) {
            label_.pop_back();
        }
    }

    // Decided on the filled key, so a key whose placeholder gives "children" is treated like one
    // written out.
    static Role entryRole(Role object, std::string_view key) {
        if (object == Role::Scene && key == "objects") return Role::ObjectList;
        if (object == Role::Object && key == "children") return Role::ObjectList;
        if (object == Role::Object && key == "components") return Role::ComponentList;
        return Role::Value;
    }

    void writeEntry(std::string_view rawKey, element v, Role role, bool& first, WrittenKeys& keys) {
        // Owns the filled text that key and the label view, so it must live until the label is
        // popped at the end.
        std::string filledKey;
        std::string_view key = rawKey;
        if (making_ > 0 && rawKey.find_first_of("{}") != std::string_view::npos) {
            std::optional<Filled> filled = fillText(rawKey);
            if (!filled) return;
            if (auto* cell = std::get_if<element>(&*filled)) {
                std::string_view text;
                if (cell->get(text) != simdjson::SUCCESS) return error("\"" + std::string(rawKey) + "\": a key is a text, so its cell must be one too");
                filledKey = std::string(text);
            } else {
                filledKey = std::move(std::get<std::string>(*filled));
            }
            key = filledKey;
        }
        // Checked before the comma and key are written, so a refused entry leaves no trace in the
        // output.
        if (!keys.add(key)) return error("\"" + std::string(key) + "\" is written twice in one object");
        if (!first) out_ += ',';
        first = false;
        appendJsonString(out_, key);
        out_ += ':';
        const Role inner = entryRole(role, key);
        // Scene keys and the lists of objects or components are left out, since the object path or
        // the component type already says where a problem is.
        const bool labelled = role != Role::Scene && inner == Role::Value;
        if (labelled) label_.push_back({key});
        writeValue(v, inner);
        if (labelled) label_.pop_back();
    }

    // Entries land where "@merge" stands, sharing the object's comma state, written keys and role.
    // So a merged key that repeats one of the object's own is reported, and merged "children"
    // still count as objects. A bad block is reported and the next ones still run.
    void writeMerge(element v, Role role, bool& first, WrittenKeys& keys) {
        JsonArray blocks;
        if (v.get(blocks) != simdjson::SUCCESS) return error("@merge: must be a list of blocks");
        for (element b : blocks) {
            JsonObject block;
            if (b.get(block) != simdjson::SUCCESS || !isBlock(block)) {
                error("@merge: must be a list of blocks");
                continue;
            }
            expandBlock(block, [&](element made) {
                JsonObject entries;
                if (made.get(entries) != simdjson::SUCCESS) return error("@make: in \"@merge\", must be an object of what each row adds");
                for (auto [key, e] : entries) {
                    if (isDirective(key)) {
                        error("\"" + std::string(key) + "\" is no template key here");
                        continue;
                    }
                    writeEntry(key, e, role, first, keys);
                }
            });
        }
    }

    std::string file_;
    TemplateLimits limits_;
    std::string out_;
    std::unordered_map<std::string_view, Table> tables_;
    std::vector<Frame> frames_;  // the rows being made, innermost last
    int making_ = 0;             // inside a block's "@make", where texts are filled
    std::vector<std::string> objectPath_;
    std::vector<LabelPart> label_;  // where in the current object: Button, onClick, [2]
    std::vector<std::string> errors_;
    std::size_t problems_ = 0;
    std::size_t rowsMade_ = 0;
    bool stopped_ = false;
    bool quiet_ = false;
};

}  // namespace

// A quick text search, not a walk: a plain value that starts with '@' also answers true, so true
// means the scene may use templates.
bool usesTemplates(simdjson::dom::element scene, std::string_view text) {
    JsonObject top;
    if (scene.get(top) != simdjson::SUCCESS) return false;
    element tables;
    return top["tables"].get(tables) == simdjson::SUCCESS || text.find("\"@") != std::string_view::npos;
}

TemplateExpansion expandTemplates(simdjson::dom::element scene, const std::string& fileLabel, TemplateLimits limits) {
    Expander expander(fileLabel, limits);
    return expander.run(scene);
}

// The parser owns the document, so it stays in scope until the other overload has returned; the
// result holds its own strings.
TemplateExpansion expandTemplates(std::string_view text, const std::string& fileLabel, TemplateLimits limits) {
    simdjson::dom::parser parser;
    element doc;
    if (auto failure = parser.parse(text.data(), text.size()).get(doc)) {
        TemplateExpansion out;
        out.errors.push_back(fileLabel + ": " + simdjson::error_message(failure));
        // Needed beside the message, because ok() looks at this count and not at the list of
        // errors.
        out.problems = 1;
        return out;
    }
    return expandTemplates(doc, fileLabel, limits);
}

}  // namespace vantor
