// The three manoeuvre condition forms through their widgets: picked command
// bits and external states, the marks of the condition list, and the
// record's four fields and image.
#include "controlforms/ui/formulario_condicion.h"

#include <QGroupBox>
#include <fstream>
#include <tuple>

#include "control_fixture.h"
#include "link/imagen_grupo.h"
#include "report/informe.h"

namespace {

using control_test::ControlGuiTest;

struct Forma {
    const char* nombre;
    const char* tabla;
    int registros;  // 8 manoeuvres of the full demo model
};
void PrintTo(const Forma& forma, std::ostream* os) { *os << forma.nombre; }

// A user's view of a condition form.
class CondicionGuiTest : public ControlGuiTest {
protected:
    // A user's click on row `fila` of a list.
    void pulsa(const char* nombre, int fila) {
        QListWidget* l = listaW(nombre);
        ASSERT_NE(l->item(fila), nullptr);
        l->scrollToItem(l->item(fila));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(fila)).center());
    }
    std::vector<std::string> condiciones() const {
        std::vector<std::string> textos;
        QListWidget* l = listaW("lst_lista3");
        for (int i = 0; i < l->count(); ++i)
            textos.push_back((l->item(i)->isSelected() ? "1 " : "0 ") + l->item(i)->text().toStdString());
        return textos;
    }
    std::string texto(const char* lista, int fila) const { return listaW(lista)->item(fila)->text().toStdString(); }
};

class CondicionTest : public CondicionGuiTest, public ::testing::WithParamInterface<Forma> {
protected:
    void SetUp() override {
        CondicionGuiTest::SetUp();
        connect(envio_test::kDemoFull);
        ASSERT_TRUE(abreControl(GetParam().nombre)) << ::testing::PrintToString(messageTexts());
        ui.messages.clear();
    }
    std::string registro(int indice, const char* nombre) const { return campo(GetParam().tabla, indice, nombre); }
};

TEST_P(CondicionTest, PickedSignalsAndTheirMarksBecomeTheRecord) {
    EXPECT_EQ(lista()->count(), GetParam().registros);
    // Every command bit of the configuration, every named external state of the model.
    EXPECT_EQ(listaW("lst_lista1")->count(), static_cast<int>(filas(gFicheroTrabajo, "BitMando CTRL", {"Indice"}).size()));
    EXPECT_EQ(listaW("lst_lista2")->count(), 16);
    EXPECT_EQ(control<QGroupBox>("SSFrame3")->title().toStdString(), text(2252));
    elige(lista(), 1);
    EXPECT_EQ(contador(), "2/" + std::to_string(GetParam().registros));

    pulsa("lst_lista2", 0);
    pulsa("lst_lista1", 7);
    pulsa("lst_lista1", 2);
    // Command bits first, in list order, then the states; all unmarked.
    EXPECT_EQ(condiciones(), (std::vector<std::string>{"0 " + texto("lst_lista1", 2), "0 " + texto("lst_lista1", 7),
                                                       "0 " + texto("lst_lista2", 0)}));
    pulsa("lst_lista3", 1);
    EXPECT_TRUE(visible("btn_SaveChanges"));
    gGuardado = true;
    click("btn_SaveChanges");
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(registro(2, "MascaraBitMando"), "0000000000000084");
    EXPECT_EQ(registro(2, "ValorBitMando"), "0000000000000080");
    EXPECT_EQ(registro(2, "MascaraEstado"), "0001");
    EXPECT_EQ(registro(2, "ValorEstado"), "0000");
    EXPECT_EQ(registro(2, "Codificacion"), "8400000000000000010080000000000000000000");

    // A deselected signal comes back unmarked.
    pulsa("lst_lista1", 7);
    pulsa("lst_lista1", 7);
    EXPECT_EQ(condiciones()[1], "0 " + texto("lst_lista1", 7));
    // Undo shows the stored condition again.
    click("btn_UndoChanges");
    EXPECT_EQ(condiciones()[1], "1 " + texto("lst_lista1", 7));
    EXPECT_FALSE(visible("btn_SaveChanges"));

    // Nothing picked: the unused condition.
    pulsa("lst_lista1", 2);
    pulsa("lst_lista1", 7);
    pulsa("lst_lista2", 0);
    EXPECT_TRUE(condiciones().empty());
    click("btn_SaveChanges");
    EXPECT_EQ(registro(2, "Codificacion"), "0000000000000000000000000000000000001111");
    EXPECT_EQ(registro(1, "Codificacion"), "0000000000000000000000000000000000001111");
}

