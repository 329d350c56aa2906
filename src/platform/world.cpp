#include "platform/world.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/registry.h"

namespace vantor {

World::World() : input_(std::make_unique<PointerInput>(*this)) {}

World::~World() {
    // Tear down in an order where nothing outlives what it refers to: routines first (they live in
    // components), then objects.
    for (auto& r : roots_) r->markDestroyed();
    roots_.clear();
    calls_.clear();
    setTraceSink(nullptr);
}

Object& World::createRoot(std::string name) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *obj;
    roots_.push_back(std::move(obj));
    return ref;
}

void World::adoptRoot(std::unique_ptr<Object> root) { roots_.push_back(std::move(root)); }

Object* World::find(std::string_view path) const {
    Object* current = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string name(path.substr(start, end - start));
        if (!current) {
            for (auto& r : roots_)
                if (r->name() == name && !r->destroyed()) {
                    current = r.get();
                    break;
                }
        } else {
            current = current->findChild(name);
        }
        if (!current) return nullptr;
        start = end + 1;
    }
    return current;
}

void World::keepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->parent()) root = root->parent();
    if (!keptAcrossLoads(*root)) kept_.push_back(root);
}

bool World::keptAcrossLoads(const Object& root) const {
    return std::find(kept_.begin(), kept_.end(), &root) != kept_.end();
}

// --- lifecycle

namespace {
struct TickKind {
    const std::type_info* type;
    TickRunFn run;
};
std::vector<TickKind>& tickKinds() {
    static std::vector<TickKind> kinds{{&typeid(Component), &detail::tickRunOf<Component>}};
    return kinds;
}
// What a retired component's tick entry points at until the list is rebuilt: never tickable.
// Never destroyed, as a world may outlive static destructors.
Component& retiredTicker() {
    static Component* standIn = new Component;
    return *standIn;
}
}  // namespace

std::uint16_t detail::registerTickKind(const std::type_info& type, TickRunFn run) {
    auto& kinds = tickKinds();
    if (kinds.size() > UINT16_MAX) return 0;  // past the table's reach: the virtual loop serves
    kinds.push_back({&type, run});
    return static_cast<std::uint16_t>(kinds.size() - 1);
}

void World::addTicker(Component& c) {
    // A subclass of a type with its own loop ticks through the virtual one, which reaches its
    // own Update.
    std::uint16_t kind = c.tickKind_;
    if (kind != 0 && *tickKinds()[kind].type != typeid(c)) kind = 0;
    pushTicker(c, kind);
}

void World::pushTicker(Component& c, std::uint16_t kind) {
    if (ticking_) return lateTickers_.push_back({&c, kind});
    c.tickIndex_ = static_cast<std::uint32_t>(tickers_.size());
    tickers_.push_back(&c);
    tickerKinds_.push_back(kind);
    if (!tickRuns_.empty() && tickRuns_.back().kind == kind)
        tickRuns_.back().end = tickers_.size();
    else
        tickRuns_.push_back({tickKinds()[kind].run, kind, tickers_.size()});
}

void World::dropDeadTickers() {
    // The list is built again without the null entries, entry by entry as it grew.
    std::vector<Component*> all = std::move(tickers_);
    std::vector<std::uint16_t> kinds = std::move(tickerKinds_);
    tickers_.clear();
    tickerKinds_.clear();
    tickRuns_.clear();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] != &retiredTicker()) pushTicker(*all[i], kinds[i]);
}

void World::componentAdded(Component& c) {
    ++componentCount_;
    if (c.ticks_) addTicker(c);
    if (c.animates_) animated_.push_back(&c);
    // A component added to a live, active object wakes at once; one built into a scene that is
    // still being read waits for the scene's activation.
    Object& o = c.object();
    if (!o.activeInHierarchy() || !attached(o)) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        pendingStart_.push_back(c.handle());
        guarded([&] { c.Awake(); });
    }
    if (!c.enabled_ && !c.destroyed_) {
        c.enabled_ = true;
        guarded([&] { c.OnEnable(); });
    }
}

bool World::attached(const Object& o) const {
    const Object* root = &o;
    while (root->parent()) root = root->parent();
    return std::any_of(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
}

void World::wakeSubtree(Object& o) {
    if (!o.activeSelf() || o.destroyed()) return;
    // Index loops: a wake may add components or children.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            pendingStart_.push_back(c.handle());
            guarded([&] { c.Awake(); });
        }
        if (!c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) {
            c.enabled_ = true;
            guarded([&] { c.OnEnable(); });
        }
    }
    for (std::size_t i = 0; i < o.children().size(); ++i) wakeSubtree(*o.children()[i]);
}

