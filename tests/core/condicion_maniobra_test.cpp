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

// A stored record as every part of the program reads it.
struct Lectura {
    const char* nombre;
    TextosCondicion textos;
    const char* codificacion;
    std::vector<std::string> camposMalos;
    bool danada;
    CondicionManiobra esperada;
};

// Command bits 2 and 7 take part, bit 7 must be 1; external state 0 takes
// part and must be 0. Its fields, and its image field by field low byte first.
const TextosCondicion kCampos{"0000000000000084", "0001", "0000000000000080", "0000"};
constexpr const char* kImagen = "8400000000000000" "0100" "8000000000000000" "0000";
constexpr CondicionManiobra kCondicion{0x84, 0x80, 0x1, 0x0};
// The unused condition: nothing takes part.
constexpr CondicionManiobra kNada{0, 0, 0, 0x1111};

class LecturaCondicionTest : public ::testing::TestWithParam<Lectura> {};

// The image, when it decodes, is the condition; fields that do not read or
// say otherwise are named. A record whose image does not decode is damaged:
// its fields' condition when they read, else nothing takes part.
TEST_P(LecturaCondicionTest, TheImageIsTheConditionAndEveryDamageIsNamed) {
    const Lectura& caso = GetParam();
    const LecturaCondicion lectura = LeeRegistroCondicion({caso.textos, caso.codificacion});
    EXPECT_EQ(lectura.camposMalos, caso.camposMalos);
    EXPECT_EQ(lectura.danada, caso.danada);
    EXPECT_EQ(lectura.condicion, caso.esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Registros, LecturaCondicionTest,
    ::testing::Values(
        Lectura{"Sound", kCampos, kImagen, {}, false, kCondicion},
        Lectura{"LowerCaseIsHex",
                {"00000000000000ab", "0001", "0000000000000080", "0000"},
                "ab00000000000000010080000000000000000000", {}, false, {0xAB, 0x80, 0x1, 0x0}},
        // Null reads as empty.
        Lectura{"EmptyStateMask", {"0000000000000084", "", "0000000000000080", "0000"}, kImagen,
                {"MascaraEstado"}, false, kCondicion},
        Lectura{"ShortCommandMaskAndTooLongStateValue", {"84", "0001", "0000000000000080", "00000"}, kImagen,
                {"MascaraBitMando", "ValorEstado"}, false, kCondicion},
        Lectura{"FieldSaysOtherThanTheImage", {"0000000000000004", "0001", "0000000000000080", "0000"}, kImagen,
                {"MascaraBitMando"}, false, kCondicion},
        Lectura{"ImageNotHex", kCampos, "84000000000000000100800000000000000000G0", {"Codificacion"}, true,
                kCondicion},
        Lectura{"ImageOneByteShort", kCampos, "84000000000000000100800000000000000000", {"Codificacion"}, true,
                kCondicion},
        Lectura{"ImageAndAFieldDamaged", {"0000000000000084", "0001", "00000000000000G0", "0000"}, "",
                {"ValorBitMando", "Codificacion"}, true, kNada},
        Lectura{"AllDamaged", {"", "00X0", "", "0"}, "84",
                {"MascaraBitMando", "MascaraEstado", "ValorBitMando", "ValorEstado", "Codificacion"}, true,
                kNada}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
