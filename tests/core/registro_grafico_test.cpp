// The display object record: the 12-byte images of every family against the
// worked examples, the file-name splitter, and the writers on a real table.
#include "display/registro_grafico.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/pagina_437.h"
#include "support/temp_folder.h"

namespace {

// Builds a record with only the fields shared by all families; the rest keep their defaults.
RegistroGrafico Reg(std::int16_t apa, std::int16_t cpu, std::int16_t x, std::int16_t y, std::int16_t pag) {
    RegistroGrafico r;
    r.apa = apa;
    r.cpu = cpu;
    r.x = x;
    r.y = y;
    r.pag = pag;
    return r;
}

// One worked image: a name for the test, the call that builds the image, and the 24 hex digits it
// must give.
struct CasoImagen {
    const char* nombre;
    std::function<std::string()> imagen;
    const char* esperada;
};

class ImagenTest : public ::testing::TestWithParam<CasoImagen> {};

TEST_P(ImagenTest, MatchesTheWorkedExample) {
    EXPECT_EQ(GetParam().imagen(), GetParam().esperada);
}

// The image is 12 bytes: kind, flags, then per-family bytes, and x, y and page last. In TextABC,
// kind 11 is 0B, the CPU byte shows 04 for a CPU of 0, "ABC" is 414243 padded with zeros to seven
// bytes, and 3, 10, 0 end it as 03 0A 00.
INSTANTIATE_TEST_SUITE_P(
    Ejemplos, ImagenTest,
    ::testing::Values(
        CasoImagen{"TextABC",
                   [] {
                       RegistroGrafico r = Reg(11, 0, 3, 10, 0);
                       r.txt = "ABC";
                       return ImagenTexto(r);
                   },
                   "0B0441424300000000030A00"},
        CasoImagen{"TextNineCharactersKeepsSeven",
                   [] {
                       // Only seven text bytes fit, so "HI" is dropped.
                       RegistroGrafico r = Reg(11, 0, 0, 0, 0);
                       r.txt = "ABCDEFGHI";
                       return ImagenTexto(r);
                   },
                   "0B0441424344454647000000"},
        CasoImagen{"EmptyTextIsZeros", [] { return ImagenTexto(Reg(11, 0, 1, 2, 1)); },
                   "0B0400000000000000010201"},
        CasoImagen{"SwitchgearPermitted",
                   [] {
                       // Two-byte operands go low byte first: 0x0102 becomes 02 01 and 0x0304
                       // becomes 04 03; donde 17 is 11.
                       RegistroGrafico r = Reg(2, 1, 4, 12, 1);
                       r.oper_b = 0x0102;
                       r.oper_c = 0x0304;
                       r.oper_d = 5;
                       r.donde = 17;
                       // A permission of 8 sets that bit in the flags: 1 becomes 0D, which is
                       // 1|4|8; with 0 it is 05, which is 1|4.
                       return ImagenAparamenta(r, 8);
                   },
                   "020D02010403050011040C01"},
        CasoImagen{"SwitchgearNotPermitted",
                   [] {
                       RegistroGrafico r = Reg(2, 1, 4, 12, 1);
                       r.oper_b = 0x0102;
                       r.oper_c = 0x0304;
                       r.oper_d = 5;
                       r.donde = 17;
                       return ImagenAparamenta(r, 0);
                   },
                   "020502010403050011040C01"},
        // A fixed object's flags may already hold the permission bit: not
        // permitted still clears it.
        CasoImagen{"FixedSwitchgearNotPermitted",
                   [] {
                       // CPU 1|8 comes out the same as CPU 1 when it is not permitted, so bit 8 is
                       // cleared rather than kept.
                       RegistroGrafico r = Reg(2, 1 | 8, 4, 12, 1);
                       r.oper_b = 0x0102;
                       r.oper_c = 0x0304;
                       r.oper_d = 5;
                       r.donde = 17;
                       return ImagenAparamenta(r, 0);
                   },
                   "020502010403050011040C01"},
        CasoImagen{"StateOnOff",
                   [] {
                       // Each state text takes three bytes: "ON" is 4F4E00 and "OFF" is 4F4646,
                       // followed by donde 9 and then x, y and page.
                       RegistroGrafico r = Reg(13, 1, 2, 0, 0);
                       r.txtb0 = "ON";
                       r.txtb1 = "OFF";
                       r.donde = 9;
                       return ImagenEstado(r);
                   },
                   "0D054F4E004F464609020000"},
        CasoImagen{"MeasurementUnitTextNotInImage",
                   [] {
                       // txt_m fills four bytes (49412020), unidad_m shows as 03 and donde as 07;
                       // txt_u appears nowhere in the image.
                       RegistroGrafico r = Reg(12, 2, 1, 1, 0);
                       r.txt_m = "IA  ";
                       r.txt_u = "kA";
                       r.unidad_m = 3;
                       r.donde = 7;
                       return ImagenMedida(r);
                   },
                   "0C0649412020000307010100"},
        CasoImagen{"Capacitor", [] { return ImagenSimbolo(Reg(42, 0, 3, 10, 0)); }, "2A0400000000000000030A00"},
        CasoImagen{"PowerTransformer", [] { return ImagenSimbolo(Reg(4, 0, 5, 9, 1)); },
                   "040400000000000000050901"},
        CasoImagen{"DisplayCharacter196",
                   [] {
                       // Code page 437 character 196 goes into the image as the single byte C4.
                       RegistroGrafico r = Reg(11, 0, 5, 12, 1);
                       r.txt = CaracterPagina437(196);
                       return ImagenTexto(r);
                   },
                   "0B04C4000000000000050C01"},
        CasoImagen{"FileNameRel1Cnf",
                   [] {
                       // The split 8.3 name fills the whole image: the first letter takes the CPU
                       // byte (52 is 'R' itself, with no flag added), the middle takes the text,
                       // the eighth letter takes donde, and the extension takes x, y and page.
                       const NombreFicheroSeparado s = SeparaNombreFichero("REL1.CNF");
                       RegistroGrafico r = Reg(128, s.primero, s.extension1, s.extension2, s.extension3);
                       r.txt = s.medio;
                       r.donde = s.octavo;
                       return ImagenSimbolo(r);
                   },
                   "8052454C3100000000434E46"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Every field must fit in a byte: y 300 and kind 256 both throw instead of being cut down.
TEST(ImagenTest, AByteOutOfRangeFails) {
    EXPECT_THROW(ImagenSimbolo(Reg(42, 0, 16, 300, 0)), db::Error);
    EXPECT_THROW(ImagenTexto(Reg(256, 0, 0, 0, 0)), db::Error);
}

struct CasoNombre {
    const char* nombre;
    std::int16_t primero;
    const char* medio;
    std::int16_t octavo, e1, e2, e3;
};

class SeparaNombreTest : public ::testing::TestWithParam<CasoNombre> {};

// The first letter, letters 2 to 7, the eighth letter and up to three extension letters each come
// out separately; a missing part is 0 or empty.
TEST_P(SeparaNombreTest, SplitsAsAnEightThreeName) {
    const CasoNombre& c = GetParam();
    const NombreFicheroSeparado s = SeparaNombreFichero(c.nombre);
    EXPECT_EQ(s.primero, c.primero);
    EXPECT_EQ(s.medio, c.medio);
    EXPECT_EQ(s.octavo, c.octavo);
    EXPECT_EQ(s.extension1, c.e1);
    EXPECT_EQ(s.extension2, c.e2);
    EXPECT_EQ(s.extension3, c.e3);
}

// A name longer than eight letters loses its extension; a double dot or a name with nothing before
// the dot gives no extension; "A.B" keeps only 'B' as the extension.
INSTANTIATE_TEST_SUITE_P(Nombres, SeparaNombreTest,
                         ::testing::Values(CasoNombre{"REL1.CNF", 'R', "EL1", 0, 'C', 'N', 'F'},
                                           CasoNombre{"ABCDEFGH.TXT", 'A', "BCDEFG", 'H', 'T', 'X', 'T'},
                                           CasoNombre{"ABCDEFGHIJ.TXT", 'A', "BCDEFG", 'H', 0, 0, 0},
                                           CasoNombre{"NAME.", 'N', "AME", 0, 0, 0, 0},
                                           CasoNombre{"A..B", 'A', "", 0, 0, 0, 0},
                                           CasoNombre{".CNF", 0, "", 0, 0, 0, 0},
                                           CasoNombre{"A.B", 'A', "", 0, 'B', 0, 0},
                                           CasoNombre{"", 0, "", 0, 0, 0, 0}));

class EscritoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh database in its own temporary folder, with one table whose
        // columns hold the record's fields.
        bd = db::Database::create(folder.file("g.cnf"));
        bd->execute(
            "CREATE TABLE \"Grafico COMU\" (Identificador SMALLINT, apaN2 SMALLINT, apa SMALLINT, cpu SMALLINT,"
            " oper_b SMALLINT, oper_c SMALLINT, oper_d SMALLINT, donde SMALLINT, txt ALLOWZEROLENGTH VARCHAR(24),"
            " txt_m ALLOWZEROLENGTH VARCHAR(24), txt_u ALLOWZEROLENGTH VARCHAR(24), unidad_m SMALLINT,"
            " txtb0 ALLOWZEROLENGTH VARCHAR(24), txtb1 ALLOWZEROLENGTH VARCHAR(24),"
            " x SMALLINT, y SMALLINT, pag SMALLINT, Codificacion VARCHAR(255))");
        // The recordset the writers add to and rewrite; the tests move it themselves to choose the
        // current row.
        rs = bd->openRecordset("Grafico COMU");
    }
    testing_support::TempFolder folder;
    std::unique_ptr<db::Database> bd;
    std::unique_ptr<db::Recordset> rs;
};

TEST_F(EscritoresTest, TheWritersStoreFieldsFlagsAndImage) {
    // Mode 0 adds a row, here with the same values as SwitchgearPermitted and permission 8.
    GuardaObjetoAparamenta(*rs, 0, 3, 0, 2, 1, 0x0102, 0x0304, 5, 17, 4, 12, 1, 8);
    // The same values as DisplayCharacter196, stored as the second row.
    GuardaObjetoTexto(*rs, 0, 4, 34, 11, 0, CaracterPagina437(196), 5, 12, 1);
    rs->moveFirst();
    RegistroGrafico r = LeeRegistroGrafico(*rs);
    // Stored CPU 1 becomes 13 (1|4|8): the flags are written to the table as well as to the image.
    EXPECT_EQ(r.cpu, 13);
    EXPECT_EQ(r.Codificacion, "020D02010403050011040C01");
    rs->moveNext();
    r = LeeRegistroGrafico(*rs);
    EXPECT_EQ(r.apaN2, 34);
    EXPECT_EQ(r.cpu, 4);
    EXPECT_EQ(r.txt, "─");
    EXPECT_EQ(r.Codificacion, "0B04C4000000000000050C01");

    // Mode 2 rewrites the current row whole, identifier and kind included.
    GuardaObjetoEstado(*rs, 2, 9, 23, 13, 1, "ON", "OFF", 9, 2, 0, 0);
    // After moveNext the current row is the second, the one GuardaObjetoEstado just rewrote.
    rs->moveFirst();
    rs->moveNext();
    r = LeeRegistroGrafico(*rs);
    EXPECT_EQ(r.Identificador, 9);
    EXPECT_EQ(r.apaN2, 23);
    EXPECT_EQ(r.Codificacion, "0D054F4E004F464609020000");
    // Still two rows: mode 2 replaced a row and did not add one.
    EXPECT_EQ(rs->recordCount(), 2);
}

// A family that lays out its own image gets its row stored as given, with
// the flags marked present; mode 2 rewrites the current row.
TEST_F(EscritoresTest, AnImageLaidOutByItsFamilyIsStoredAsGiven) {
    RegistroGrafico r;
    r.Identificador = 7;
    r.apaN2 = 20;
    r.apa = 36;
    r.txtb0 = "AB";
    r.txtb1 = "50";
    r.x = 3;
    r.y = 9;
    r.pag = 1;
    // The family gives its own image, and this is stored unchanged.
    r.Codificacion = "240441423530000000030901";
    GuardaObjetoImagen(*rs, 0, r);
    rs->moveFirst();
    RegistroGrafico leido = LeeRegistroGrafico(*rs);
    EXPECT_EQ(leido.Identificador, 7);
    EXPECT_EQ(leido.apaN2, 20);
    // CPU was left at 0, yet it reads 4: only the present bit is added.
    EXPECT_EQ(leido.cpu, 4);
    EXPECT_EQ(leido.txtb0, "AB");
    EXPECT_EQ(leido.txtb1, "50");
    // Fields the record did not set are stored as zero or empty.
    EXPECT_EQ(leido.oper_b, 0);
    EXPECT_EQ(leido.txt, "");
    EXPECT_EQ(leido.x, 3);
    EXPECT_EQ(leido.y, 9);
    EXPECT_EQ(leido.pag, 1);
    EXPECT_EQ(leido.Codificacion, "240441423530000000030901");

    r.cpu = 2;
    r.Codificacion = "240641423530000000030901";
    // Mode 2 replaces the current row, the first one after moveFirst, so there is still one row.
    GuardaObjetoImagen(*rs, 2, r);
    rs->moveFirst();
    leido = LeeRegistroGrafico(*rs);
    // CPU 2 with the present bit reads back as 6.
    EXPECT_EQ(leido.cpu, 6);
    EXPECT_EQ(leido.Codificacion, "240641423530000000030901");
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST_F(EscritoresTest, AValueThatDoesNotFitStoresNothing) {
    // y 400 does not fit in a byte, so the call throws before writing.
    EXPECT_THROW(GuardaObjetoSimbolo(*rs, 1, 11, 4, 0, "", 0, 5, 400, 0), db::Error);
    // A fresh snapshot shows that no row was left behind.
    auto todas = bd->openRecordset("Grafico COMU", db::RecordsetType::Snapshot);
    EXPECT_TRUE(todas->eof());
}

}  // namespace
