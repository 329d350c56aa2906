/*
 * Start takes one record per direct child, and ResetAllChildren writes the records back in the
 * same order. A reset does not change them, so it can be repeated.
 */
#include "util/reset_children.h"

namespace vantor::util {

ResetChildren::TransformData::TransformData(Transform& child)
    : transform{child.object().handle()},
      position(child.position()),
      rotation(child.rotation()),
      scale(child.localScale()) {}

// The caller checks first that the transform still exists.
void ResetChildren::TransformData::ResetTransform() {
    // World values: if the parent has moved since the start, the child returns to its old place in
    // the world, not beside the parent.
    transform->setPosition(position);
    transform->setRotation(rotation);
    transform->setLocalScale(scale);
}

void ResetChildren::Start() {
    for (auto& child : object().children()) initialTransforms.emplace_back(child->transform());
}

// Children destroyed since the start are passed over; children added since were never recorded.
void ResetChildren::ResetAllChildren() {
    for (TransformData& record : initialTransforms)
        if (record.transform.exists()) record.ResetTransform();
}

VANTOR_COMPONENT(ResetChildren) { bind.op("ResetAllChildren", &ResetChildren::ResetAllChildren); }

}  // namespace vantor::util
