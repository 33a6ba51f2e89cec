// Group images built from the records of a configuration file: packing,
// the record checks, the event-text slots, the display's block list and the
// order of the input terminals.
#include "link/imagen_grupo.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "configdb_fixture.h"
#include "platform/db.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

using configdb_test::Grupo;
using configdb_test::SetGroups;

// A text of the event-text table: its first byte, then zeros to 24 bytes.
std::string EventText(const std::string& firstByte) {
    return firstByte + std::string(46, '0');
}

class ImagenGrupoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary());
        ruta = folder.file("linea.cnf");
        db::Database::create(ruta);
    }

    // A table of records holding only their image.
    void table(const std::string& name, const std::vector<std::string>& texts) {
        auto bd = db::Database::open(ruta);
        bd->execute("CREATE TABLE " + db::quoteName(name) + " (Indice INTEGER, Codificacion TEXT)");
        db::Database::Transaction cambios(*bd);
        for (std::size_t k = 0; k < texts.size(); ++k)
            bd->execute("INSERT INTO " + db::quoteName(name) + " VALUES (?, ?)",
                        {static_cast<long long>(k + 1), texts[k]});
        cambios.commit();
    }

    // "Grafico COMU" with its fields, one row per image: the kind given, the
    // code, flags and place read from the image's bytes 0, 1, 9, 10 and 11.
    void display(const std::vector<std::pair<int, std::string>>& filas) {
        auto bd = db::Database::open(ruta);
        bd->execute(
            "CREATE TABLE IF NOT EXISTS \"Grafico COMU\" (Identificador SMALLINT, apaN2 SMALLINT, apa SMALLINT, "
            "cpu SMALLINT, oper_b SMALLINT DEFAULT 0, oper_c SMALLINT DEFAULT 0, oper_d SMALLINT DEFAULT 0, "
            "donde SMALLINT DEFAULT 0, txt TEXT DEFAULT '', txt_m TEXT DEFAULT '', txt_u TEXT DEFAULT '', "
            "unidad_m SMALLINT DEFAULT 0, txtb0 TEXT DEFAULT '', txtb1 TEXT DEFAULT '', x SMALLINT, y SMALLINT, "
            "pag SMALLINT, Codificacion TEXT)");
        db::Database::Transaction cambios(*bd);
        int siguiente = 1;
        for (const auto& fila : filas) {
            const int tipo = fila.first;
            const std::string& hex = fila.second;
            const auto byte = [&hex](int b) { return std::stoi(hex.substr(2 * b, 2), nullptr, 16); };
            const int id = tipo == 25 ? 2000 : siguiente++;
            bd->execute("INSERT INTO \"Grafico COMU\" (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {id, tipo, byte(0), byte(1), byte(9), byte(10), byte(11), hex});
        }
        cambios.commit();
    }

    // Rows of a table with a kind column ("TextoEventos COMU", "Entradas CTRL").
    void kindTable(const std::string& name, const std::string& kindColumn,
                   const std::vector<std::pair<std::string, std::string>>& rows) {
        auto bd = db::Database::open(ruta);
        bd->execute("CREATE TABLE " + db::quoteName(name) + " (Indice INTEGER, NombreAjuste TEXT, " +
                    kindColumn + " TEXT, Codificacion TEXT)");
        for (std::size_t k = 0; k < rows.size(); ++k)
            bd->execute("INSERT INTO " + db::quoteName(name) + " VALUES (?, '', ?, ?)",
                        {static_cast<long long>(k + 1), rows[k].first, rows[k].second});
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }

    testing_support::TempFolder folder;
    testing_support::ScriptedUi ui;
    std::string ruta;
    ImagenGrupo imagen;
};

TEST_F(ImagenGrupoTest, RecordsArePackedBackToBackLowestByteFirst) {
    table("ANDs PROT", {"010203040506", "0708090A0B0C"});
    ASSERT_TRUE(CargaAjustesDeTabla(ruta, "ANDs PROT", imagen));
    EXPECT_EQ(imagen.palabras[0], 0x04030201);
    EXPECT_EQ(imagen.palabras[1], 0x08070605);
    EXPECT_EQ(imagen.palabras[2], 0x0C0B0A09);
    EXPECT_EQ(imagen.palabras[3], 0);
    EXPECT_EQ(imagen.usadas, 3u);
    EXPECT_EQ(imagen.byte(6), 0x07);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImagenGrupoTest, TheLastWordIsCompletedWithZeros) {
    table("Entradas PROT", {"01", "02", "03", "04", "05"});
    ASSERT_TRUE(CargaAjustesDeTabla(ruta, "Entradas PROT", imagen));
    EXPECT_EQ(imagen.palabras[0], 0x04030201);
    EXPECT_EQ(imagen.palabras[1], 0x00000005);
    EXPECT_EQ(imagen.usadas, 2u);
}

