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
    // Lives as long as the page: the browser runs its start-up steps and its frames after main
    // has returned. An app that cannot start stays too, its reason on the page.
    auto* app = new vantor::WebApp(*options);
    std::vector<std::function<bool()>> steps;
    for (auto& step : app->startSteps())
        steps.push_back([app, step = std::move(step)] {
            if (step()) return true;
            std::cerr << "vantor-sim: " << app->failure() << "\n";
            vantor::browser::failed(app->failure());
            return false;
        });
    vantor::runInTasks(std::move(steps), [app] { vantor::runBrowserLoop([app] { return app->step(); }); });
    return 0;
}
