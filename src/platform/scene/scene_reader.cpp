/*
 * Turns the text of a scene file into a SceneBuild: root objects, name and canvas widths, or else
 * a list of problems. The text is parsed, any templates are expanded and the result parsed again,
 * and one recursive walk makes the objects, builds their components and assigns plain values.
 * Fields that name objects are queued during that walk and resolved after it through the name
 * index it has filled. Problems are counted rather than thrown, so one read can report many. The
 * parsed document has to outlive the walk and the queue, because both hold views into it.
 */
#include "platform/scene/scene_reader.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <unordered_map>

#include "platform/assets/asset_names.h"
#include "platform/registry.h"
#include "platform/scene/problem_line.h"
#include "platform/scene/scene_templates.h"
#include "platform/ui/anchor.h"
#include "platform/world.h"

namespace vantor {

namespace {

using simdjson::dom::element;
using JsonArray = simdjson::dom::array;
using JsonObject = simdjson::dom::object;

// Objects nest at most this deep; the JSON around them (children lists, components, records,
// lists) at most kMaxJsonDepth. Both bound the reader's recursion, whatever the file holds.
constexpr int kMaxObjectDepth = 100;
// Counted in JSON levels, not in objects. The top object, plus a list and an object for each of
// 100 nested objects, takes 201 levels, which leaves about 55 for the components, records and
// lists inside the deepest one.
constexpr std::size_t kMaxJsonDepth = 256;
// Problems listed one by one; past this many, the rest are only counted.
constexpr std::size_t kMaxListed = 50;

// Stands for no parent, no object or no further twin, so a real index must never reach it.
constexpr std::uint32_t kNone = UINT32_MAX;

// Bytes from 0x80 up pass, which lets UTF-8 text through. The loop variable has to be unsigned: as
// a signed char such a byte would be negative and count as below 0x20.
bool hasControl(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// A slash separates the names of a path in resolvePath, so an object whose name held one could not
// be referred to.
bool validName(std::string_view n) {
    if (n.empty()) return false;
    for (char c : n)
        if (c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

// Completes the phrase "must be ..." in problem lines. The three reference kinds share one wording
// because readRef reads them all from the same form.
const char* kindName(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::Text: return "a text";
        case FieldKind::Sprite: return "a sprite name";
        case FieldKind::Clip: return "a clip name";
        case FieldKind::Controller: return "an animation controller name";
        case FieldKind::Color: return "[r, g, b, a]";
        case FieldKind::Object: return "{\"ref\": path}";
        case FieldKind::Transform: return "{\"ref\": path}";
        case FieldKind::Component: return "{\"ref\": path}";
        case FieldKind::Actions: return "a list of calls";
        case FieldKind::List: return "a list";
        case FieldKind::Record: return "an object of the record's fields";
    }
    return "?";
}

bool isReference(FieldKind k) { return k == FieldKind::Object || k == FieldKind::Transform || k == FieldKind::Component; }

// Whether a value of this kind can name other objects, so it is read once every object exists.
bool namesObjects(const FieldType& t) {
    if (isReference(t.kind) || t.kind == FieldKind::Actions) return true;
    // Lists and records are judged by what they hold and wait as a whole: a record of nine numbers
    // and one reference is deferred just like a bare reference.
    if (t.kind == FieldKind::List) return namesObjects(*t.element);
    if (t.kind == FieldKind::Record)
        for (auto& f : t.record->fields)
            if (namesObjects(f.type)) return true;
    return false;
}

// A number as a float field holds it: finite and within a float's range.
bool asFloat(element v, double& out) {
    // Integers are converted to double here as well. The comparison below is false for NaN and
    // infinity, so one test covers them; 1e39 is a valid double but lies past FLT_MAX, about
    // 3.4e38, and fails.
    if (v.get_double().get(out) != simdjson::SUCCESS) return false;
    return std::fabs(out) <= FLT_MAX;
}

// Reads a file that the fast parser refused once more, building nothing, to say where it stops
// being JSON.
struct SyntaxProbe : nlohmann::json_sax<nlohmann::json> {
    // Set only by parse_error. It stays empty if this parser accepts the text, and Reader::parse
    // then falls back to the fast parser's own message.
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse at the first error, while the callbacks above return true to
    // keep it going.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        message = e.what();
        return false;
    }
};

// Where a problem is: an object read so far, or an entry of its children that has no name yet.
struct Place {
    // With unnamedChild set, object is the parent: pathOf gives Canvas/Panel/? for a nameless
    // child of Canvas/Panel and a lone ? for a nameless root. With kNone and no flag, the problem
    // belongs to the file itself and gets no path.
    std::uint32_t object = kNone;
    bool unnamedChild = false;
};

// Where a value sits in its component ("Button.onClick[2]", "Panel.Layout.Gap"), spelled out only
// when a problem names it: a scene holds tens of thousands of values and nearly all of them check.
struct FieldLabel {
    static constexpr std::size_t kNoIndex = SIZE_MAX;
    const FieldLabel* outer = nullptr;
    std::string_view name;  // the class (outermost), a field or a record's key
    std::size_t index = kNoIndex;  // a list's element, when set

    // The new label points at this one, which usually lives on the caller's stack. Labels may be
    // handed down into calls but must not be kept once the outer one has gone.
    FieldLabel member(std::string_view n) const { return {this, n}; }
    FieldLabel element(std::size_t i) const { return {this, {}, i}; }
    void appendTo(std::string& out) const {
        // Outer labels are written first. A class Button, a field onClick and an index 2 give
        // Button, then .onClick, then [2]: only the outermost name goes without a dot, and an
        // index takes none.
        if (outer) outer->appendTo(out);
        if (index != kNoIndex) out.append("[").append(std::to_string(index)).append("]");
        else out.append(outer ? "." : "").append(name);
    }
    std::string str() const {
        std::string out;
        appendTo(out);
        return out;
    }
};

// Reads a scene in one walk over the parsed file: objects are made and value fields assigned as
// they are met; fields that name objects wait until every object exists. Components stay apart
// from their objects until everything has checked, so a refused scene never touched the world.
class Reader {
public:
    Reader(World& world, std::string file, const AssetCatalog* assets) : world_(world), file_(std::move(file)), assets_(assets) {}

    // Meant for one call per Reader: the object tables, the queue and the problem count are filled
    // here and not cleared again, so readScene makes a new Reader for each file.
    SceneBuild read(std::string text) {
        SceneBuild out;
        element doc;
        if (!parse(text, doc, out.errors)) return out;
        if (usesTemplates(doc, text)) {
            // Blocks expand first, so every check below sees, and names, what they made.
            TemplateExpansion expanded = expandTemplates(doc, file_);
            if (!expanded.ok()) {
                out.errors = std::move(expanded.errors);
                return out;
            }
            text = std::move(expanded.text);
            // This parse overwrites document_, so nothing may be kept from the first doc. The
            // expansion has produced a text of its own by now, and no objects have been made yet.
            if (!parse(text, doc, out.errors)) return out;
        }
        std::string().swap(text);  // the parsed document holds all it needs; its memory can go to the objects
        JsonObject top;
        if (doc.get(top) != simdjson::SUCCESS) {
            out.errors.push_back(file_ + ": a scene is a JSON object with \"name\" and \"objects\"");
            return out;
        }
        // readTop has to finish before the queue is worked off, since a reference may name an
        // object that stands further down in the file.
        readTop(top, out.name, out.widths);
        for (auto& d : deferred_) readDeferred(d);
        if (problems_ > 0) {
            out.errors = std::move(errors_);
            // With 73 problems the list holds 50 lines, and this one adds "and 23 more problems".
            if (problems_ > kMaxListed) out.errors.push_back(file_ + ": and " + std::to_string(problems_ - kMaxListed) + " more problems");
            return out;
        }
        // Reached only when the problem count is zero. Components are attached in the order they
        // were read, so those added by a requirement follow the ones the file lists, and a
        // parent's come before its children's.
        for (auto& c : components_) objects_[c.object].object->attach(std::move(c.built));
        out.roots = std::move(roots_);
        return out;
    }

private:
    // An object with its place in the tree. Its components are the componentCount entries of
    // components_ that start at firstComponent. Links are indices rather than pointers to entries,
    // because the vectors move their entries when they grow.
    struct ObjectEntry {
        Object* object;
        std::uint32_t parent;
        std::uint32_t firstComponent = 0, componentCount = 0;
        std::uint32_t nextTwin = kNone;  // the next object of the same name under the same parent
    };
    // A component that is built but not yet attached. It is owned here through built, so the
    // components of a refused scene are destroyed together with the Reader.
    struct ComponentEntry {
        const ClassInfo* info;
        std::optional<JsonObject> data;  // none for a component added because another one requires it
        std::uint32_t object;
        std::unique_ptr<Component> built;
    };
    // The component is an index into components_, while field points into the class's field table
    // and value into document_. Both must still be there when readDeferred runs.
    struct DeferredField {
        std::uint32_t component;
        const FieldInfo* field;
        element value;
    };
    // The same name may occur under many parents, so the parent's index is part of the key. Roots
    // use kNone as their parent.
    struct NameKey {
        std::uint32_t parent;
        std::string_view name;
        bool operator==(const NameKey&) const = default;
    };
    struct NameKeyHash {
        std::size_t operator()(const NameKey& k) const { return std::hash<std::string_view>{}(k.name) * 31 + k.parent; }
    };

    // --- problems

    void error(Place at, std::string_view field, std::string_view what) {
        // Counting goes on past the limit because read and assignField go by problems_ and not by
        // the length of errors_. The 50th problem is still listed, the 51st only counted.
        if (++problems_ > kMaxListed) return;
        std::string line = file_ + ": ";
        std::string path = pathOf(at);
        if (!path.empty()) line += path + ": ";
        if (!field.empty()) line.append(field).append(": ");
        line += what;
        errors_.push_back(printable(line));
    }
    void error(Place at, const FieldLabel& field, std::string_view what) {
        // Past the limit the problem is counted here without calling str, so a file full of
        // mistakes does not spell out labels that would be thrown away.
        if (problems_ >= kMaxListed) {
            ++problems_;
            return;
        }
        error(at, field.str(), what);
    }

    std::string pathOf(std::uint32_t index) const {
        // Parents are reached from the object upwards, so the chain is collected first and written
        // backwards: a chain of 7, 3, 0 becomes the names of 0, 3 and 7 joined by slashes.
        std::vector<std::uint32_t> chain;
        for (std::uint32_t i = index; i != kNone; i = objects_[i].parent) chain.push_back(i);
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!path.empty()) path += '/';
            path += objects_[*it].object->name();
        }
        return path;
    }
    std::string pathOf(Place at) const {
        if (!at.unnamedChild) return at.object == kNone ? std::string() : pathOf(at.object);
        return at.object == kNone ? "?" : pathOf(at.object) + "/?";
    }

