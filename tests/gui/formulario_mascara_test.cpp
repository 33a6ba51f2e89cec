// The four mask-and-value forms through their widgets: opening on each demo
// model, stepping through records, editing, saving, undoing, the question
// about unsaved edits, the signal captions and tabs, and sending.
#include "forms/ui/formulario_mascara.h"

#include <set>

#include "formularios_fixture.h"
#include "forms/formularios_senyales.h"
#include "language/ui/pon_textos.h"

namespace {

using formularios_test::FormulariosGuiTest;

// Every mask checkbox is found by this object name. For example, Chk(3) gives "chk_mascara(3)",
// and control<> looks boxes up only this way.
QString Chk(int k) {
    return QString("chk_mascara(%1)").arg(k);
}
// Names the value button paired with box k. The tests read its caption as "0" or "1", and each
// click flips it.
QString Valor(int k) {
    return QString("btn_valor(%1)").arg(k);
}

// Adds to the GUI fixture a way to open a mask form by its name and a way to reach its tab bar of
// signal groups.
class FormularioMascaraTest : public FormulariosGuiTest {
protected:
    // Builds the widget form on the description FormularioMascaraDe gives for the name. abre loads
    // it and returns false, with the form unloaded, when loading fails.
    bool abreMascara(const char* nombre) { return abre(new FormularioMascaraUi(*FormularioMascaraDe(nombre))); }
    // The object name holds a non-ASCII letter, so it is decoded from UTF-8 before findChild
    // compares it.
    QTabBar* pestanas() const { return control<QTabBar>(QString::fromUtf8("tb_GrupoSeñales")); }
};

// One opening case: the form, the demo model to connect, the expected record and tab counts, and
// the terminal caption of record 2.
struct Apertura {
    const char* formulario;
    const envio_test::DemoModel* modelo;
    int registros;
    int pestanas;
    const char* bornas;  // lbl_Bornas of record 2, "" when the form has none
};

class AbreMascara : public FormularioMascaraTest, public ::testing::WithParamInterface<Apertura> {};

// Checks the first record and the controls it shows, walks to the last record, picks record 2 from
// the list and steps back to record 1.
TEST_P(AbreMascara, ShowsRecordOneAndStepsThroughEveryRecord) {
    connect(*GetParam().modelo);
    ASSERT_TRUE(abreMascara(GetParam().formulario)) << ::testing::PrintToString(messageTexts());
    // n drives both the counter text "1/n" and the length of the record list.
    const int n = GetParam().registros;
    EXPECT_EQ(contador(), "1/" + std::to_string(n));
    EXPECT_EQ(lista()->count(), n);
    EXPECT_EQ(pestanas()->count(), GetParam().pestanas);
    // The first tab's caption is dictionary text 524 with its "#1" marker replaced by the number
    // 1.
    EXPECT_EQ(pestanas()->tabText(0).toStdString(), text(524).replace(text(524).find("#1"), 2, "1"));
    // Record 1 has no predecessor, so only Next is offered.
    EXPECT_FALSE(visible("btn_Previous"));
    EXPECT_TRUE(visible("btn_Next"));
    // Nothing is edited yet, so save, undo and the notice panel all stay hidden.
    EXPECT_FALSE(visible("btn_SaveChanges") || visible("btn_UndoChanges") || visible("pnl_Aviso"));
    // Tab 0's box k is captioned with state k+1, so box 0 shows gEstados[1].
    EXPECT_EQ(control<QCheckBox>(Chk(0))->text().toStdString(), gEstados[1].Entrada);
    // Every form except cnt_BitDeMando shows the value buttons.
    EXPECT_EQ(!control<QWidget>(Valor(0))->isHidden(), std::string(GetParam().formulario) != "cnt_BitDeMando");
    EXPECT_EQ(control<QLineEdit>("txt_NombreAjustes")->text(), lista()->itemText(0));

    // n-1 clicks of Next go from record 1 to record n. For example, 8 records take 7 clicks and
    // give "8/8".
    for (int i = 2; i <= n; ++i) click("btn_Next");
    EXPECT_EQ(contador(), std::to_string(n) + "/" + std::to_string(n));
    EXPECT_FALSE(visible("btn_Next"));
    EXPECT_TRUE(visible("btn_Previous"));
    EXPECT_EQ(control<QLineEdit>("txt_NombreAjustes")->text(), lista()->itemText(n - 1));
    EXPECT_EQ(lista()->currentIndex(), n - 1);
    // elige sets the index and emits activated as a user's pick would. Index 1 is record 2.
    elige(lista(), 1);
    EXPECT_EQ(contador(), "2/" + std::to_string(n));
    // An empty bornas marks a form without a terminal label, and the check is skipped.
    if (*GetParam().bornas) {
        EXPECT_EQ(control<QLabel>("lbl_Bornas")->text().toStdString(), GetParam().bornas);
    }
    click("btn_Previous");
    EXPECT_EQ(contador(), "1/" + std::to_string(n));
    EXPECT_FALSE(visible("btn_Previous"));
    // Neither the opening nor the stepping raised any message.
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
}

// prt_Salidas appears on both demo models. The mini model has 4 records on a single tab.
INSTANTIATE_TEST_SUITE_P(
    Formularios, AbreMascara,
    ::testing::Values(Apertura{"prt_Ands", &envio_test::kDemoFull, 8, 3, ""},
                      Apertura{"prt_Salidas", &envio_test::kDemoFull, 12, 3, "SP 2"},
                      Apertura{"cnt_Salidas", &envio_test::kDemoFull, 12, 2, "SC 2"},
                      Apertura{"cnt_BitDeMando", &envio_test::kDemoFull, 32, 2, ""},
                      Apertura{"prt_Salidas", &envio_test::kDemoMini, 4, 1, "SP 2"}),
    [](const auto& info) {
        // A Full or Mini suffix keeps the two prt_Salidas cases apart, since instance names must
        // be unique.
        return std::string(info.param.formulario) + (info.param.modelo == &envio_test::kDemoFull ? "Full" : "Mini");
    });

// Edits record 3 on its second tab, saves it, checks the stored fields, then reopens the form to
// see the edits come back.
TEST_F(FormularioMascaraTest, SaveWritesTheRecordAndItsImageAndReopeningShowsIt) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreMascara("prt_Ands"));
    click("btn_Next");
    // Two clicks of Next from record 1 reach record 3, which is "3/8" and Indice 3 in the table.
    click("btn_Next");  // record 3
    // Tab 1 is group 1, and the save stores it in GrupoSenyales.
    pestanas()->setCurrentIndex(1);
    // Boxes 0, 2, 5 and 7 set bits 1+4+32+128 = 165 = 0xA5, the first byte of the expected
    // Codificacion.
    for (int k : {0, 2, 5, 7}) click(Chk(k));
    EXPECT_TRUE(visible("btn_SaveChanges") && visible("btn_UndoChanges"));
    click(Valor(0));
    // One click on each of value buttons 0 and 1 turns both from "0" to "1", so the value word is
    // 3.
    click(Valor(1));
    EXPECT_EQ(boton(Valor(1))->text(), "1");
    auto* nombre = control<QLineEdit>("txt_NombreAjustes");
    nombre->selectAll();
    // The text is selected first, so the typed name replaces it instead of being added to it.
    QTest::keyClicks(nombre, "Gate three");
    click("btn_SaveChanges");
    // After saving, save and undo hide again and the notice panel appears.
    EXPECT_FALSE(visible("btn_SaveChanges") || visible("btn_UndoChanges"));
    EXPECT_TRUE(visible("pnl_Aviso"));
    // The record list takes the new name at the record's position.
    EXPECT_EQ(lista()->itemText(2), "Gate three");
    EXPECT_EQ(contador(), "3/8");
    EXPECT_FALSE(gGuardado);
    // The code reads, low byte first, as mask A5 00, group 01 00, values 03 00.
    EXPECT_EQ(campo("ANDs PROT", 3, "Codificacion"), "A50001000300");
    EXPECT_EQ(campo("ANDs PROT", 3, "GrupoSenyales"), "1");

    // A value button right after the save: buttons shown, the notice stays.
    click(Valor(3));
    EXPECT_TRUE(visible("btn_SaveChanges") && visible("pnl_Aviso"));
    // Undo takes back only the edit made after the save, so button 3 returns to "0" while the
    // saved record stays.
    click("btn_UndoChanges");
    EXPECT_EQ(boton(Valor(3))->text(), "0");

    cierra();
    // Reopening reads the record from the working copy, not from the state of the closed form.
    ASSERT_TRUE(abreMascara("prt_Ands"));
    elige(lista(), 2);
    // Record 3 opens on the tab of its stored group 1.
    EXPECT_EQ(pestanas()->currentIndex(), 1);
    // Exactly the four saved boxes are ticked among the 16 of the tab.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(control<QCheckBox>(Chk(k))->isChecked(), k == 0 || k == 2 || k == 5 || k == 7) << k;
    EXPECT_EQ(boton(Valor(0))->text(), "1");
    EXPECT_EQ(control<QLineEdit>("txt_NombreAjustes")->text(), "Gate three");
    // The captions follow the group: state 17 is box 0 of tab 1.
    EXPECT_EQ(control<QCheckBox>(Chk(0))->text().toStdString(), gEstados[17].Entrada);
}

