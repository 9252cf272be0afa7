// The built-ins that draw and measure images and texts. Images are values whose text holds
// encoded image bytes; texts are drawn as images in the current font, size, style and colour.
// Both come from the machine's caches, so each is decoded or rendered once.
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

namespace pimlib {
namespace {

using ImageGetter = IImageRenderData* (CVumo::*)(const vm::CValue&);

std::deque<SPoint> TakeCorners(vm::ValueStack* stack, int count) {
    std::deque<SPoint> corners(count);
    for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner) {
        corner->y = TakeNumber(stack);
        corner->x = TakeNumber(stack);
    }
    return corners;
}

// x, y, image: the image at its own size with its top-left corner at x, y.
template <ImageGetter Get>
void DrawPlaced(CVumo& machine, vm::ValueStack* stack) {
    const vm::CValue source = vm::PopValue(stack);
    const std::deque<SPoint> corner = TakeCorners(stack, 1);
    IImageRenderData* image = (machine.*Get)(source);
    if (image != nullptr) machine.platform->DrawImage(SImagePlacement{corner[0].x, corner[0].y, image});
    PushFlag(stack, image != nullptr);
}

// x1, y1 ... x4, y4, image: the image mapped onto the four corners, its own top-left first.
template <ImageGetter Get>
void DrawQuad(CVumo& machine, vm::ValueStack* stack) {
    const vm::CValue source = vm::PopValue(stack);
    std::deque<SPoint> corners = TakeCorners(stack, 4);
    IImageRenderData* image = (machine.*Get)(source);
    if (image != nullptr) machine.platform->DrawImageQuad(SImageQuad{std::move(corners), image});
    PushFlag(stack, image != nullptr);
}

// x1, y1, x2, y2, image: the quad (x1, y1), (x2, y1), (x2, y2), (x1, y2), corners not sorted.
template <ImageGetter Get>
void DrawRectangle(CVumo& machine, vm::ValueStack* stack) {
    const vm::CValue source = vm::PopValue(stack);
    const std::deque<SPoint> box = TakeCorners(stack, 2);
    IImageRenderData* image = (machine.*Get)(source);
    if (image != nullptr) {
        const SPoint& first = box[0];
        const SPoint& second = box[1];
        machine.platform->DrawImageQuad(SImageQuad{{first, {second.x, first.y}, second, {first.x, second.y}}, image});
    }
    PushFlag(stack, image != nullptr);
}

template <ImageGetter Get, double (IImageRenderData::*Size)() const>
void MeasureImage(CVumo& machine, vm::ValueStack* stack) {
    IImageRenderData* image = (machine.*Get)(vm::PopValue(stack));
    vm::PushNumber(stack, image != nullptr ? (image->*Size)() : 0);
}

void IsImage(CVumo& machine, vm::ValueStack* stack) {
    IImageRenderData* image = machine.GetImage(vm::PopValue(stack));
    PushFlag(stack, image != nullptr && image->GetWidth() != 0 && image->GetHeight() != 0);
}

}  // namespace

void RegisterImageBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "DrawImage", DrawPlaced<&CVumo::GetImage>);
    RegisterBuiltin(machine, "DrawImageQuad", DrawQuad<&CVumo::GetImage>);
    RegisterBuiltin(machine, "DrawImageRectangle", DrawRectangle<&CVumo::GetImage>);
    RegisterBuiltin(machine, "DrawText", DrawPlaced<&CVumo::GetTextImage>);
    RegisterBuiltin(machine, "DrawTextQuad", DrawQuad<&CVumo::GetTextImage>);
    RegisterBuiltin(machine, "DrawTextRectangle", DrawRectangle<&CVumo::GetTextImage>);
    RegisterBuiltin(machine, "IsImage", IsImage);
    RegisterBuiltin(machine, "GetImageWidth", MeasureImage<&CVumo::GetImage, &IImageRenderData::GetWidth>);
    RegisterBuiltin(machine, "GetImageHeight", MeasureImage<&CVumo::GetImage, &IImageRenderData::GetHeight>);
    RegisterBuiltin(machine, "GetTextWidth", MeasureImage<&CVumo::GetTextImage, &IImageRenderData::GetWidth>);
    RegisterBuiltin(machine, "GetTextHeight", MeasureImage<&CVumo::GetTextImage, &IImageRenderData::GetHeight>);
}

}  // namespace pimlib
