#include <iostream>

#include "app/headless_main.h"

namespace vantor {

// Until the window backend lands, the program runs the first scene headless.
int runWindowed(const Options& options) {
    std::cerr << "vantor-sim: no window backend in this build; running headless (see --headless)\n";
    Options o = options;
    o.headless = true;
    return runHeadless(o);
}

}  // namespace vantor