TEST_P(CondicionTest, TheRelayGivesBackWhatTheFormSent) {
    enviaTodo();
    elige(lista(), GetParam().registros - 1);
    pulsa("lst_lista1", listaW("lst_lista1")->count() - 1);
    pulsa("lst_lista2", 7);
    pulsa("lst_lista3", 1);
    click("btn_SaveChanges");
    ui.messages.clear();
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    const std::string vuelta = recibeEnNuevo();
    const std::vector<std::string> campos = {"MascaraBitMando", "MascaraEstado", "ValorBitMando", "ValorEstado",
                                             "Codificacion"};
    EXPECT_EQ(filas(vuelta, GetParam().tabla, campos), filas(gFicheroTrabajo, GetParam().tabla, campos));
    EXPECT_EQ(registro(GetParam().registros, "ValorEstado"), "0080");
}

// The condition record has bits for 16 external states: a seventeenth to
// twentieth named state is not offered, so it can never look chosen and then
// be dropped by the save.
TEST_P(CondicionTest, StatesPastTheSixteenthAreNotOffered) {
    cierra();
    auto modelo = db::Database::open(gDirModelos + envio_test::kDemoFull.baseDatos);
    for (int k = 17; k <= 20; ++k)
        modelo->execute("INSERT INTO [QZ_tarvo Estados Externos CTRL] (Entrada) VALUES (?)",
                        {"State " + std::to_string(k)});
    modelo.reset();
    ASSERT_TRUE(abreControl(GetParam().nombre));
    ASSERT_EQ(listaW("lst_lista2")->count(), 16);
    pulsa("lst_lista2", 15);
    click("btn_SaveChanges");
    EXPECT_EQ(registro(1, "MascaraEstado"), "8000");
}

// External state j is the (j+1)-th named state of the model: a record without
// a name is not counted, a name of blanks is counted but cannot take part.
TEST_P(CondicionTest, AStateNamedByBlanksKeepsItsNumberButCannotTakePart) {
    cierra();
    exec(gDirModelos + envio_test::kDemoFull.baseDatos,
         "UPDATE [QZ_tarvo Estados Externos CTRL] SET Entrada = CASE rowid WHEN 2 THEN '   ' WHEN 3 THEN '' "
         "ELSE NULL END WHERE rowid IN (2, 3, 4)");
    ASSERT_TRUE(abreControl(GetParam().nombre));
    QListWidget* estados = listaW("lst_lista2");
    ASSERT_EQ(estados->count(), 14);
    EXPECT_EQ(texto("lst_lista2", 1), "   ");
    EXPECT_EQ(texto("lst_lista2", 2), "Feeder earthed");
    pulsa("lst_lista2", 1);
    EXPECT_FALSE(estados->item(1)->isSelected());
    EXPECT_FALSE(visible("btn_SaveChanges"));
    pulsa("lst_lista2", 2);
    pulsa("lst_lista3", 0);
    click("btn_SaveChanges");
    EXPECT_EQ(registro(1, "MascaraEstado"), "0004");
    EXPECT_EQ(registro(1, "ValorEstado"), "0004");
}

constexpr Forma kFormas[] = {Forma{"cnt_CondiActuacion", "Actuacion CTRL", 32},
                             Forma{"cnt_CondFallo", "Fallo CTRL", 24}, Forma{"cnt_CondiExito", "Exito CTRL", 8}};

