/*
 * Formats times, numbers, strings, flags, vectors and colours as text for trace lines; vectors and
 * colours are built from number(), so they share its three decimals and its treatment of tiny
 * values.
 */
#include "platform/trace.h"

#include <cmath>
#include <cstdio>

namespace vantor::fmt {

std::string time(Micros t) {
    // Round to the nearest millisecond in integers, so 0.0995 s never prints as 0.099.
    Micros ms = (t >= 0 ? t + 500 : t - 500) / 1000;
    char buf[32];
    // The sign is printed apart because whole seconds lose it: -250000 gives ms = -250, whose
    // seconds part is 0, and comes out as -0.250.
    std::snprintf(buf, sizeof buf, "%s%lld.%03lld", ms < 0 ? "-" : "", std::llabs(ms) / 1000LL,
                  std::llabs(ms) % 1000LL);
    return buf;
}

std::string number(double v) {
    if (std::abs(v) < 0.0005) v = 0;  // never print -0.000
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // A newline becomes a backslash and an n, so quoted text stays on one line.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string boolean(bool b) { return b ? "true" : "false"; }

std::string vec3(Vec3 v) { return number(v.x) + " " + number(v.y) + " " + number(v.z); }

std::string color(Color c) {
    return number(c.r) + " " + number(c.g) + " " + number(c.b) + " " + number(c.a);
}

}  // namespace vantor::fmt
