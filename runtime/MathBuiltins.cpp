// The mathematics built-ins: trigonometry in radians, roots, logarithms, rounding, the
// strict Max and Min, the checked integer part and the process's one random generator.
// Values outside a function's domain give what the standard library gives (NaN, -inf).
#include "lib/IntConversion.h"
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

namespace pimlib {
namespace {

using UnaryMath = double (*)(double);

// One built-in per one-argument function; the function is a template argument so that each
// built-in stays a plain callback.
// A result outside the function's domain is the NaN that invalid operations give (sign bit
// set), whichever NaN the library's function returns, so that Asin(2) reads as Sqrt(-1) does.
template <UnaryMath function>
void Unary(CVumo&, vm::ValueStack* stack) {
    double argument = TakeNumber(stack);
    double result = function(argument);
    if (std::isnan(result) && !std::isnan(argument)) result = -std::numeric_limits<double>::quiet_NaN();
    vm::PushNumber(stack, result);
}

double Sin(double v) {
    return std::sin(v);
}
double Cos(double v) {
    return std::cos(v);
}
double Tan(double v) {
    return std::tan(v);
}
double Asin(double v) {
    return std::asin(v);
}
double Acos(double v) {
    return std::acos(v);
}
double Atan(double v) {
    return std::atan(v);
}
double Sqrt(double v) {
    return std::sqrt(v);
}
double Exp(double v) {
    return std::exp(v);
}
double Log(double v) {
    return std::log(v);
}
double Abs(double v) {
    return std::fabs(v);
}
double Ceiling(double v) {
    return std::ceil(v);
}
double Floor(double v) {
    return std::floor(v);
}
double Round(double v) {
    return std::round(v);
}  // halves away from zero
// Values beyond the 32-bit range, infinities and NaN give -2147483648.
double Int(double v) {
    return lib::TruncateToInt32(v);
}

// Max and Min: the second argument only when it is strictly better, so equal arguments, and
// any NaN, give the first.
template <typename Better>
void Pick(CVumo&, vm::ValueStack* stack) {
    double v2 = TakeNumber(stack);
    double v1 = TakeNumber(stack);
    vm::PushNumber(stack, Better{}(v2, v1) ? v2 : v1);
}

void Pi(CVumo&, vm::ValueStack* stack) {
    vm::PushNumber(stack, std::numbers::pi);
}

// A multiple of 2^-53 in [0, 1) from two outputs of one Mersenne Twister, seeded once per
// process with the time in whole seconds, so two runs started within one second agree.
void Rnd(CVumo&, vm::ValueStack* stack) {
    static std::mt19937 generator(static_cast<uint32_t>(std::time(nullptr)));
    uint64_t a = generator();
    uint64_t b = generator();
    double mantissa = static_cast<double>((b << 21) + (a >> 11));
    vm::PushNumber(stack, std::ldexp(mantissa, -53));
}

}  // namespace

void RegisterMathBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "Sin", Unary<Sin>);
    RegisterBuiltin(machine, "Cos", Unary<Cos>);
    RegisterBuiltin(machine, "Tan", Unary<Tan>);
    RegisterBuiltin(machine, "Asin", Unary<Asin>);
    RegisterBuiltin(machine, "Acos", Unary<Acos>);
    RegisterBuiltin(machine, "Atan", Unary<Atan>);
    RegisterBuiltin(machine, "Sqrt", Unary<Sqrt>);
    RegisterBuiltin(machine, "Exp", Unary<Exp>);
    RegisterBuiltin(machine, "Log", Unary<Log>);
    RegisterBuiltin(machine, "Abs", Unary<Abs>);
    RegisterBuiltin(machine, "Max", Pick<std::greater<double>>);
    RegisterBuiltin(machine, "Min", Pick<std::less<double>>);
    RegisterBuiltin(machine, "Pi", Pi);
    RegisterBuiltin(machine, "Int", Unary<Int>);
    RegisterBuiltin(machine, "Ceiling", Unary<Ceiling>);
    RegisterBuiltin(machine, "Floor", Unary<Floor>);
    RegisterBuiltin(machine, "Round", Unary<Round>);
    RegisterBuiltin(machine, "Rnd", Rnd);
}

}  // namespace pimlib
