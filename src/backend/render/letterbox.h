#pragma once
#include <algorithm>

#include "platform/math.h"
#include "platform/ui/layout.h"

namespace vantor {

// The 1920x1080 canvas scaled to fit an output of any size, as large as it goes, centred, with
// bars where the output's shape differs. Drawing maps canvas to output; input maps back.
struct Letterbox {
    float scale = 1;
    float offsetX = 0, offsetY = 0;

    static Letterbox fit(int outputWidth, int outputHeight) {
        Letterbox box;
        float w = static_cast<float>(std::max(outputWidth, 1)), h = static_cast<float>(std::max(outputHeight, 1));
        box.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
        box.offsetX = (w - kCanvasWidth * box.scale) / 2;
        box.offsetY = (h - kCanvasHeight * box.scale) / 2;
        return box;
    }
    Affine canvasToOutput() const { return Affine::translate(offsetX, offsetY) * Affine::scale(scale, scale); }
    void toCanvas(float outX, float outY, float& canvasX, float& canvasY) const {
        canvasX = (outX - offsetX) / scale;
        canvasY = (outY - offsetY) / scale;
    }
    bool insideCanvas(float canvasX, float canvasY) const {
        return canvasX >= 0 && canvasY >= 0 && canvasX < kCanvasWidth && canvasY < kCanvasHeight;
    }
};

}  // namespace vantor
