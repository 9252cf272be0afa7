// The drawing state built-ins (colour, font face, style and size, line width) and the shape
// built-ins, which hand one record in the current colour to the platform's canvas.
#include "lib/Text.h"
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

#include <cstdlib>
#include <deque>
#include <utility>

namespace pimlib {
namespace {

struct SNamedColor {
    const char* name;
    int r, g, b;
};

// Tried in this order; GREEN is the same as LIME.
constexpr SNamedColor kNamedColors[] = {
    {"RED", 255, 0, 0},        {"GREEN", 0, 255, 0},    {"BLUE", 0, 0, 255},       {"WHITE", 255, 255, 255},
    {"SILVER", 192, 192, 192}, {"GRAY", 128, 128, 128}, {"GREY", 128, 128, 128},   {"BLACK", 0, 0, 0},
    {"MAROON", 128, 0, 0},     {"YELLOW", 255, 255, 0}, {"OLIVE", 128, 128, 0},    {"LIME", 0, 255, 0},
    {"AQUA", 0, 255, 255},     {"TEAL", 0, 128, 128},   {"NAVY", 0, 0, 128},       {"FUCHSIA", 255, 0, 255},
    {"PURPLE", 128, 0, 128},   {"PINK", 255, 192, 203}, {"ORANGE", 255, 165, 0},   {"CYAN", 0, 255, 255},
    {"BROWN", 165, 42, 42},    {"INDIGO", 75, 0, 130},  {"VIOLET", 238, 130, 238},
};

// One colour part from two characters of a hexadecimal colour, read as strtol reads them:
// an optional blank or sign, digits up to the first other character, 0 without digits.
int HexPair(const std::string& text, std::size_t at) {
    const std::string pair = text.substr(at, 2);
    return static_cast<int>(std::strtol(pair.c_str(), nullptr, 16));
}

void StoreColor(CVumo& machine, int r, int g, int b, int a) {
    machine.colorR = r;
    machine.colorG = g;
    machine.colorB = b;
    machine.colorA = a;
}

void SetColor(CVumo& machine, vm::ValueStack* stack) {
    const std::string text = lib::ToUpper(TakeText(stack));
    for (const SNamedColor& color : kNamedColors) {
        if (text == color.name) {
            StoreColor(machine, color.r, color.g, color.b, 255);
            PushFlag(stack, true);
            return;
        }
    }
    if (text.size() != 6 && text.size() != 8) {
        PushFlag(stack, false);
        return;
    }
    StoreColor(machine, HexPair(text, 0), HexPair(text, 2), HexPair(text, 4),
               text.size() == 8 ? HexPair(text, 6) : 255);
    PushFlag(stack, true);
}

void SetFont(CVumo& machine, vm::ValueStack* stack) {
    machine.fontName = TakeText(stack);
    PushFlag(stack, true);
}

// A style word, or any combination of the letters B, I, U and S (the empty text clears all).
void SetFontStyle(CVumo& machine, vm::ValueStack* stack) {
    const std::string text = lib::ToUpper(TakeText(stack));
    const auto set = [&](bool bold, bool italic, bool underline, bool strikeout) {
        machine.bold = bold;
        machine.italic = italic;
        machine.underline = underline;
        machine.strikeout = strikeout;
        PushFlag(stack, true);
    };
    if (text == "NORMAL") return set(false, false, false, false);
    if (text == "BOLD") return set(true, false, false, false);
    if (text == "ITALIC") return set(false, true, false, false);
    if (text == "UNDERLINE") return set(false, false, true, false);
    if (text == "STRIKETHROUGH") return set(false, false, false, true);
    if (text.find_first_not_of("BIUS") != std::string::npos) return PushFlag(stack, false);
    const auto has = [&](char letter) { return text.find(letter) != std::string::npos; };
    set(has('B'), has('I'), has('U'), has('S'));
}

void SetFontSize(CVumo& machine, vm::ValueStack* stack) {
    const int32_t size = TakeInt(stack);
    if (size >= 0) machine.fontSize = size;
    PushFlag(stack, size >= 0);
}

void SetLineWidth(CVumo& machine, vm::ValueStack* stack) {
    const double width = TakeNumber(stack);
    if (!(width < 0)) machine.lineWidth = width;
    PushFlag(stack, !(width < 0));
}

// Every shape takes the current colour.
template <typename Shape>
void Paint(const CVumo& machine, Shape& shape) {
    shape.r = machine.colorR;
    shape.g = machine.colorG;
    shape.b = machine.colorB;
    shape.a = machine.colorA;
}

void DrawRectangle(CVumo& machine, vm::ValueStack* stack) {
    SRectangleShape shape;
    shape.y2 = TakeNumber(stack);
    shape.x2 = TakeNumber(stack);
    shape.y1 = TakeNumber(stack);
    shape.x1 = TakeNumber(stack);
    Paint(machine, shape);
    machine.platform->FillRectangle(shape);
    PushNull(stack);
}

// Points from the items 1, 2, 3 ... of the two arrays, up to the first index at which either
// has a null item. Reading an item creates it, as everywhere in the machine.
std::deque<SPoint> TakePoints(vm::ValueStack* stack) {
    vm::CValue ys = vm::PopValue(stack);
    vm::CValue xs = vm::PopValue(stack);
    std::deque<SPoint> points;
    for (double index = 1;; ++index) {
        const vm::CValue key = NumberKey(index);
        // Copies: both arrays may be one value, whose next new item may move the first.
        const vm::CValue x = vm::CValue::WithScalarOf(xs.Item(key));
        const vm::CValue y = vm::CValue::WithScalarOf(ys.Item(key));
        if (x.IsNull() || y.IsNull()) return points;
        points.push_back({x.ToNumber(), y.ToNumber()});
    }
}

void DrawPolygon(CVumo& machine, vm::ValueStack* stack) {
    SPolygonShape shape;
    shape.points = TakePoints(stack);
    Paint(machine, shape);
    machine.platform->FillPolygon(shape);
    PushNull(stack);
}

// Draws the points as a line of the current colour and width.
void Stroke(CVumo& machine, std::deque<SPoint> points, vm::ValueStack* stack) {
    SPolylineShape shape;
    shape.points = std::move(points);
    Paint(machine, shape);
    shape.width = machine.lineWidth;
    machine.platform->DrawPolyline(shape);
    PushNull(stack);
}

void DrawPolyline(CVumo& machine, vm::ValueStack* stack) {
    Stroke(machine, TakePoints(stack), stack);
}

void DrawLine(CVumo& machine, vm::ValueStack* stack) {
    SPoint to, from;
    to.y = TakeNumber(stack);
    to.x = TakeNumber(stack);
    from.y = TakeNumber(stack);
    from.x = TakeNumber(stack);
    Stroke(machine, {from, to}, stack);
}

void DrawCircle(CVumo& machine, vm::ValueStack* stack) {
    SCircleShape shape;
    shape.radius = TakeNumber(stack);
    shape.y = TakeNumber(stack);
    shape.x = TakeNumber(stack);
    Paint(machine, shape);
    machine.platform->FillCircle(shape);
    PushNull(stack);
}

}  // namespace

void RegisterDrawingBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "SetColor", SetColor);
    RegisterBuiltin(machine, "SetFont", SetFont);
    RegisterBuiltin(machine, "SetFontStyle", SetFontStyle);
    RegisterBuiltin(machine, "SetFontSize", SetFontSize);
    RegisterBuiltin(machine, "SetLineWidth", SetLineWidth);
    RegisterBuiltin(machine, "DrawRectangle", DrawRectangle);
    RegisterBuiltin(machine, "DrawPolygon", DrawPolygon);
    RegisterBuiltin(machine, "DrawPolyline", DrawPolyline);
    RegisterBuiltin(machine, "DrawLine", DrawLine);
    RegisterBuiltin(machine, "DrawCircle", DrawCircle);
}

}  // namespace pimlib
