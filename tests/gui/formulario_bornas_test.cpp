// The four terminal assignment forms through their widgets: each function's
// control input, chosen from the model's list and saved as its one-byte
// code, and the names and timers the digital and pulse input forms edit.
#include "controlforms/ui/formulario_bornas.h"

#include <QGroupBox>

#include "control_fixture.h"

namespace {

using control_test::ControlGuiTest;

class BornasTest : public ControlGuiTest {
protected:
    void SetUp() override {
        ControlGuiTest::SetUp();
        // Every test of this fixture works on the full demo model.
        connect(envio_test::kDemoFull);
    }
    bool abreBornas(const std::string& nombre) {
        const bool abierto = abreControl(nombre);
        // Messages from opening are dropped. Tests that check those messages call abreControl
        // directly.
        ui.messages.clear();
        return abierto;
    }
    void eligeBorna(int fila) {
        QListWidget* l = listaW("lst_EntradasControl");
        ASSERT_NE(l->item(fila), nullptr);
        // The row is scrolled into view first, because a click at visualItemRect would miss a row
        // that lies outside the viewport. The ASSERT returns only from this helper.
        l->scrollToItem(l->item(fila));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(fila)).center());
    }
    int bornaElegida() const {
        const auto elegidos = listaW("lst_EntradasControl")->selectedItems();
        // The result is -1 when no item or more than one item is selected.
        return elegidos.size() == 1 ? listaW("lst_EntradasControl")->row(elegidos.first()) : -1;
    }
    std::string borna() const { return control<QLabel>("txt_Borna")->text().toStdString(); }
    // A field of the n-th row (from 1) of a family of "Entradas CTRL".
    static std::string entrada(const char* tipo, int n, const char* nombre) {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("SELECT * FROM [Entradas CTRL] WHERE TipoEntrada = ? ORDER BY Indice",
                                    db::RecordsetType::Snapshot, {tipo});
        // n counts from 1 among the rows of one TipoEntrada ordered by Indice, so move(n - 1) goes
        // from the first of those rows. For example, n = 2 reaches the second "ED" row.
        rs->move(n - 1);
        return rs->field(nombre).toText();
    }
};

struct Forma {
    const char* nombre;
    const char* tipo;
    // The record count is the N that the counter shows as "1/N".
    int registros;
};

class CadaFormaBornas : public BornasTest, public ::testing::WithParamInterface<Forma> {};

TEST_P(CadaFormaBornas, ChoosingAnInputSavesItsTextAndCode) {
    ASSERT_TRUE(abreBornas(GetParam().nombre));
    EXPECT_EQ(contador(), "1/" + std::to_string(GetParam().registros));
    // The list has 25 entries, rows 0 to 24, and row 24 reads "EC 24".
    EXPECT_EQ(listaW("lst_EntradasControl")->count(), 25);
    EXPECT_EQ(listaW("lst_EntradasControl")->item(24)->text().toStdString(), "EC 24");
    EXPECT_EQ(bornaElegida(), 0);
    EXPECT_EQ(borna(), text(530));
    EXPECT_EQ(control<QGroupBox>("Frame3")->title().toStdString(), text(2602));
    EXPECT_FALSE(visible("btn_SaveChanges"));

    click("btn_Next");
    eligeBorna(12);
    EXPECT_EQ(borna(), "EC 12");
    EXPECT_TRUE(visible("btn_SaveChanges"));
    // gGuardado is set first, so that its being false afterwards proves the save marked the
    // configuration as changed.
    gGuardado = true;
    click("btn_SaveChanges");
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(entrada(GetParam().tipo, 2, "NombreAjuste"), "EC 12");
    // The code is the chosen row in two hex digits: row 12 is saved as "0C", and record 1, left on
    // row 0, keeps "00".
    EXPECT_EQ(entrada(GetParam().tipo, 2, "Codificacion"), "0C");
    EXPECT_EQ(entrada(GetParam().tipo, 1, "Codificacion"), "00");
    // Moving away and back reloads both records from the file: record 1 still shows row 0, record
    // 2 shows row 12, and nothing is pending.
    click("btn_Previous");
    EXPECT_EQ(bornaElegida(), 0);
    click("btn_Next");
    EXPECT_EQ(bornaElegida(), 12);
    EXPECT_FALSE(visible("btn_SaveChanges"));
}