// Showing a tab other than the record's group blanks the boxes and values, and returning to the
// record's tab shows the stored ones again without counting as an edit.
TEST_F(FormularioMascaraTest, ATabOtherThanTheRecordsClearsTheBoxesAndItsOwnBringsThemBack) {
    connect(envio_test::kDemoFull);
    // Fields count from 1 and boxes from 0, so Mascara2 and Valor2 belong to box 1. The value -1
    // marks them set.
    exec(gFicheroTrabajo, "UPDATE [Salidas CTRL] SET Mascara2 = -1, Valor2 = -1 WHERE Indice = 1");
    ASSERT_TRUE(abreMascara("cnt_Salidas"));
    EXPECT_TRUE(control<QCheckBox>(Chk(1))->isChecked());
    pestanas()->setCurrentIndex(1);
    // Tab 1 is not record 1's group, so box 1 shows unticked and its value shows 0.
    EXPECT_FALSE(control<QCheckBox>(Chk(1))->isChecked());
    EXPECT_EQ(boton(Valor(1))->text(), "0");
    // Box 1 of tab 1 is state 16*1 + 1 + 1 = 18.
    EXPECT_EQ(control<QCheckBox>(Chk(1))->text().toStdString(), gEstados[18].Entrada);
    pestanas()->setCurrentIndex(0);
    EXPECT_TRUE(control<QCheckBox>(Chk(1))->isChecked());
    EXPECT_EQ(boton(Valor(1))->text(), "1");
    EXPECT_FALSE(visible("btn_SaveChanges"));  // a tab alone is no edit
}

