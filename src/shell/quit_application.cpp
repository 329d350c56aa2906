/*
 * Asks the application to quit, through the world, as an operation bound by name.
 */
#include "shell/quit_application.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void QuitApplication::QuitApp() { world().app().quit(); }

VANTOR_COMPONENT(QuitApplication) { bind.op("QuitApp", &QuitApplication::QuitApp); }

}  // namespace vantor