INSTANTIATE_TEST_SUITE_P(Formularios, CadaFormaBornas,
                         ::testing::Values(Forma{"cnt_EntradasAparamenta", "Apa", 8},
                                           Forma{"cnt_EntradasRTU", "Orden", 8},
                                           Forma{"cnt_EntradasDigitales", "ED", 16},
                                           Forma{"cnt_EntradasPulsos", "Pulsos", 4}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(BornasTest, SwitchgearContactsAreListedAAndBPerItem) {
    ASSERT_TRUE(abreBornas("cnt_EntradasAparamenta"));
    const std::string x = campo("TiempoAperturaCierre CTRL", 1, "NombreAjuste");
    ASSERT_EQ(lista()->count(), 8);
    // List items are the first timing record's name followed by "- A" and "- B", and Next moves to
    // the second item.
    EXPECT_EQ(lista()->itemText(0).toStdString(), x + "- A");
    EXPECT_EQ(lista()->itemText(1).toStdString(), x + "- B");
    click("btn_Next");
    EXPECT_EQ(lista()->currentIndex(), 1);
}

TEST_F(BornasTest, ACodeBeyondTheListShowsAsNotAssignedAndIsNeverWrittenBack) {
    // 'FF' is 255, well past the 25 entries of the list, so the record opens on row 0 with warning
    // 3520, and the stored code stays 'FF' until a save.
    exec(gFicheroTrabajo,
         "UPDATE [Entradas CTRL] SET Codificacion = 'FF' WHERE Indice = "
         "(SELECT MIN(Indice) FROM [Entradas CTRL] WHERE TipoEntrada = 'Orden')");
    ASSERT_TRUE(abreControl("cnt_EntradasRTU"));
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0], gDiccionario.Texto(3520, lista()->itemText(0).toStdString(), "FF", text(530)));
    EXPECT_EQ(bornaElegida(), 0);
    EXPECT_EQ(entrada("Orden", 1, "Codificacion"), "FF");
    // Choosing row 3 and then row 0 makes an edit, so the save runs and writes "00" with the name
    // of row 0.
    eligeBorna(3);
    eligeBorna(0);
    click("btn_SaveChanges");
    EXPECT_EQ(entrada("Orden", 1, "Codificacion"), "00");
    EXPECT_EQ(entrada("Orden", 1, "NombreAjuste"), text(530));
}

TEST_F(BornasTest, DigitalInputsSaveTheirNameAndAdjustableTimer) {
    ASSERT_TRUE(abreBornas("cnt_EntradasDigitales"));
    EXPECT_EQ(control<QLabel>("lbl_Temporizador")->text().toStdString(), text(2751));
    EXPECT_TRUE(visible("txt_Temporizador"));
    teclea("txt_Temporizador", "300");
    teclea("txt_NombreAjuste", "Spring charged");
    eligeBorna(5);
    click("btn_SaveChanges");
    EXPECT_EQ(campo("TiempoEntradas CTRL", 1, "TemporizadorEntradaControl"), "300");
    // 300 is 0x012C, stored low byte first as "2C01". Row 5 is saved as "05", and the list shows
    // the new name.
    EXPECT_EQ(campo("TiempoEntradas CTRL", 1, "Codificacion"), "2C01");
    EXPECT_EQ(campo("TiempoEntradas CTRL", 1, "NombreAjuste"), "Spring charged");
    EXPECT_EQ(entrada("ED", 1, "Codificacion"), "05");
    EXPECT_EQ(lista()->itemText(0).toStdString(), "Spring charged");

    // Inputs 9 to 16 have a fixed timer: it is hidden and never written.
    const std::string antes = campo("TiempoEntradas CTRL", 9, "Codificacion");
    // The ninth record is index 8 of the list. Its name is saved, but its code stays as it was.
    elige(lista(), 8);
    EXPECT_FALSE(visible("txt_Temporizador"));
    teclea("txt_NombreAjuste", "Door");
    click("btn_SaveChanges");
    EXPECT_EQ(campo("TiempoEntradas CTRL", 9, "Codificacion"), antes);
    EXPECT_EQ(campo("TiempoEntradas CTRL", 9, "NombreAjuste"), "Door");
}

struct Filtro {
    const char* texto;
    bool aceptado;
};

class LimitesDigitales : public BornasTest, public ::testing::WithParamInterface<Filtro> {};

// Demo limits of the filter timer: 1 to 1000.
TEST_P(LimitesDigitales, TheFilterTimerIsSavedOnlyWithinItsLimits) {
    ASSERT_TRUE(abreBornas("cnt_EntradasDigitales"));
    eligeBorna(2);
    // The text is pasted, so spaces and letters reach the box as given. "0" and "1001" lie outside
    // 1 to 1000, and " " and "5 ms" are not numbers.
    pega("txt_Temporizador", GetParam().texto);
    gGuardado = true;
    click("btn_SaveChanges");
    // A refused timer leaves gGuardado true and record 1 without code "02".
    EXPECT_EQ(gGuardado, !GetParam().aceptado);
    EXPECT_EQ(entrada("ED", 1, "Codificacion") == "02", GetParam().aceptado);
    if (!GetParam().aceptado) {
        // The timer is named in the message; the stored record comes back.
        ASSERT_EQ(messageTexts().size(), 1u);
        EXPECT_NE(messageTexts()[0].find("\r\r" + text(3525) + "\r\r"), std::string::npos) << messageTexts()[0];
        EXPECT_EQ(bornaElegida(), 0);
        // After the refusal, the stored record is reloaded: row 0, the stored timer and no pending
        // save.
        EXPECT_EQ(caja("txt_Temporizador")->text().toStdString(),
                  campo("TiempoEntradas CTRL", 1, "TemporizadorEntradaControl"));
        EXPECT_FALSE(visible("btn_SaveChanges"));
    }
}

