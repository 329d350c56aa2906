#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/action_list.h"
#include "platform/assets/asset_names.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/value.h"

namespace vantor {

// A field that refers to an object's transform.
struct TransformRef {
    // Both operators go straight through this reference without testing it, so callers ask
    // exists() first when the field may be unset.
    ObjectRef object;
    bool exists() const { return object.exists(); }
    Transform* operator->() const { return &object->transform(); }
    Transform& operator*() const { return object->transform(); }
};

struct RecordInfo;

// Hashes std::string and std::string_view alike, so tables keyed by names are searched without
// making a string of every key a file holds.
struct NameHash {
    using is_transparent = void;
    // Both key types become a view here and so hash alike for equal characters. Searching by view
    // also needs a transparent equality, which is why fieldIndex names std::equal_to<>.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The kind decides which alternative of FieldValue the reader fills and which one the trait takes
// out. A new kind therefore needs a trait, a case in the reader's readValue and a phrase in its
// kindName.
enum class FieldKind { Bool, Int, Float, Text, Sprite, Clip, Controller, Color, Object, Transform, Component, Actions, List, Record };

// The kind of a field, as the scene reader needs it to read and check a value.
struct FieldType {
    FieldKind kind = FieldKind::Bool;
    std::type_index component = typeid(void);              // Component: the class referred to
    std::string_view sceneClass;                           // Component: the class scenes name, for an interface
    bool (*accepts)(const Component&) = nullptr;           // Component: is this one of them
    std::shared_ptr<const FieldType> element;              // List: the element kind
    const RecordInfo* record = nullptr;                    // Record
    bool nullable = false;                                 // List: null makes it absent