TEST_F(ImagenGrupoTest, ATableWithoutRecordsGivesAnEmptyImage) {
    table("Salidas PROT", {});
    ASSERT_TRUE(CargaAjustesDeTabla(ruta, "Salidas PROT", imagen));
    EXPECT_EQ(imagen.usadas, 0u);
    EXPECT_EQ(imagen.palabras, ImagenGrupo{}.palabras);
}

struct BadRecordCase {
    std::vector<std::string> texts;
    std::int16_t text;  // the dictionary text of the box
    std::vector<std::string> arguments;
    friend void PrintTo(const BadRecordCase& c, std::ostream* os) { *os << c.text; }
};

class BadRecords : public ImagenGrupoTest, public ::testing::WithParamInterface<BadRecordCase> {};

// Sending such a record would shift or zero the relay's settings.
TEST_P(BadRecords, StopTheLoaderWithAClearMessage) {
    table("ANDs PROT", GetParam().texts);
    EXPECT_FALSE(CargaAjustesDeTabla(ruta, "ANDs PROT", imagen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              gDiccionario.TextoConArgumentos(GetParam().text, GetParam().arguments) + " (100)");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, gDiccionario.Texto(148));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecords,
    ::testing::Values(
        BadRecordCase{
            {"000000000000", "00G100000000"}, 3100, {"ANDs PROT", "record with Indice 2", "00G100000000"}},
        BadRecordCase{{"000000000000", ""}, 3101, {"ANDs PROT", "record with Indice 2", "0", "12"}},
        BadRecordCase{{"0000000000"}, 3101, {"ANDs PROT", "record with Indice 1", "10", "12"}},
        BadRecordCase{{"0000000000000"}, 3101, {"ANDs PROT", "record with Indice 1", "13", "12"}},
        BadRecordCase{{"00000000000 "}, 3100, {"ANDs PROT", "record with Indice 1", "00000000000 "}}));

// A record is named as the forms name it, by its Indice, which need not be
// its position; rows without an Indice go by their position.
TEST_F(ImagenGrupoTest, ABadRecordIsNamedByItsIndiceElseByItsPosition) {
    {
        auto bd = db::Database::open(ruta);
        bd->execute("CREATE TABLE [Salidas PROT] (Indice INTEGER, Codificacion TEXT)");
        bd->execute("INSERT INTO [Salidas PROT] VALUES (12, '000000000000'), (5, '0000000000')");
        bd->execute("CREATE TABLE Otra (Codificacion TEXT)");
        bd->execute("INSERT INTO Otra VALUES ('0102'), ('0304'), ('03X4')");
    }
    EXPECT_FALSE(CargaAjustesDeTabla(ruta, "Salidas PROT", imagen));
    EXPECT_FALSE(CargaAjustesDeTabla(ruta, "Otra", imagen));
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  "Table Salidas PROT, record with Indice 5: the relay image has 10 hexadecimal "
                  "digits; the relay takes 12. (100)",
                  "Table Otra, record 3: the relay image \"03X4\" is not hexadecimal. (100)"}));
}

TEST_F(ImagenGrupoTest, ATableOfUnknownLayoutTakesItsWidthFromItsFirstRecord) {
    table("Otra", {"0102", "0304"});
    ASSERT_TRUE(CargaAjustesDeTabla(ruta, "Otra", imagen));
    EXPECT_EQ(imagen.palabras[0], 0x04030201);

    table("Vacia", {"", "0304"});
    EXPECT_FALSE(CargaAjustesDeTabla(ruta, "Vacia", imagen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3109, "Vacia") + " (100)");
}

