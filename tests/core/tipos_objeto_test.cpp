// The kinds table's glyphs: which glyph cells each kind draws.
#include "display/tipos_objeto.h"

#include <gtest/gtest.h>

namespace {

struct CasoGlifos {
    int tipo;
    std::vector<std::int16_t> glifos;
};

class GlifosDelTipoTest : public ::testing::TestWithParam<CasoGlifos> {};

TEST_P(GlifosDelTipoTest, AreTheKindsOwn) {
    EXPECT_EQ(GlifosDelTipo(GetParam().tipo), GetParam().glifos);
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, GlifosDelTipoTest,
    ::testing::Values(CasoGlifos{0, {20, 21, 22, 30, 31, 32}}, CasoGlifos{1, {20, 21, 22, 30, 31, 32}},
                      CasoGlifos{2, {23, 24, 25, 33, 34, 35}}, CasoGlifos{3, {18}}, CasoGlifos{10, {18}},
                      CasoGlifos{11, {26, 27, 28, 36, 37, 38}}, CasoGlifos{14, {29, 39, 49}},
                      CasoGlifos{20, {45, 46, 47, 48, 55, 58, 65, 66, 67, 68}}, CasoGlifos{21, {}},
                      CasoGlifos{25, {}}, CasoGlifos{26, {13}}, CasoGlifos{49, {69}}, CasoGlifos{50, {}}),
    [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

}  // namespace
