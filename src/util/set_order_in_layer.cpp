#include "util/set_order_in_layer.h"

#include <string>

#include "platform/log.h"
#include "platform/registry.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/world.h"

namespace vantor::util {

namespace {
// The names scene files know these kinds by.
constexpr const char* kSpriteRendererType = "SpriteRenderer";
constexpr const char* kSceneObjectType = "Object";
}  // namespace

void SetOrderInLayer::SetOrder() {
    if (!targetObject.exists()) return;
    if (SpriteRenderer* renderer = targetObject->getComponent<SpriteRenderer>()) {
        renderer->setOrder(orderInLayer);
        return;
    }
    // "There is no <sprite renderer> on the selected <object>."
    world().log().warning(std::string("ไม่มี ") + kSpriteRendererType + " ใน " + kSceneObjectType + " ที่เลือก");
}

VANTOR_COMPONENT(SetOrderInLayer) {
    bind.field("targetObject", &SetOrderInLayer::targetObject, true).field("orderInLayer", &SetOrderInLayer::orderInLayer);
    bind.op("SetOrder", &SetOrderInLayer::SetOrder);
}

}  // namespace vantor::util