    static FieldType of(FieldKind k) {
        FieldType t;
        t.kind = k;
        return t;
    }
};

// A value read from a scene file, already checked against its field's kind.
struct FieldValue;
using RecordValue = std::map<std::string, FieldValue>;
// Lists and records hold further FieldValues, so one value can be a whole tree. An integer travels
// as int64, a float as double, an asset as its name, and a reference set to null as monostate.
struct FieldValue {
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Color, Object*, Component*,
                 ActionList, std::vector<FieldValue>, RecordValue>
        v;
    // The reader stores an empty list in v beside this flag, so the flag alone tells null from [].
    bool null = false;  // an explicit null for a nullable list
};

struct FieldInfo {
    std::string name;
    FieldType type;
    bool optional = false;  // a reference that may stay unset, a list that may be absent
    // The target is a void pointer made from a Component* for a class's field, or from the record
    // itself for a record's field. Binder::self relies on exactly that.
    std::function<void(void* target, const FieldValue&)> assign;
};

// Action calls keep the address of their OpInfo, so a class's ops must not grow or move once
// scenes are being read.
struct OpInfo {
    std::string name;
    // One kind per parameter, in order. A scene can bind an operation with at most one.
    std::vector<ArgKind> args;
    bool bindable = true;  // false: only delayed calls reach it, scenes cannot bind it
    // The component must be of the class that bound the operation, since the closure casts to it
    // unchecked, and the values must match args in number and kind.
    std::function<void(Component&, const std::vector<Value>&)> invoke;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view n) const;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> fieldIndex;
    std::vector<OpInfo> ops;
    std::vector<std::string> required;  // classes added to the object along with this one
    bool builtin = false;
    // Fills fields, ops and required on the class's first look-up (Registry::find and the rest):
    // binding every class as the program starts took a browser's start-up task 10 ms for
    // classes the title never uses.
    std::function<void(ClassInfo&)> bindLater;
    std::once_flag bound;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

// --- how C++ field types map to field kinds, and how values are written into them

template <class T>
struct FieldTraits;

// Having a static recordInfo() of this exact return type is what makes a struct a record and
// selects its FieldTraits below.
template <class T>
concept Record = requires { { T::recordInfo() } -> std::same_as<const RecordInfo&>; };

void assignRecordFields(const RecordInfo& info, void* target, const RecordValue& value);

// Writes the trait for a type held directly in a FieldValue: T is the member's type, K its kind,
// ALT the alternative it travels in, CAST the way back.
#define VANTOR_SCALAR_TRAIT(T, K, ALT, CAST)                                              \
    template <>                                                                           \
    struct FieldTraits<T> {                                                               \
        static FieldType type() { return FieldType::of(FieldKind::K); }                        \
        static void assign(T& out, const FieldValue& v) { out = CAST(std::get<ALT>(v.v)); } \
    };
// The narrowing casts lose no range, because the reader has refused values that do not fit:
// 2147483648 for an int, 1e39 for a float.
VANTOR_SCALAR_TRAIT(bool, Bool, bool, static_cast<bool>)
VANTOR_SCALAR_TRAIT(int, Int, std::int64_t, static_cast<int>)
VANTOR_SCALAR_TRAIT(float, Float, double, static_cast<float>)
VANTOR_SCALAR_TRAIT(std::string, Text, std::string, std::string)
VANTOR_SCALAR_TRAIT(Color, Color, Color, Color)
#undef VANTOR_SCALAR_TRAIT

template <>
struct FieldTraits<Sprite> {
    static FieldType type() { return FieldType::of(FieldKind::Sprite); }
    // A null in the file arrives as an empty name, so the alternative is a string in that case
    // too.
    static void assign(Sprite& out, const FieldValue& v) { out.name = std::get<std::string>(v.v); }
};
template <>
struct FieldTraits<Clip> {
    static FieldType type() { return FieldType::of(FieldKind::Clip); }
    static void assign(Clip& out, const FieldValue& v) { out.name = std::get<std::string>(v.v); }
};
template <>
struct FieldTraits<ControllerAsset> {
    static FieldType type() { return FieldType::of(FieldKind::Controller); }
    static void assign(ControllerAsset& out, const FieldValue& v) { out.name = std::get<std::string>(v.v); }
};
template <>
struct FieldTraits<ObjectRef> {
    static FieldType type() { return FieldType::of(FieldKind::Object); }
    // An optional reference set to null arrives as monostate, so the alternative is tested before
    // it is taken, and the field becomes an empty ObjectRef.
    static void assign(ObjectRef& out, const FieldValue& v) {
        Object* o = std::holds_alternative<Object*>(v.v) ? std::get<Object*>(v.v) : nullptr;
        out = o ? o->handle() : ObjectRef();
    }
};
template <>
struct FieldTraits<TransformRef> {
    static FieldType type() { return FieldType::of(FieldKind::Transform); }
    // The value is the same Object* as for an object field; only the type seen by the component
    // differs.
    static void assign(TransformRef& out, const FieldValue& v) { FieldTraits<ObjectRef>::assign(out.object, v); }
};
template <class C>
struct FieldTraits<Handle<C>> {
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::Component);
        t.component = typeid(C);
        // A field may be typed as an interface that a registered class answers, so that a folder
        // need not include the folder of the class it is bound to; the interface names that class.
        if constexpr (requires { C::kSceneClass; }) t.sceneClass = C::kSceneClass;
        t.accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        return t;
    }
    static void assign(Handle<C>& out, const FieldValue& v) {
        Component* c = std::holds_alternative<Component*>(v.v) ? std::get<Component*>(v.v) : nullptr;
        out = c ? c->handle<Component>().template as<C>() : Handle<C>();
    }
};
template <>
struct FieldTraits<ActionList> {
    static FieldType type() { return FieldType::of(FieldKind::Actions); }
    static void assign(ActionList& out, const FieldValue& v) { out.calls = std::get<ActionList>(v.v).calls; }
};
template <Record R>
struct FieldTraits<R> {
    // Asking for recordInfo() binds the record on first use, so the order in which .cpp files are
    // initialised does not matter. For the same reason a record must not contain itself, even
    // through a list: its binding would be entered again before it had ended.
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::Record);
        t.record = &R::recordInfo();
        return t;
    }
    static void assign(R& out, const FieldValue& v) {
        assignRecordFields(R::recordInfo(), &out, std::get<RecordValue>(v.v));
    }
};
template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::List);
        // Lists nest through this: a vector of vectors of int gives List, then List, then Int.
        t.element = std::make_shared<FieldType>(FieldTraits<T>::type());
        return t;
    }
    // The file's list replaces what the constructor put there. Elements are made in place and then
    // written by reference, which is why a std::vector<bool> cannot be bound.
    static void assign(std::vector<T>& out, const FieldValue& v) {
        out.clear();
        for (auto& e : std::get<std::vector<FieldValue>>(v.v)) FieldTraits<T>::assign(out.emplace_back(), e);
    }
};
// A list that a scene may make absent with null.
template <class T>
struct FieldTraits<std::optional<std::vector<T>>> {
    static FieldType type() {
        FieldType t = FieldTraits<std::vector<T>>::type();
        t.nullable = true;
        return t;
    }
    // Null is tested first, as v holds an empty list then too. Otherwise emplace() makes the list
    // present before filling it, so [] gives a present, empty list.
    static void assign(std::optional<std::vector<T>>& out, const FieldValue& v) {
        if (v.null) return out.reset();
        FieldTraits<std::vector<T>>::assign(out.emplace(), v);
    }
};

