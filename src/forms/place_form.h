// Where a window goes on the desktop for a placement code: 1001 to 1009 are
// the places of a three-by-three grid over the desktop (1005 excepted), 1055
// is the centre. Pure arithmetic; the GUI moves the window.
#pragma once

namespace placement {

constexpr int kCentro = 1055;

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Point {
    int x = 0, y = 0;
};

// Top-left corner of a window of the given rectangle placed on the desktop
// by code; (0, 0) for any code without a place. A half pixel left over by
// centring is rounded to the even neighbour.
Point PlaceFormPosition(const Rect& desktop, const Rect& window, int code);

}  // namespace placement
