#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vantor::util {

// Records where its object's direct children stand when it starts, and puts them back on
// request: position and rotation in world space, scale in local space.
class ResetChildren : public Component {
public:
    class TransformData {
    public:
        explicit TransformData(Transform& child);
        void ResetTransform();

        TransformRef transform;

    private:
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    void Start() override;
    void ResetAllChildren();

private:
    std::vector<TransformData> initialTransforms;
};

}  // namespace vantor::util