// --- operation arguments

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Value& v) { return std::get<bool>(v); }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    // A Value keeps whole numbers as int64, so the argument has to be within int's range before it
    // comes here.
    static int get(const Value& v) { return static_cast<int>(std::get<std::int64_t>(v)); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Value& v) { return static_cast<float>(std::get<double>(v)); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
    // Returns a copy. For a parameter of type const std::string& that temporary lives until the
    // operation returns.
    static std::string get(const Value& v) { return std::get<std::string>(v); }
};

// --- binding a class

template <class Owner>
class Binder {
public:
    // Keeps only a reference to the vector, so a binder must not outlive the description it fills.
    explicit Binder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    // A field backed by a data member.
    template <class T>
    Binder& field(std::string name, T Owner::*member, bool optional = false) {
        // The closure keeps the member pointer and gets the object at each call, so one entry
        // serves all instances of the class.
        return add(std::move(name), FieldTraits<T>::type(), optional,
                   [member](void* t, const FieldValue& v) { FieldTraits<T>::assign(self(t).*member, v); });
    }
    // A field backed by any place in the object, for families of fields drawn from a table.
    template <class F>
    Binder& fieldAt(std::string name, F place, bool optional = false) {
        using T = std::remove_reference_t<decltype(place(std::declval<Owner&>()))>;
        // The place function is copied into the closure and called at assignment, so it should
        // capture a table index by value. It must return an lvalue reference, because the trait
        // writes through it.
        return add(std::move(name), FieldTraits<T>::type(), optional,
                   [place](void* t, const FieldValue& v) { FieldTraits<T>::assign(place(self(t)), v); });
    }
    Binder& optionalField(std::string name, auto Owner::*member) { return field(std::move(name), member, true); }

protected:
    // A component's pointer became void* as a Component*, so it goes back through Component*
    // before the downcast. Casting straight to Owner* would give a wrong address where the base
    // does not lie at the start of the object.
    static Owner& self(void* t) {
        if constexpr (std::is_base_of_v<Component, Owner>)
            return *static_cast<Owner*>(static_cast<Component*>(t));
        else
            return *static_cast<Owner*>(t);
    }
    Binder& add(std::string name, FieldType type, bool optional, std::function<void(void*, const FieldValue&)> fn) {
        fields_.push_back({std::move(name), std::move(type), optional, std::move(fn)});
        return *this;
    }
    std::vector<FieldInfo>& fields_;
};

template <class C>
class ClassBinder : public Binder<C> {
public:
    // The base binder fills info.fields while this one fills ops and required of the same
    // description.
    explicit ClassBinder(ClassInfo& info) : Binder<C>(info.fields), info_(info) {}

    // The field binders again, returning this binder so fields and operations chain.
    template <class T>
    ClassBinder& field(std::string name, T C::*member, bool optional = false) {
        // The base version does the work but returns a Binder, on which op() could not be chained.
        Binder<C>::field(std::move(name), member, optional);
        return *this;
    }
    template <class F>
    ClassBinder& fieldAt(std::string name, F place, bool optional = false) {
        Binder<C>::fieldAt(std::move(name), std::move(place), optional);
        return *this;
    }
    ClassBinder& optionalField(std::string name, auto C::*member) { return field(std::move(name), member, true); }

