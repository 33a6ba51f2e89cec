// The three manoeuvre condition forms through their widgets: picked command
// bits and external states, the marks of the condition list, and the
// record's four fields and image.
#include "controlforms/ui/formulario_condicion.h"

#include <QGroupBox>

#include "control_fixture.h"

namespace {

using control_test::ControlGuiTest;

struct Forma {
    const char* nombre;
    const char* tabla;
    int registros;  // 8 manoeuvres of the full demo model
};

class CondicionTest : public ControlGuiTest, public ::testing::WithParamInterface<Forma> {
protected:
    void SetUp() override {
        ControlGuiTest::SetUp();
        connect(envio_test::kDemoFull);
        ASSERT_TRUE(abreControl(GetParam().nombre)) << ::testing::PrintToString(messageTexts());
        ui.messages.clear();
    }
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

// A damaged record is shown as the condition in which nothing takes part,
// with a warning naming table, record and fields, once; nothing is written
// until the user saves, and then only into the record on the screen.
TEST_P(CondicionTest, ADamagedRecordReadsAsNothingTakesPartAndOnlyASaveWritesIt) {
    cierra();
    const std::string tabla = db::quoteName(GetParam().tabla);
    exec(gFicheroTrabajo, "UPDATE " + tabla + " SET MascaraEstado = NULL WHERE Indice = 2");
    exec(gFicheroTrabajo, "UPDATE " + tabla + " SET MascaraBitMando = '00000000000000G4', ValorEstado = '' "
                          "WHERE Indice = 3");
    ASSERT_TRUE(abreControl(GetParam().nombre));
    const std::string tercero = registro(3, "Codificacion");
    ui.messages.clear();

    click("btn_Next");
    click("btn_Next");
    click("btn_Previous");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  gDiccionario.Texto(3521, GetParam().tabla, 2, "MascaraEstado"),
                                  gDiccionario.Texto(3521, GetParam().tabla, 3, "MascaraBitMando, ValorEstado")}));
    EXPECT_EQ(contador(), "2/" + std::to_string(GetParam().registros));
    EXPECT_TRUE(listaW("lst_lista1")->selectedItems().isEmpty());
    EXPECT_TRUE(listaW("lst_lista2")->selectedItems().isEmpty());
    EXPECT_TRUE(condiciones().empty());
    EXPECT_FALSE(visible("btn_SaveChanges"));
    EXPECT_EQ(registro(2, "MascaraEstado"), "");

    pulsa("lst_lista1", 1);
    click("btn_SaveChanges");
    EXPECT_EQ(registro(2, "MascaraBitMando"), "0000000000000002");
    EXPECT_EQ(registro(2, "MascaraEstado"), "0000");
    EXPECT_EQ(registro(2, "ValorEstado"), "0000");
    EXPECT_EQ(registro(2, "Codificacion"), "0200000000000000000000000000000000000000");
    EXPECT_EQ(registro(3, "MascaraBitMando"), "00000000000000G4");
    EXPECT_EQ(registro(3, "Codificacion"), tercero);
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

INSTANTIATE_TEST_SUITE_P(Formularios, CondicionTest,
                         ::testing::Values(Forma{"cnt_CondiActuacion", "Actuacion CTRL", 32},
                                           Forma{"cnt_CondFallo", "Fallo CTRL", 24},
                                           Forma{"cnt_CondiExito", "Exito CTRL", 8}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