    // --- the file as JSON

    // The parsed file lives in document_; the parser's own buffers go before objects are made.
    bool parse(const std::string& text, element& doc, std::vector<std::string>& errors) {
        simdjson::dom::parser parser;
        // Allocating up front is what sets the depth limit, and a file nested deeper comes back as
        // DEPTH_ERROR. If the allocation itself fails, the parse is skipped and the failure is
        // reported the same way as a syntax error.
        auto failure = parser.allocate(text.size(), kMaxJsonDepth);
        // A text read by readInputFile has room for the parser's padding and is parsed where it lies.
        const bool copy = text.capacity() - text.size() < simdjson::SIMDJSON_PADDING;
        if (!failure) failure = parser.parse_into_document(document_, text.data(), text.size(), copy).get(doc);
        if (!failure) return true;
        if (failure == simdjson::DEPTH_ERROR) {
            errors.push_back(file_ + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            return false;
        }
        // The fast parser says only what went wrong; the slower one also says where.
        SyntaxProbe probe;
        nlohmann::json::sax_parse(text, &probe);
        errors.push_back(file_ + ": " + printable(probe.message.empty() ? simdjson::error_message(failure) : probe.message));
        return false;
    }

    void readTop(JsonObject top, std::string& name, CanvasWidths& widths) {
        // These two keys are gathered first and judged afterwards, so a missing name is noticed as
        // well as a bad one. If a key is repeated, its last value stands.
        std::optional<element> nameValue, objects;
        for (auto [key, v] : top) {
            if (key == "name") nameValue = v;
            else if (key == "objects") objects = v;
            else if (key == "canvasWidth") readCanvasWidths(v, widths);
            else error({}, "", "unknown key \"" + std::string(key) + "\"");
        }
        std::string_view n;
        if (!nameValue || nameValue->get_string().get(n) != simdjson::SUCCESS || n.empty())
            error({}, "name", "a scene needs a name (text)");
        else if (hasControl(n))
            error({}, "name", "a scene's name holds no control characters");
        else
            name = n;
        // A scene without an "objects" key is accepted and has no roots.
        if (!objects) return;
        JsonArray list;
        if (objects->get(list) != simdjson::SUCCESS) return error({}, "objects", "must be a list of objects");
        for (element o : list) readObject(o, kNone, 1);
    }

    // The widths the canvas may take, least first: as wide as the screen's shape makes it, between
    // half and four times its height of 1080.
    void readCanvasWidths(element v, CanvasWidths& widths) {
        float w[2] = {0, 0};
        std::optional<element> value = v;
        if (!readVec(value, "canvasWidth", w, 2, kNone)) return;
        // The message below spells these limits out as numbers: 1080 / 2 = 540 and 1080 * 4 =
        // 4320. A change to the height or to either factor has to be carried into it by hand.
        constexpr float kLeast = kCanvasHeight / 2, kMost = kCanvasHeight * 4;
        if (!(w[0] >= kLeast && w[1] <= kMost && w[0] <= w[1]))
            return error({}, "canvasWidth", "the least width first, both from 540 to 4320");
        widths = {w[0], w[1]};
    }

    // --- objects

    void readObject(element j, std::uint32_t parent, int depth) {
        JsonObject o;
        if (j.get(o) != simdjson::SUCCESS) return error({parent, true}, "", "an object must be a JSON object");
        std::optional<element> name, active, position, rotation, scale, rect, anchor, shrinkToFit, components, children;
        // Unknown keys wait here because their problem lines need the object's path, which exists
        // only once the name has been read and the object made.
        std::vector<std::string_view> unknown;
        for (auto [key, v] : o) {
            if (key == "name") name = v;
            else if (key == "active") active = v;
            else if (key == "position") position = v;
            else if (key == "rotation") rotation = v;
            else if (key == "scale") scale = v;
            else if (key == "rect") rect = v;
            else if (key == "anchor") anchor = v;
            else if (key == "shrinkToFit") shrinkToFit = v;
            else if (key == "components") components = v;
            else if (key == "children") children = v;
            else unknown.push_back(key);
        }
        // The object is made even when its name is missing or bad, so that the rest of it and its
        // children are still checked in the same read.
        std::uint32_t self = makeObject(readName(name, parent), parent);
        // Refers to the Object itself and not to its entry, so it stays valid when objects_ grows
        // while the children are read.
        Object& obj = *objects_[self].object;
        for (auto key : unknown) error({self}, key, "unknown object key");
        if (active) {
            bool on = true;
            if (active->get(on) != simdjson::SUCCESS) error({self}, "active", "must be true or false");
            obj.setActiveSilently(on);
        }
        // These starting values are what a left-out key means: the origin, no rotation (0, 0, 0,
        // 1) and a scale of 1. loadLocal is called in any case, with the defaults for whatever the
        // file does not set.
        float p[3] = {0, 0, 0}, q[4] = {0, 0, 0, 1}, s[3] = {1, 1, 1}, r[4] = {0, 0, 0, 0};
        readVec(position, "position", p, 3, self);
        readVec(rotation, "rotation", q, 4, self);
        readVec(scale, "scale", s, 3, self);
        obj.transform().loadLocal({p[0], p[1], p[2]}, {q[0], q[1], q[2], q[3]}, {s[0], s[1], s[2]});
        if (rect && readVec(rect, "rect", r, 4, self)) obj.setRect(Rect{r[0], r[1], r[2], r[3]});
        // A rect that is present but malformed still counts as present, here and for shrinkToFit,
        // so one mistake does not bring further problems about a missing rect.
        if (anchor) readAnchor(*anchor, rect.has_value(), obj, self);
        if (shrinkToFit) {
            bool on = false;
            if (shrinkToFit->get(on) != simdjson::SUCCESS) error({self}, "shrinkToFit", "must be true or false");
            else if (on && !rect) error({self}, "shrinkToFit", "fits a rect: the object has none");
            obj.setShrinkToFit(on);
        }
        // Components are read before children, whatever the order of the keys in the file. This
        // keeps the object's entries in components_ in one unbroken run, which firstComponent and
        // componentCount depend on.
        if (components) readComponents(*components, self);
        if (!children) return;
        JsonArray list;
        if (children->get(list) != simdjson::SUCCESS) return error({self}, "children", "must be a list");
        // Roots are at depth 1, so an object at depth 100 may have an empty children list but no
        // child. Returning before the loop is what stops the recursion.
        if (depth >= kMaxObjectDepth && list.size() > 0)
            return error({self}, "children", "objects nest at most " + std::to_string(kMaxObjectDepth) + " deep");
        for (element c : list) readObject(c, self, depth + 1);
    }

    // A name ("top-right") or the four shares [min x, min y, max x, max y]; only a rectangle follows
    // its parent's edges, so an anchor needs one.
    void readAnchor(element v, bool hasRect, Object& obj, std::uint32_t self) {
        if (!hasRect) return error({self}, "anchor", "anchors a rect: the object has none");
        std::string_view name;
        // A text is settled here either way, as a known name or a problem, so the four numbers
        // below are tried only for values of another type.
        if (v.get_string().get(name) == simdjson::SUCCESS) {
            if (std::optional<Anchor> a = anchorNamed(name)) return obj.setAnchor(*a);
            return error({self}, "anchor",
                         "\"" + printable(std::string(name)) +
                             "\" is no anchor (center, left, right, top, bottom, top-left, top-right, bottom-left, bottom-right, "
                             "left-right, top-bottom or fill)");
        }
        float f[4] = {0, 0, 0, 0};
        std::optional<element> value = v;
        if (!readVec(value, "anchor", f, 4, self)) return;
        Anchor a{f[0], f[1], f[2], f[3]};
        if (!validAnchor(a)) return error({self}, "anchor", "each share from 0 to 1, each min no more than its max");
        obj.setAnchor(a);
    }

    std::string readName(const std::optional<element>& value, std::uint32_t parent) {
        std::string_view n;
        // Neither kind of failure stops the caller: a missing name comes back empty and a bad one
        // as it stands, with the problem counted so that the scene is refused. The problem is
        // placed under the parent because the object has no entry yet.
        if (!value || value->get_string().get(n) != simdjson::SUCCESS) {
            error({parent, true}, "name", "every object needs a name (text)");
            return {};
        }
        if (hasControl(n)) error({parent, true}, "name", "a name holds no control characters");
        else if (!validName(n)) error({parent, true}, "name", "\"" + std::string(n) + "\" is empty or holds a blank or '/'");
        return std::string(n);
    }

    std::uint32_t makeObject(std::string name, std::uint32_t parent) {
        auto owned = std::make_unique<Object>(world_, std::move(name));
        Object* obj = owned.get();
        if (parent == kNone) roots_.push_back(std::move(owned));
        else objects_[parent].object->insertChild(std::move(owned));
        // Taken before the push_back, when the size is still the index that the new entry will
        // get.
        auto self = static_cast<std::uint32_t>(objects_.size());
        objects_.push_back({obj, parent});
        // The name has been moved into the object by now, so the key takes it from there. Objects
        // of one name under one parent are chained: with twins at 4, 7 and 9, byName_ holds 4,
        // whose nextTwin is 7, whose nextTwin is 9. resolvePath follows the chain to notice an
        // ambiguous path.
        auto [it, first] = byName_.try_emplace(NameKey{parent, obj->name()}, self);
        if (!first) {
            std::uint32_t last = it->second;
            while (objects_[last].nextTwin != kNone) last = objects_[last].nextTwin;
            objects_[last].nextTwin = self;
        }
        return self;
    }

    bool readVec(const std::optional<element>& value, const char* key, float* out, int n, std::uint32_t at) {
        // False without a problem means the key is absent; false with one means the value is not
        // an array of n numbers. After a failure out may be partly overwritten, which no longer
        // matters because the counted problem already refuses the scene.
        if (!value) return false;
        JsonArray a;
        bool ok = value->get(a) == simdjson::SUCCESS && a.size() == static_cast<std::size_t>(n);
        int i = 0;
        if (ok)  // an array that failed to read must not be walked
            for (element e : a) {
                double d;
                if (!asFloat(e, d)) {
                    ok = false;
                    break;
                }
                out[i++] = static_cast<float>(d);
            }
        if (!ok) error({at}, key, "must be " + std::to_string(n) + " numbers");
        return ok;
    }

    // --- components

    void readComponents(element value, std::uint32_t at) {
        JsonArray list;
        if (value.get(list) != simdjson::SUCCESS) return error({at}, "components", "must be a list");
        ObjectEntry& entry = objects_[at];
        entry.firstComponent = static_cast<std::uint32_t>(components_.size());
        for (element c : list) {
            JsonObject o;
            std::string_view type;
            // The type is looked up only if the entry proved to be an object. A bad entry is
            // reported and left out, and the loop goes on so that later ones are checked too.
            if (c.get(o) != simdjson::SUCCESS || o["type"].get(type) != simdjson::SUCCESS) {
                error({at}, "components", "every component needs a \"type\"");
                continue;
            }
            const ClassInfo* info = Registry::instance().find(type);
            if (!info) {
                error({at}, type, "unknown component type");
                continue;
            }
            components_.push_back({info, o, at, info->create()});
        }
        // The order of these steps matters. Required components join before the run is counted,
        // and fields are read last, when components_ no longer grows for this object and
        // readFields can hold a reference to an entry.
        addRequired(at);
        objects_[at].componentCount = static_cast<std::uint32_t>(components_.size()) - objects_[at].firstComponent;
        for (std::uint32_t i = objects_[at].firstComponent; i < components_.size(); ++i) readFields(i);
    }

    void addRequired(std::uint32_t at) {
        std::uint32_t first = objects_[at].firstComponent;
        // The size is read again on each turn, so an added component has its own requirements met
        // too: if A requires B and B requires C, an object listing only A ends up with A, B and C.
        // It comes to an end because a class already on the object is not added twice. The
        // push_back may move the entries, but the inner loop walks the class's own list.
        for (std::size_t i = first; i < components_.size(); ++i)
            for (auto& req : components_[i].info->required) {
                const ClassInfo* r = Registry::instance().find(req);
                bool present = false;
                for (std::size_t k = first; k < components_.size(); ++k) present |= components_[k].info == r;
                if (r && !present) components_.push_back({r, std::nullopt, at, r->create()});
            }
    }

    // Value fields go into the component at once; fields that name objects wait for the rest of
    // the file. A field left out keeps its default, but a required reference cannot be left out.
    void readFields(std::uint32_t index) {
        ComponentEntry& c = components_[index];
        // A component added through a requirement has no values in the file.
        if (!c.data) return;
        const ClassInfo& info = *c.info;
        // A member rather than a local, so its memory is used again for each component; assign
        // resets every flag.
        std::vector<bool>& present = present_;
        present.assign(info.fields.size(), false);
        for (auto [key, v] : *c.data) {
            if (key == "type") continue;
            const FieldInfo* f = info.field(key);
            if (!f) {
                error({c.object}, info.name + "." + std::string(key), "unknown field");
                continue;
            }
            // The field pointer lies inside info.fields, so the difference is its position: the
            // third field gives index 2.
            present[static_cast<std::size_t>(f - info.fields.data())] = true;
            // A queued field is already marked as present, so the check below does not report it
            // as unset although its value arrives later.
            if (namesObjects(f->type)) deferred_.push_back({index, f, v});
            else assignField(c, *f, v);
        }
        for (std::size_t i = 0; i < info.fields.size(); ++i) {
            const FieldInfo& f = info.fields[i];
            if (present[i]) continue;
            // This looks at the field's own kind, so a list or record that is left out is not
            // reported here even if it could hold references.
            if (isReference(f.type.kind) && !f.optional) error({c.object}, info.name + "." + f.name, "required reference left unset");
            // A list left out is empty, also one that null could make absent.
            if (f.type.kind == FieldKind::List && f.type.nullable) {
                FieldValue empty;
                empty.v = std::vector<FieldValue>{};
                f.assign(c.built.get(), empty);
            }
        }
    }

    // Runs once the walk is over, when neither objects_ nor components_ grows any more. The
    // pointers into them that resolvePath and componentOf return depend on that.
    void readDeferred(const DeferredField& d) { assignField(components_[d.component], *d.field, d.value); }

    void assignField(ComponentEntry& c, const FieldInfo& f, element v) {
        // Comparing the count before and after catches a problem at any depth inside the value.
        // Such a value is not assigned at all, while the component's other fields still are.
        std::size_t before = problems_;
        const FieldLabel owner{nullptr, c.info->name};
        FieldValue value = readValue(v, f.type, f.optional, c.object, owner.member(f.name));
        if (problems_ == before) f.assign(c.built.get(), value);
    }

    // --- values

    FieldValue readValue(element v, const FieldType& type, bool optional, std::uint32_t at, const FieldLabel& field) {
        FieldValue out;
        // Reports the expected kind and returns the value as it stands. What it holds is of no
        // account, since assignField drops a value that raised a problem.
        auto wrong = [&] {
            error({at}, field, std::string("must be ") + kindName(type));
            return out;
        };
        switch (type.kind) {
            case FieldKind::Bool: {
                bool b;
                if (v.get(b) != simdjson::SUCCESS) return wrong();
                out.v = b;
                return out;
            }
            case FieldKind::Int: {
                // The number 3.0 is not stored as an integer and gets "must be an integer".
                // 3000000000 is one but exceeds INT32_MAX, so it gets the range message, as does
                // an integer too large for 64 signed bits. The limits are those of the int that
                // the field's assign casts to.
                if (!v.is_int64() && !v.is_uint64()) return wrong();
                std::int64_t i = 0;
                if (v.get(i) != simdjson::SUCCESS || i < INT32_MIN || i > INT32_MAX) {
                    error({at}, field, "integer out of range");
                    return out;
                }
                out.v = i;
                return out;
            }
            case FieldKind::Float: {
                double d;
                // Two tests give two messages: a text is no number at all, while 1e39 is a number
                // but too large for a float.
                if (!v.is_number()) return wrong();
                if (!asFloat(v, d)) {
                    error({at}, field, "number out of a float's range");
                    return out;
                }
                out.v = d;
                return out;
            }
            case FieldKind::Text: {
                std::string_view s;
                if (v.get(s) != simdjson::SUCCESS) return wrong();
                out.v = std::string(s);
                return out;
            }
            case FieldKind::Sprite:
            case FieldKind::Clip:
            case FieldKind::Controller: return readAssetName(v, type, at, field);
            case FieldKind::Color: {
                JsonArray a;
                // The size has to be checked before the loop, which writes to c without a bound of
                // its own.
                if (v.get(a) != simdjson::SUCCESS || a.size() != 4) return wrong();
                float c[4];
                int i = 0;
                for (element e : a) {
                    double d;
                    if (!asFloat(e, d)) return wrong();
                    c[i++] = static_cast<float>(d);
                }
                out.v = Color{c[0], c[1], c[2], c[3]};
                return out;
            }
            case FieldKind::Object:
            case FieldKind::Transform:
            case FieldKind::Component:
                // Null is how a file leaves a reference unset on purpose. The empty value stored
                // here makes the field's assign clear the reference; one that is left out
                // altogether is dealt with in readFields or readRecord.
                if (v.is_null()) {
                    if (!optional) error({at}, field, "required reference left unset");
                    out.v = std::monostate{};
                    return out;
                }
                return readRef(v, type, at, field);
            case FieldKind::Actions: return readActions(v, at, field);
            case FieldKind::List: {
                if (v.is_null()) {
                    if (!type.nullable) error({at}, field, "this list cannot be null");
                    // The flag tells the field's assign to make an optional list absent. A list
                    // whose key is left out becomes an empty one in readFields instead, so the two
                    // cases stay distinct.
                    out.null = true;
                    out.v = std::vector<FieldValue>{};
                    return out;
                }
                JsonArray a;
                if (v.get(a) != simdjson::SUCCESS) return wrong();
                std::vector<FieldValue> items;
                std::size_t i = 0;
                // The field's optional flag is handed down to the elements: an optional list of
                // references may hold null entries, while in any other list each null reference is
                // a problem with its own index.
                for (element e : a) items.push_back(readValue(e, *type.element, optional, at, field.element(i++)));
                out.v = std::move(items);
                return out;
            }
            case FieldKind::Record: return readRecord(v, *type.record, at, field);
        }
        return out;
    }

    FieldValue readAssetName(element v, const FieldType& type, std::uint32_t at, const FieldLabel& field) {
        FieldValue out;
        // Null stands for no asset and gives the same empty name as an empty text, which
        // assetExists lets through.
        if (v.is_null()) {
            out.v = std::string();
            return out;
        }
        std::string_view name;
        if (v.get(name) != simdjson::SUCCESS) {
            error({at}, field, std::string("must be ") + kindName(type));
            return out;
        }
        const char* what = type.kind == FieldKind::Sprite ? "sprite" : type.kind == FieldKind::Clip ? "clip" : "animation controller";
        // The spelling is judged before the catalog is asked, so one name raises at most one
        // problem.
        if (name.find(' ') != std::string_view::npos) error({at}, field, "asset names hold no blanks");
        else if (hasControl(name)) error({at}, field, "asset names hold no control characters");
        else if (!assetExists(type.kind, name)) error({at}, field, std::string("no ") + what + " named \"" + std::string(name) + "\" in the assets");
        out.v = std::string(name);
        return out;
    }

    bool assetExists(FieldKind kind, std::string_view view) const {
        // Without a catalog there is nothing to check against, so every name passes.
        if (!assets_ || view.empty()) return true;
        std::string name(view);
        switch (kind) {
            case FieldKind::Sprite: return assets_->hasSprite(name);
            case FieldKind::Clip: return assets_->hasClip(name);
            case FieldKind::Controller: return assets_->hasController(name);
            default: return true;
        }
    }

    FieldValue readRecord(element v, const RecordInfo& rec, std::uint32_t at, const FieldLabel& field) {
        FieldValue out;
        JsonObject o;
        if (v.get(o) != simdjson::SUCCESS) {
            error({at}, field, "must be an object of " + rec.name + " fields");
            return out;
        }
        RecordValue values;
        for (auto [key, item] : o) {
            const FieldInfo* f = rec.field(key);
            const FieldLabel label = field.member(key);
            if (!f) {
                error({at}, label, "unknown field of " + rec.name);
                continue;
            }
            // Stored even if it raised a problem, so that the key counts as present and is not
            // reported again as unset below.
            values[std::string(key)] = readValue(item, f->type, f->optional, at, label);
        }
        // A record checks its own references for being left out, because readFields sees the whole
        // record as a single field.
        for (auto& f : rec.fields)
            if (isReference(f.type.kind) && !f.optional && !values.count(f.name)) error({at}, field.member(f.name), "required reference left unset");
        out.v = std::move(values);
        return out;
    }

    // --- references

    // The one object a path names, or a problem: no object, or several. Paths mostly share their
    // parent with one named before, so the walk starts from that parent when it can.
    const ObjectEntry* resolvePath(std::string_view path, std::uint32_t at, const FieldLabel& field) {
        // Holds every object the path may mean so far, starting from kNone, the parent of all
        // roots. It and next_ are members so that their memory is used again for the next path.
        std::vector<std::uint32_t>& found = found_;
        found.assign(1, kNone);
        std::size_t parentEnd = path.rfind('/'), start = 0;
        if (parentEnd != std::string_view::npos)
            if (auto it = parents_.find(path.substr(0, parentEnd)); it != parents_.end()) {
                // Once Canvas/Panel has been walked to, Canvas/Panel/Title starts at Title with
                // that panel as the only candidate.
                found.assign(1, it->second);
                start = parentEnd + 1;
            }
        // The last name ends at path.size(), and start then moves one past it and stops the loop.
        // For A/B/C the names start at 0, 2 and 4, and the next start is 6, beyond the size of 5.
        // A trailing slash yields an empty last name.
        while (start <= path.size()) {
            std::size_t end = std::min(path.find('/', start), path.size());
            std::string_view name = path.substr(start, end - start);
            next_.clear();
            for (std::uint32_t parent : found) {
                auto it = byName_.find(NameKey{parent, name});
                if (it == byName_.end()) continue;
                // All twins stay candidates, because a later name may settle the matter: Row/Label
                // means one object if only one of two Rows has a Label.
                for (std::uint32_t i = it->second; i != kNone; i = objects_[i].nextTwin) next_.push_back(i);
            }
            found.swap(next_);
            if (found.empty()) break;
            // Only a parent path that led to a single object is remembered, since parents_ holds
            // one index for each path. An ambiguous one is walked again every time.
            if (end == parentEnd && found.size() == 1) parents_.emplace(path.substr(0, parentEnd), found.front());
            start = end + 1;
        }
        if (found.empty()) {
            error({at}, field, "reference names no object \"" + std::string(path) + "\"");
            return nullptr;
        }
        if (found.size() > 1) {
            error({at}, field, "reference names " + std::to_string(found.size()) + " objects \"" + std::string(path) + "\"");
            return nullptr;
        }
        return &objects_[found.front()];
    }

    ComponentEntry* componentOf(const ObjectEntry& target, const FieldType& type, const ClassInfo* wanted) {
        // The first match in reading order wins. With wanted set, the class has to be exactly that
        // one; for a component field the instance must also pass accepts, a dynamic_cast to the
        // field's type. Other kinds never reach accepts, which is null for them, and bindOperation
        // relies on this when it passes a plain Object type.
        for (std::uint32_t i = target.firstComponent; i < target.firstComponent + target.componentCount; ++i) {
            ComponentEntry& c = components_[i];
            if (wanted && c.info != wanted) continue;
            if (type.kind != FieldKind::Component || type.accepts(*c.built)) return &c;
        }
        return nullptr;
    }

    FieldValue readRef(element v, const FieldType& type, std::uint32_t at, const FieldLabel& field) {
        FieldValue out;
        JsonObject o;
        std::optional<element> ref, component;
        if (v.get(o) == simdjson::SUCCESS)
            for (auto [key, item] : o) {
                if (key == "ref") ref = item;
                else if (key == "component") component = item;
                else error({at}, field, "unknown reference key \"" + std::string(key) + "\"");
            }
        std::string_view path;
        // A value that is not a JSON object leaves ref empty and so ends in the same message as an
        // object without a path.
        if (!ref || ref->get(path) != simdjson::SUCCESS) {
            error({at}, field, std::string("must be ") + kindName(type));
            return out;
        }
        const ObjectEntry* target = resolvePath(path, at, field);
        if (!target) return out;
        if (type.kind == FieldKind::Object || type.kind == FieldKind::Transform) {
            out.v = target->object;
            return out;
        }
        const ClassInfo* wanted = nullptr;
        if (component) {
            std::string_view name;
            if (component->get(name) != simdjson::SUCCESS || !(wanted = Registry::instance().find(name))) {
                error({at}, field, "\"component\" names no component type");
                return out;
            }
        }
        // If the file names no component type, wanted is still null and the first component that
        // the field accepts is taken.
        ComponentEntry* c = componentOf(*target, type, wanted);
        if (!c) {
            // The message names the class the file asked for, else the class the field refers to,
            // else just "matching". If the file asks for A where the field refers to B, it says
            // that the object has no A component of kind B.
            const ClassInfo* expected = Registry::instance().referredClass(type);
            error({at}, field,
                  "object \"" + target->object->path() + "\" has no " + (wanted ? wanted->name : expected ? expected->name : std::string("matching")) +
                      " component" + (wanted && expected && wanted != expected ? " of kind " + expected->name : ""));
            return out;
        }
        // The pointer stays good when the component is attached later, because that moves the
        // unique_ptr and not the component.
        out.v = c->built.get();
        return out;
    }

    // --- action lists

    FieldValue readActions(element v, std::uint32_t at, const FieldLabel& field) {
        FieldValue out;
        ActionList list;
        JsonArray calls;
        if (v.get(calls) != simdjson::SUCCESS) {
            error({at}, field, "must be a list of calls");
            out.v = list;
            return out;
        }
        std::size_t i = 0;
        for (element a : calls) {
            // The index counts refused calls as well, so onClick[2] is the third call in the file
            // and not the third that was kept.
            const FieldLabel label = field.element(i++);
            ActionCall call;
            if (readCall(a, at, label, call)) list.calls.push_back(std::move(call));
        }
        out.v = std::move(list);
        return out;
    }

    bool readCall(element a, std::uint32_t at, const FieldLabel& label, ActionCall& call) {
        JsonObject o;
        std::optional<element> target, component, op, arg;
        if (a.get(o) == simdjson::SUCCESS)
            for (auto [key, item] : o) {
                if (key == "target") target = item;
                else if (key == "component") component = item;
                else if (key == "call") op = item;
                else if (key == "arg") arg = item;
                else error({at}, label, "unknown key \"" + std::string(key) + "\"");
            }
        std::string_view path, opName;
        // Only "target" and "call" are needed in every call; whether "component" and "arg" may be
        // missing is decided further down.
        if (!target || target->get(path) != simdjson::SUCCESS || !op || op->get(opName) != simdjson::SUCCESS) {
            error({at}, label, "a call is {\"target\": path, \"component\": type, \"call\": name, \"arg\": value}");
            return false;
        }
        const ObjectEntry* t = resolvePath(path, at, label);
        if (!t) return false;
        call.target = t->object->handle();
        Value value;
        // Without an "arg" the value stays empty, which bindOperation takes as a call with no
        // argument.
        if (arg && !readArg(*arg, value)) {
            error({at}, label, "an argument is a bool, a number or a text");
            return false;
        }
        if (!component) {
            // A call without a component addresses the object itself. No operation is looked up,
            // so op and component stay as ActionCall sets them, and the argument needs no
            // conversion because only a bool gets through.
            if (opName != "SetActive") {
                error({at}, label, "\"" + std::string(opName) + "\" needs a \"component\"; an object alone only takes SetActive");
                return false;
            }
            if (!std::holds_alternative<bool>(value)) {
                error({at}, label, "SetActive takes true or false");
                return false;
            }
            call.arg = value;
            return true;
        }
        return bindOperation(*component, *t, opName, value, at, label, call);
    }

    static bool readArg(element x, Value& out) {
        bool b;
        std::int64_t i;
        double d;
        std::string_view s;
        // Integers are tried before doubles, so 3 stays an integer and 3.5 becomes a double.
        // convertArg later fits the value to the kind the operation takes.
        if (x.get(b) == simdjson::SUCCESS) out = b;
        else if (x.is_int64() && x.get(i) == simdjson::SUCCESS) out = i;
        else if (x.is_number() && x.get(d) == simdjson::SUCCESS) out = d;  // a float, or an integer past 64 bits' signed range
        else if (x.get(s) == simdjson::SUCCESS) out = std::string(s);
        else return false;
        return true;
    }

    bool bindOperation(element component, const ObjectEntry& target, std::string_view opName, const Value& arg, std::uint32_t at,
                       const FieldLabel& label, ActionCall& call) {
        std::string_view className;
        const ClassInfo* cls = component.get(className) == simdjson::SUCCESS ? Registry::instance().find(className) : nullptr;
        if (!cls) {
            error({at}, label, "\"component\" names no component type");
            return false;
        }
        ComponentEntry* cn = componentOf(target, FieldType::of(FieldKind::Object), cls);
        if (!cn) {
            error({at}, label, "object \"" + target.object->path() + "\" has no " + cls->name + " component");
            return false;
        }
        const OpInfo* info = cls->op(opName);
        // An operation that only delayed calls may reach gets the same message as one that does
        // not exist.
        if (!info || !info->bindable) {
            error({at}, label, cls->name + " has no operation \"" + std::string(opName) + "\"");
            return false;
        }
        // A call in a scene carries one argument at most, so an operation with two or more is
        // refused outright. Otherwise the counts must agree: an argument for an operation that
        // takes none is refused, and so is a missing one.
        bool hasArg = !std::holds_alternative<std::monostate>(arg);
        if (info->args.size() > 1 || (info->args.size() == 1) != hasArg) {
            error({at}, label, std::string(opName) + " takes " + std::to_string(info->args.size()) + " argument(s)");
            return false;
        }
        if (hasArg && !convertArg(arg, info->args[0], call.arg)) {
            // These three decide whether the message adds that the number is out of range. That is
            // said only when its type fits: an integer for an Int or Float operation, or a double
            // for a Float one. A 2.5 for an Int operation, or a 7 for a Text one, is simply of the
            // wrong kind.
            bool number = std::holds_alternative<std::int64_t>(arg) || std::holds_alternative<double>(arg);
            bool numeric = info->args[0] == ArgKind::Int || info->args[0] == ArgKind::Float;
            bool sameKind = info->args[0] == ArgKind::Float || std::holds_alternative<std::int64_t>(arg);
            error({at}, label, std::string(opName) + " takes " + argKindName(info->args[0]) + (number && numeric && sameKind ? ", and this one is out of its range" : ""));
            return false;
        }
        // The call points at the operation in the class's table instead of copying it, and refers
        // to the component by handle, since the component itself still belongs to its entry in
        // components_.
        call.op = info;
        call.component = cn->built->handle();
        return true;
    }

    World& world_;
    std::string file_;
    const AssetCatalog* assets_;
    // Holds the parsed file. The data of components, the queued values and the keys of parents_
    // all point into it, so it must not be parsed into again once objects are being made.
    simdjson::dom::document document_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<ObjectEntry> objects_;  // in the order they were read: parents before children
    std::vector<ComponentEntry> components_;
    std::vector<DeferredField> deferred_;
    std::unordered_map<NameKey, std::uint32_t, NameKeyHash> byName_;  // the first object of a name under a parent
    // Paths of parents already walked to, each naming one object; views into the parsed file.
    std::unordered_map<std::string_view, std::uint32_t> parents_;
    std::vector<std::uint32_t> found_, next_;
    std::vector<bool> present_;  // which fields of the component being read the file sets
    std::vector<std::string> errors_;
    std::size_t problems_ = 0;
};

}  // namespace

// The label begins each problem line. Assets may be null, and asset names are then not looked up.
SceneBuild readScene(World& world, std::string text, const std::string& fileLabel, const AssetCatalog* assets) {
    Reader reader(world, fileLabel, assets);
    return reader.read(std::move(text));
}

}  // namespace vantor
