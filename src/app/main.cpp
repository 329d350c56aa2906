/*
 * Parses the command line and picks the kind of run: a headless one is called directly and opens
 * the media module only if it shows or plays something, while a windowed one always goes through
 * that module.
 */
#include <fstream>
#include <iostream>
#include <memory>

#include "app/headless_main.h"
#include "app/media_module.h"
#include "app/options.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = vantor::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "vantor-sim: " << error << "\n" << vantor::usage();
        return 2;
    }
    if (options->help) {
        std::cout << vantor::usage();
        return 0;
    }
    if (options->headless) return vantor::runHeadless(*options);
    std::string why;
    const vantor::MediaModule* media = vantor::openMediaModule(why);
    if (!media) {
        std::cerr << "vantor-sim: " << why << "; use --headless to run without a window\n";
        return 1;
    }
    return media->runWindowed(*options);
}
