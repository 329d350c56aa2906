/*
 * Polls reachability on each tick and sets the active flag of Check to its negation.
 */
#include "shell/internet_checker.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void InternetChecker::Update() { Check->SetActive(!world().app().internetReachable()); }

VANTOR_COMPONENT(InternetChecker) { bind.field("Check", &InternetChecker::Check); }

}  // namespace vantor
