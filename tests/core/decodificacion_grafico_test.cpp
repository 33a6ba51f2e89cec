// Receiving the display from a simulated relay: each kind of received record
// and the rows it becomes, the relay that never ends its list, a display
// larger than the editor lets a user place, and a display holding every kind
// sent, read back into a new file and drawn again.
#include "link/decodificacion_grafico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "common/pagina_437.h"
#include "display/editor_grafico.h"
#include "display/impresion_grafico.h"
#include "display/registro_grafico.h"
#include "link/comunicaciones_enviar.h"
#include "link/comunicaciones_recibir.h"
#include "recepcion_fixture.h"
#include "support/dialogos_objeto_falsos.h"
#include "support/superficie_grabada.h"

namespace {

using recepcion_test::kDemoFull;
using recepcion_test::RecepcionTest;

// The display group's table; its CPU and group numbers select the relay blocks read and written
// here.
const char* const kTabla = "Grafico COMU";
// A record of 24 zero digits ends the relay's display list.
const std::string kFin(24, '0');

class GraficoRecibidoTest : public RecepcionTest {
protected:
    void SetUp() override {
        RecepcionTest::SetUp();
        connectTo(kDemoFull);
        path = prepared("destino.cnf");
    }

    testing_support::FamiliasInstaladas familias;

    // Puts the records (24 digits each) into the relay's display, 12 words a block.
    void setDisplay(const std::vector<std::string>& registros) {
        std::string hex;
        for (const std::string& r : registros) hex += r;
        const GrupoCONST& g = group(kTabla);
        // Each block takes 96 digits, that is 48 bytes or four records. The loop stops once the
        // digits run out, so 5 records make blocks 1 and 2.
        for (std::size_t b = 0; b * 96 < hex.size(); ++b) {
            std::vector<std::int32_t> words;
            for (std::size_t w = 0; w < 12; ++w) {
                std::string bytes;
                for (std::size_t k = 0; k < 4; ++k) {
                    const std::size_t d = b * 96 + w * 8 + k * 2;
                    // Digit pairs are parsed as hex bytes. Positions past the end read as 0, so
                    // the last block is padded with zeros.
                    bytes += static_cast<char>(d + 2 <= hex.size() ? std::stoi(hex.substr(d, 2), nullptr, 16) : 0);
                }
                // Four bytes make one word through CadenaALong, and 12 words make a block.
                words.push_back(CadenaALong(bytes));
            }
            // Blocks are numbered from 1 on the relay.
            relay().setBlock(static_cast<std::uint8_t>(g.CPU), static_cast<std::uint8_t>(g.GRUPO),
                             static_cast<std::uint16_t>(b + 1), words);
        }
    }

    // The fields of every row, joined with "|".
    std::vector<std::string> summary(const std::vector<std::string>& campos) const {
        std::vector<std::string> filas;
        // Opened read-only. Rows come in recordset order and each field is rendered with toText,
        // so an empty text field gives an empty piece between the separators.
        auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset(kTabla, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            std::string fila;
            for (const std::string& c : campos) fila += (fila.empty() ? "" : "|") + rs->field(c).toText();
            filas.push_back(fila);
        }
        return filas;
    }

    std::size_t displayReads() const {
        // Counts only read requests for this table's CPU and group in the simulated relay's log,
        // so traffic for other groups is not counted.
        std::size_t n = 0;
        for (const auto& entry : pty.relay().log())
            if (entry.kind == relaysim::RequestKind::Read && entry.request.cpu == group(kTabla).CPU &&
                entry.request.group == group(kTabla).GRUPO)
                ++n;
        return n;
    }

    std::string path;
};

// --- One received display, the rows it becomes ---

struct Caso {
    const char* nombre;
    std::vector<std::string> registros;  // before the end record
    // campos names the fields summary joins, and filas is the expected summary, one string per
    // row.
    std::vector<std::string> campos;
    std::vector<std::string> filas;
};

class RegistroRecibidoTest : public GraficoRecibidoTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(RegistroRecibidoTest, BecomesTheRowsTheEditorStores) {
    std::vector<std::string> registros = GetParam().registros;
    registros.push_back(kFin);
    setDisplay(registros);
    // A row already in the table before the read. No case expects it back, so reading replaces the
    // table's rows; the Vacia case expects none at all.
    exec(path, "INSERT INTO \"Grafico COMU\" (Identificador, apaN2, apa, Codificacion) VALUES (9, 11, 4, 'X')");