INSTANTIATE_TEST_SUITE_P(Formularios, CondicionTest, ::testing::ValuesIn(kFormas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The four fields and the image of a condition record as a test stores them;
// nullptr stores Null.
struct CamposCondicion {
    const char* mascaraBitMando;
    const char* mascaraEstado;
    const char* valorBitMando;
    const char* valorEstado;
    const char* codificacion;
};

void GuardaCampos(const char* tabla, const CamposCondicion& campos, int indice) {
    std::vector<db::Value> valores;
    for (const char* v : {campos.mascaraBitMando, campos.mascaraEstado, campos.valorBitMando, campos.valorEstado,
                          campos.codificacion})
        valores.push_back(v ? db::Value(v) : db::Value());
    valores.emplace_back(indice);
    db::Database::open(gFicheroTrabajo)
        ->execute("UPDATE " + db::quoteName(tabla) +
                      " SET MascaraBitMando = ?, MascaraEstado = ?, ValorBitMando = ?, ValorEstado = ?, "
                      "Codificacion = ? WHERE Indice = ?",
                  valores);
}

// Command bits 2 and 7 take part, bit 7 must be 1; external state 0 takes
// part and must be 0. Its image, field by field low byte first.
constexpr const char* kImagen = "8400000000000000" "0100" "8000000000000000" "0000";

// A damaged record of a form's table, reached by the form's own buttons past
// a sound record with another condition: the warning names it, and a save
// writes that record alone, fields and image anew from the condition shown.
// Once, showing a damaged record failed and left the previous record on the
// screen, and a save wrote it over the damaged one.
struct Danyo {
    const char* nombre;
    CamposCondicion guardado;  // record 3
    std::int16_t aviso;
    const char* campos;  // the fields the warning names
    bool enviable;       // the table can be sent before the save
};
void PrintTo(const Danyo& danyo, std::ostream* os) { *os << danyo.nombre; }

constexpr Danyo kDanyos[] = {
    Danyo{"ImageDamaged",
          {"0000000000000084", "0001", "0000000000000080", "0000", "84000000000000000100800000000000000000G0"},
          3530, "Codificacion", false},
    Danyo{"FieldsDamaged", {"00000000000000G4", nullptr, "0000000000000080", "", kImagen}, 3521,
          "MascaraBitMando, MascaraEstado, ValorEstado", true},
};

class CondicionDanadaTest : public CondicionGuiTest,
                            public ::testing::WithParamInterface<std::tuple<Forma, Danyo>> {
protected:
    static constexpr int kDanado = 3;
    // Every field of every record of the table but the damaged one, as stored.
    static std::vector<std::vector<db::Value>> otrosRegistros(const std::string& tabla) {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        return bd->rows("SELECT rowid, * FROM " + db::quoteName(tabla) + " WHERE Indice <> ? ORDER BY rowid",
                        {kDanado});
    }
};

TEST_P(CondicionDanadaTest, TheWarningNamesItAndASaveWritesItAlone) {
    const auto& [forma, danyo] = GetParam();
    connect(envio_test::kDemoFull);
    const std::string tabla = db::quoteName(forma.tabla);
    // Record 2: command bit 0 must be 1.
    exec(gFicheroTrabajo, "UPDATE " + tabla + " SET MascaraBitMando = '0000000000000001', MascaraEstado = '0000', "
                          "ValorBitMando = '0000000000000001', ValorEstado = '0000', Codificacion = "
                          "'0100000000000000' || '0000' || '0100000000000000' || '0000' WHERE Indice = 2");
    GuardaCampos(forma.tabla, danyo.guardado, kDanado);
    const auto otros = otrosRegistros(forma.tabla);
    ImagenGrupo imagen;
    EXPECT_EQ(CargaImagenGrupo(gFicheroTrabajo, forma.tabla, imagen), danyo.enviable);

    ASSERT_TRUE(abreControl(forma.nombre)) << ::testing::PrintToString(messageTexts());
    ui.messages.clear();
    click("btn_Next");
    EXPECT_EQ(condiciones(), (std::vector<std::string>{"1 " + texto("lst_lista1", 0)}));
    click("btn_Next");
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{gDiccionario.Texto(danyo.aviso, forma.tabla, kDanado, danyo.campos)}));
    EXPECT_EQ(contador(), std::to_string(kDanado) + "/" + std::to_string(forma.registros));
    EXPECT_EQ(condiciones(), (std::vector<std::string>{"0 " + texto("lst_lista1", 2), "1 " + texto("lst_lista1", 7),
                                                       "0 " + texto("lst_lista2", 0)}));
    EXPECT_FALSE(visible("btn_SaveChanges"));

    // Command bit 3 joins, must be 0.
    pulsa("lst_lista1", 3);
    click("btn_SaveChanges");
    const std::vector<std::string> campos = {"MascaraBitMando", "MascaraEstado", "ValorBitMando", "ValorEstado",
                                             "Codificacion"};
    EXPECT_EQ(filas(gFicheroTrabajo, forma.tabla, campos)[kDanado - 1],
              "000000000000008C|0001|0000000000000080|0000|"
              "8C00000000000000" "0100" "8000000000000000" "0000|");
    {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("SELECT * FROM " + tabla + " WHERE Indice = ?", db::RecordsetType::Snapshot,
                                    {kDanado});
        const LecturaCondicion lectura = LeeCondicion(*rs);
        EXPECT_FALSE(lectura.danada);
        EXPECT_TRUE(lectura.camposMalos.empty()) << ::testing::PrintToString(lectura.camposMalos);
    }
    EXPECT_EQ(otrosRegistros(forma.tabla), otros);
    // Sound again: the table can be sent.
    EXPECT_TRUE(CargaImagenGrupo(gFicheroTrabajo, forma.tabla, imagen));
}

