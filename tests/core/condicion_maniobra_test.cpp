// The manoeuvre condition record: picked signals to the four text fields and
// the 20-byte image, and a received image back to the fields.
#include "controlforms/condicion_maniobra.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Ejemplo {
    const char* nombre;
    std::vector<int> bits, estados, bitsUno, estadosUno;
    TextosCondicion textos;
    const char* codificacion;
};

class EjemplosCondicion : public ::testing::TestWithParam<Ejemplo> {};

TEST_P(EjemplosCondicion, SelectionsGiveTheFieldsAndTheImageAndTheImageGivesTheFieldsBack) {
    const Ejemplo& e = GetParam();
    const CondicionManiobra condicion = CondicionDeSelecciones(e.bits, e.estados, e.bitsUno, e.estadosUno);
    const TextosCondicion textos = TextosDeCondicion(condicion);
    EXPECT_EQ(textos, e.textos);
    EXPECT_EQ(CodificacionCondicion(textos), e.codificacion);
    EXPECT_EQ(TextosDeCodificacion(e.codificacion), e.textos);
    EXPECT_EQ(CondicionDeTextos(textos), condicion);
}

INSTANTIATE_TEST_SUITE_P(
    Registro, EjemplosCondicion,
    ::testing::Values(
        Ejemplo{"BitsZeroAndFiveAndStateTwo", {0, 5}, {2}, {0}, {2},
                {"0000000000000021", "0004", "0000000000000001", "0004"},
                "2100000000000000040001000000000000000400"},
        Ejemplo{"NothingTakesPart", {}, {}, {}, {},
                {"0000000000000000", "0000", "0000000000000000", "1111"},
                "0000000000000000000000000000000000001111"},
        Ejemplo{"BitsSixteenAndSixtyThreeAndStateFifteen", {16, 63}, {15}, {63}, {},
                {"8000000000010000", "8000", "8000000000000000", "0000"},
                "0000010000000080008000000000000000800000"},
        // Command bits alone: the states need nothing, so "0000", not "1111".
        Ejemplo{"CommandBitsOnly", {2, 7}, {}, {}, {},
                {"0000000000000084", "0000", "0000000000000000", "0000"},
                "8400000000000000000000000000000000000000"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CondicionManiobra, SignalsOutsideTheRecordAndValuesOfUnpickedSignalsTakeNoPart) {
    const CondicionManiobra condicion = CondicionDeSelecciones({3, 64, -1}, {16, 1}, {3, 9}, {1, 16});
    EXPECT_EQ(condicion.MascaraBitMando, 0x8u);
    EXPECT_EQ(condicion.ValorBitMando, 0x8u);
    EXPECT_EQ(condicion.MascaraEstado, 0x2u);
    EXPECT_EQ(condicion.ValorEstado, 0x2u);
}

TEST(CondicionManiobra, ARandomImageSurvivesTheRoundTrip) {
    const std::string imagen = "0123456789ABCDEF0A0BFEDCBA98765432100C0D";
    const TextosCondicion textos = TextosDeCodificacion(imagen);
    EXPECT_EQ(textos.MascaraBitMando, "EFCDAB8967452301");
    EXPECT_EQ(textos.ValorEstado, "0D0C");
    EXPECT_EQ(CodificacionCondicion(textos), imagen);
    EXPECT_EQ(CodificacionCondicion(TextosDeCondicion(CondicionDeTextos(textos))), imagen);
}

TEST(CondicionManiobra, TextsThatAreNotHexOfTheirWidthAreRefused) {
    EXPECT_THROW(TextosDeCodificacion("00"), std::invalid_argument);
    EXPECT_THROW(TextosDeCodificacion(std::string(39, '0') + "G"), std::invalid_argument);
    EXPECT_THROW(CondicionDeTextos({"000", "0000", "0000000000000000", "0000"}), std::invalid_argument);
    EXPECT_THROW(CondicionDeTextos({"0000000000000000", "00X0", "0000000000000000", "0000"}), std::invalid_argument);
    EXPECT_THROW(CodificacionCondicion({"0000000000000000", "00000", "0000000000000000", "0000"}),
                 std::invalid_argument);
}

struct Lectura {
    const char* nombre;
    TextosCondicion textos;
    std::vector<std::string> camposMalos;
    CondicionManiobra esperada;
};

// The unused condition: nothing takes part.
constexpr CondicionManiobra kNada{0, 0, 0, 0x1111};

class LecturaCondicionTest : public ::testing::TestWithParam<Lectura> {};

// A damaged record reads as the unused condition, and its fields are named.
TEST_P(LecturaCondicionTest, ADamagedFieldMakesNothingTakePartAndIsNamed) {
    const LecturaCondicion lectura = LeeCondicionDeTextos(GetParam().textos);
    EXPECT_EQ(lectura.camposMalos, GetParam().camposMalos);
    EXPECT_EQ(lectura.condicion, GetParam().esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Campos, LecturaCondicionTest,
    ::testing::Values(
        Lectura{"Sound", {"0000000000000084", "0001", "0000000000000080", "0000"}, {}, {0x84, 0x80, 0x1, 0x0}},
        Lectura{"LowerCaseIsHex", {"00000000000000ab", "0001", "0000000000000080", "0000"}, {}, {0xAB, 0x80, 0x1, 0x0}},
        // Null reads as empty.
        Lectura{"EmptyStateMask", {"0000000000000084", "", "0000000000000080", "0000"}, {"MascaraEstado"}, kNada},
        Lectura{"ShortCommandMask", {"84", "0001", "0000000000000080", "0000"}, {"MascaraBitMando"}, kNada},
        Lectura{"NotHexValue", {"0000000000000084", "0001", "00000000000000G0", "0000"}, {"ValorBitMando"}, kNada},
        Lectura{"TooLongStateValue", {"0000000000000084", "0001", "0000000000000080", "00000"}, {"ValorEstado"},
                kNada},
        Lectura{"AllEmpty",
                {"", "", "", ""},
                {"MascaraBitMando", "MascaraEstado", "ValorBitMando", "ValorEstado"},
                kNada}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