    template <class... A>
    ClassBinder& op(std::string name, void (C::*fn)(A...)) {
        // The parameter types are deduced from the method pointer, so the method must return void
        // and not be const.
        info_.ops.push_back(makeOp(std::move(name), fn));
        return *this;
    }
    // An operation that only delayed calls reach (scenes cannot bind it).
    template <class... A>
    ClassBinder& hiddenOp(std::string name, void (C::*fn)(A...)) {
        info_.ops.push_back(makeOp(std::move(name), fn));
        // The reader answers a hidden operation with the same problem line as a missing one.
        info_.ops.back().bindable = false;
        return *this;
    }
    // Any operation written as code, for families of operations drawn from a table.
    ClassBinder& opAt(std::string name, std::function<void(C&)> fn) {
        // The empty argument list makes the reader refuse an "arg" for such an operation.
        info_.ops.push_back({std::move(name), {}, true, [fn](Component& c, const std::vector<Value>&) {
                                 fn(static_cast<C&>(c));
                             }});
        return *this;
    }
    ClassBinder& requires_(std::string className) {
        info_.required.push_back(std::move(className));
        return *this;
    }

private:
    template <class... A>
    static OpInfo makeOp(std::string name, void (C::*fn)(A...)) {
        // References and const are stripped before the kind is looked up: a method taking (int,
        // const std::string&) gets the kinds {Int, Text}.
        return {std::move(name),
                {ArgTraits<std::remove_cvref_t<A>>::kind...},
                true,
                [fn](Component& c, const std::vector<Value>& args) { call(static_cast<C&>(c), fn, args, std::index_sequence_for<A...>{}); }};
    }
    template <class... A, std::size_t... I>
    static void call(C& c, void (C::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
        (c.*fn)(ArgTraits<std::remove_cvref_t<A>>::get(args.at(I))...);
    }
    ClassInfo& info_;
};

// Every component class, bound once beside the class.
class Registry {
public:
    // Called from the static initialisers that the binding macros write, so it is used before main
    // starts.
    static Registry& instance();

    template <class C>
    bool add(const char* name, void (*bind)(ClassBinder<C>&), bool builtin = false) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->type = typeid(C);
        info->create = [] { return std::make_unique<C>(); };
        info->builtin = builtin;
        info->bindLater = [bind](ClassInfo& c) {
            ClassBinder<C> binder(c);
            bind(binder);
        };
        insert(std::move(info));
        return true;
    }

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    const ClassInfo* of(const Component& c) const { return find(typeid(c)); }
    // The registered class a component field refers to (for an interface, the class it names).
    const ClassInfo* referredClass(const FieldType& type) const {
        const ClassInfo* c = find(type.component);
        return c || type.sceneClass.empty() ? c : find(type.sceneClass);
    }
    const OpInfo* findOperation(const Component& c, const std::string& op) const;
    // Every class, each bound.
    const std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& classes() const;

private:
    void insert(std::unique_ptr<ClassInfo> info);
    // The class with its fields and operations bound (once; a field bound twice throws).
    static const ClassInfo* bound(ClassInfo* info);
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
};

template <class R>
bool addRecord(RecordInfo& info, const char* name, void (*bind)(Binder<R>&)) {
    info.name = name;
    Binder<R> b(info.fields);
    bind(b);
    return true;
}

}  // namespace vantor

// Binds a component class to its scene name. Use once, in the class's .cpp:
//   VANTOR_COMPONENT(HideList) { bind.field("List_Hide", &HideList::List_Hide).op("Hide_Impact", &HideList::Hide_Impact); }
#define VANTOR_COMPONENT(C)                                                                             \
    static void vantorBind_##C(::vantor::ClassBinder<C>& bind);                                        \
    [[maybe_unused]] static const bool vantorBound_##C = ::vantor::Registry::instance().add<C>(#C, &vantorBind_##C); \
    static void vantorBind_##C([[maybe_unused]] ::vantor::ClassBinder<C>& bind)

// Differs from VANTOR_COMPONENT only in the true it passes for builtin. C is pasted into function
// names, so it has to be a plain identifier, without a namespace or outer class.
#define VANTOR_BUILTIN_COMPONENT(C)                                                                     \
    static void vantorBind_##C(::vantor::ClassBinder<C>& bind);                                        \
    [[maybe_unused]] static const bool vantorBound_##C = ::vantor::Registry::instance().add<C>(#C, &vantorBind_##C, true); \
    static void vantorBind_##C([[maybe_unused]] ::vantor::ClassBinder<C>& bind)

// Binds a plain record (a struct held by value in a field). In the struct:
//   static const vantor::RecordInfo& recordInfo();
// and in the .cpp:  VANTOR_RECORD(MapManager::ObjectPair, ObjectPair) { bind.field("Stage", &ObjectPair::Stage); }
#define VANTOR_RECORD(T, NAME)                                                                          \
    static void vantorBindRecord_##NAME(::vantor::Binder<T>& bind);                                     \
    const ::vantor::RecordInfo& T::recordInfo() {                                                       \
        static ::vantor::RecordInfo info;                                                               \
        static const bool bound = ::vantor::addRecord<T>(info, #NAME, &vantorBindRecord_##NAME);        \
        (void)bound;                                                                                    \
        return info;                                                                                    \
    }                                                                                                   \
    static void vantorBindRecord_##NAME(::vantor::Binder<T>& bind)
