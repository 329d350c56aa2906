// The browser build's program: the page passes its query (?scene=NAME&script=FILE) as the
// command line, and the frame loop is the browser's.
#include <iostream>

#include "app/options.h"
#include "app/web/web_app.h"
#include "backend/web/browser.h"
#include "backend/web/main_loop.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = vantor::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "vantor-sim: " << error << "\n";
        vantor::browser::failed(error);
        return 2;
    }
    // Lives as long as the page: the browser runs its frames after main has returned.
    auto* app = new vantor::WebApp(*options);
    if (!app->failure().empty()) {
        std::cerr << "vantor-sim: " << app->failure() << "\n";
        vantor::browser::failed(app->failure());
        delete app;
        return 1;
    }
    vantor::runBrowserLoop([app] { return app->step(); });
    return 0;
}
