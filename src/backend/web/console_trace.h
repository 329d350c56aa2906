#pragma once
#include <string>

#include "backend/web/browser.h"
#include "platform/trace.h"

namespace vantor {

// The replay's trace, line by line on the browser's console.
class ConsoleTrace : public TraceSink {
public:
    void line(std::string_view text) override { browser::traceLine(std::string(text)); }
};

}  // namespace vantor
