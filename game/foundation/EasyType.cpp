/*
 * Computes the easing curves as plain polynomials and damped sines, with MatchedLerpType choosing
 * one by its enum value. The curves run from 0 at t = 0 to 1 at t = 1. The in-out curves use one
 * formula for each half, and the halves have to meet at 0.5. The elastic curves share
 * ElasticResult, which replaces a result that is not finite with the limit its caller passes in.
 */
#include "foundation/EasyType.h"

#include <cmath>

namespace Varnholt {
namespace {

// The elastic curves take the sine and the final product in double precision and round once.
float ElasticResult(double factor, float sineArgument, double offset, float limit) {
    double value = factor * std::sin(static_cast<double>(sineArgument)) + offset;
    // Near the pole the factor overflows a float long before the sine reaches zero.
    if (!std::isfinite(value)) return limit;
    return static_cast<float>(value);
}

}  // namespace

float EasyType::Liner(float t) {
    return t;
}
float EasyType::EaseInQuad(float t) {
    return t * t;
}
float EasyType::EaseOutQuad(float t) {
    // At t = 0.5 this gives 0.75. It peaks at t = 1 and then falls: t = 1.5 gives 0.75 again.
    return t * (2 - t);
}
float EasyType::EaseInOutQuad(float t) {
    // Both formulas give 0.5 at t = 0.5: 2 * 0.25, and 3 * 0.5 - 1.
    return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
}
float EasyType::EaseInCubic(float t) {
    return t * t * t;
}
float EasyType::EaseOutCubic(float t) {
    return (t - 1) * (t - 1) * (t - 1) + 1;
}

float EasyType::EaseInOutCubic(float t) {
    // The two factors (2t - 2) supply the 4, so the second half is 4(t - 1)^3 + 1, which is 0.5 at
    // t = 0.5.
    return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}

float EasyType::EaseInQuart(float t) {
    return t * t * t * t;
}

float EasyType::EaseOutQuart(float t) {
    float u = t - 1;
    // An even power of u is positive, so it is subtracted from 1; the cubic and quintic curves add
    // their negative odd power instead.
    return 1 - u * u * u * u;
}

float EasyType::EaseInOutQuart(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float u = t - 1;
    return 1 - 8 * u * u * u * u;
}

float EasyType::EaseInQuint(float t) {
    return t * t * t * t * t;
}

float EasyType::EaseOutQuint(float t) {
    float u = t - 1;
    return u * u * u * u * u + 1;
}

float EasyType::EaseInOutQuint(float t) {
    // 16 is 2 to the fourth, which makes this half reach 16 / 32 = 0.5 at the middle.
    if (t < 0.5f) return 16 * t * t * t * t * t;
    float u = t - 1;
    return 16 * u * u * u * u * u + 1;
}

float EasyType::EaseInElastic(float t) {
    // (0.04 - 0.04 / t) sin(25t) + 1 tends to 1 - 0.04 * 25 = 0 as t tends to 0.
    if (t == 0) return 0;
    // At t = 1 the factor is 0, so only the offset 1 remains.
    return ElasticResult(0.04f - 0.04f / t, 25.0f * t, 1.0, 0);
}

float EasyType::EaseOutElastic(float t) {
    // 0.04t / (t - 1) sin(25(t - 1)) tends to 0.04 * 25 = 1 as t tends to 1.
    if (t == 1) return 1;
    // At t = 0 the factor is 0 and so is the result.
    return ElasticResult(0.04f * t / (t - 1), 25.0f * (t - 1), 0.0, 1);
}

float EasyType::EaseInOutElastic(float t) {
    // Both halves tend to 0.5 at u = 0, so the curve is continuous there.
    float u = t - 0.5f;
    if (u == 0) return 0.5f;
    // At t = 0, u is -0.5 and the factor is 0.02 - 0.02 = 0, so the curve starts at 0.
    if (u < 0) return ElasticResult(0.02f + 0.01f / u, 50.0f * u, 0.0, 0.5f);
    // The mirrored factor is 0 at u = 0.5, and the offset 1 makes the curve end at 1.
    return ElasticResult(0.02f - 0.01f / u, 50.0f * u, 1.0, 0.5f);
}

float EasyType::MatchedLerpType(LerpType lerpType, float t) {
    // Without a default label, a compiler can warn when a new LerpType has no case here.
    switch (lerpType) {
        case LerpType::Liner:
            return Liner(t);
        case LerpType::EaseInQuad:
            return EaseInQuad(t);
        case LerpType::EaseOutQuad:
            return EaseOutQuad(t);
        case LerpType::EaseInOutQuad:
            return EaseInOutQuad(t);
        case LerpType::EaseInCubic:
            return EaseInCubic(t);
        case LerpType::EaseOutCubic:
            return EaseOutCubic(t);
        case LerpType::EaseInOutCubic:
            return EaseInOutCubic(t);
        case LerpType::EaseInQuart:
            return EaseInQuart(t);
        case LerpType::EaseOutQuart:
            return EaseOutQuart(t);
        case LerpType::EaseInOutQuart:
            return EaseInOutQuart(t);
        case LerpType::EaseInQuint:
            return EaseInQuint(t);
        case LerpType::EaseOutQuint:
            return EaseOutQuint(t);
        case LerpType::EaseInOutQuint:
            return EaseInOutQuint(t);
        case LerpType::EaseInElastic:
            return EaseInElastic(t);
        case LerpType::EaseOutElastic:
            return EaseOutElastic(t);
        case LerpType::EaseInOutElastic:
            return EaseInOutElastic(t);
    }
    return t;
}

}  // namespace Varnholt
