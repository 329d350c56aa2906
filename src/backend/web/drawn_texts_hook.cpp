// The page's tests ask what texts the program draws and how large: a hook the page calls
// (Module._vantor_report_texts()), answered in window.vantorDrawnTexts as JSON.
#include <emscripten.h>

#include "backend/web/browser.h"

EM_JS(void, vantor_js_texts, (const char* json), {
    if (typeof window !== "undefined") window.vantorDrawnTexts = JSON.parse(UTF8ToString(json));
});

namespace vantor::browser {

namespace {
std::function<std::string()> g_report;
}

void answerTextReports(std::function<std::string()> report) { g_report = std::move(report); }

}  // namespace vantor::browser

extern "C" EMSCRIPTEN_KEEPALIVE void vantor_report_texts() {
    if (vantor::browser::g_report) vantor_js_texts(vantor::browser::g_report().c_str());
}
