#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace vantor {

// Whether the internet can be reached, as the operating system sees it: an interface other than
// loopback is up and carries a route. Cheap enough to ask every frame: the answer is kept and
// the system asked again at most once per refresh interval.
class NetworkReachability {
public:
    using Probe = std::function<bool()>;
    using Clock = std::function<std::int64_t()>;  // monotonic microseconds

    static constexpr std::int64_t kDefaultRefreshMicros = 250'000;

    NetworkReachability();
    NetworkReachability(std::int64_t refreshMicros, Probe probe, Clock clock);

    bool reachable();

    // Asks the operating system now.
    static bool probeSystem();

private:
    std::int64_t refreshMicros_;
    Probe probe_;
    Clock clock_;
    bool known_ = false;
    bool reachable_ = false;
    std::int64_t askedAt_ = 0;
};

// The interfaces that carry a usable route, from the text of /proc/net/route and
// /proc/net/ipv6_route: routes that are up and not rejecting, leaving out loopback and, for
// IPv6, the link-local and multicast routes every interface has.
std::set<std::string> routedInterfaces(const std::string& ipv4Routes, const std::string& ipv6Routes);

}  // namespace vantor
