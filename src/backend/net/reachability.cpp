/*
 * Judges the network by matching two views of the system: the interfaces with a usable route in
 * the kernel's route tables, and those getifaddrs reports as up and running. probeSystem reads
 * both afresh and wants one interface present in both. reachable() puts a cache in front of the
 * probe, timed by a clock that can be passed in along with the probe.
 */
#include "backend/net/reachability.h"

#include <chrono>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <sstream>
#include <vector>

namespace vantor {

namespace {

// Bits of the flags column, which both route tables write in hexadecimal.
constexpr unsigned long kRouteUp = 0x0001, kRouteReject = 0x0200, kRouteLocal = 0x80000000;

// A file that cannot be opened gives empty text, which the parsers read as a table without routes.
std::string slurp(const char* path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Flags 0003 pass, while 0201 has the up bit but also the reject bit and fails.
bool usable(unsigned long flags) { return (flags & kRouteUp) && !(flags & kRouteReject); }

// stoul throws on text that is not hexadecimal or is too large. The 0 returned then lacks the up
// bit, so such a route counts as unusable.
unsigned long hexFlags(const std::string& word) {
    try {
        return std::stoul(word, nullptr, 16);
    } catch (const std::exception&) {
        return 0;
    }
}

// Iface Destination Gateway Flags ..., after a header line.
void ipv4Interfaces(const std::string& table, std::set<std::string>& out) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string iface, destination, gateway, flags;
        if (!(words >> iface >> destination >> gateway >> flags)) continue;
        if (iface != "lo" && usable(hexFlags(flags))) out.insert(iface);
    }
}

// destination prefix-length source source-length next-hop metric refcount use flags iface.
void ipv6Interfaces(const std::string& table, std::set<std::string>& out) {
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // The interface name is the tenth word, so a shorter row cannot be indexed below.
        if (w.size() < 10) continue;
        const std::string& destination = w[0];
        const std::string& iface = w[9];
        // Link-local is fe80::/10: ten fixed bits leave the third hex digit free to run from 8 to
        // b, hence four prefixes.
        bool linkLocal = destination.rfind("fe8", 0) == 0 || destination.rfind("fe9", 0) == 0 ||
                         destination.rfind("fea", 0) == 0 || destination.rfind("feb", 0) == 0;
        bool multicast = destination.rfind("ff", 0) == 0;
        unsigned long flags = hexFlags(w[8]);
        // Local routes lead to the host's own addresses, not beyond it.
        if (iface != "lo" && !linkLocal && !multicast && !(flags & kRouteLocal) && usable(flags)) out.insert(iface);
    }
}

std::set<std::string> interfacesUp() {
    std::set<std::string> up;
    ifaddrs* list = nullptr;
    // A failed call leaves the set empty, which probeSystem turns into "not reachable".
    if (getifaddrs(&list) != 0) return up;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        unsigned flags = a->ifa_flags;
        // The list has an entry for each address, so an interface can turn up several times; the
        // set keeps its name once.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && a->ifa_name) up.insert(a->ifa_name);
    }
    freeifaddrs(list);
    return up;
}

std::int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::set<std::string> routedInterfaces(const std::string& ipv4Routes, const std::string& ipv6Routes) {
    std::set<std::string> out;
    ipv4Interfaces(ipv4Routes, out);
    ipv6Interfaces(ipv6Routes, out);
    return out;
}

bool NetworkReachability::probeSystem() {
    std::set<std::string> routed = routedInterfaces(slurp("/proc/net/route"), slurp("/proc/net/ipv6_route"));
    for (const std::string& iface : interfacesUp())
        if (routed.count(iface)) return true;
    return false;
}

NetworkReachability::NetworkReachability() : NetworkReachability(kDefaultRefreshMicros, &probeSystem, &steadyMicros) {}

NetworkReachability::NetworkReachability(std::int64_t refreshMicros, Probe probe, Clock clock)
    : refreshMicros_(refreshMicros), probe_(std::move(probe)), clock_(std::move(clock)) {}

bool NetworkReachability::reachable() {
    std::int64_t now = clock_();
    // known_ forces the first probe whatever the clock reads. With the default interval, an answer
    // from 1,000,000 is kept through 1,249,999 and renewed at 1,250,000.
    if (!known_ || now - askedAt_ >= refreshMicros_) {
        reachable_ = probe_();
        askedAt_ = now;
        known_ = true;
    }
    return reachable_;
}

}  // namespace vantor
