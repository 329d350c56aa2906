/*
 * Tests the two halves of the network check apart: picking the interfaces with a usable route out
 * of routing table text, and keeping an answer for a refresh interval. Table lines come from small
 * builders, and the probe and the clock are lambdas, so neither a real network nor real waiting is
 * involved.
 */
#include <gtest/gtest.h>

#include "backend/net/reachability.h"

namespace vantor {
namespace {

const std::string kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// The flags are hexadecimal text as in Linux's /proc/net/route: bit 0001 means the route is up and
// 0200 that it rejects. So 0003 counts, 0002 is down and 0201 is up but rejecting.
std::string ipv4(const std::string& iface, const std::string& flags) {
    return iface + "\t00000000\t010200C0\t" + flags + "\t0\t0\t0\t00000000\t0\t0\t0\n";
}

std::string ipv6(const std::string& destination, const std::string& flags, const std::string& iface) {
    return destination + " 40 00000000000000000000000000000000 00 00000000000000000000000000000000 00000100 00000001 00000000 " + flags +
           "     " + iface + "\n";
}

struct RouteCase {
    const char* name;
    std::string ipv4Routes, ipv6Routes;
    std::set<std::string> routed;
};

TEST(Reachability, RoutedInterfacesLeaveOutLoopbackDownRejectingLinkLocalAndLocalRoutes) {
    const std::string anyV6 = "00000000000000000000000000000000";
    const std::vector<RouteCase> cases = {
        {"no routes", kIpv4Header, "", {}},
        {"default route", kIpv4Header + ipv4("eth0", "0003"), "", {"eth0"}},
        {"loopback only", kIpv4Header + ipv4("lo", "0001"), ipv6(anyV6, "00000001", "lo"), {}},
        {"route down", kIpv4Header + ipv4("wlan0", "0002"), "", {}},
        {"rejecting route", kIpv4Header + ipv4("eth1", "0201"), "", {}},
        {"ipv6 link-local only", kIpv4Header, ipv6("fe800000000000000000000000000000", "00000001", "eth0"), {}},
        {"ipv6 multicast only", kIpv4Header, ipv6("ff000000000000000000000000000000", "00000001", "eth0"), {}},
        {"ipv6 own address", kIpv4Header, ipv6("fd000000000000000000000000000002", "80200001", "eth0"), {}},
        {"ipv6 default route", kIpv4Header, ipv6(anyV6, "00000003", "wwan0"), {"wwan0"}},
        {"both families", kIpv4Header + ipv4("eth0", "0001"), ipv6(anyV6, "00000003", "wwan0"), {"eth0", "wwan0"}},
        {"garbage lines", kIpv4Header + "eth0\n\n" + ipv4("eth0", "zz"), "short line\n", {}},
    };
    for (auto& c : cases) EXPECT_EQ(routedInterfaces(c.ipv4Routes, c.ipv6Routes), c.routed) << c.name;
}

TEST(Reachability, TheAnswerIsKeptForTheRefreshIntervalAndAskedAgainAfterIt) {
    std::int64_t now = 1'000'000;
    int probes = 0;
    bool network = true;
    // Both lambdas capture by reference, so the test moves the clock and the network between
    // calls. The comma expression counts the probe, then returns the state.
    NetworkReachability r(250'000, [&] { return ++probes, network; }, [&] { return now; });
    EXPECT_TRUE(r.reachable());
    network = false;
    now += 249'999;
    EXPECT_TRUE(r.reachable()) << "within the interval the kept answer stands";
    EXPECT_EQ(probes, 1);
    // The answer is now exactly 250,000 microseconds old, which is already enough to ask again.
    now += 1;
    EXPECT_FALSE(r.reachable());
    EXPECT_EQ(probes, 2);
    // Thirty frames make 250,020 microseconds and 29 only 241,686, so probes fall on frames 30 and
    // 60 and raise the count from 2 to 4.
    for (int frame = 1; frame <= 60; ++frame) {  // half a second of frames at 120 fps
        now += 8'334;
        r.reachable();
    }
    EXPECT_EQ(probes, 4) << "asked at most four times a second";
}

}  // namespace
}  // namespace vantor
