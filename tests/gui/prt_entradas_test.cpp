// The protection inputs form through its widgets: each input's function
// chosen from the model's list, saved with its one-byte image.
#include "forms/ui/prt_entradas.h"

#include "formularios_fixture.h"
#include "forms/formularios_senyales.h"

namespace {

using formularios_test::FormulariosGuiTest;

class PrtEntradasTest : public FormulariosGuiTest {
protected:
    // Opens a fresh form; abre's result is false when the form does not open.
    bool abreEntradas() { return abre(new prt_Entradas); }
    QComboBox* funciones() const { return control<QComboBox>("cmb_ListaValoresAsociados"); }
    std::string nombreEntrada() const { return control<QLabel>("lbl_NombreEntrada")->text().toStdString(); }
};

// Runs on both demo models: the full one has 16 inputs and the mini one 8. The combo must offer
// exactly LeeFuncionesEntradas' list, starting at index 0.
TEST_F(PrtEntradasTest, OpensOnEachModelWithItsInputsAndFunctions) {
    for (const auto* modelo : {&envio_test::kDemoFull, &envio_test::kDemoMini}) {
        // Closes the previous model's form before connecting the next model.
        cierra();
        connect(*modelo);
        ASSERT_TRUE(abreEntradas()) << ::testing::PrintToString(messageTexts());
        // For the full model n is 16, so the counter reads "1/16" and the last row chosen below is
        // 15.
        const int n = modelo == &envio_test::kDemoFull ? 16 : 8;
        EXPECT_EQ(contador(), "1/" + std::to_string(n));
        EXPECT_EQ(funciones()->count(), static_cast<int>(LeeFuncionesEntradas().size()));
        EXPECT_EQ(funciones()->currentIndex(), 0);
        EXPECT_EQ(nombreEntrada(), lista()->itemText(0).toStdString());
        // On the first record there is nothing to go back to, nothing changed and no warning.
        EXPECT_FALSE(visible("btn_Previous") || visible("btn_SaveChanges") || visible("pnl_Aviso"));
        EXPECT_EQ(formulario->windowTitle().toStdString(), text(1200));
        EXPECT_EQ(control<QLabel>("Label1(1)")->text().toStdString(), text(1202));
        elige(lista(), n - 1);
        EXPECT_FALSE(visible("btn_Next"));
        EXPECT_TRUE(visible("btn_Previous"));
        EXPECT_EQ(nombreEntrada(), lista()->itemText(n - 1).toStdString());
        // Back to where the next test starts.
        std::filesystem::remove(gFichero);
    }
}

// One Next reaches the record with Indice 2. Choosing function 9 and saving stores 9, the combo's
// text, and a zero-padded two-digit image "09".
TEST_F(PrtEntradasTest, ChoosingAFunctionSavesItsIndexTextAndImage) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreEntradas());
    click("btn_Next");
    elige(funciones(), 9);
    EXPECT_TRUE(visible("btn_SaveChanges") && visible("btn_UndoChanges"));
    click("btn_SaveChanges");
    // After a save the warning panel shows and the save button hides until the next change.
    EXPECT_TRUE(visible("pnl_Aviso"));
    EXPECT_FALSE(visible("btn_SaveChanges"));
    EXPECT_EQ(campo("Entradas PROT", 2, "ValorEntrada"), "9");
    EXPECT_EQ(campo("Entradas PROT", 2, "ValorTextoEntrada"), funciones()->itemText(9).toStdString());
    EXPECT_EQ(campo("Entradas PROT", 2, "Codificacion"), "09");

    // Undo brings the stored choice back; the next record is untouched.
    elige(funciones(), 3);
    // Undo returns to the last saved index, 9, not to the unsaved 3.
    click("btn_UndoChanges");
    EXPECT_EQ(funciones()->currentIndex(), 9);
    EXPECT_FALSE(visible("btn_SaveChanges"));

    cierra();
    // Reopening reads back from the database, so 9 is persisted. The record after it keeps index 0
    // and image "00".
    ASSERT_TRUE(abreEntradas());
    click("btn_Next");
    EXPECT_EQ(funciones()->currentIndex(), 9);
    click("btn_Next");
    EXPECT_EQ(funciones()->currentIndex(), 0);
    EXPECT_EQ(campo("Entradas PROT", 3, "Codificacion"), "00");
}

TEST_F(PrtEntradasTest, NotHexCodificacionWarnsAndTheFormStillOpens) {
    connect(envio_test::kDemoFull);
    // The working file is corrupted directly, after connecting and before the form opens, so the
    // form's own load meets the bad value.
    exec(gFicheroTrabajo, "UPDATE [Entradas PROT] SET Codificacion = 'G1' WHERE Indice = 2");
    const std::string nombre = campo("Entradas PROT", 2, "NombreAjuste");
    ASSERT_TRUE(abreEntradas());
    // Exactly one warning, naming the table, the field and that record's setting name.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3410, "Entradas PROT", "Codificacion", nombre)});
    click("btn_Next");
    elige(funciones(), 1);
    click("btn_SaveChanges");
    // Saving a new choice replaces the bad image: function 1 gives "01".
    EXPECT_EQ(campo("Entradas PROT", 2, "Codificacion"), "01");
}

}  // namespace