TEST_F(ImagenGrupoTest, ExactlyTheImageSizeFitsAndOneRecordMoreFails) {
    table("Eventos PROT", std::vector<std::string>(901, "01020304"));
    ASSERT_TRUE(CargaAjustesDeTabla(ruta, "Eventos PROT", imagen));
    EXPECT_EQ(imagen.palabras[900], 0x04030201);
    EXPECT_EQ(imagen.usadas, 901u);

    table("Eventos CTRL", std::vector<std::string>(902, "01020304"));
    ImagenGrupo otra;
    EXPECT_FALSE(CargaAjustesDeTabla(ruta, "Eventos CTRL", otra));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3107, "Eventos CTRL") + " (108)");
}

TEST_F(ImagenGrupoTest, AFileThatDoesNotOpenIsReportedWithItsModuleInDebugMode) {
    gDepuracion = true;
    EXPECT_FALSE(CargaAjustesDeTabla(folder.file("falta.cnf"), "ANDs PROT", imagen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text.rfind("MODULO CargaAjustesDeTabla()\r" + gDiccionario.Texto(529) + " 101.", 0),
        0u)
        << ui.messages[0].text;
}

// The image of record k of a table whose records are `bytes` long: byte 0
// is k, the other bytes zero.
std::string Record(int k, int bytes) {
    const char hex[] = "0123456789ABCDEF";
    return std::string{hex[k / 16 % 16], hex[k % 16]} + std::string(2 * static_cast<std::size_t>(bytes) - 2, '0');
}

struct PlacesCase {
    const char* nombre;
    const char* tabla;
    int bytes;                        // of one record
    std::int16_t entidades;           // the model's NumeroEntidades for it
    std::vector<db::Value> indices;   // the records' Indice, in stored order
    std::vector<int> enviados;        // the records the image holds, by their first byte, in order
    std::vector<const char*> fallos;  // else what the message says of the table, fault by fault
    std::int16_t aparamenta = 0;      // the model's switchgear items (0: no switchgear group)
    long long plazas = 0;             // the table's places, where they are not `entidades`
    friend void PrintTo(const PlacesCase& c, std::ostream* os) { *os << c.nombre; }
};

// A table of three records whose first one is stored last: it still fills place 1.
PlacesCase FirstStoredLast(const char* nombre, const char* tabla, int bytes) {
    return PlacesCase{nombre, tabla, bytes, 3, {2, 3, 1}, {1, 2, 3}, {}};
}

class RecordPlaces : public ImagenGrupoTest, public ::testing::WithParamInterface<PlacesCase> {};

// The record with Indice i fills place i of the image, however the table
// stores them; a record missing, repeated, or with an Indice that is not a
// whole number or past the model's count stops the loader, naming them.
TEST_P(RecordPlaces, FollowTheIndiceOrStopTheLoader) {
    const PlacesCase& c = GetParam();
    std::vector<GrupoCONST> grupos = {Grupo("TiempoPrevio CTRL", 2), Grupo(c.tabla, c.entidades)};
    if (c.aparamenta > 0) grupos.push_back(Grupo("Aparamenta CTRL", c.aparamenta));
    SetGroups(grupos);
    {
        auto bd = db::Database::open(ruta);
        bd->execute("CREATE TABLE " + db::quoteName(c.tabla) + " (Indice INTEGER, Codificacion TEXT)");
        // A record's first byte is its Indice, or EE for one that has none.
        for (const db::Value& k : c.indices)
            bd->execute("INSERT INTO " + db::quoteName(c.tabla) + " VALUES (?, ?)",
                        {k, Record(k.type() == db::Value::Type::Integer ? static_cast<int>(k.toInt()) : 0xEE, c.bytes)});
    }

    const bool cargada = CargaAjustesDeTabla(ruta, c.tabla, imagen);

    if (!c.fallos.empty()) {
        EXPECT_FALSE(cargada);
        std::string detalle;
        for (const char* f : c.fallos) detalle += (detalle.empty() ? "" : "; ") + std::string(f);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3760) + "\r\n" + "Table \"" +
                                                           c.tabla + "\" (Indice 1 to " +
                                                           std::to_string(c.plazas ? c.plazas : c.entidades) +
                                                           "): " + detalle + " (100)"});
        return;
    }
    ASSERT_TRUE(cargada) << ::testing::PrintToString(messageTexts());
    const auto b = static_cast<std::size_t>(c.bytes);
    EXPECT_EQ(imagen.usadas, (b * c.enviados.size() + 3) / 4);
    for (std::size_t r = 0; r < c.enviados.size(); ++r) {
        EXPECT_EQ(imagen.byte(b * r), c.enviados[r]) << "place " << r + 1;
        for (std::size_t k = 1; k < b; ++k) EXPECT_EQ(imagen.byte(b * r + k), 0) << "place " << r + 1;
    }
    EXPECT_EQ(imagen.byte(b * c.enviados.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordPlaces,
    ::testing::Values(
        PlacesCase{"ConditionsInOrder", "Actuacion CTRL", 20, 4, {1, 2, 3, 4}, {1, 2, 3, 4}, {}},
        // Stored out of order, as another database tool may leave them.
        PlacesCase{"ConditionStoredLast", "Fallo CTRL", 20, 4, {1, 2, 4, 3}, {1, 2, 3, 4}, {}},
        PlacesCase{"TimersShuffled", "TiempoFallo CTRL", 2, 5, {5, 3, 1, 4, 2}, {1, 2, 3, 4, 5}, {}},
        PlacesCase{"ConditionMissingInTheMiddle", "Actuacion CTRL", 20, 4, {1, 2, 4}, {}, {"Indice 3 missing"}},
        PlacesCase{"TimerMissing", "TiempoFallo CTRL", 2, 8, {1, 2, 3, 4, 6, 7, 8}, {}, {"Indice 5 missing"}},
        PlacesCase{"RunsMissing", "Exito CTRL", 20, 9, {2, 6, 9}, {}, {"Indice 1, 3-5, 7, 8 missing"}},
        PlacesCase{"NoneAtAll", "Exito CTRL", 20, 4, {}, {}, {"Indice 1-4 missing"}},
        PlacesCase{"EventRepeated", "Eventos PROT", 4, 3, {1, 2, 2, 3}, {}, {"Indice 2 held by more than one record"}},
        PlacesCase{"TimerNotANumber",
                   "TiempoSalida CTRL",
                   2,
                   3,
                   {1, db::Value("abc"), 3},
                   {},
                   {"Indice 2 missing", "Indice 'abc' not a whole number"}},
        PlacesCase{"ConditionWithAnEmptyIndice",
                   "Fallo CTRL",
                   20,
                   3,
                   {1, 2, 3, db::Value("")},
                   {},
                   {"Indice '' not a whole number"}},
        PlacesCase{"EventWithoutIndice", "Eventos PROT", 4, 2, {1, 2, db::Value()}, {}, {"Indice Null not a whole number"}},
        // A record past the model's count does not stand in for a missing one.
        PlacesCase{"OneMissingAndOnePastTheModel",
                   "Fallo CTRL",
                   20,
                   3,
                   {1, 3, 4},
                   {},
                   {"Indice 2 missing", "Indice 4 outside 1 to 3"}},
        PlacesCase{"AModelWithoutConditions", "Actuacion CTRL", 20, 0, {1, 2}, {}, {"Indice 1, 2 outside 1 to 0"}},
        // Indices that are not whole numbers, as a person reads them:
        // fractions by value, texts with their numbers by value, Null last.
        PlacesCase{"NotWholeInReadingOrder",
                   "Eventos PROT",
                   4,
                   2,
                   {1, db::Value("x10"), db::Value(), db::Value("x2"), 2, db::Value(12.5), db::Value(""),
                    db::Value("X1"), db::Value(2.25)},
                   {},
                   {"Indice '2.25', '12.5', '', 'X1', 'x2', 'x10', Null not a whole number"}},
        PlacesCase{"ManyNotWholeAreCutWithTheRestCounted",
                   "Eventos PROT",
                   4,
                   1,
                   [] {
                       std::vector<db::Value> indices = {1};
                       for (int k = 33; k >= 1; --k) indices.push_back(db::Value("x" + std::to_string(k)));
                       return indices;
                   }(),
                   {},
                   {"Indice 'x1', 'x2', 'x3', 'x4', 'x5', 'x6', 'x7', 'x8', 'x9', 'x10', 'x11', 'x12', 'x13', "
                    "'x14', 'x15', 'x16', 'x17', 'x18', 'x19', 'x20' not a whole number, and 13 more"}},
        // Every table placed by Indice: the first record stored last still
        // fills place 1 (TiempoFallo, Fallo and Eventos PROT are above).
        FirstStoredLast("EntradasPROT", "Entradas PROT", 1),
        FirstStoredLast("ANDsPROT", "ANDs PROT", 6),
        FirstStoredLast("SalidasPROT", "Salidas PROT", 6),
        FirstStoredLast("TiempoAperturaCierreCTRL", "TiempoAperturaCierre CTRL", 2),
        FirstStoredLast("TiempoSalidaCTRL", "TiempoSalida CTRL", 2),
        FirstStoredLast("EsperaConfirmacionCTRL", "EsperaConfirmacion CTRL", 2),
        FirstStoredLast("TiempoEntradasCTRL", "TiempoEntradas CTRL", 2),
        FirstStoredLast("SalidasCTRL", "Salidas CTRL", 6),
        FirstStoredLast("EventosCTRL", "Eventos CTRL", 4),
        FirstStoredLast("BitMandoCTRL", "BitMando CTRL", 4),
        FirstStoredLast("ActuacionCTRL", "Actuacion CTRL", 20),
        FirstStoredLast("ExitoCTRL", "Exito CTRL", 20),
        FirstStoredLast("EventosCOMU", "Eventos COMU", 4),
        FirstStoredLast("LEDsCOMU", "LEDs COMU", 6),
        // The fixture's model has two orders, so their table stays at two.
        PlacesCase{"TiempoPrevioCTRL", "TiempoPrevio CTRL", 2, 2, {2, 1}, {1, 2}, {}},
        // One record describes every switchgear item.
        PlacesCase{"SwitchgearIsOneRecord", "Aparamenta CTRL", 4, 4, {2}, {}, {"Indice 1 missing", "Indice 2 outside 1 to 1"}, 0, 1},
        // Two switchgear timers per item (3 items), whatever the model's own
        // count for their table (4) says.
        PlacesCase{"SwitchgearTimersTwoPerItem",
                   "TiempoAperturaCierre CTRL",
                   2,
                   4,
                   {2, 3, 4, 5, 6, 1},
                   {1, 2, 3, 4, 5, 6},
                   {},
                   3},
        PlacesCase{"SwitchgearTimersShortOfTwoPerItem",
                   "TiempoAperturaCierre CTRL",
                   2,
                   4,
                   {1, 2, 3, 4},
                   {},
                   {"Indice 5, 6 missing"},
                   3,
                   6}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A table whose group the model lacks is never sent; built anyway, it packs
// as it stands.
TEST_F(ImagenGrupoTest, AConditionTableOfAModelWithoutItsGroupPacksAsItStands) {
    SetGroups({Grupo("ANDs PROT", 2, 0)});
    table("Fallo CTRL", {Record(2, 20), Record(5, 20)});
    ASSERT_TRUE(CargaAjustesDeTabla(ruta, "Fallo CTRL", imagen));
    EXPECT_EQ(imagen.byte(0), 2);
    EXPECT_EQ(imagen.byte(20), 5);
    EXPECT_EQ(imagen.usadas, 10u);
}

// 8 communication and 16 control events: protection texts from slot 0,
// control texts from slot 72, communication texts from slot 88.
TEST_F(ImagenGrupoTest, EventTextsGoToTheirKindsSlots) {
    SetGroups({Grupo("Eventos PROT", 16, 0), Grupo("Eventos CTRL", 16, 1), Grupo("Eventos COMU", 8, 2)});
    EXPECT_EQ(PrimeraRanuraEventos("prot"), 0);
    EXPECT_EQ(PrimeraRanuraEventos("cont"), 72);
    EXPECT_EQ(PrimeraRanuraEventos("comu"), 88);
    kindTable("TextoEventos COMU", "TipoTexto",
              {{"prot", EventText("50")},
               {"prot", EventText("51")},
               {"cont", EventText("43")},
               {"comu", EventText("4D")},
               {"comu", EventText("4E")}});
    ASSERT_TRUE(CargaAjustesDeTablaTextoEventos(ruta, imagen)) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(imagen.palabras[0], 0x50);
    EXPECT_EQ(imagen.palabras[6], 0x51);
    EXPECT_EQ(imagen.palabras[12], 0);
    EXPECT_EQ(imagen.palabras[432], 0x43);
    EXPECT_EQ(imagen.palabras[528], 0x4D);
    EXPECT_EQ(imagen.palabras[534], 0x4E);
    for (std::size_t w : {1u, 5u, 13u, 431u, 438u, 527u, 540u, 575u}) EXPECT_EQ(imagen.palabras[w], 0) << w;
    EXPECT_EQ(imagen.usadas, 540u);
}

// Without control events the control texts have no slots: they must not
// land on the protection texts.
TEST_F(ImagenGrupoTest, ControlTextsWithoutControlEventsLeaveTheProtectionTextsAlone) {
    SetGroups({Grupo("Eventos PROT", 16, 0), Grupo("Eventos COMU", 16, 2)});
    EXPECT_EQ(PrimeraRanuraEventos("cont"), std::nullopt);
    kindTable("TextoEventos COMU", "TipoTexto",
              {{"prot", EventText("50")}, {"cont", EventText("43")}, {"comu", EventText("4D")}});
    ASSERT_TRUE(CargaAjustesDeTablaTextoEventos(ruta, imagen));
    EXPECT_EQ(imagen.palabras[0], 0x50);
    EXPECT_EQ(imagen.palabras[6], 0);
    EXPECT_EQ(imagen.palabras[480], 0x4D);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImagenGrupoTest, TextsOfAnUnknownKindFollowTheTextBeforeThem) {
    SetGroups({Grupo("Eventos PROT", 16, 0), Grupo("Eventos COMU", 16, 2)});
    kindTable("TextoEventos COMU", "TipoTexto",
              {{"prot", EventText("50")}, {"PROT", EventText("51")}, {"", EventText("52")}});
    ASSERT_TRUE(CargaAjustesDeTablaTextoEventos(ruta, imagen));
    EXPECT_EQ(imagen.palabras[6], 0x51);
    EXPECT_EQ(imagen.palabras[12], 0x52);
}

struct SlotFailureCase {
    int comunicacion;
    int control;
    std::vector<std::pair<std::string, std::string>> rows;
    std::string kind;
};

class SlotFailures : public ImagenGrupoTest, public ::testing::WithParamInterface<SlotFailureCase> {};

TEST_P(SlotFailures, StopTheLoader) {
    SetGroups({Grupo("Eventos PROT", 16, 0),
               Grupo("Eventos CTRL", static_cast<std::int16_t>(GetParam().control), 1),
               Grupo("Eventos COMU", static_cast<std::int16_t>(GetParam().comunicacion), 2)});
    kindTable("TextoEventos COMU", "TipoTexto", GetParam().rows);
    EXPECT_FALSE(CargaAjustesDeTablaTextoEventos(ruta, imagen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3106, "TextoEventos COMU", GetParam().kind) + " (100)");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotFailures,
    ::testing::Values(
        // More communication events than the list has slots.
        SlotFailureCase{100, 0, {{"comu", EventText("4D")}}, "comu"},
        SlotFailureCase{40, 60, {{"cont", EventText("43")}}, "cont"},
        // Three protection texts where the control texts start at slot 2.
        SlotFailureCase{16,
                        78,
                        {{"prot", EventText("50")}, {"prot", EventText("51")}, {"prot", EventText("52")}},
                        "prot"},
        // The last communication text past slot 95.
        SlotFailureCase{1, 0, {{"comu", EventText("4D")}, {"comu", EventText("4E")}}, "comu"}));

TEST_F(ImagenGrupoTest, TheDisplayRewritesItsBlockList) {
    GrupoCONST grafico = Grupo("Grafico COMU", 64, 2);
    grafico.indice[0] = 12;
    grafico.indice[1] = 0;
    grafico.indice[5] = 7;  // beyond the closing 0: kept
    SetGroups({Grupo("LEDs COMU", 8, 2), grafico});
    display({{21, "0B0441424300000000030A00"}, {25, "8052454C3100000000434E46"}, {21, "0B0458000000000000040100"}});
    ASSERT_TRUE(CargaAjustesDeTablaGrafico(ruta, imagen)) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(imagen.usadas, 13u);  // 9 data words and 4 zero words
    EXPECT_EQ(imagen.palabras[0], 0x4241040B);
    EXPECT_EQ(imagen.palabras[8], 0x00010400);
    EXPECT_EQ(GruposCONST[1].indice[0], 12);
    EXPECT_EQ(GruposCONST[1].indice[1], 12);
    EXPECT_EQ(GruposCONST[1].indice[2], 0);
    EXPECT_EQ(GruposCONST[1].indice[5], 7);
    EXPECT_EQ(GruposCONST[0].indice[0], 1);
}

TEST_F(ImagenGrupoTest, AnEmptyDisplayTravelsInOneBlockAndAFullOneInSeventeen) {
    GrupoCONST grafico = Grupo("Grafico COMU", 64, 2);
    SetGroups({grafico});
    display({});
    ASSERT_TRUE(CargaAjustesDeTablaGrafico(ruta, imagen));
    EXPECT_EQ(imagen.usadas, 4u);
    EXPECT_EQ(GruposCONST[0].indice[0], 12);
    EXPECT_EQ(GruposCONST[0].indice[1], 0);

    display(std::vector<std::pair<int, std::string>>(64, {21, "0B0441424300000000030A00"}));
    ImagenGrupo llena;
    ASSERT_TRUE(CargaAjustesDeTablaGrafico(ruta, llena));
    EXPECT_EQ(llena.usadas, 196u);
    for (std::size_t k = 0; k < 17; ++k) EXPECT_EQ(GruposCONST[0].indice[k], 12) << k;
    EXPECT_EQ(GruposCONST[0].indice[17], 0);
}

TEST_F(ImagenGrupoTest, ADisplayOfAModelWithoutOneChangesNoBlockList) {
    SetGroups({Grupo("LEDs COMU", 8, 2)});
    display({{21, "0B0441424300000000030A00"}});
    ASSERT_TRUE(CargaAjustesDeTablaGrafico(ruta, imagen));
    EXPECT_EQ(GruposCONST[0].indice[0], 1);
    EXPECT_EQ(GruposCONST[0].indice[1], 0);
}

TEST_F(ImagenGrupoTest, ADisplayBeyondSeventyFiveBlocksFails) {
    SetGroups({Grupo("Grafico COMU", 64, 2)});
    // 299 records: 897 data words, 901 words in all: 76 blocks.
    display(std::vector<std::pair<int, std::string>>(299, {21, "0B0441424300000000030A00"}));
    EXPECT_FALSE(CargaAjustesDeTablaGrafico(ruta, imagen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3105, 901) + " (108)");
    EXPECT_EQ(GruposCONST[0].indice[0], 1);  // the list is left as it was
}

// The table holds the kinds in preparation order; the relay takes them as
// digital inputs, orders, switchgear contacts, pulse inputs.
TEST_F(ImagenGrupoTest, InputTerminalsGoInKindOrderEachOnlyWithItsGroup) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Apa", "A1"}, {"Apa", "A2"}, {"Orden", "0A"}, {"ED", "E1"}, {"ED", "E2"}, {"Pulsos", "F1"}};
    kindTable("Entradas CTRL", "TipoEntrada", rows);
    SetGroups({Grupo("Aparamenta CTRL", 1), Grupo("TiempoPrevio CTRL", 1), Grupo("TiempoEntradas CTRL", 2),
               Grupo("EntradasPulsos CTRL", 1), Grupo("Entradas CTRL", 6)});
    ASSERT_TRUE(CargaAjustesEntradasCTRL(ruta, imagen)) << ::testing::PrintToString(messageTexts());
    // E1 E2 0A A1 | A2 F1 00 00
    EXPECT_EQ(static_cast<std::uint32_t>(imagen.palabras[0]), 0xA10AE2E1u);
    EXPECT_EQ(static_cast<std::uint32_t>(imagen.palabras[1]), 0x0000F1A2u);
    EXPECT_EQ(imagen.usadas, 2u);

    SetGroups({Grupo("Aparamenta CTRL", 1), Grupo("Entradas CTRL", 2)});
    ImagenGrupo soloAparamenta;
    ASSERT_TRUE(CargaAjustesEntradasCTRL(ruta, soloAparamenta));
    EXPECT_EQ(static_cast<std::uint32_t>(soloAparamenta.palabras[0]), 0xA2A1u);
    EXPECT_EQ(soloAparamenta.usadas, 1u);
}

TEST_F(ImagenGrupoTest, AnInputTerminalThatIsNotHexNamesItsKindAndIndice) {
    kindTable("Entradas CTRL", "TipoEntrada", {{"Apa", "01"}, {"Orden", "0A"}, {"Orden", "Z1"}});
    SetGroups({Grupo("TiempoPrevio CTRL", 2), Grupo("Entradas CTRL", 2)});
    EXPECT_FALSE(CargaAjustesEntradasCTRL(ruta, imagen));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{
                                  "Table Entradas CTRL (Orden), record with Indice 3: the relay image \"Z1\" "
                                  "is not hexadecimal. (100)"});
}

}  // namespace
