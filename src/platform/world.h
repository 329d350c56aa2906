#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/audio_device.h"
#include "platform/component.h"
#include "platform/due_queue.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui/canvas_shape.h"

namespace vantor {

class AdService;
class AnimationLibrary;
class AssetCatalog;
class PointerInput;

// Builds scenes into a world by name or build index; the scene file reader implements it.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool loadByName(World& world, const std::string& name) = 0;
    virtual bool loadByIndex(World& world, int index) = 0;
};

// The app services when no backend provides them: remembers what it is told.
class StubAppServices : public AppServices {
public:
    void quit() override { quitRequested = true; }
    void setTargetFrameRate(int fps) override { fps_ = fps; }
    int targetFrameRate() const override { return fps_; }
    bool internetReachable() override { return online; }
    void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    bool quitRequested = false;
    bool online = true;
    std::vector<int> vibrations;

private:
    int fps_ = 0;
};

class FixedWallClock : public WallClock {
public:
    std::int64_t nowMicros() override { return micros; }
    std::int64_t micros = 0;
};

// The scene graph and the frame loop. One thread; each frame runs, in order: input, ticks,
// delayed calls, timed routines, animation and audio, render. Destruction requested during a
// step happens at the end of that step.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- services (the world never owns them; defaults stand in for absent backends)
    Log& log() { return log_; }
    void setLogSink(LogSink* sink) { log_.setSink(sink); }
    TraceSink* traceSink() const { return trace_; }
    void setTraceSink(TraceSink* sink) {
        g_worldsTracing += (sink != nullptr) - (trace_ != nullptr);
        trace_ = sink;
    }
    AppServices& app() { return *app_; }
    void setApp(AppServices* app) { app_ = app ? app : &stubApp_; }
    AudioDevice& audio() { return *audio_; }
    void setAudio(AudioDevice* audio) { audio_ = audio ? audio : &silent_; }
    // Every write through here is traced as settings.set.
    SettingsStore& settings() { return reportedSettings_; }
    void setSettings(SettingsStore* s) {
        settings_ = s ? s : &memorySettings_;
        reportedSettings_.setTarget(settings_);
    }
    WallClock& wallClock() { return *clock_; }
    void setWallClock(WallClock* c) { clock_ = c ? c : &fixedClock_; }
    Random& random() { return random_; }
    AdService* ads() const { return ads_; }
    void setAds(AdService* ads) { ads_ = ads; }
    SceneSource* scenes() const { return scenes_; }
    AnimationLibrary* animations() const { return animations_; }
    void setAnimations(AnimationLibrary* a) { animations_ = a; }
    void setScenes(SceneSource* s) { scenes_ = s; }
    PointerInput& input() { return *input_; }
    const PointerInput& input() const { return *input_; }
    // The canvas's shape: the loaded scene's widths, the screen's shape from the backend.
    CanvasShape& canvas() { return canvas_; }
    const CanvasShape& canvas() const { return canvas_; }

    // --- objects
    Object& createRoot(std::string name);
    void adoptRoot(std::unique_ptr<Object> root);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // An object by path from the root ("Belt/Reader"); names are matched exactly.
    Object* find(std::string_view path) const;
    void destroy(Object& object);
    void destroy(Component& component);
    void keepAcrossLoads(Object& object);
    bool keptAcrossLoads(const Object& root) const;

    // Runs wake and enable for everything under a root that is active in hierarchy.
    void activate(Object& root);
    // Lifecycle propagation when an object's active flag changes.
    void becameActive(Object& object);
    void becameInactive(Object& object);
    void componentAdded(Component& component);
    bool attached(const Object& object) const;

    // --- scenes
    void requestScene(const std::string& name);
    void requestScene(int buildIndex);
    const std::string& activeSceneName() const { return activeScene_; }
    void setActiveSceneName(std::string name) { activeScene_ = std::move(name); }
    // Destroys every root that is not kept across loads, at once.
    void unloadScene();

    // --- time and frames
    Micros now() const { return now_; }
    std::uint64_t frameIndex() const { return frame_; }
    bool inFrame() const { return inFrame_; }
    void runFrame(Micros time);
    std::function<void()> inputStep;
    std::function<void()> renderStep;

    // --- scheduling
    // Runs fn in the first frame at or past now + delay (never in this frame), unless the owner
    // is gone by then. Delayed calls by name are built on this.
    void schedule(Micros delay, Handle<Component> owner, std::function<void()> fn);
    // Parks a routine until now + delay; the returned ticket cancels it.
    struct Ticket {
        Micros due = 0;
        std::uint64_t seq = 0;
    };
    Ticket scheduleResume(Micros delay, std::coroutine_handle<> h);
    void cancelResume(Ticket ticket);
    std::size_t pendingCalls() const { return calls_.size(); }
    // Delayed calls and routine wake-ups so far, and how many of them came later than the first
    // frame at or past their due time (the scheduler's promise is that none do).
    std::uint64_t wakeups() const { return wakeups_; }
    std::uint64_t lateWakeups() const { return lateWakeups_; }
    std::size_t pendingRoutines() const { return resumes_.size(); }
    // When the next frame has work that no input brings: the earliest due delayed call or
    // routine, component start or animation change; now() or earlier means the very next frame,
    // kNever that nothing is pending. Between such times a frame without input changes nothing,
    // so a window may sleep until then.
    Micros nextWorkTime() const;

    // --- trace
    bool tracing() const { return trace_ != nullptr; }
    void emit(std::string_view event, std::string_view subject, std::string_view values = {});
    void emit(std::string_view event, const Object& object, std::string_view values = {});
    // The values' text is made (`values()`) only when a trace is written: a run without one pays
    // a flag test for the line, never the formatting.
    template <class MakeValues>
    void emitWith(std::string_view event, const Object& object, MakeValues&& values) {
        if (trace_) emit(event, object, values());
    }

    // Runs engine-facing user code, turning any escape into an error line.
    template <class F>
    void guarded(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportFailure(e.what());
        }
    }
    void reportFailure(std::string_view what);

    std::uint64_t componentCount() const { return componentCount_; }

