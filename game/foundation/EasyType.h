#pragma once

#include "foundation/Enums.h"

namespace Varnholt {

// Easing curves: each maps a linear progress t to an eased one. The curves neither clamp t nor
// their result; callers that need [0, 1] clamp it themselves.
class EasyType {
public:
    static float Liner(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);
    // The elastic curves divide by zero at one point each (t = 0, t = 1 and t = 0.5); there they
    // return the curve's continuous limit instead of NaN.
    static float EaseInElastic(float t);
    static float EaseOutElastic(float t);
    static float EaseInOutElastic(float t);

    // The curve named by lerpType; Liner and any value outside the enumeration return t itself.
    static float MatchedLerpType(LerpType lerpType, float t);
};

}  // namespace Varnholt