void World::disableSubtree(Object& o) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.enabled_) {
            c.enabled_ = false;
            guarded([&] { c.OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < o.children().size(); ++i)
        if (o.children()[i]->activeSelf()) disableSubtree(*o.children()[i]);
}

void World::activate(Object& root) {
    // Destruction asked for while waking (a second manager removing itself) waits until the
    // whole subtree has woken, as it would inside a frame.
    ++deferDepth_;
    if (root.activeInHierarchy()) wakeSubtree(root);
    --deferDepth_;
    if (!inFrame_ && deferDepth_ == 0) flushDestroyed();
}
void World::becameActive(Object& o) { wakeSubtree(o); }
void World::becameInactive(Object& o) { disableSubtree(o); }

// --- destruction

void World::destroy(Object& object) {
    if (object.destroyed()) return;
    emit("object.destroy", object);
    doomedObjects_.push_back(object.handle());
    if (!inFrame_ && deferDepth_ == 0) flushDestroyed();
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    doomedComponents_.push_back(component.handle());
    if (!inFrame_ && deferDepth_ == 0) flushDestroyed();
}

void World::retire(Component& c) {
    if (c.destroyed_) return;
    if (c.enabled_) {
        c.enabled_ = false;
        guarded([&] { c.OnDisable(); });
    }
    guarded([&] { c.OnDestroy(); });
    c.destroyed_ = true;
    c.token_.reset();
    if (c.ticks_ && c.tickIndex_ < tickers_.size() && tickers_[c.tickIndex_] == &c) {
        tickers_[c.tickIndex_] = &retiredTicker();
        tickersDirty_ = true;
    }
    for (LateTicker& late : lateTickers_)
        if (late.component == &c) late.component = nullptr;
    std::erase(animated_, &c);
    --componentCount_;
    c.endRoutines();  // its routines end with it
}

void World::destroyNow(Object& o) {
    if (o.destroyed()) return;
    if (o.activeInHierarchy()) disableSubtree(o);
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* cur = stack.back();
        stack.pop_back();
        for (auto& c : cur->components()) retire(*c);
        for (auto& ch : cur->children()) stack.push_back(ch.get());
    }
    o.markDestroyed();
    std::erase(kept_, &o);
    if (Object* p = o.parent()) {
        p->detachChild(o);
    } else {
        std::erase_if(roots_, [&](auto& r) { return r.get() == &o; });
    }
}

void World::flushDestroyed() {
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (auto& h : comps)
            if (Component* c = h.get()) {
                Object& owner = c->object();
                retire(*c);
                owner.removeDeadComponents();
            }
        auto objs = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (auto& h : objs)
            if (Object* o = h.get()) destroyNow(*o);
    }
    if (tickersDirty_ && !ticking_) {  // not under the tick step's feet
        dropDeadTickers();
        tickersDirty_ = false;
    }
}

// --- scenes

void World::requestScene(const std::string& name) {
    sceneRequested_ = true;
    requestedByIndex_ = false;
    requestedName_ = name;
    requestedIndex_ = -1;
}

void World::requestScene(int buildIndex) {
    sceneRequested_ = true;
    requestedByIndex_ = true;
    requestedName_.clear();
    requestedIndex_ = buildIndex;
}

void World::unloadScene() {
    std::vector<Object*> doomed;
    for (auto& r : roots_)
        if (!keptAcrossLoads(*r)) doomed.push_back(r.get());
    for (Object* o : doomed) destroyNow(*o);
}

void World::performSceneRequest() {
    if (!sceneRequested_) return;
    sceneRequested_ = false;
    if (!scenes_) {
        log_.error("no scene source: cannot load a scene");
        return;
    }
    // A scene that cannot be found or read is logged by the source; the current one stays.
    if (requestedByIndex_)
        scenes_->loadByIndex(*this, requestedIndex_);
    else
        scenes_->loadByName(*this, requestedName_);
}

// --- frames

void World::runFrame(Micros time) {
    now_ = time;
    inFrame_ = true;
    runPendingStarts();
    if (inputStep) guarded(inputStep);
    flushDestroyed();
    runPendingStarts();
    runTicks();
    flushDestroyed();
    runCalls();
    flushDestroyed();
    runResumes();
    flushDestroyed();
    runAnimations();
    audio_->update(now_);
    flushDestroyed();
    if (renderStep) guarded(renderStep);
    inFrame_ = false;
    performSceneRequest();
    previousFrameTime_ = now_;
    ++frame_;
}