// One form with its table, used to store a group that no tab of the form shows.
struct GrupoSinPestana {
    const char* formulario;
    const char* tabla;
    int pestanas;             // tabs of the full demo model
};

class GruposSinPestana : public FormularioMascaraTest, public ::testing::WithParamInterface<GrupoSinPestana> {};

// A record whose group no tab shows is shown on a tab of its own and saved
// back with its own group, never moved to group 0.
TEST_P(GruposSinPestana, AreShownOnATabOfTheirOwnAndSavedBackAsTheSameGroup) {
    const GrupoSinPestana& g = GetParam();
    connect(envio_test::kDemoFull);
    // Group 9 lies beyond every tab of these forms. Only Mascara3 is set, so only box 2 is ticked.
    exec(gFicheroTrabajo, "UPDATE " + db::quoteName(g.tabla) +
                              " SET GrupoSenyales = 9, Mascara1 = 0, Mascara2 = 0, Mascara3 = -1 WHERE Indice = 1");
    ASSERT_TRUE(abreMascara(g.formulario));
    // The extra tab comes after the regular ones, so its index equals the regular tab count, and
    // the form opens on it.
    EXPECT_EQ(pestanas()->count(), g.pestanas + 1);
    EXPECT_EQ(pestanas()->currentIndex(), g.pestanas);
    // The caption counts groups from 1, like "Grupo 2" for tab 1, so group 9 is captioned with the
    // number 10.
    EXPECT_EQ(pestanas()->tabText(g.pestanas).toStdString(), gDiccionario.Texto(3501, 10));
    EXPECT_TRUE(control<QCheckBox>(Chk(2))->isChecked());
    // Another tab and back: the stored boxes come back.
    pestanas()->setCurrentIndex(0);
    EXPECT_FALSE(control<QCheckBox>(Chk(2))->isChecked());
    pestanas()->setCurrentIndex(g.pestanas);
    EXPECT_TRUE(control<QCheckBox>(Chk(2))->isChecked());
    // Adding box 4 to box 2 gives the mask 0x14 checked below.
    click(Chk(4));
    click("btn_SaveChanges");
    // The stored group stays 9; it is not moved to the current regular tab.
    EXPECT_EQ(campo(g.tabla, 1, "GrupoSenyales"), "9");
    // Mask 0014 (boxes 2 and 4) and group 9, each low byte first.
    EXPECT_EQ(campo(g.tabla, 1, "Codificacion").substr(0, 8), "14000900");
    // Another record drops the extra tab.
    click("btn_Next");
    // Record 2 is in a regular group, so the extra tab goes away.
    EXPECT_EQ(pestanas()->count(), g.pestanas);
}

