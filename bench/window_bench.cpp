// The window as a user meets it, on an X server of its own (Xvfb) at 1632x918 with a sound
// device that mixes into nothing: launch to the first drawn frame (most of the window's pixels
// changed on the server's screen, seen in its framebuffer from outside the program), the CPU a
// still screen costs
// over 10 s (the child's own clock ticks), and the peak memory of a whole session through every
// screen, every device and every deck page, driven by real clicks (xdotool).
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/paths.h"
#include "backend/render/advert_overlay.h"
#include "backend/render/letterbox.h"
#include "budget.h"
#include "scratch_dir.h"
#include "platform/assets/asset_store.h"
#include "platform/input.h"
#include "platform/scene/scene_files.h"
#include "platform/ui/layout.h"
#include "platform/world.h"

namespace vantor {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;  // the window takes 85% of it: 1632x918
constexpr int kWindowWidth = 1632, kWindowHeight = 918;

// Runs a program to its end; its exit status, and its standard output in `out`.
int runProgram(const std::vector<std::string>& args, std::string* out = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    pid_t pid = fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// An X server of the bench's own, on a display number it picks itself, whose screen lies in a
// file it maps (-fbdir), so the bench sees every pixel as the server has it.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::close(fds[0]);
            std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
            std::string fd = std::to_string(fds[1]), fbdir = fbdir_.path().string();
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir", fbdir.c_str(), "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
        int fb = ::open(fbdir_.file("Xvfb_screen0").c_str(), O_RDONLY);
        struct stat st {};
        if (fb < 0 || ::fstat(fb, &st) != 0) throw std::runtime_error("Xvfb has no screen file");
        screenBytes_ = static_cast<std::size_t>(st.st_size);
        void* mapped = ::mmap(nullptr, screenBytes_, PROT_READ, MAP_SHARED, fb, 0);
        ::close(fb);
        if (mapped == MAP_FAILED) throw std::runtime_error("Xvfb's screen file cannot be mapped");
        screen_ = static_cast<const char*>(mapped);
    }
    ~XServer() {
        if (screen_) ::munmap(const_cast<char*>(screen_), screenBytes_);
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }
    // The screen file as it is now (an XWD header, then the pixels), and its size.
    std::string_view screen() const { return {screen_, screenBytes_}; }

private:
    bench::ScratchDir fbdir_;
    pid_t pid_ = -1;
    std::string display_;
    const char* screen_ = nullptr;
    std::size_t screenBytes_ = 0;
};