private:
    friend class Component;
    friend class Object;
    template <class T>
    friend void detail::tickRunOf(World& world, std::size_t first, std::size_t last);

    // The frame a wait began in; work started between frames belongs to the frame before.
    std::int64_t startFrame() const { return inFrame_ ? static_cast<std::int64_t>(frame_) : static_cast<std::int64_t>(frame_) - 1; }
    struct PendingCall {
        std::int64_t frame;
        Handle<Component> owner;
        bool owned;
        std::function<void()> fn;
    };
    struct PendingResume {
        std::int64_t frame;
        std::coroutine_handle<> handle;
    };

    void runPendingStarts();
    void runTicks();
    template <class T>
    void tickRun(std::size_t first, std::size_t last);
    void addTicker(Component& component);
    void pushTicker(Component& component, std::uint16_t kind);
    void dropDeadTickers();
    void joinLateTickers();
    void runCalls();
    void runResumes();
    void noteWakeup(Micros due, std::int64_t startFrame);
    void runAnimations();
    void flushDestroyed();
    void performSceneRequest();
    void destroyNow(Object& object);
    void retire(Component& component);
    void wakeSubtree(Object& object);
    void disableSubtree(Object& object);
    void traceSetting(const std::string& key, const SettingValue& value);

    Log log_;
    TraceSink* trace_ = nullptr;
    StubAppServices stubApp_;
    AppServices* app_ = &stubApp_;
    SilentAudio silent_;
    AudioDevice* audio_ = &silent_;
    MemorySettings memorySettings_;
    SettingsStore* settings_ = &memorySettings_;
    ReportingSettings reportedSettings_{&memorySettings_, [this](const std::string& key, const SettingValue& value) { traceSetting(key, value); }};
    FixedWallClock fixedClock_;
    WallClock* clock_ = &fixedClock_;
    Random random_;
    AdService* ads_ = nullptr;
    SceneSource* scenes_ = nullptr;
    AnimationLibrary* animations_ = nullptr;
    std::unique_ptr<PointerInput> input_;
    CanvasShape canvas_;

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<const Object*> kept_;
    std::vector<Handle<Object>> doomedObjects_;
    std::vector<Handle<Component>> doomedComponents_;
    // The ticking components in the order they tick, and that order cut into runs of one tick
    // kind (a run ends where the next begins), each run ticked by its kind's loop. No entry is
    // null: a retired component's entry points at a stand-in that never ticks until the list is
    // rebuilt. The list does not change while the tick step walks it: components that begin
    // ticking meanwhile wait in lateTickers_ until the step ends.
    std::vector<Component*> tickers_;
    std::vector<std::uint16_t> tickerKinds_;
    struct LateTicker {
        Component* component;  // null once retired
        std::uint16_t kind;
    };
    std::vector<LateTicker> lateTickers_;
    bool ticking_ = false;
    struct TickRun {
        TickRunFn run;
        std::uint16_t kind;
        std::size_t end;
    };
    std::vector<TickRun> tickRuns_;
    std::vector<Component*> animated_;
    std::vector<Handle<Component>> pendingStart_;
    bool tickersDirty_ = false;

    DueQueue<PendingCall> calls_;
    DueQueue<PendingResume> resumes_;
    std::vector<DueQueue<PendingCall>::Entry> dueCalls_;
    std::vector<DueQueue<PendingResume>::Entry> dueResumes_;
    std::uint64_t seq_ = 0;

    Micros now_ = 0;
    Micros previousFrameTime_ = 0;
    std::uint64_t wakeups_ = 0, lateWakeups_ = 0;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    int deferDepth_ = 0;
    bool firstFrameRun_ = false;
    std::uint64_t componentCount_ = 0;

    std::string activeScene_;
    bool sceneRequested_ = false;
    std::string requestedName_;
    int requestedIndex_ = -1;
    bool requestedByIndex_ = false;
};

// Components lie together in the order they were made (see CreationPool), which is the order
// they tick in, so the loop reads memory in order and needs no prefetching of its own.
template <class T>
void World::tickRun(std::size_t first, std::size_t last) {
    Component* const* list = tickers_.data();  // stays put through the step (see tickers_)
    for (std::size_t i = first; i < last; ++i) {
        Component* c = list[i];
        if (!c->tickable()) continue;
        try {
            if constexpr (std::is_same_v<T, Component>)
                c->Update();
            else
                static_cast<T*>(c)->T::Update();
        } catch (const std::exception& e) {
            reportFailure(e.what());
        }
    }
}

// Inline, since every wait of every routine comes here.
inline World::Ticket World::scheduleResume(Micros delay, std::coroutine_handle<> h) {
    Ticket ticket{dueAfter(now_, delay), ++seq_};
    resumes_.push(ticket.due, ticket.seq, PendingResume{startFrame(), h});
    return ticket;
}

template <class T>
void detail::tickRunOf(World& world, std::size_t first, std::size_t last) {
    world.tickRun<T>(first, last);
}

}  // namespace vantor