INSTANTIATE_TEST_SUITE_P(Formularios, GruposSinPestana,
                         ::testing::Values(GrupoSinPestana{"prt_Ands", "ANDs PROT", 3},
                                           GrupoSinPestana{"prt_Salidas", "Salidas PROT", 3},
                                           GrupoSinPestana{"cnt_Salidas", "Salidas CTRL", 2},
                                           GrupoSinPestana{"cnt_BitDeMando", "BitMando CTRL", 2}),
                         [](const auto& info) { return std::string(info.param.formulario); });

TEST_F(FormularioMascaraTest, UndoShowsTheStoredRecordAgain) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreMascara("cnt_BitDeMando"));
    pestanas()->setCurrentIndex(1);
    click(Chk(4));
    // Undo shows the stored record again, including its tab of group 0. The edited tab 1 is not
    // kept.
    click("btn_UndoChanges");
    EXPECT_EQ(pestanas()->currentIndex(), 0);
    EXPECT_FALSE(control<QCheckBox>(Chk(4))->isChecked());
    EXPECT_FALSE(visible("btn_SaveChanges") || visible("btn_UndoChanges"));
    // The working copy was never written: the mask and group are still all zero.
    EXPECT_EQ(campo("BitMando CTRL", 1, "Codificacion"), "00000000");
}

// One answer to the unsaved-edits question, with the counter and the record 1 code expected after
// it.
struct Respuesta {
    const char* nombre;
    ui::Answer respuesta;
    const char* contador;  // after the move
    const char* guardado;  // Codificacion of record 1 afterwards
};

class PreguntaCambios : public FormularioMascaraTest, public ::testing::WithParamInterface<Respuesta> {};

TEST_P(PreguntaCambios, NextAndListChoiceAskBeforeDroppingEdits) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreMascara("prt_Salidas"));
    // Each answer is tried once when leaving the record through Next and once through the list.
    for (const bool porLista : {false, true}) {
        // Clearing every record and reopening the form starts each round from an unticked record
        // 1, whatever the Yes round saved before.
        exec(gFicheroTrabajo, "UPDATE [Salidas PROT] SET Codificacion = '000000000000', Mascara1 = 0");
        cierra();
        ASSERT_TRUE(abreMascara("prt_Salidas"));
        // Ticking box 0 is the unsaved edit that triggers the question.
        click(Chk(0));
        // The queued answer is given to the next question.
        ui.answers = {GetParam().respuesta};
        ui.messages.clear();
        if (porLista)
            elige(lista(), 1);
        else
            click("btn_Next");
        // Exactly one question, dictionary text 3400, with Yes, No and Cancel.
        ASSERT_EQ(messageTexts(), std::vector<std::string>{text(3400)});
        EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
        // Yes and No both go on to record 2, while Cancel stays on record 1.
        EXPECT_EQ(contador(), GetParam().contador);
        // Only Yes writes the edit: box 0 makes the first byte 01.
        EXPECT_EQ(campo("Salidas PROT", 1, "Codificacion"), GetParam().guardado);
        const bool cancelado = GetParam().respuesta == ui::Answer::Cancel;
        // Save and undo follow the record shown: still the edited one only after Cancel.
        EXPECT_EQ(visible("btn_SaveChanges"), cancelado);
        // The list selection follows the record shown, so Cancel puts it back on index 0.
        EXPECT_EQ(lista()->currentIndex(), cancelado ? 0 : 1);
        EXPECT_EQ(control<QCheckBox>(Chk(0))->isChecked(), cancelado);
    }
}