void World::runPendingStarts() {
    if (pendingStart_.empty()) return;
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : pending) {
        Component* c = h.get();
        if (!c || c->started_) continue;
        if (!c->object().activeInHierarchy()) {
            pendingStart_.push_back(h);  // starts once it is active again
            continue;
        }
        c->markStarted();
        guarded([&] { c->Start(); });
    }
}

void World::runTicks() {
    // Components added during the step tick from the next frame on: they join the list once
    // the step is over (or, should something escape the step, before the next one).
    joinLateTickers();
    ticking_ = true;
    struct EndOfStep {
        bool& ticking;
        ~EndOfStep() { ticking = false; }
    } endOfStep{ticking_};
    std::size_t first = 0;
    for (const TickRun& run : tickRuns_) {
        run.run(*this, first, run.end);
        first = run.end;
    }
    ticking_ = false;
    joinLateTickers();
}

void World::joinLateTickers() {
    if (lateTickers_.empty()) return;
    auto late = std::move(lateTickers_);
    lateTickers_.clear();
    for (const LateTicker& t : late)
        if (t.component) pushTicker(*t.component, t.kind);
}

void World::runAnimations() {
    for (std::size_t i = 0; i < animated_.size(); ++i) {
        Component* c = animated_[i];
        if (c->object().activeInHierarchy()) guarded([&] { c->Animate(now_); });
    }
}

void World::schedule(Micros delay, Handle<Component> owner, std::function<void()> fn) {
    bool owned = owner.address() != nullptr;
    calls_.push(dueAfter(now_, delay), ++seq_, PendingCall{startFrame(), std::move(owner), owned, std::move(fn)});
}

void World::cancelResume(Ticket t) { resumes_.cancel(t.due, t.seq); }

Micros World::nextWorkTime() const {
    Micros next = kNever;
    next = std::min(next, calls_.nextDue());
    next = std::min(next, resumes_.nextDue());
    for (auto& h : pendingStart_)
        if (const Component* c = h.get(); c && !c->started_ && c->object().activeInHierarchy()) return now_;
    for (const Component* c : animated_)
        if (c->object().activeInHierarchy()) next = std::min(next, c->nextAnimationChange(now_));
    return next;
}

void World::runCalls() {
    // What began in this frame waits for the next one, even when it is due already.
    auto beganEarlier = [this](const auto& pending) { return pending.frame < static_cast<std::int64_t>(frame_); };
    calls_.takeDue(now_, beganEarlier, dueCalls_);
    for (auto& [due, seq, call] : dueCalls_) {
        noteWakeup(due, call.frame);
        if (call.owned && !call.owner.exists()) continue;
        guarded(call.fn);
    }
    dueCalls_.clear();
}

// A wake-up is late when the frame before this one was already at or past its due time and it
// could have run there (it began before that frame).
void World::noteWakeup(Micros due, std::int64_t startFrame) {
    ++wakeups_;
    if (frame_ > 0 && due <= previousFrameTime_ && startFrame < static_cast<std::int64_t>(frame_) - 1) ++lateWakeups_;
}

void World::runResumes() {
    auto beganEarlier = [this](const auto& pending) { return pending.frame < static_cast<std::int64_t>(frame_); };
    resumes_.takeDue(now_, beganEarlier, dueResumes_);
    for (auto& [due, seq, r] : dueResumes_) {
        if (resumes_.takeCancelled(seq)) continue;  // its owner died in this step
        noteWakeup(due, r.frame);
        auto h = std::coroutine_handle<RoutinePromise>::from_address(r.handle.address());
        h.promise().waitSeq = 0;
        h.resume();
    }
    dueResumes_.clear();
}

// --- trace

void World::emit(std::string_view event, std::string_view subject, std::string_view values) {
    if (!trace_) return;
    std::string line = fmt::time(now_);
    line += ' ';
    line += event;
    if (!subject.empty()) {
        line += ' ';
        line += subject;
    }
    if (!values.empty()) {
        line += ' ';
        line += values;
    }
    trace_->line(line);
}

void World::emit(std::string_view event, const Object& object, std::string_view values) {
    if (!trace_) return;
    emit(event, object.path(), values);
}

void World::reportFailure(std::string_view what) { log_.error(what); }

void World::traceSetting(const std::string& key, const SettingValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) emit("settings.set", key, fmt::quoted(*text));
    else emit("settings.set", key, std::to_string(std::get<std::int64_t>(value)));
}

}  // namespace vantor
