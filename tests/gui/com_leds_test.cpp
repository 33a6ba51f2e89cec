// The LED form through its widgets: tabs laid out from the model's event
// groups, the event names on the boxes, blinking and latched, values, a
// stored group shown on its own tab and saved back unchanged, and sending.
#include "forms/ui/com_leds.h"

#include <QGroupBox>
#include <QRadioButton>
#include <set>

#include "formularios_fixture.h"
#include "forms/formularios_eventos.h"

namespace {

using formularios_test::FormulariosGuiTest;

// Object name of mask check box k, built in the form's indexed style: Chk(3) gives
// "chk_mascara(3)".
QString Chk(int k) {
    return QString("chk_mascara(%1)").arg(k);
}
// Object name of value button k; its text reads "0" or "1", and one click on a "0" button turns it
// to "1".
QString Valor(int k) {
    return QString("btn_valor(%1)").arg(k);
}

// Adds to FormulariosGuiTest the LED form's opener and lookups for its tab bar and the text on its
// boxes.
class ComLedsTest : public FormulariosGuiTest {
protected:
    // Hands a new com_Leds to the base fixture's abre; each test stops at once when this returns
    // false.
    bool abreLeds() { return abre(new com_Leds); }
    // The tab bar's object name holds a non-ASCII letter, so it is given as UTF-8 to match the
    // widget's name.
    QTabBar* pestanas() const { return control<QTabBar>(QString::fromUtf8("tb_GrupoSeñales")); }
    // The text beside box k, which is the name of the event on that position of the current tab;
    // it is empty when the tab has no event there.
    std::string caja(int k) const { return control<QCheckBox>(Chk(k))->text().toStdString(); }
    // The name of event `indice` of an events table.
    static std::string evento(const char* tabla, int indice) { return campo(tabla, indice, "NombreAjuste"); }
};

// What one demo model should show: its record count, the group behind each tab, and the tables
// whose rows name box 0 on tab 1 and on the last tab.
struct Modelo {
    const envio_test::DemoModel* modelo;
    // Total records in the counter: the form opens on "1/<registros>", e.g. "1/8" for the full
    // model.
    int registros;
    // Its size is the number of tabs, and entry t must equal GruposEventos()[t].
    std::vector<int> grupos;  // group of each tab
    // The first event of tab 1 and of the last tab.
    const char* tablaPestana1;
    // Indice of the row in tablaPestana1 named on box 0 of tab 1: row 17 of Eventos PROT for the
    // full model, row 1 of Eventos COMU for the mini one.
    int indicePestana1;
    const char* tablaUltima;
};

// Each Modelo runs the whole round trip below: open, save on two records, reopen and show again.
class LedsEnModelo : public ComLedsTest, public ::testing::WithParamInterface<Modelo> {};

TEST_P(LedsEnModelo, SavesTheLedOnTheChosenGroupAndShowsItAgain) {
    const Modelo& p = GetParam();
    connect(*p.modelo);
    // The messages are streamed so that a failed open shows what the form reported.
    ASSERT_TRUE(abreLeds()) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(contador(), "1/" + std::to_string(p.registros));
    ASSERT_EQ(pestanas()->count(), static_cast<int>(p.grupos.size()));
    auto* leds = static_cast<com_Leds*>(formulario);
    for (std::size_t t = 0; t < p.grupos.size(); ++t) {
        // Tab t must carry group p.grupos[t], and its title is dictionary entry 524 numbered from
        // 1, so tab 0 reads Texto(524, 1).
        EXPECT_EQ(leds->GruposEventos().GruposEventos[t], p.grupos[t]) << t;
        EXPECT_EQ(pestanas()->tabText(static_cast<int>(t)).toStdString(), gDiccionario.Texto(524, static_cast<int>(t + 1)));
    }
    // The form opens on tab 0, where both models put row 1 of Eventos PROT on box 0.
    EXPECT_EQ(caja(0), evento("Eventos PROT", 1));
    // A record that has not been set starts with both option pairs on their Off side.
    EXPECT_TRUE(control<QRadioButton>("Opt_ParOff")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("opt_ManOff")->isChecked());

    // The last tab: the first communication event on box 0, saved as group 5.
    click("btn_Next");
    // Full model: 4; mini model: 1. Kept to check later that the saved record reopens on this same
    // tab.
    const int ultima = pestanas()->count() - 1;
    pestanas()->setCurrentIndex(ultima);
    EXPECT_EQ(caja(0), evento(p.tablaUltima, 1));
    click(Chk(0));
    click(Valor(15));
    EXPECT_EQ(boton(Valor(15))->text(), "1");
    click("Opt_ParOn");
    click("Opt_ManOn");
    auto* nombre = control<QLineEdit>("txt_NombreAjustes");
    // Selecting all first makes the typed name replace the old one.
    nombre->selectAll();
    QTest::keyClicks(nombre, "Link LED");
    click("btn_SaveChanges");
    EXPECT_TRUE(visible("pnl_Aviso"));
    // The last tab is group 5 in both models, so the saved group is 5 whichever model runs.
    EXPECT_EQ(campo("LEDs COMU", 2, "GrupoSenyales"), "5");
    EXPECT_EQ(campo("LEDs COMU", 2, "Codificacion"), "010005C00080");
    // List item 1 is record 2, since the list counts from 0; it now shows the new name.
    EXPECT_EQ(lista()->itemText(1), "Link LED");

    // Tab 1 on record 1: steady, not latched, group of tab 1.
    click("btn_Previous");
    pestanas()->setCurrentIndex(1);
    EXPECT_EQ(caja(0), evento(p.tablaPestana1, p.indicePestana1));
    click(Chk(0));
    click("btn_SaveChanges");
    // Worked example: full model, tab 1 is group 1, giving "010001000000"; mini model, tab 1 is
    // group 5, giving "010005000000".
    EXPECT_EQ(campo("LEDs COMU", 1, "Codificacion"), "01000" + std::to_string(p.grupos[1]) + "000000");

    cierra();
    ASSERT_TRUE(abreLeds());
    // Choosing list item 1 after reopening brings back record 2 as saved above.
    elige(lista(), 1);
    // The stored group chooses the tab, so the record opens on the last tab and not on tab 0.
    EXPECT_EQ(pestanas()->currentIndex(), ultima);
    EXPECT_TRUE(control<QCheckBox>(Chk(0))->isChecked());
    EXPECT_EQ(boton(Valor(15))->text(), "1");
    EXPECT_TRUE(control<QRadioButton>("Opt_ParOn")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Opt_ManOn")->isChecked());
    // Another tab clears the boxes; the record's own brings them back.
    pestanas()->setCurrentIndex(0);
    EXPECT_FALSE(control<QCheckBox>(Chk(0))->isChecked());
    EXPECT_EQ(boton(Valor(15))->text(), "0");
    pestanas()->setCurrentIndex(ultima);
    EXPECT_TRUE(control<QCheckBox>(Chk(0))->isChecked());
}

// Each instance is named "Full" or "Mini" from the model pointer it carries.
INSTANTIATE_TEST_SUITE_P(Modelos, LedsEnModelo,
                         ::testing::Values(Modelo{&envio_test::kDemoFull, 8, {0, 1, 3, 4, 5}, "Eventos PROT", 17, "Eventos COMU"},
                                           Modelo{&envio_test::kDemoMini, 4, {0, 5}, "Eventos COMU", 1, "Eventos COMU"}),
                         [](const auto& info) { return info.param.modelo == &envio_test::kDemoFull ? "Full" : "Mini"; });

TEST_F(ComLedsTest, AStoredGroupIsShownOnTheTabOfThatGroupAndKeptBySaving) {
    connect(envio_test::kDemoFull);  // tabs show groups 0, 1, 3, 4, 5
    // Record 1 is put on group 3 with Mascara2 set, which shows as box 1 checked; record 2 is put
    // on group 2 with Mascara3 set, which shows as box 2 checked.
    exec(gFicheroTrabajo, "UPDATE [LEDs COMU] SET GrupoSenyales = 3, Mascara2 = -1 WHERE Indice = 1");
    exec(gFicheroTrabajo, "UPDATE [LEDs COMU] SET GrupoSenyales = 2, Mascara3 = -1 WHERE Indice = 2");
    ASSERT_TRUE(abreLeds());
    // Group 3 sits third among 0, 1, 3, 4, 5, so its tab index is 2.
    EXPECT_EQ(pestanas()->currentIndex(), 2);
    EXPECT_EQ(caja(0), evento("Eventos CTRL", 1));
    EXPECT_TRUE(control<QCheckBox>(Chk(1))->isChecked());
    // A save with nothing changed, then one more box and a second save: the group must stay 3 both
    // times.
    click("btn_SaveChanges");
    click(Chk(5));
    click("btn_SaveChanges");
    EXPECT_EQ(campo("LEDs COMU", 1, "GrupoSenyales"), "3");
    EXPECT_EQ(campo("LEDs COMU", 1, "Codificacion"), "220003000000");

    // Group 2 has no events in this model: its own tab, kept on save.
    click("btn_Next");
    // Group 2 has no tab of its own among the model's groups, so a sixth tab is appended for it at
    // index 5.
    EXPECT_EQ(pestanas()->count(), 6);
    EXPECT_EQ(pestanas()->currentIndex(), 5);
    EXPECT_EQ(pestanas()->tabText(5).toStdString(), gDiccionario.Texto(3501, 3));
    EXPECT_TRUE(control<QCheckBox>(Chk(2))->isChecked());
    // That tab has no event on box 2, yet the stored mask still shows it as checked.
    EXPECT_EQ(caja(2), "");
    click(Valor(2));
    click("btn_SaveChanges");
    EXPECT_EQ(campo("LEDs COMU", 2, "GrupoSenyales"), "2");
    EXPECT_EQ(campo("LEDs COMU", 2, "Codificacion"), "040002000400");
    click("btn_Next");
    // Record 3 is on a group the model already has, so the appended tab goes away and 5 tabs
    // remain.
    EXPECT_EQ(pestanas()->count(), 5);
}

TEST_F(ComLedsTest, TextsComeFromTheKeyWithACapitalC) {
    connect(envio_test::kDemoMini);
    gDiccionario.Idioma(1);
    ASSERT_TRUE(abreLeds());
    EXPECT_EQ(formulario->windowTitle().toStdString(), text(2100));
    EXPECT_EQ(control<QGroupBox>("Frame1")->title().toStdString(), text(1880));
    EXPECT_EQ(control<QRadioButton>("Opt_ManOn")->text().toStdString(), text(1759));
    EXPECT_EQ(control<QRadioButton>("Opt_ParOff")->text().toStdString(), text(1885));
    gDiccionario.Idioma(0);
}

TEST_F(ComLedsTest, TheSendButtonSendsTheLeds) {
    connect(envio_test::kDemoMini);
    ASSERT_TRUE(abreLeds());
    // On the mini model, tab 1 is group 5.
    pestanas()->setCurrentIndex(1);
    click(Chk(0));
    click("Opt_ParOn");
    click("btn_SaveChanges");
    // Sending ends with a single message that joins texts 583 and 584 on two lines.
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    // Only writes to group 2 and above are gathered, as (cpu, group) pairs; the set holds one pair
    // however many writes carry it.
    std::set<std::pair<int, int>> escritos;
    for (const auto& entrada : relay().log())
        if (entrada.kind == relaysim::RequestKind::Write && entrada.request.group >= 2)
            escritos.insert({entrada.request.cpu, entrada.request.group});
    EXPECT_EQ(escritos, (std::set<std::pair<int, int>>{{2, 4}}));
    // The block is checked for being non-empty before element 0 is read.
    ASSERT_FALSE(relay().block(2, 4, 1).empty());
    // Bytes 01 00 05 40 of the first record, low byte first.
    EXPECT_EQ(static_cast<std::uint32_t>(relay().block(2, 4, 1)[0]), 0x40050001u);
}

}  // namespace