INSTANTIATE_TEST_SUITE_P(Limites, LimitesDigitales,
                         ::testing::Values(Filtro{"1", true}, Filtro{"1000", true}, Filtro{"0", false},
                                           Filtro{"1001", false}, Filtro{" ", false}, Filtro{"5 ms", false}));

struct UnionRota {
    const char* nombre;
    const char* tabla;  // the owner table
    const char* tipo;
    const char* sql;
    bool abre;
};

class UnionesRotas : public BornasTest, public ::testing::WithParamInterface<UnionRota> {};

// Rows of "Entradas CTRL" that join no owner record: the message names
// table, field and rows instead of blaming the owner table.
TEST_P(UnionesRotas, RowsThatJoinNothingAreNamedByTableAndField) {
    const UnionRota& u = GetParam();
    // Each case breaks the join in its own way: it shifts every NumeroOrden past 1000, sets one
    // row to 999, or moves every row to type 'X'.
    exec(gFicheroTrabajo, u.sql, {db::Value(u.tipo)});
    std::vector<std::string> sueltas;
    {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        for (const auto& fila : bd->rows("SELECT Indice FROM [Entradas CTRL] WHERE TipoEntrada = ? AND "
                                         "NumeroOrden > 900 ORDER BY Indice",
                                         {db::Value(u.tipo)}))
            sueltas.push_back(fila[0].toText());
    }
    std::string lista;
    // The indices are joined with ", ", for example "3, 4". In the 'X' case none are left, so
    // message 3522 names TipoEntrada instead.
    for (const std::string& indice : sueltas) lista += (lista.empty() ? "" : ", ") + indice;
    EXPECT_EQ(abreControl(u.nombre), u.abre);
    std::string esperado;
    if (lista.empty())
        esperado = gDiccionario.Texto(3522, "Entradas CTRL", "TipoEntrada", u.tipo);
    else
        esperado = gDiccionario.Texto(u.abre ? 3524 : 3523, "Entradas CTRL", "NumeroOrden", lista, u.tabla);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{esperado});
}

INSTANTIATE_TEST_SUITE_P(
    Formularios, UnionesRotas,
    ::testing::Values(
        UnionRota{"cnt_EntradasDigitales", "TiempoEntradas CTRL", "ED",
                  "UPDATE [Entradas CTRL] SET NumeroOrden = NumeroOrden + 1000 WHERE TipoEntrada = ?", false},
        UnionRota{"cnt_EntradasPulsos", "EntradasPulsos CTRL", "Pulsos",
                  "UPDATE [Entradas CTRL] SET NumeroOrden = 999 WHERE TipoEntrada = ? AND NumeroOrden = 2", true},
        UnionRota{"cnt_EntradasRTU", "TiempoPrevio CTRL", "Orden",
                  "UPDATE [Entradas CTRL] SET TipoEntrada = 'X' WHERE TipoEntrada = ?", false},
        UnionRota{"cnt_EntradasAparamenta", "TiempoAperturaCierre CTRL", "Apa",
                  "UPDATE [Entradas CTRL] SET NumeroOrden = NumeroOrden + 1000 WHERE TipoEntrada = ?", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(BornasTest, TheRelayGivesBackTheTerminalsTheFormsSent) {
    // The configuration is sent once before the edits, as the fixture's send requires.
    enviaTodo();
    ASSERT_TRUE(abreBornas("cnt_EntradasPulsos"));
    click("btn_Next");
    eligeBorna(24);
    teclea("txt_NombreAjuste", "Energy pulses");
    click("btn_SaveChanges");
    EXPECT_EQ(lista()->itemText(1).toStdString(), "Energy pulses");
    cierra();
    ASSERT_TRUE(abreBornas("cnt_EntradasAparamenta"));
    elige(lista(), 7);
    eligeBorna(17);
    click("btn_SaveChanges");
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    // What the relay returns is received into a new file and compared row by row with the working
    // file.
    const std::string vuelta = recibeEnNuevo();
    EXPECT_EQ(filas(vuelta, "Entradas CTRL", {"TipoEntrada", "NombreAjuste", "Codificacion"}),
              filas(gFicheroTrabajo, "Entradas CTRL", {"TipoEntrada", "NombreAjuste", "Codificacion"}));
    EXPECT_EQ(entrada("Apa", 8, "Codificacion"), "11");
    // Row 17 is saved as "11" (0x11) and row 24 as "18" (0x18).
    EXPECT_EQ(entrada("Pulsos", 2, "Codificacion"), "18");
}

}  // namespace
