#pragma once
#include <algorithm>

#include "platform/math.h"
#include "platform/ui/layout.h"

namespace vantor {

// The canvas (1080 tall, as wide as its shape says) scaled to fit an output of any size, as large
// as it goes, centred, with bars only where the output's shape differs from the canvas's.
// Drawing maps canvas to output; input maps back.
struct Letterbox {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    float canvasWidth = kCanvasWidth;

    static Letterbox fit(int outputWidth, int outputHeight, float canvasWidth) {
        Letterbox box;
        box.canvasWidth = canvasWidth;
        float w = static_cast<float>(std::max(outputWidth, 1)), h = static_cast<float>(std::max(outputHeight, 1));
        box.scale = std::min(w / canvasWidth, h / kCanvasHeight);
        box.offsetX = (w - canvasWidth * box.scale) / 2;
        box.offsetY = (h - kCanvasHeight * box.scale) / 2;
        return box;
    }
    Affine canvasToOutput() const { return Affine::translate(offsetX, offsetY) * Affine::scale(scale, scale); }
    // Where a point written for the 1920-wide canvas and kept about its centre (as a rect without
    // an anchor is) lies: this much further right.
    float centreShift() const { return (canvasWidth - kCanvasWidth) / 2; }
    void toCanvas(float outX, float outY, float& canvasX, float& canvasY) const {
        canvasX = (outX - offsetX) / scale;
        canvasY = (outY - offsetY) / scale;
    }
    bool insideCanvas(float canvasX, float canvasY) const {
        return canvasX >= 0 && canvasY >= 0 && canvasX < canvasWidth && canvasY < kCanvasHeight;
    }
};

}  // namespace vantor