INSTANTIATE_TEST_SUITE_P(Formularios, CondicionDanadaTest,
                         ::testing::Combine(::testing::ValuesIn(kFormas), ::testing::ValuesIn(kDanyos)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nombre) + "_" +
                                    std::get<1>(info.param).nombre;
                         });

// A record that requires signals the lists cannot show as taking part (a
// command bit past the configuration's 32 names, a state named by blanks)
// says so, once: a save would drop them.
class SenyalesOcultasTest : public CondicionGuiTest {};

TEST_F(SenyalesOcultasTest, ARecordRequiringSignalsTheListsCannotShowSaysSo) {
    connect(envio_test::kDemoFull);
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE [QZ_tarvo Estados Externos CTRL] SET Entrada = '   ' WHERE rowid = 2");
    // Command bits 2 and 32, external states 0 and 1, all must be 0.
    exec(gFicheroTrabajo,
         "UPDATE [Actuacion CTRL] SET MascaraBitMando = '0000000100000004', MascaraEstado = '0003', "
         "ValorBitMando = '0000000000000000', ValorEstado = '0000', "
         "Codificacion = '0400000001000000' || '0300' || '0000000000000000' || '0000' WHERE Indice = 9");
    ASSERT_TRUE(abreControl("cnt_CondiActuacion"));
    ui.messages.clear();
    elige(lista(), 8);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{gDiccionario.Texto(3532, "Actuacion CTRL", 9, "33", "2")}));
    EXPECT_EQ(condiciones(), (std::vector<std::string>{"0 " + texto("lst_lista1", 2), "0 " + texto("lst_lista2", 0)}));
    click("btn_Next");
    click("btn_Previous");
    EXPECT_EQ(ui.messages.size(), 1u);
}

// One condition record, whole or damaged, as the form shows it, the report
// prints it and the send packs it: all three read it one way, and none of
// them changes the file. Record 9 of "Actuacion CTRL" is condition 1 of the
// third manoeuvre.
struct CasoRegistro {
    const char* nombre;
    CamposCondicion guardado;
    std::int16_t aviso;  // the form's warning when it shows the record, 0 for none
    const char* campos;  // the fields the warning names
    // The form shows command bits 2 and 7 (7 must be 1) and external state 0
    // (must be 0); otherwise nothing.
    bool muestraCondicion;
    // The report prints that condition and the send packs the image; otherwise
    // both refuse the record.
    bool imagenValida;
};

constexpr const char* kTablaActuacion = "Actuacion CTRL";
constexpr int kIndice = 9;

class RegistroCondicionTest : public CondicionGuiTest, public ::testing::WithParamInterface<CasoRegistro> {
protected:
    static std::string nombre(const std::string& ruta, const char* tabla, const char* campo, int fila) {
        auto bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset(tabla, db::RecordsetType::Snapshot);
        rs->move(fila);
        return rs->field(campo).toText();
    }
    // The table rows of the report's section of "Actuacion CTRL".
    static std::vector<std::string> filasInforme() {
        std::ifstream fichero(gFicheroInforme, std::ios::binary);
        std::vector<std::string> filas;
        bool dentro = false;
        for (std::string linea; std::getline(fichero, linea);) {
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            if (linea.rfind("#3 ", 0) == 0) dentro = linea == "#3 " + gDiccionario.Texto(1862);
            if (dentro && linea.rfind("#4 ", 0) == 0) filas.push_back(linea.substr(3));
        }
        return filas;
    }
    static const std::vector<std::string> kCampos;
};
const std::vector<std::string> RegistroCondicionTest::kCampos = {"MascaraBitMando", "MascaraEstado", "ValorBitMando",
                                                                 "ValorEstado", "Codificacion"};

