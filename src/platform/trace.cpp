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

namespace {

// "\u00XX", as a JSON string writes it, so a reader can decode a text with any JSON parser.
void appendUnicodeEscape(std::string& out, unsigned code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", code);
    out += buf;
}

}  // namespace

// One trace line is one line for every reader: besides the quote and the backslash, each control
// character is escaped (C0, DEL and C1, whose NEL ends a line for some readers), and so are the
// line and paragraph separators U+2028 and U+2029.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
        if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) appendUnicodeEscape(out, c);
        else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) appendUnicodeEscape(out, next), ++i;
        else if (c == 0xe2 && next == 0x80 && i + 2 < s.size() && (s[i + 2] == '\xa8' || s[i + 2] == '\xa9'))
            appendUnicodeEscape(out, s[i + 2] == '\xa8' ? 0x2028 : 0x2029), i += 2;
        else out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string boolean(bool b) { return b ? "true" : "false"; }

std::string vec3(Vec3 v) { return number(v.x) + " " + number(v.y) + " " + number(v.z); }

std::string color(Color c) {
    return number(c.r) + " " + number(c.g) + " " + number(c.b) + " " + number(c.a);
}

}  // namespace vantor::fmt
