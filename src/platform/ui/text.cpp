/*
 * Shifts a scroll view's content along the axes it allows, and binds the fields of both component
 * types by name.
 */
#include "platform/ui/text.h"

#include "platform/registry.h"

namespace vantor {

void ScrollView::scrollBy(float dx, float dy) {
    auto& kids = object().children();
    if (kids.empty()) return;
    Transform& t = kids.front()->transform();
    Vec3 p = t.localPosition();
    // A locked axis adds 0, so with the default flags scrollBy(5, 8) changes only y, by 8.
    t.loadLocal({p.x + (horizontal ? dx : 0), p.y + (vertical ? dy : 0), p.z}, t.localRotation(), t.localScale());
}

VANTOR_BUILTIN_COMPONENT(Text) {
    bind.field("text", &Text::text).field("size", &Text::size).field("color", &Text::color).field("align", &Text::align);
}

VANTOR_BUILTIN_COMPONENT(ScrollView) {
    bind.field("horizontal", &ScrollView::horizontal).field("vertical", &ScrollView::vertical);
}

}  // namespace vantor
