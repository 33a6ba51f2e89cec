#include "forms/place_form.h"

namespace placement {
namespace {

// (a + b) / 2 rounded to the nearest whole number, an exact half to the even
// one: a centred window lands where it always has.
int HalfRoundedToEven(long long twice) {
    long long half = twice / 2;  // towards zero
    if (twice % 2 == 0) return static_cast<int>(half);
    // An exact half: floor and ceiling differ by one; take the even one.
    const long long floor = twice < 0 ? half - 1 : half;
    return static_cast<int>(floor % 2 == 0 ? floor : floor + 1);
}

// Dl + DW/2 - w/2, computed in halves so nothing is lost before the rounding.
int Centred(int desktopStart, int desktopSize, int windowSize) {
    return HalfRoundedToEven(2LL * desktopStart + desktopSize - windowSize);
}

}  // namespace

Point PlaceFormPosition(const Rect& desktop, const Rect& window, int code) {
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    const int desktopWidth = desktop.right - desktop.left;
    const int desktopHeight = desktop.bottom - desktop.top;
    const int left = desktop.left;
    const int centreX = Centred(desktop.left, desktopWidth, w);
    const int right = desktop.right - w;
    const int top = desktop.top;
    const int centreY = Centred(desktop.top, desktopHeight, h);
    const int bottom = desktop.bottom - h;
    switch (code) {
        case 1001:
            return {left, top};
        case 1002:
            return {centreX, top};
        case 1003:
            return {right, top};
        case 1004:
            return {left, centreY};
        case 1006:
            return {right, centreY};
        case 1007:
            return {left, bottom};
        case 1008:
            return {centreX, bottom};
        case 1009:
            return {right, bottom};
        case kCentro:
            return {centreX, centreY};
        default:
            return {0, 0};
    }
}

}  // namespace placement