INSTANTIATE_TEST_SUITE_P(Respuestas, PreguntaCambios,
                         ::testing::Values(Respuesta{"Si", ui::Answer::Yes, "2/12", "010000000000"},
                                           Respuesta{"No", ui::Answer::No, "2/12", "000000000000"},
                                           Respuesta{"Cancelar", ui::Answer::Cancel, "1/12", "000000000000"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(FormularioMascaraTest, ClosingWithEditsAsksAndCancelKeepsTheFormOpen) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreMascara("prt_Ands"));
    click(Chk(3));
    // Cancel at the exit question leaves the form shown and the database open.
    ui.answers = {ui::Answer::Cancel};
    click("btn_Exit");
    EXPECT_TRUE(gBDAbierta);
    EXPECT_TRUE(formulario->isVisible());
    ui.answers = {ui::Answer::Yes};
    click("btn_Exit");
    // Exit unloaded the form, so the pointer is cleared to keep cierra from unloading it a second
    // time.
    formulario = nullptr;  // unloaded
    // Closing the form also closed the database.
    EXPECT_FALSE(gBDAbierta);
    // Yes saved the edit: box 3 is bit 0x08.
    EXPECT_EQ(campo("ANDs PROT", 1, "Codificacion"), "080000000000");
    EXPECT_EQ(gNombresAperturaCierre, (std::vector<std::string>{"", ""}));
}

TEST_F(FormularioMascaraTest, MaskCaptionsAddTheLinkedTimersName) {
    connect(envio_test::kDemoFull);
    const std::string modelo = gDirModelos + gBaseDatosModelo;
    // The expected captions show the rule for Ligado. A value of 7 appends the name of
    // TiempoAperturaCierre record 7, 102 that of TiempoPrevio record 2, and 1003 that of
    // TiempoEntradas record 3. Values of 100 and 10000 append nothing.
    exec(modelo, "UPDATE [QZ_tarvo Estados Control] SET Ligado = 7 WHERE rowid = 1");
    exec(modelo, "UPDATE [QZ_tarvo Estados Control] SET Ligado = 102 WHERE rowid = 2");
    exec(modelo, "UPDATE [QZ_tarvo Estados Control] SET Ligado = 1003 WHERE rowid = 3");
    exec(modelo, "UPDATE [QZ_tarvo Estados Control] SET Ligado = 100 WHERE rowid = 4");
    exec(modelo, "UPDATE [QZ_tarvo Estados Control] SET Ligado = 10000 WHERE rowid = 5");
    exec(gFicheroTrabajo, "UPDATE [TiempoAperturaCierre CTRL] SET NombreAjuste = 'T-AC7' WHERE Indice = 7");
    exec(gFicheroTrabajo, "UPDATE [TiempoPrevio CTRL] SET NombreAjuste = 'T-P2' WHERE Indice = 2");
    exec(gFicheroTrabajo, "UPDATE [TiempoEntradas CTRL] SET NombreAjuste = 'T-E3' WHERE Indice = 3");
    ASSERT_TRUE(abreMascara("cnt_Salidas"));
    // The timer's name is appended straight after the state, with no separator.
    EXPECT_EQ(control<QCheckBox>(Chk(0))->text().toStdString(), "Breaker openT-AC7");
    EXPECT_EQ(control<QCheckBox>(Chk(1))->text().toStdString(), "Breaker closedT-P2");
    EXPECT_EQ(control<QCheckBox>(Chk(2))->text().toStdString(), "Disconnector openT-E3");
    EXPECT_EQ(control<QCheckBox>(Chk(3))->text().toStdString(), "Disconnector closed");
    // Box 4 is state 5, whose Ligado of 10000 leaves the caption plain.
    EXPECT_EQ(control<QCheckBox>(Chk(4))->text().toStdString(), gEstados[5].Entrada);
}

struct Estados {
    int estados;
    int pestanas;
};

class TabsDeEstados : public FormularioMascaraTest, public ::testing::WithParamInterface<Estados> {};

// Replaces the protection states with E1..En and checks that the last tab captions its real states
// and leaves the remaining boxes blank.
TEST_P(TabsDeEstados, EverySignalIsOnATabAndNoneIsMadeUp) {
    connect(envio_test::kDemoFull);
    const std::string modelo = gDirModelos + gBaseDatosModelo;
    exec(modelo, "DELETE FROM [QZ_tarvo Estados Proteccion]");
    for (int i = 1; i <= GetParam().estados; ++i)
        exec(modelo, "INSERT INTO [QZ_tarvo Estados Proteccion] (Entrada) VALUES (?)", {"E" + std::to_string(i)});
    ASSERT_TRUE(abreMascara("prt_Ands"));
    // There is one tab per 16 states, rounded up, so 94, 95 and 96 states all give 6 tabs.
    ASSERT_EQ(pestanas()->count(), GetParam().pestanas);
    pestanas()->setCurrentIndex(GetParam().pestanas - 1);
    // For example, 94 states leave 94 - 80 = 14 boxes on tab 6, captioned E81..E94. Boxes 14 and
    // 15 stay blank.
    const int ultimo = GetParam().estados - 16 * (GetParam().pestanas - 1);  // boxes on the last tab
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(control<QCheckBox>(Chk(k))->text().toStdString(),
                  k < ultimo ? "E" + std::to_string(16 * (GetParam().pestanas - 1) + k + 1) : "")
            << k;
}

INSTANTIATE_TEST_SUITE_P(Cuentas, TabsDeEstados,
                         ::testing::Values(Estados{96, 6}, Estados{95, 6}, Estados{94, 6}));

TEST_F(FormularioMascaraTest, NameBoxRefusesWhatTheRelayCannotShow) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreMascara("prt_Salidas"));
    auto* nombre = control<QLineEdit>("txt_NombreAjustes");
    nombre->clear();
    QTest::keyClicks(nombre, "Ab");
    // These key events carry only text and no key code, as typed characters arrive.
    for (const QString& tecla : {QString::fromUtf8("é"), QString::fromUtf8("€")}) {
        QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, tecla);
        QApplication::sendEvent(nombre, &pulsada);
    }
    // The é is kept and the € is dropped with message 522. Either way, the name counts as edited.
    EXPECT_EQ(nombre->text(), QString::fromUtf8("Abé"));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(522)});
    EXPECT_TRUE(visible("btn_SaveChanges"));
    ui.messages.clear();
    // At 23 characters a further key is refused with message 523, and the text is left as it was.
    nombre->setText(QString(23, 'x'));
    QTest::keyClick(nombre, 'y');
    EXPECT_EQ(nombre->text(), QString(23, 'x'));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(523)});
}

