/*
 * Binds the action lists of both swipe directions by name.
 */
#include "platform/ui/swipe_area.h"

#include "platform/registry.h"

namespace vantor {

VANTOR_BUILTIN_COMPONENT(SwipeArea) { bind.field("onSwipeLeft", &SwipeArea::onSwipeLeft).field("onSwipeRight", &SwipeArea::onSwipeRight); }

}  // namespace vantor