TEST_P(RegistroCondicionTest, FormReportAndSendReadItOneWay) {
    const CasoRegistro& caso = GetParam();
    connect(envio_test::kDemoFull);
    GuardaCampos(kTablaActuacion, caso.guardado, kIndice);
    const auto guardadas = filas(gFicheroTrabajo, kTablaActuacion, kCampos);
    const std::string bit2 = nombre(gFicheroTrabajo, "BitMando CTRL", "NombreAjuste", 2);
    const std::string bit7 = nombre(gFicheroTrabajo, "BitMando CTRL", "NombreAjuste", 7);
    const std::string estado0 =
        nombre(gDirModelos + gBaseDatosModelo, "QZ_tarvo Estados Externos CTRL", "Entrada", 0);

    // The form, on the record.
    ASSERT_TRUE(abreControl("cnt_CondiActuacion"));
    ui.messages.clear();
    elige(lista(), kIndice - 1);
    EXPECT_EQ(messageTexts(), caso.aviso ? std::vector<std::string>{gDiccionario.Texto(
                                               caso.aviso, kTablaActuacion, kIndice, caso.campos)}
                                         : std::vector<std::string>{});
    const std::vector<std::string> condicion = {"0 " + bit2, "1 " + bit7, "0 " + estado0};
    EXPECT_EQ(condiciones(), caso.muestraCondicion ? condicion : std::vector<std::string>{});
    EXPECT_FALSE(visible("btn_SaveChanges"));
    cierra();

    // The report.
    ui.messages.clear();
    gFicheroInforme = folder.file("cnf00003.tmp");
    Informe informe;
    EXPECT_EQ(informe.CargaReport(), caso.imagenValida);
    if (caso.imagenValida) {
        const std::string maniobra = nombre(gFicheroTrabajo, "TiempoPrevio CTRL", "NombreAjuste", 2);
        EXPECT_EQ(filasInforme(), (std::vector<std::string>{
                                      "9#40 1" + text(1865) + " " + maniobra + "#40 0#40 " + bit2 + "#40 ",
                                      " #40  #40 1#40 " + bit7 + "#40 ", " #40  #40 0#40 " + estado0 + "#40 "}));
    } else {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.find(gDiccionario.Texto(3632, kTablaActuacion, kIndice)), 0u)
            << ui.messages[0].text;
    }

    // The send's image of the group: record 9 is bytes 160 to 179.
    ImagenGrupo imagen;
    EXPECT_EQ(CargaImagenGrupo(gFicheroTrabajo, kTablaActuacion, imagen), caso.imagenValida);
    if (caso.imagenValida) {
        for (std::size_t b = 0; b < 20; ++b)
            EXPECT_EQ(imagen.byte(160 + b), std::stoul(std::string(kImagen).substr(2 * b, 2), nullptr, 16))
                << "byte " << b;
    }
    EXPECT_EQ(filas(gFicheroTrabajo, kTablaActuacion, kCampos), guardadas);

    // A save writes all five from the condition shown.
    ASSERT_TRUE(abreControl("cnt_CondiActuacion"));
    elige(lista(), kIndice - 1);
    pulsa("lst_lista1", 3);
    pulsa("lst_lista1", 3);
    click("btn_SaveChanges");
    const std::vector<std::string> escritos =
        caso.muestraCondicion
            ? std::vector<std::string>{"0000000000000084", "0001", "0000000000000080", "0000", kImagen}
            : std::vector<std::string>{"0000000000000000", "0000", "0000000000000000", "1111",
                                       "0000000000000000000000000000000000001111"};
    for (std::size_t k = 0; k < kCampos.size(); ++k)
        EXPECT_EQ(campo(kTablaActuacion, kIndice, kCampos[k]), escritos[k]) << kCampos[k];
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegistroCondicionTest,
    ::testing::Values(
        CasoRegistro{"Sound", {"0000000000000084", "0001", "0000000000000080", "0000", kImagen}, 0, "", true, true},
        CasoRegistro{"FieldNotHex", {"0000000000000084", "G001", "0000000000000080", "0000", kImagen}, 3521,
                     "MascaraEstado", true, true},
        // The fields say command bit 3 alone; the relay gets the image.
        CasoRegistro{"FieldsSayOtherThanTheImage",
                     {"0000000000000008", "0000", "0000000000000008", "0000", kImagen},
                     3521, "MascaraBitMando, MascaraEstado, ValorBitMando", true, true},
        CasoRegistro{"ImageNotHex",
                     {"0000000000000084", "0001", "0000000000000080", "0000",
                      "84000000000000000100800000000000000000G0"},
                     3530, "Codificacion", true, false},
        CasoRegistro{"ImageOneByteShort",
                     {"0000000000000084", "0001", "0000000000000080", "0000",
                      "84000000000000000100800000000000000000"},
                     3530, "Codificacion", true, false},
        CasoRegistro{"AllDamaged", {nullptr, "", "zz", "1", "not an image"}, 3531,
                     "MascaraBitMando, MascaraEstado, ValorBitMando, ValorEstado, Codificacion", false, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