TEST_F(FormularioMascaraTest, AMissingFieldIsNamedAndTheFormDoesNotOpen) {
    connect(envio_test::kDemoFull);
    // Dropping one field the form reads makes loading fail.
    exec(gFicheroTrabajo, "ALTER TABLE [Salidas CTRL] DROP COLUMN Valor9");
    EXPECT_FALSE(abreMascara("cnt_Salidas"));
    // Message 3401 names both the table and the missing field.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3401, "Salidas CTRL", "Valor9")});
    EXPECT_FALSE(gBDAbierta);
    // The other forms still open.
    EXPECT_TRUE(abreMascara("cnt_BitDeMando"));
}

TEST_F(FormularioMascaraTest, TextsComeInTheLanguageInUse) {
    connect(envio_test::kDemoFull);
    // Selects language 1 for the texts the form loads. The last line sets language 0 back for the
    // tests after this one.
    gDiccionario.Idioma(1);
    ASSERT_TRUE(abreMascara("cnt_Salidas"));
    EXPECT_EQ(formulario->windowTitle().toStdString(), gDiccionario.Texto(2550));
    EXPECT_EQ(control<QLabel>("pnl_Aviso")->text().toStdString(), gDiccionario.Texto(1101));
    // In language 1, tab 1 is captioned "Grupo 2".
    EXPECT_EQ(pestanas()->tabText(1).toStdString(), "Grupo 2");
    EXPECT_EQ(boton("SSCommand1")->toolTip().toStdString(), gDiccionario.Texto(3416));
    gDiccionario.Idioma(0);
}

TEST_F(FormularioMascaraTest, TheSendButtonSendsTheSavedTableToTheRelay) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreMascara("prt_Ands"));
    // Box 0 of record 1 is saved first, so the send carries a non-zero mask.
    click(Chk(0));
    click("btn_SaveChanges");
    // SSCommand1 is the send button.
    click("SSCommand1");
    // The send ends with one message made of texts 583 and 584 joined by a CR LF pair.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    // The relay's CPU 0, group 3 now holds record 1's mask, which is bit 0.
    ASSERT_FALSE(relay().block(0, 3, 1).empty());
    EXPECT_EQ(static_cast<std::uint32_t>(relay().block(0, 3, 1)[0]), 0x00000001u);
    // Only the form's group was written (settings groups are numbered from 2).
    std::set<std::pair<int, int>> escritos;
    // Collects the CPU and group of each write request in the relay's log with group 2 or higher.
    for (const auto& entrada : relay().log())
        if (entrada.kind == relaysim::RequestKind::Write && entrada.request.group >= 2)
            escritos.insert({entrada.request.cpu, entrada.request.group});
    EXPECT_EQ(escritos, (std::set<std::pair<int, int>>{{0, 3}}));
}

}  // namespace
