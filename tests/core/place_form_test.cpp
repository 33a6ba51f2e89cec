// Where a window goes for each placement code.
#include "forms/place_form.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using placement::PlaceFormPosition;

struct PlaceCase {
    placement::Rect desktop;
    placement::Rect window;
    int code;
    int x, y;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << "code " << c.code << " to (" << c.x << ", " << c.y << ")";
}

class PlaceFormTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceFormTest, PutsTheTopLeftCornerWhereTheCodeSays) {
    const PlaceCase& c = GetParam();
    const placement::Point p = PlaceFormPosition(c.desktop, c.window, c.code);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
}

// A desktop 1024 x 768 at (0, 0), and one at (100, 50) of 800 x 600; the
// window is 300 x 200 unless said.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlaceFormTest,
    ::testing::Values(
        // Centre: a half left over rounds to the even neighbour.
        PlaceCase{{0, 0, 1024, 768}, {10, 10, 311, 211}, 1055, 362, 284},  // 361.5 -> 362, 283.5 -> 284
        PlaceCase{{0, 0, 1024, 768}, {0, 0, 303, 203}, 1055, 360, 282},    // 360.5 -> 360, 282.5 -> 282
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1001, 100, 50},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1002, 350, 50},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1003, 600, 50},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1004, 100, 250},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1006, 600, 250},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1007, 100, 450},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1008, 350, 450},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1009, 600, 450},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1055, 350, 250},
        // No place: the top-left corner of the screen, whatever the desktop.
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1005, 0, 0},
        PlaceCase{{100, 50, 900, 650}, {0, 0, 300, 200}, 1000, 0, 0},
        // A window larger than the desktop goes past its left edge, evenly.
        PlaceCase{{0, 0, 800, 600}, {0, 0, 1001, 600}, 1055, -100, 0}));  // -100.5 -> -100

}  // namespace