// vantor-sim in a window on the bench's display, its standard error read for the first frame.
class WindowedSim {
public:
    WindowedSim(const XServer& x, const std::string& dir) : x_(x), before_(x.screen()), started_(Clock::now()) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            setenv("DISPLAY", x.display().c_str(), 1);
            setenv("ALSOFT_DRIVERS", "null", 1);  // sounds decode and mix as on speakers
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("SDL_RENDER_DRIVER");
            std::string sim = VANTOR_SIM_PATH, settings = dir + "/settings.json";
            execl(sim.c_str(), sim.c_str(), "--settings", settings.c_str(), nullptr);
            _exit(127);
        }
        ::close(fds[1]);
        err_ = fds[0];
    }
    ~WindowedSim() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(err_);
    }

    // Milliseconds from the launch to the first frame on the screen: the moment most of the
    // window's pixels changed on the server's screen, looked for every half millisecond (in every
    // fourth row), not the program's own word for it. A window that drew only a control or two
    // has not drawn its frame.
    double waitForFirstFrame() {
        const std::string_view now = x_.screen();
        const std::size_t rows = now.size() / (4 * kScreenWidth);  // the pixels end the file
        const std::size_t enough = static_cast<std::size_t>(kWindowWidth) * kWindowHeight / 4 / 2;
        auto framed = [&] {
            std::size_t changed = 0;
            for (std::size_t r = 0; r < rows; r += 4) {
                std::size_t at = now.size() - (r + 1) * 4 * kScreenWidth;
                auto* a = reinterpret_cast<const std::uint32_t*>(now.data() + at);
                auto* b = reinterpret_cast<const std::uint32_t*>(before_.data() + at);
                for (int x = 0; x < kScreenWidth; ++x) changed += a[x] != b[x];
            }
            return changed >= enough;
        };
        while (!framed()) {
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
            if (ms > 10'000) throw std::runtime_error("no frame on the screen within 10 s");
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("the window ended before its first frame was on the screen");
            }
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
    }
    // The child's CPU time so far, user and system, from its own clock ticks.
    double cpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), {});
        std::istringstream fields(all.substr(all.rfind(')') + 2));
        std::string f;
        long ticks = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i)
            if (i == 14 || i == 15) ticks += std::stol(f);
        return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // Waits for the program to quit by itself; its resource use, or nothing if it did not end
    // well within the time.
    std::optional<rusage> waitForExit(std::chrono::seconds limit) {
        auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            int status = 0;
            rusage usage{};
            pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
            if (done == pid_) {
                pid_ = -1;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
                return usage;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    // Drains what the program wrote meanwhile, so its pipe never fills.
    void drain() {
        char buf[4096];
        for (pollfd p{err_, POLLIN, 0}; ::poll(&p, 1, 0) > 0 && ::read(err_, buf, sizeof buf) > 0;) {}
    }

private:
    const XServer& x_;
    std::string before_;  // the screen before the launch
    pid_t pid_ = -1;
    int err_ = -1;
    Clock::time_point started_;
};

class SilentLog : public LogSink {
public:
    void write(LogLevel, std::string_view) override {}
};

// The scenes as the window shows them, mirrored in a world of the bench's own: each click goes to
// the window through xdotool and to the mirror through hit testing at the same canvas point, so
// the mirror knows where every control of the next screen lies (the device's size, the deck page).
class Session {
public:
    Session(const XServer& x, WindowedSim& sim) : display_(x.display()), sim_(sim) {
        world_.setLogSink(&log_);
        world_.setApp(&app_);
        world_.setAnimations(&assets_);
        world_.setScenes(&scenes_);
        std::string out;
        if (xdotool({"search", "--sync", "--onlyvisible", "--name", "Vantor Simulator"}, &out) != 0 || out.empty())
            throw std::runtime_error("the window cannot be found");
        window_ = out.substr(0, out.find('\n'));
        std::string geometry;
        xdotool({"getwindowgeometry", window_}, &geometry);
        if (geometry.find(std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight)) == std::string::npos)
            throw std::runtime_error("the window is not 1632x918: " + geometry);
    }

    void load(const std::string& scene) {
        if (!scenes_.loadByName(world_, scene)) throw std::runtime_error("the mirror cannot load " + scene);
        advance(0.1);
    }
    // Clicks a canvas point in the window and the mirror, then lets both run for a while.
    void tap(float x, float y, double seconds = 0.25) {
        float wx, wy;
        Letterbox::fit(kWindowWidth, kWindowHeight, kCanvasWidth).canvasToOutput().apply(x, y, wx, wy);
        if (xdotool({"mousemove", "--window", window_, std::to_string(static_cast<int>(wx)),
                        std::to_string(static_cast<int>(wy)), "click", "1"}) != 0)
            throw std::runtime_error("xdotool cannot click");
        world_.input().tapAt(x, y);
        wait(seconds);
    }
    void click(const std::string& path, double seconds = 0.25) {
        Object* o = world_.find(path);
        if (!o) throw std::runtime_error("no " + path + " on the mirrored screen");
        Placement p = placementOf(*o);
        float x, y;
        p.toCanvas.apply(p.width / 2, p.height / 2, x, y);
        tap(x, y, seconds);
    }
    // With VANTOR_BENCH_SHOTS=DIR, the screen as it is now goes to DIR/NAME.png, to look at.
    void shot(const std::string& name) const {
        if (const char* dir = std::getenv("VANTOR_BENCH_SHOTS"))
            runProgram({"import", "-display", display_, "-window", "root", std::string(dir) + "/" + name + ".png"});
    }
    void wait(double seconds) {
        advance(seconds);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        sim_.drain();
    }
    // The first card of the deck page on show.
    std::string firstCardOnPage(const std::string& deck) const {
        std::string pages = "Canvas/Decks/" + deck + "/Pages";
        for (auto& page : world_.find(pages)->children())
            if (page->activeSelf())
                for (auto& card : page->children())
                    if (card->name().rfind("Pick_", 0) == 0) return pages + "/" + page->name() + "/" + card->name();
        throw std::runtime_error("no card on show in " + deck);
    }
    // The first control below `path` whose name begins with `prefix`.
    std::string firstNamed(const std::string& path, const std::string& prefix) const {
        for (auto& child : world_.find(path)->children())
            if (child->name().rfind(prefix, 0) == 0) return path + "/" + child->name();
        throw std::runtime_error("nothing named " + prefix + "... in " + path);
    }
    std::size_t pageCount(const std::string& deck) const { return world_.find("Canvas/Decks/" + deck + "/Pages")->children().size(); }

private:
    int xdotool(std::vector<std::string> args, std::string* out = nullptr) const {
        args.insert(args.begin(), {"env", "DISPLAY=" + display_, "xdotool"});
        return runProgram(args, out);
    }
    void advance(double seconds) {
        Micros until = world_.now() + secondsToMicros(seconds);
        while (world_.now() < until) world_.runFrame(world_.now() + 1'000'000 / 120);
    }
    std::string display_;
    WindowedSim& sim_;
    SilentLog log_;
    World world_;
    StubAppServices app_;
    AssetStore assets_{assetRoot(), generatedRoot(), std::nullopt, world_.log()};
    SceneFiles scenes_{assetRoot() / "scenes", &assets_};
    std::string window_;
};

