// The three event forms through their widgets: opening on each demo model,
// editing, saving with the alarm text, reopening, switching between alarm
// and signalling, records whose group has no tab, and sending.
#include "forms/ui/formulario_eventos.h"

#include <QGroupBox>
#include <algorithm>
#include <QRadioButton>
#include <set>

#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "configdb/preparacion.h"
#include "formularios_fixture.h"
#include "forms/formularios_eventos.h"

namespace {

using formularios_test::FormulariosGuiTest;

// Builds the object name of the k-th mask check box, so Chk(3) gives "chk_mascara(3)".
QString Chk(int k) {
    return QString("chk_mascara(%1)").arg(k);
}

class FormularioEventosTest : public FormulariosGuiTest {
protected:
    // Wraps the named form's description from FormularioEventosDe in a new widget and hands it to
    // abre; the result says whether the form opened.
    bool abreEventos(const char* nombre) { return abre(new FormularioEventosUi(*FormularioEventosDe(nombre))); }
    QTabBar* pestanas() const { return control<QTabBar>("tb_GrupoSenyales"); }
    QRadioButton* opcion(const char* nombre) const { return control<QRadioButton>(nombre); }
    // Selecting all first makes the typed keys replace the current name instead of being appended
    // to it.
    void escribeNombre(const char* nombre) {
        auto* caja = control<QLineEdit>("txt_NombreAjustes");
        caja->selectAll();
        QTest::keyClicks(caja, nombre);
    }
    // Opens the work file read-only for each call, so every check sees what the form actually
    // saved for that text type and order number, not what it still holds in memory.
    static std::string texto(const char* tipo, int numero, const char* campo) {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("SELECT * FROM [TextoEventos COMU] WHERE TipoTexto = ? AND NumeroOrden = ?",
                                    db::RecordsetType::Snapshot, {tipo, numero});
        return rs->field(campo).toText();
    }
};

// One opening case: the form, the demo model, the event table, the text type used in [TextoEventos
// COMU], and the record and tab counts that form should show on that model.
struct Apertura {
    const char* formulario;
    const envio_test::DemoModel* modelo;
    const char* tabla;
    const char* tipo;
    int registros;
    int pestanas;
};

class EventosEnModelo : public FormularioEventosTest, public ::testing::WithParamInterface<Apertura> {};

// Each form on each model that has its table: open, edit, save as an alarm,
// reopen, and the image and text checked against bytes worked by hand.
TEST_P(EventosEnModelo, SavesTheEventAndItsAlarmTextAndShowsThemAgain) {
    const Apertura& p = GetParam();
    connect(*p.modelo);
    ASSERT_TRUE(abreEventos(p.formulario)) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
    // The counter reads position and total, so 32 records start at "1/32".
    EXPECT_EQ(contador(), "1/" + std::to_string(p.registros));
    EXPECT_EQ(lista()->count(), p.registros);
    EXPECT_EQ(pestanas()->count(), p.pestanas);
    // The last tab's title is text 524 filled with the tab count, for example 3 on a three-tab
    // form.
    EXPECT_EQ(pestanas()->tabText(p.pestanas - 1).toStdString(), gDiccionario.Texto(524, p.pestanas));
    EXPECT_TRUE(visible("frm_alarma"));
    EXPECT_TRUE(opcion("Opt_Senyalizacion")->isChecked());
    EXPECT_EQ(control<QCheckBox>(Chk(0))->text().toStdString(), gEstados[1].Entrada);

    click("btn_Next");  // event 2, moved to the last tab
    // The last tab's index is the signal group, so a three-tab form saves group 2.
    const int grupo = p.pestanas - 1;
    pestanas()->setCurrentIndex(grupo);
    // Boxes 0, 2, 5 and 7 are bits worth 1+4+32+128 = 165, which is 0xA5, the first byte of the
    // expected Codificacion below.
    for (int k : {0, 2, 5, 7}) click(Chk(k));
    click("Opt_Alarma");
    escribeNombre("Alarm two");
    EXPECT_TRUE(visible("btn_SaveChanges"));
    click("btn_SaveChanges");
    EXPECT_TRUE(visible("pnl_Aviso"));
    EXPECT_FALSE(visible("btn_SaveChanges"));
    // For group 2 the expected image is "A5000200": the mask byte, then the group in the third
    // byte.
    EXPECT_EQ(campo(p.tabla, 2, "Codificacion"), "A5000" + std::to_string(grupo) + "00");
    EXPECT_EQ(campo(p.tabla, 2, "GrupoSenyales"), std::to_string(grupo));
    EXPECT_EQ(campo(p.tabla, 2, "Alarma"), "-1");
    EXPECT_EQ(texto(p.tipo, 2, "Texto"), "Alarm two");
    // Eighteen hex digits for the nine characters of "Alarm two", then 30 zeros to fill the
    // 48-digit image that an empty text leaves at the end of this test.
    EXPECT_EQ(texto(p.tipo, 2, "Codificacion"), "416C61726D2074776F" + std::string(30, '0'));
    EXPECT_EQ(lista()->itemText(1), "Alarm two");

    // Closing and reopening proves that the tab, the option and the boxes come back from the
    // database rather than from the form's leftover state.
    cierra();
    ASSERT_TRUE(abreEventos(p.formulario));
    elige(lista(), 1);
    EXPECT_EQ(pestanas()->currentIndex(), grupo);
    EXPECT_TRUE(opcion("Opt_Alarma")->isChecked());
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(control<QCheckBox>(Chk(k))->isChecked(), k == 0 || k == 2 || k == 5 || k == 7) << k;
    // After the reopen, the first box is labelled by NombreMascara for the chosen group, whereas
    // on opening it showed gEstados[1].Entrada.
    EXPECT_EQ(control<QCheckBox>(Chk(0))->text().toStdString(), NombreMascara(grupo, 0));

    // Back to a signalling: the text and its image are emptied.
    click("Opt_Senyalizacion");
    // Saving as a signalling sets Alarma to 0 and clears both the text and its image to all zeros.
    click("btn_SaveChanges");
    EXPECT_EQ(campo(p.tabla, 2, "Alarma"), "0");
    EXPECT_EQ(texto(p.tipo, 2, "Texto"), "");
    EXPECT_EQ(texto(p.tipo, 2, "Codificacion"), std::string(48, '0'));
}

// The control form has no small-model case, because that model's configuration has no control
// tables.
INSTANTIATE_TEST_SUITE_P(
    Formularios, EventosEnModelo,
    ::testing::Values(Apertura{"prt_Eventos", &envio_test::kDemoFull, "Eventos PROT", "prot", 32, 3},
                      Apertura{"cnt_Eventos", &envio_test::kDemoFull, "Eventos CTRL", "cont", 32, 2},
                      Apertura{"com_Eventos", &envio_test::kDemoFull, "Eventos COMU", "comu", 16, 1},
                      Apertura{"prt_Eventos", &envio_test::kDemoMini, "Eventos PROT", "prot", 16, 1},
                      Apertura{"com_Eventos", &envio_test::kDemoMini, "Eventos COMU", "comu", 16, 1}),
    [](const auto& info) {
        // Test names join the form and the model, as in "prt_Eventos_Full".
        return std::string(info.param.formulario) + "_" + (info.param.modelo == &envio_test::kDemoFull ? "Full" : "Mini");
    });

// While a record is an alarm, the list shows its alarm text. After a save, the list shows the
// name, and that name is also written back as the text.
TEST_F(FormularioEventosTest, AnAlarmIsListedByItsTextUntilASaveListsNames) {
    connect(envio_test::kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [Eventos COMU] SET Alarma = -1 WHERE Indice = 1");
    exec(gFicheroTrabajo, "UPDATE [TextoEventos COMU] SET Texto = 'LINK DOWN' WHERE TipoTexto = 'comu' AND NumeroOrden = 1");
    ASSERT_TRUE(abreEventos("com_Eventos"));
    EXPECT_EQ(lista()->itemText(0), "LINK DOWN");
    const QString nombre = control<QLineEdit>("txt_NombreAjustes")->text();
    EXPECT_NE(nombre, "LINK DOWN");  // the box shows the name
    click(Chk(1));
    click("btn_SaveChanges");
    EXPECT_EQ(lista()->itemText(0), nombre);
    EXPECT_EQ(texto("comu", 1, "Texto"), nombre.toStdString());
}

TEST_F(FormularioEventosTest, AGroupWithoutATabIsShownOnItsOwnTabAndSavedBackAsIs) {
    connect(envio_test::kDemoFull);
    // Group 9 has no tab among the three of this form. Mascara3 = -1 ticks box 2.
    exec(gFicheroTrabajo, "UPDATE [Eventos PROT] SET GrupoSenyales = 9, Mascara3 = -1 WHERE Indice = 1");
    ASSERT_TRUE(abreEventos("prt_Eventos"));
    EXPECT_EQ(pestanas()->count(), 4);
    EXPECT_EQ(pestanas()->currentIndex(), 3);
    // The extra tab's title is text 3501 with 10, one more than the stored group 9.
    EXPECT_EQ(pestanas()->tabText(3).toStdString(), gDiccionario.Texto(3501, 10));
    EXPECT_TRUE(control<QCheckBox>(Chk(2))->isChecked());
    click(Chk(4));
    click("btn_SaveChanges");
    EXPECT_EQ(campo("Eventos PROT", 1, "GrupoSenyales"), "9");
    // Boxes 2 and 4 give 4+16 = 20, which is 0x14. The group stays 9 instead of becoming the tab's
    // index.
    EXPECT_EQ(campo("Eventos PROT", 1, "Codificacion"), "14000900");
    // Another record drops the extra tab.
    click("btn_Next");
    EXPECT_EQ(pestanas()->count(), 3);
}

// The record stays an alarm even though there is no text group in which to store or show its text.
TEST_F(FormularioEventosTest, WithoutEventTextsTheAlarmChoiceIsHiddenAndAlarmIsKept) {
    connect(envio_test::kDemoMini);
    exec(gFicheroTrabajo, "UPDATE [Eventos PROT] SET Alarma = -1 WHERE Indice = 1");
    // A model without the text group: only its events.
    GruposCONST.erase(std::remove_if(GruposCONST.begin(), GruposCONST.end(),
                                     [](const auto& g) { return common::trimBlanks(g.NombreTablaCONST) == "TextoEventos COMU"; }),
                      GruposCONST.end());
    // The count is kept equal to the shortened list, and ExisteGrupo then confirms that the group
    // is gone.
    NumGruposCONST = static_cast<std::int16_t>(GruposCONST.size());
    ASSERT_FALSE(ExisteGrupo("TextoEventos COMU"));
    ASSERT_TRUE(abreEventos("prt_Eventos"));
    EXPECT_FALSE(visible("frm_alarma"));
    // The alarm has no text to show: listed by its name, with a message.
    ASSERT_EQ(messageTexts().size(), 1u);
    // Message 3503 names the table and the record's listed name, because the alarm has no text to
    // list it by.
    EXPECT_EQ(messageTexts()[0], gDiccionario.Texto(3503, "Eventos PROT", lista()->itemText(0).toStdString()));
    click(Chk(0));
    click("btn_SaveChanges");
    EXPECT_EQ(campo("Eventos PROT", 1, "Alarma"), "-1");
    EXPECT_EQ(texto("prot", 1, "Texto"), "");
}

// Twelve records are left where the model expects 16. All twelve are shown, and message 3504 gives
// both counts.
TEST_F(FormularioEventosTest, ATableThatDisagreesWithTheModelShowsEveryRecordAndSaysSo) {
    connect(envio_test::kDemoMini);
    exec(gFicheroTrabajo, "DELETE FROM [Eventos COMU] WHERE Indice > 12");
    ASSERT_TRUE(abreEventos("com_Eventos"));
    EXPECT_EQ(lista()->count(), 12);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{gDiccionario.Texto(3504, "Eventos COMU", 12, 16)}));
}