    ASSERT_EQ(LeeGraficoCOMU(path), 1) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(summary(GetParam().campos), GetParam().filas);
    // The list is read up to its end record and no further.
    EXPECT_EQ(displayReads(), (GetParam().registros.size() * 3 + 1 + 11) / 12);
}

// The page-437 character 0xB3 as text fields hold it.
const std::string kB3 = CaracterPagina437(0xB3);

// From the cases: bit 0x04 of a record's second byte marks it present, and an absent record still
// uses an identifier. Words read signed, FFFF as -1 and 0080 as -32768. A 0xB3 inside a text
// splits off as a kind-27 row, moving later letters on along y. A text after a manoeuvre keeps its
// identifier and its 0xB3. Codes 2C and 39 give no row and no identifier. The file record is
// numbered 2000 and the next row 1. A fifth txt_m byte of 45 gives kind 43, and 35 gives kind 46.
INSTANTIATE_TEST_SUITE_P(
    Codigos, RegistroRecibidoTest,
    ::testing::Values(
        Caso{"Vacia", {}, {"Identificador"}, {}},
        Caso{"Aparamenta",
             {"010510002000300007040C01"},
             {"Identificador", "apaN2", "apa", "cpu", "oper_b", "oper_c", "oper_d", "donde", "x", "y", "pag",
              "Codificacion"},
             {"1|0|1|5|16|32|48|7|4|12|1|010510002000300007040C01"}},
        Caso{"SinBitDePresenteNoDaFilaPeroSiIdentificador",
             {"010110002000300007040C01", "2A0400000000000000050A00"},
             {"Identificador", "apaN2", "apa", "cpu"},
             {"2|18|42|4"}},
        Caso{"PalabraNegativa", {"0105FFFF0080000000000000"}, {"oper_b", "oper_c"}, {"-1|-32768"}},
        Caso{"TextoConCaracterDePaleta",
             {"0B054142B343000000030A00"},
             {"Identificador", "apaN2", "txt", "x", "y", "Codificacion"},
             {"1|21|AB|3|10|0B0541420000000000030A00", "2|27|" + kB3 + "|3|12|0B05B3000000000000030C00",
              "3|21|C|3|13|0B0543000000000000030D00"}},
        Caso{"TextoDeSieteCaracteres",
             {"0B0441424344454647020300"},
             {"Identificador", "apaN2", "txt", "Codificacion"},
             {"1|21|ABCDEFG|0B0441424344454647020300"}},
        Caso{"ManiobraYSuTextoJuntos",
             {"380D00000000050000050100", "0B0441B34200000000050300", "2A0400000000000000070A00"},
             {"Identificador", "apaN2", "oper_d", "txt"},
             {"1|47|5|", "1|21|0|A" + kB3 + "B", "2|18|0|"}},
        Caso{"AnalogicoDeContador",
             {"2D0501020304450009020A00"},
             {"apaN2", "txt_m", "txt_u", "donde"},
             {"43|0102030445||9"}},
        Caso{"AnalogicoDeValor", {"2D0601020304350009020A00"}, {"apaN2", "cpu", "txt_m"}, {"46|6|0102030435"}},
        Caso{"FicheroConIdentificador2000",
             {"8052454C3100000000434E46", "2A0400000000000000070A00"},
             {"Identificador", "apaN2", "cpu", "txt", "donde", "x", "y", "pag"},
             {"2000|25|82|EL1|0|67|78|70", "1|18|4||0|7|10|0"}},
        Caso{"CodigosSinObjeto",
             {"2C0400000000000000070A00", "390400000000000000070A00", "2A0400000000000000070A00"},
             {"Identificador", "apa"},
             {"1|42"}},
        Caso{"MedidaConSuUnidad",
             {"0C0649410000000103020300", "0C0649410000000163020800"},
             {"apaN2", "cpu", "txt_m", "unidad_m", "donde", "txt_u"},
             {"22|6|IA|1|3|kV", "22|6|IA|1|99|"}},
        Caso{"EstadoEventoYTerminal",
             {"0D054F4E004F464609020000", "1C044142004344000A030000", "32045800005900000B040000"},
             {"apaN2", "apa", "txtb0", "txtb1", "donde"},
             {"23|13|ON|OFF|9", "24|28|AB|CD|10", "45|50|X|Y|11"}},
        Caso{"MarcadorDeFuncion",
             {"240446314142434445050601"},
             {"Identificador", "apaN2", "cpu", "txtb0", "txtb1", "x", "y", "pag"},
             {"1|20|4|F1|ABCD|5|6|1"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- A display the relay does not end, or that is too large ---

TEST_F(GraficoRecibidoTest, DisplayWithoutEndStopsAtTheLimitWithAMessage) {
    // Every block the reader may ask for holds four symbols, none an end record.
    const std::string bloque = "2A0400000000000000070A00";
    // 160 symbols at four a block fill exactly 40 blocks.
    setDisplay(std::vector<std::string>(4 * 40, bloque));
    std::string imagen;
    // With a limit of 40 blocks and no end record, the reader stops after the 40th read and
    // returns 0.
    EXPECT_EQ(LeeGrupoGrafico(imagen, 40), 0);
    EXPECT_EQ(displayReads(), 40u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3590, 40));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    // The group bar moved with the blocks and the window was kept alive.
    ASSERT_FALSE(progress.currents.empty());
    // The bar still ends at 100 even though the read failed.
    EXPECT_EQ(progress.currents.back(), 100);
    EXPECT_GE(ui.eventPumps, 40);
}

TEST_F(GraficoRecibidoTest, RelayThatNeverEndsItsDisplayLeavesTheTargetUntouched) {
    // Fills every block up to kBloquesGraficoMaximo, so the full receive hits the same limit.
    setDisplay(std::vector<std::string>(4 * kBloquesGraficoMaximo, "2A0400000000000000070A00"));
    // Byte copy of the target taken before the full receive and compared after it.
    const std::string before = bytesOf(path);
    EXPECT_FALSE(LeeTodosGrupos(path));
    EXPECT_EQ(displayReads(), static_cast<std::size_t>(kBloquesGraficoMaximo));
    // The limit message comes first, then message 576 from the overall receive.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{gDiccionario.Texto(3590, kBloquesGraficoMaximo), text(576)}));
    EXPECT_EQ(bytesOf(path), before);
    // What scratchLeft checks must be gone too, besides the target staying unchanged.
    EXPECT_FALSE(scratchLeft());
}

TEST_F(GraficoRecibidoTest, MoreRowsThanTheEditorPlacesAreAllKept) {
    // A row already present, removed by the read like any other.
    exec(path, "INSERT INTO \"Grafico COMU\" (Identificador, apaN2, apa, Codificacion) VALUES (1, 18, 42, "
               "'2A0400000000000000070A00')");
    // 70 symbols, one record without its valid bit, and a text that splits
    // into two rows: 72 rows, far past the 64 the editor lets a user place.
    std::vector<std::string> registros(70, "2A0400000000000000070A00");
    // Second byte 00 has no valid bit, so this record gives no row but uses identifier 71.
    registros.push_back("2A0000000000000000080A00");
    // Text "A" then 0xB3 at y 10 gives two rows, identifiers 72 and 73, the second at y 11.
    registros.push_back("0B0441B30000000000030A00");
    registros.push_back(kFin);
    setDisplay(registros);

    ASSERT_EQ(LeeGraficoCOMU(path), 1) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<std::string> filas = summary({"Identificador", "apaN2", "txt", "y"});
    ASSERT_EQ(filas.size(), 72u);
    EXPECT_EQ(filas[0], "1|18||10");
    EXPECT_EQ(filas[69], "70|18||10");
    EXPECT_EQ(filas[70], "72|21|A|10");
    EXPECT_EQ(filas[71], "73|27|" + CaracterPagina437(0xB3) + "|11");
}

TEST_F(GraficoRecibidoTest, SixtyFourRowsAreKept) {
    // 64 records plus the end record, for the 64 rows the editor lets a user place.
    std::vector<std::string> registros(64, "2A0400000000000000070A00");
    registros.push_back(kFin);
    setDisplay(registros);
    EXPECT_EQ(LeeGraficoCOMU(path), 1);
    EXPECT_EQ(count(path, kTabla), 64);
}

// --- A display holding every kind, sent and received back ---

// Stores a row as it stands, for the objects that write their own image.
void Guarda(db::Recordset& rs, const RegistroGrafico& r) {
    // Copies each field from r, Codificacion included, without building an image from the others.
    rs.addNew();
    rs.setField("Identificador", r.Identificador);
    rs.setField("apaN2", r.apaN2);
    rs.setField("apa", r.apa);
    rs.setField("cpu", r.cpu);
    rs.setField("donde", r.donde);
    rs.setField("txt", r.txt);
    rs.setField("txt_m", r.txt_m);
    rs.setField("txtb0", r.txtb0);
    rs.setField("txtb1", r.txtb1);
    rs.setField("x", r.x);
    rs.setField("y", r.y);
    rs.setField("pag", r.pag);
    rs.setField("Codificacion", r.Codificacion);
    rs.update();
}

// One object of every kind 0-49, each on cells of its own (the editor and
// the send leave out an object under another), with identifiers given as
// the editor gives them to a new display.
void LlenaPantalla(const std::string& path) {
    auto bd = db::Database::open(path);
    auto rs = bd->openRecordset(kTabla, db::RecordsetType::Dynaset);
    struct Hueco {
        std::int16_t pag, x, y;
    };
    // Bands of 3 rows clear of the reserved cells, filled from the left:
    // each object takes as many columns as its cells and one more. A marker's
    // row holds the column four to the right of its glyph.
    struct Banda {
        std::int16_t pag, x, desde, hasta;
    };
    // Page 0 has five bands at x 0, 3, 6, 9 and 12 over y 10 to 31. Page 1 has the same columns
    // over y 0 to 31 for x 0 and 3, and 0 to 40 for the rest.
    std::vector<Banda> bandas;
    for (std::int16_t x = 0; x + 3 <= 16; x += 3) bandas.push_back({0, x, 10, 31});
    for (std::int16_t x = 0; x + 3 <= 16; x += 3)
        bandas.push_back({1, x, 0, static_cast<std::int16_t>(x < 4 ? 31 : 40)});
    std::size_t b = 0;
    std::int16_t id = 1;
    // Skips to the first band where desde + ancho still fits within hasta. It returns that band's
    // free y offset by delante, then moves desde past the object and one blank cell. Example:
    // ancho 3 on the first page-0 band returns y 10 and leaves desde at 14. bandas.at throws
    // std::out_of_range once every band is full.
    const auto hueco = [&](int ancho, int delante = 0) {
        while (bandas.at(b).desde + ancho > bandas.at(b).hasta) ++b;
        Banda& banda = bandas[b];
        const Hueco u{banda.pag, banda.x, static_cast<std::int16_t>(banda.desde + delante)};
        banda.desde = static_cast<std::int16_t>(banda.desde + ancho + 1);
        return u;
    };

    // Codes for kinds 0 to 10, indexed by kind.
    const std::int16_t codigosAparamenta[] = {1, 25, 5, 23, 3, 8, 34, 35, 9, 10, 22};
    for (std::int16_t tipo = 0; tipo <= 10; ++tipo) {
        // Kinds of a family other than Aparamenta get delante 4.
        const Hueco u = hueco(Tipo(tipo)->ancho, Tipo(tipo)->familia == FamiliaTipo::Aparamenta ? 0 : 4);
        // The remaining arguments are derived from tipo and change with each kind.
        GuardaObjetoAparamenta(*rs, 0, id++, tipo, codigosAparamenta[tipo], tipo % 3, 0x0102 * tipo, -tipo, 7,
                               tipo, u.x, u.y, u.pag, tipo % 2 ? 8 : 0);
    }
    // Codes for kinds 11 to 19, indexed by tipo − 11.
    const std::int16_t codigosSimbolo[] = {4, 7, 21, 38, 39, 40, 41, 42, 37};
    for (std::int16_t tipo = 11; tipo <= 19; ++tipo) {
        const Hueco u = hueco(Tipo(tipo)->ancho);
        GuardaObjetoSimbolo(*rs, id++, tipo, codigosSimbolo[tipo - 11], 0, "", 0, u.x, u.y, u.pag);
    }
    {
        const Hueco u = hueco(8);
        RegistroGrafico marcador;
        marcador.Identificador = id++;
        marcador.apaN2 = 20;
        marcador.apa = 36;
        marcador.cpu = 4;
        marcador.txtb0 = "F1";
        marcador.txtb1 = "ABCD";
        marcador.x = u.x;
        marcador.y = u.y;
        marcador.pag = u.pag;
        // Same layout as the MarcadorDeFuncion case, with a zero byte and then this row's x, y and
        // page as the last three bytes.
        marcador.Codificacion = "2404463141424344" + std::string("00") + ByteAHex(static_cast<std::uint8_t>(u.x)) +
                                ByteAHex(static_cast<std::uint8_t>(u.y)) + ByteAHex(static_cast<std::uint8_t>(u.pag));
        Guarda(*rs, marcador);
    }
    {
        const Hueco u = hueco(5);
        // Kind 21, the same kind the manoeuvre's text uses further down.
        GuardaObjetoTexto(*rs, 0, id++, 21, 11, 0, "Bus 1", u.x, u.y, u.pag);
    }
    {
        const Hueco u = hueco(14);
        GuardaObjetoMedida(*rs, 0, id++, 22, 12, 2, "V", "kV", 2, 3, u.x, u.y, u.pag);
    }
    {
        const Hueco u = hueco(3);
        GuardaObjetoEstado(*rs, 0, id++, 23, 15, 1, "ON", "OFF", 9, u.x, u.y, u.pag);
    }
    {
        const Hueco u = hueco(2);
        GuardaObjetoEstado(*rs, 0, id++, 24, 30, 0, "TR", "OK", 12, u.x, u.y, u.pag);
    }
    // The file record takes no band and no id++. Its position fields hold characters, and with cpu
    // and txt they make up the REL1.CNF the drawing check looks for.
    GuardaObjetoSimbolo(*rs, 2000, 25, 128, 'R', "EL1", 0, 'C', 'N', 'F');
    // Page-437 codes for kinds 26 to 41, one single-cell text each.
    const std::int16_t caracteres[] = {128, 179, 180, 191, 192, 193, 194, 195, 196, 197, 217, 218, 244, 252, 254, 255};
    for (std::int16_t tipo = 26; tipo <= 41; ++tipo) {
        const Hueco u = hueco(1);
        GuardaObjetoTexto(*rs, 0, id++, tipo, 11, 0, CaracterPagina437(static_cast<std::uint8_t>(caracteres[tipo - 26])),
                          u.x, u.y, u.pag);
    }
    {
        const Hueco u = hueco(15);
        GuardaObjetoMedida(*rs, 0, id++, 42, 43, 2, "E", "MW", 3, 4, u.x, u.y, u.pag);
    }
    // Kinds 43 and 46 differ only in the last byte of txt_m, 45 against 35, as in the analogue
    // cases.
    for (const auto& [tipo, txt_m] : {std::pair<std::int16_t, std::string>{43, "0102030445"}, {46, "0A0B0C0D35"}}) {
        const Hueco u = hueco(9);
        RegistroGrafico analogico;
        analogico.Identificador = id++;
        analogico.apaN2 = tipo;
        analogico.apa = 45;
        analogico.cpu = 6;
        analogico.txt_m = txt_m;
        analogico.donde = 9;
        analogico.x = u.x;
        analogico.y = u.y;
        analogico.pag = u.pag;
        analogico.Codificacion = "2D06" + txt_m + "0009" + ByteAHex(static_cast<std::uint8_t>(u.x)) +
                                 ByteAHex(static_cast<std::uint8_t>(u.y)) + ByteAHex(static_cast<std::uint8_t>(u.pag));
        Guarda(*rs, analogico);
        // The alarms indicator and a terminal come between the two in kind order.
        if (tipo == 43) {
            const Hueco a = hueco(3);
            RegistroGrafico alarmas;
            alarmas.Identificador = id++;
            alarmas.apaN2 = 44;
            alarmas.apa = 46;
            alarmas.cpu = 4;
            alarmas.txt = " " + CaracterPagina437(0xDC);
            alarmas.x = a.x;
            alarmas.y = a.y;
            alarmas.pag = a.pag;
            alarmas.Codificacion = "2E0420DC0020DB0018" + ByteAHex(static_cast<std::uint8_t>(a.x)) +
                                   ByteAHex(static_cast<std::uint8_t>(a.y)) + ByteAHex(static_cast<std::uint8_t>(a.pag));
            Guarda(*rs, alarmas);
            const Hueco t = hueco(2);
            GuardaObjetoEstado(*rs, 0, id++, 45, 53, 0, "I5", "", 2, t.x, t.y, t.pag);
        }
    }
    {
        // A manoeuvre and its text, which holds a display character with a palette button.
        const Hueco u = hueco(6);
        // id is not advanced here, so the manoeuvre and its text one cell below share one
        // identifier.
        GuardaObjetoAparamenta(*rs, 0, id, 47, 56, 1, 0, 0, 5, 0, u.x, u.y, u.pag, 8);
        GuardaObjetoTexto(*rs, 0, id++, 21, 11, 0, "Q" + CaracterPagina437(0xB3) + "1", u.x,
                          static_cast<std::int16_t>(u.y + 1), u.pag);
    }
    // Kinds 48 and 49, one character each.
    for (const auto& [tipo, caracter] : {std::pair<std::int16_t, std::uint8_t>{48, 178}, {49, 221}}) {
        const Hueco u = hueco(1);
        GuardaObjetoTexto(*rs, 0, id++, tipo, 11, 0, CaracterPagina437(caracter), u.x, u.y, u.pag);
    }
}

// What a page surface recorded, one line a stroke.
std::string Dibujo(const SuperficieGrabada& s) {
    std::ostringstream o;
    // Every recorded field goes into the line, so equal strings mean the same strokes in the same
    // order.
    for (const SuperficieGrabada::Trazo& t : s.trazos)
        o << t.tipo << ' ' << t.x << ' ' << t.y << ' ' << t.x2 << ' ' << t.y2 << ' ' << t.glifo << ' ' << t.texto
          << ' ' << t.fuente.nombre << '\n';
    return o.str();
}

SuperficieGrabada DibujoDe(const std::string& fichero) {
    // Points the global working file at this file before its object data and saved screens are
    // loaded.
    gFicheroTrabajo = fichero;
    CargaDatosObjeto(fichero);
    GraficoLeido grafico;
    // A failed load is recorded as a test failure, but the drawing of whatever loaded is still
    // returned.
    EXPECT_TRUE(CargaPantallasGuardadas(grafico));
    SuperficieGrabada s;
    ImprimeGrafico(s, grafico.pantallas, grafico.nombreFichero);
    return s;
}

TEST_F(GraficoRecibidoTest, DisplayOfEveryKindComesBackRowByRowAndDrawsTheSame) {
    const std::string original = prepared("original.cnf");
    LlenaPantalla(original);
    const auto enviadas = rows(original, kTabla);
    // 51 rows: kinds 0 to 49 once each, plus the manoeuvre's text.
    ASSERT_EQ(enviadas.size(), 51u);  // the manoeuvre takes two
    std::set<std::string> tipos;
    for (const auto& fila : column(original, kTabla, "apaN2")) tipos.insert(fila);
    // apaN2 holds 50 distinct kinds, since kind 21 appears twice.
    ASSERT_EQ(tipos.size(), 50u);

    // Sends every group of the original, display included, to the simulated relay.
    ASSERT_TRUE(EnviaTodosGrupos(original)) << ::testing::PrintToString(messageTexts());
    // Send messages are cleared so later checks cover only receiving.
    ui.messages.clear();
    const std::string recibida = folder.file("recibida.cnf");
    ASSERT_EQ(CargaFicheroRecepcion(recibida), 1);
    ASSERT_TRUE(LeeTodosGrupos(recibida)) << ::testing::PrintToString(messageTexts());

    const auto recibidas = rows(recibida, kTabla);
    ASSERT_EQ(recibidas.size(), enviadas.size());
    // Rows are compared in order, so identifiers, order and every field, images included, must
    // survive the round trip.
    for (std::size_t i = 0; i < enviadas.size(); ++i) EXPECT_EQ(recibidas[i], enviadas[i]) << "row " << i + 1;

    // Cleared again so the empty check below covers only the two drawings.
    ui.messages.clear();
    const SuperficieGrabada enviado = DibujoDe(original);
    // Both files are drawn and compared as text, one stroke a line.
    EXPECT_EQ(Dibujo(DibujoDe(recibida)), Dibujo(enviado));
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    // The drawing is of the objects, not of an empty display: the
    // transformer's first glyph and the file name are there.
    EXPECT_TRUE(std::any_of(enviado.trazos.begin(), enviado.trazos.end(), [](const auto& t) {
        return t.tipo == SuperficieGrabada::Trazo::Glifo && t.glifo == 26;
    }));
    EXPECT_NE(Dibujo(enviado).find("REL1.CNF"), std::string::npos);
}

}  // namespace