// The CPU share of one core the program takes on a screen nobody touches, over 10 s.
double stillScreenPercent(WindowedSim& sim, Session& session) {
    session.wait(1);  // what the last touch started has ended
    double before = sim.cpuSeconds();
    session.wait(10);
    return (sim.cpuSeconds() - before) / 10 * 100;
}

struct SessionFigures {
    double launchMs = 0, titlePercent = 0, mainPercent = 0, peakMB = 0;
    std::string error;
};

void pageThrough(Session& s, const std::string& deck) {
    for (std::size_t page = 0; page < s.pageCount(deck); ++page) {
        s.click(s.firstCardOnPage(deck));
        s.click("Canvas/Decks/" + deck + "/Header/Next");
    }
}

SessionFigures runSession() {
    SessionFigures f;
    try {
        bench::ScratchDir dir;
        XServer x;
        WindowedSim sim(x, dir.path().string());
        f.launchMs = sim.waitForFirstFrame();
        Session s(x, sim);
        s.load("Title");
        s.wait(2.5);  // the advert comes up
        const float* close = AdvertOverlay::kClose;
        s.tap(close[0] + close[2] / 2, close[1] + close[3] / 2);
        s.shot("title-advert-closed");
        s.click("Canvas/News/CloseNews");
        s.shot("title");
        f.titlePercent = stillScreenPercent(sim, s);
        s.click("Canvas/Start", 0.5);
        s.load("Main");
        for (const char* belt : {"Device_Vantor", "Device_NeoVantor", "Device_DarkVantor"}) {
            s.click(std::string("Canvas/Menu/") + belt, 0.5);
            s.click(s.firstCardOnPage("CardSelecter"));
            s.click("Canvas/Stage/Device/Fit/Vantor/VantorDriver/Handle", 0.6);
            s.click("Canvas/Stage/Device/Fit/Vantor/VantorDriver/Handle", 1.0);
            s.shot(belt);
        }
        pageThrough(s, "CardSelecter");
        s.click("Canvas/Decks/CardSelecter/Header/Groups");
        s.click(s.firstNamed("Canvas/Decks/CardSelecter/GroupIndex", "Tab_"));
        s.click("Canvas/Menu/Device_Vantor_Crest_Pad", 0.5);
        for (int hero = 1; hero <= 9; ++hero) {
            std::string h = "Modern" + std::to_string(hero);
            s.click("Canvas/Stage/Device/Fit/VantorCrestPad/" + h + "Button/" + h + "SLImage", 0.15);
        }
        s.click("Canvas/Stage/Device/Fit/VantorCrestPad/VantorButton/VantorImage", 3);
        s.shot("crest-pad-finale");
        for (const char* gun : {"Device_Ostrel", "Device_NeoOstrel"}) {
            s.click(std::string("Canvas/Menu/") + gun, 0.5);
            s.click(s.firstCardOnPage("OstrelCardSelecter"));
            s.click("Canvas/Stage/Device/Fit/Ostrel/OstrelDriver/TriggerButton", 1.5);
            s.shot(gun);
        }
        pageThrough(s, "OstrelCardSelecter");
        s.shot("gun-deck-paged");
        s.click("Canvas/Controls/DriverSwipImg", 0.5);
        s.shot("swiped");
        s.click("Canvas/Menu/Device_Vantor", 0.5);
        f.mainPercent = stillScreenPercent(sim, s);
        s.click("Canvas/Menu/BackToTitle", 0.5);
        s.load("Title");
        s.click("Canvas/Start", 0.5);
        s.load("Main");
        s.click("Canvas/Menu/Quit", 0);
        auto usage = sim.waitForExit(std::chrono::seconds(10));
        if (!usage) throw std::runtime_error("the window did not quit cleanly on Quit");
        f.peakMB = static_cast<double>(usage->ru_maxrss) / 1024.0;
    } catch (const std::exception& e) {
        f.error = e.what();
    }
    return f;
}

