/*
 * Carries the program's calls out to JavaScript: thin C++ functions pass strings as C pointers and
 * bools as ints, and the EM_JS bodies turn these back and reach the navigator, the console, the
 * body's data attributes or the handlers hung on Module. Nothing is kept on the C++ side, so every
 * query asks the page afresh. A string needs to live only for its call, since each body copies it
 * with UTF8ToString before handing it on.
 */
#include "backend/web/browser.h"

#include <emscripten.h>

// Each bridge does nothing when the page defines no handler, so the program also runs under
// node (the unit tests) and in a bare page.
EM_JS(void, vantor_js_vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
// Only an explicit false counts as offline: with no navigator, or an undefined onLine, the answer
// is 1.
EM_JS(int, vantor_js_online, (), { return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0; });
EM_JS(void, vantor_js_persist, (), {
    if (typeof Module.vantorPersist === "function") Module.vantorPersist();
});
EM_JS(void, vantor_js_state, (const char* state), {
    if (typeof document !== "undefined") document.body.dataset.vantor = UTF8ToString(state);
});
EM_JS(void, vantor_js_scene, (const char* name), {
    if (typeof document !== "undefined") document.body.dataset.scene = UTF8ToString(name);
});
EM_JS(void, vantor_js_failed, (const char* why), {
    if (typeof Module.vantorFailed === "function") Module.vantorFailed(UTF8ToString(why));
});
EM_JS(void, vantor_js_quit, (), {
    if (typeof Module.vantorQuit === "function") Module.vantorQuit();
});
// Level 2 and up is an error, exactly 1 a warning, and anything lower plain information.
EM_JS(void, vantor_js_log, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level >= 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.info(line);
});
EM_JS(void, vantor_js_download, (const char* file), {
    if (typeof Module.vantorOfferDownload === "function") Module.vantorOfferDownload(UTF8ToString(file));
});
EM_JS(void, vantor_js_start_download, (const char* file), {
    if (typeof Module.vantorDownload === "function") Module.vantorDownload(UTF8ToString(file));
});
EM_JS(int, vantor_js_data_ready, (), {
    return (typeof Module.vantorDataReady !== "function" || Module.vantorDataReady()) ? 1 : 0;
});
// An unset flag is undefined and reads as 0, so a silent page means no here, whereas in
// vantor_js_data_ready it means yes.
EM_JS(int, vantor_js_touched, (), { return Module.vantorTouched ? 1 : 0; });
EM_JS(void, vantor_js_waiting, (int waiting), {
    if (typeof Module.vantorWaiting === "function") Module.vantorWaiting(waiting !== 0);
});
EM_JS(void, vantor_js_trace, (const char* line), { console.log("TRACE " + UTF8ToString(line)); });

namespace vantor::browser {

bool online() { return vantor_js_online() != 0; }
void vibrate(int milliseconds) { vantor_js_vibrate(milliseconds); }
void persist() { vantor_js_persist(); }
void started() { vantor_js_state("running"); }
void sceneShown(const std::string& name) { vantor_js_scene(name.c_str()); }
// The mark on the body comes first, so the page's handler already finds "failed" there, and it
// stands even where no handler is defined.
void failed(const std::string& why) {
    vantor_js_state("failed");
    vantor_js_failed(why.c_str());
}
void quit() {
    vantor_js_state("closed");
    vantor_js_quit();
}
void consoleLog(int level, const std::string& text) { vantor_js_log(level, text.c_str()); }
void traceLine(const std::string& line) { vantor_js_trace(line.c_str()); }
void offerDownload(const std::string& file) { vantor_js_download(file.c_str()); }
void download(const std::string& file) { vantor_js_start_download(file.c_str()); }
bool touched() { return vantor_js_touched() != 0; }
bool dataReady() { return vantor_js_data_ready() != 0; }
void waitingForData(bool waiting) { vantor_js_waiting(waiting ? 1 : 0); }

}  // namespace vantor::browser