// The window title and both option captions are looked up as texts 2500, 1151 and 1152 rather than
// fixed in the form.
TEST_F(FormularioEventosTest, TextsComeFromTheFormsKey) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreEventos("cnt_Eventos"));
    EXPECT_EQ(formulario->windowTitle().toStdString(), text(2500));
    EXPECT_EQ(opcion("Opt_Alarma")->text().toStdString(), text(1151));
    EXPECT_EQ(opcion("Opt_Senyalizacion")->text().toStdString(), text(1152));
}

TEST_F(FormularioEventosTest, TheSendButtonSendsTheEventsAndTheirTexts) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreEventos("com_Eventos"));
    click(Chk(0));
    click("Opt_Alarma");
    escribeNombre("AB");
    click("btn_SaveChanges");
    click("SSCommand1");
    // Texts 583 and 584, joined by CR LF, are the success message, the same one the control forms
    // give.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    std::set<std::pair<int, int>> escritos;
    for (const auto& entrada : relay().log())
        if (entrada.kind == relaysim::RequestKind::Write && entrada.request.group >= 2)
            escritos.insert({entrada.request.cpu, entrada.request.group});
    // Only groups 2 and 3 of CPU 2 are written above group 1. These are the events and their
    // texts, and nothing from the other forms is sent.
    EXPECT_EQ(escritos, (std::set<std::pair<int, int>>{{2, 2}, {2, 3}}));
    ASSERT_FALSE(relay().block(2, 2, 1).empty());
    // The first word of block 1 of group 2 on CPU 2 must be 1 after event 1 was saved as an alarm
    // with box 0 ticked.
    EXPECT_EQ(static_cast<std::uint32_t>(relay().block(2, 2, 1)[0]), 0x00000001u);
}

}  // namespace