const SessionFigures& session() {
    static const SessionFigures figures = runSession();
    return figures;
}

template <class Figure>
void report(benchmark::State& state, const char* counter, Figure figure) {
    for (auto _ : state) {
        const SessionFigures& f = session();
        if (!f.error.empty()) return state.SkipWithError(f.error.c_str());
        state.counters[counter] = figure(f);
    }
}

void WindowSessionPeakMemory(benchmark::State& state) { report(state, "peak_MB", [](auto& f) { return f.peakMB; }); }
void StillTitleCpu(benchmark::State& state) { report(state, "cpu_pct", [](auto& f) { return f.titlePercent; }); }
void StillMainCpu(benchmark::State& state) { report(state, "cpu_pct", [](auto& f) { return f.mainPercent; }); }
BENCHMARK(WindowSessionPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StillTitleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StillMainCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// Launch to the first drawn frame over several launches, each on a fresh X server: the median is
// held to the budget, the slowest is shown beside it (on a loaded machine it is the scheduler's).
void LaunchToFirstFrame(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        try {
            bench::ScratchDir dir;
            XServer x;
            WindowedSim sim(x, dir.path().string());
            times.push_back(sim.waitForFirstFrame());
        } catch (const std::exception& e) {
            return state.SkipWithError(e.what());
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
}
BENCHMARK(LaunchToFirstFrame)->Iterations(9)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kBudgets = [] {
    bench::budgets()["WindowSessionPeakMemory"] = {100, "peak_MB", "MB"};
    bench::budgets()["StillTitleCpu"] = {2, "cpu_pct", "%"};
    bench::budgets()["StillMainCpu"] = {2, "cpu_pct", "%"};
    bench::budgets()["LaunchToFirstFrame"] = {150, "median_ms", "ms"};
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
