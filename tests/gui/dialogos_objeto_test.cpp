// The display object dialogs through their widgets, opened by their
// launchers on the lists of each demo model: accept and cancel for a new and
// a modified object, the required choices, the key filters and pasted text,
// a stored point that is no longer offered, and the switchgear kinds.
#include "display/ui/dialogos_objeto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "configdb/inicializacion.h"
#include "core/configdb_fixture.h"
#include "display/dialogos_objeto.h"
#include "display/editor_grafico.h"
#include "display/parametros_objeto.h"
#include "display/rutinas_configuracion_grafica.h"
#include "support/dialogo_modal.h"

namespace {

using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;
using testing_support::AlMostrarse;

// Message number that is expected when a dialog is accepted before a required choice has been
// made.
constexpr int kFalta = 755;
// Message number that is expected when a modified object's stored point is not among those the
// lists offer.
constexpr int kPuntoPerdido = 3550;

class DialogosTest : public configdb_test::ConfigdbTest, public ::testing::WithParamInterface<DemoModel> {
protected:
    // Each run starts a new configuration on the given demo model and loads its object lists from
    // the work file, so the dialogs offer that model's points.
    void SetUp() override {
        ConfigdbTest::SetUp();
        const DemoModel& model = GetParam();
        gModelo = model.modelo;
        gBaseDatosModelo = model.baseDatos;
        gFichero = folder.file("nueva.cnf");
        ASSERT_TRUE(Inicializacion(0)) << ::testing::PrintToString(messageTexts());
        CargaDatosObjeto(gFicheroTrabajo);
        ui.messages.clear();
        ReiniciaParametrosObjeto();
        gManiobraPMan = false;
        // The Qt dialogs are installed last, so the launchers show real widgets; TearDown installs
        // an empty set before the lists are emptied.
        InstalaDialogosObjetoQt();
    }
    void TearDown() override {
        InstalaDialogosObjeto({});
        VaciaListasGrafico();
        ConfigdbTest::TearDown();
    }

    // Runs the launcher; the action drives the dialog once it is up.
    template <typename T, typename Lanzador>
    bool Con(std::function<void(T*)> accion, Lanzador lanzar) {
        // The hook is set before the launcher runs so it catches the dialog as it appears; the
        // action runs while the dialog is up, and the launcher returns once the dialog has closed.
        AlMostrarse<T> al(std::move(accion));
        const bool aceptado = lanzar();
        // A false visto means no dialog was shown at all, and the returned flag then says nothing
        // about the widgets.
        EXPECT_TRUE(al.visto());
        return aceptado;
    }

    template <typename W>
    static W* Control(QWidget* dialogo, const char* nombre) {
        W* w = dialogo->findChild<W*>(nombre);
        // The failure message names the widget that was not found.
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    // The row is scrolled into view so its rect lies inside the viewport, then clicked once to
    // select it and double-clicked, as a user would do.
    static void DobleClic(QListWidget* lista, int fila) {
        QListWidgetItem* item = lista->item(fila);
        ASSERT_NE(item, nullptr);
        lista->scrollToItem(item);
        const QPoint punto = lista->visualItemRect(item).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, punto);
    }
    static void Pulsa(QWidget* dialogo, const char* boton) { Control<QPushButton>(dialogo, boton)->click(); }

    // True when any message since the last clear has the dictionary text of `numero`.
    bool Dijo(int numero) const {
        const std::string texto = gDiccionario.Texto(static_cast<std::int16_t>(numero));
        for (const auto& m : ui.messages)
            if (m.text == texto) return true;
        return false;
    }
    // A list counts as full when LongitudLista finds at least one point in it.
    static bool Lleno(const std::vector<PuntoLista>& lista) { return LongitudLista(lista) > 0; }
};

// ---- Text and permission ------------------------------------------------

TEST_P(DialogosTest, TextBoxesFilterTypedAndPastedTextToTheirLimits) {
    // Both texts start non-empty so that the checks can see they are overwritten.
    std::string t1 = "old", t2 = "old";
    EXPECT_TRUE(Con<MeteTexto>(
        [](MeteTexto* d) {
            EXPECT_EQ(d->windowTitle().toStdString(), gDiccionario.Texto(1400));
            EXPECT_TRUE(Control<QLineEdit>(d, "Text2")->isHidden());
            auto* caja = Control<QLineEdit>(d, "Text1");
            // The box holds 7 characters, so typing 8 keeps "ABCDEFG".
            QTest::keyClicks(caja, "ABCDEFGH");
            EXPECT_EQ(caja->text(), "ABCDEFG");
            caja->clear();
            // Pasted text is filtered as well: the tab and the euro sign are dropped and the rest
            // is cut to 7, leaving "ABCDEFG".
            caja->insert(QString::fromUtf8("A\tB€CDEFGHIJ"));  // as a paste arrives
            EXPECT_EQ(caja->text(), "ABCDEFG");
            QTest::keyClick(caja, Qt::Key_Backspace);
            EXPECT_EQ(caja->text(), "ABCDEF");
            QTest::keyClick(d, Qt::Key_Escape);  // does nothing
            EXPECT_TRUE(d->isVisible());
            // Accepting returns the first box and empties the second, which is hidden for a text
            // object.
            Pulsa(d, "C1(0)");
        },
        [&] { return IntroduceTexto(kTextoObjetoTexto, t1, t2); }));
    EXPECT_EQ(t1, "ABCDEF");
    EXPECT_EQ(t2, "");

    // Cancel returns false and leaves t1 exactly as it was.
    EXPECT_FALSE(Con<MeteTexto>(
        [](MeteTexto* d) {
            QTest::keyClicks(Control<QLineEdit>(d, "Text1"), "XY");
            Pulsa(d, "C1(1)");
        },
        [&] { return IntroduceTexto(kTextoObjetoTexto, t1, t2); }));
    EXPECT_EQ(t1, "ABCDEF");

    // The function marker: two boxes, 4 and 2 characters; the file name 12.
    EXPECT_TRUE(Con<MeteTexto>(
        [](MeteTexto* d) {
            EXPECT_FALSE(Control<QLineEdit>(d, "Text2")->isHidden());
            // The limits cut "FUNCX" to "FUNC" and "ONX" to "ON".
            QTest::keyClicks(Control<QLineEdit>(d, "Text1"), "FUNCX");
            QTest::keyClicks(Control<QLineEdit>(d, "Text2"), "ONX");
            QTest::keyClick(d, Qt::Key_Return);  // Aceptar is the default button
        },
        [&] { return IntroduceTexto(kTextoMarcadorFuncion, t1, t2); }));
    EXPECT_EQ(t1, "FUNC");
    EXPECT_EQ(t2, "ON");
    EXPECT_TRUE(Con<MeteTexto>(
        [](MeteTexto* d) {
            // Thirteen characters typed; the 12-character limit keeps "FICHERO1.CNF".
            QTest::keyClicks(Control<QLineEdit>(d, "Text1"), "FICHERO1.CNF2");
            Pulsa(d, "C1(0)");
        },
        [&] { return IntroduceTexto(kTextoNombreFichero, t1, t2); }));
    EXPECT_EQ(t1, "FICHERO1.CNF");
}

TEST_P(DialogosTest, PermissionStartsPermittedForANewObjectAndReturnsTheChoice) {
    std::int16_t permiso = 0;
    EXPECT_TRUE(Con<MetePermiso>(
        [](MetePermiso* d) {
            // The title is the given name in capitals: "Reset" shows as "RESET".
            EXPECT_EQ(d->windowTitle(), "RESET");
            EXPECT_TRUE(Control<QRadioButton>(d, "Option1(0)")->isChecked());
            EXPECT_EQ(Control<QGroupBox>(d, "Frame1")->title().toStdString(), gDiccionario.Texto(1450));
            Pulsa(d, "C1(0)");
        },
        [&] { return MetePermisoParametros(0, "Reset", permiso); }));
    // The permitted choice is returned as 8.
    EXPECT_EQ(permiso, 8);

    // Modify (op 2) with permiso 8 shows Option1(0) checked; a choice followed by the close box
    // returns false and permiso keeps 8.
    EXPECT_FALSE(Con<MetePermiso>(
        [](MetePermiso* d) {
            EXPECT_TRUE(Control<QRadioButton>(d, "Option1(0)")->isChecked());
            Control<QRadioButton>(d, "Option1(1)")->click();
            d->close();  // the window's close box is a cancel
        },
        [&] { return MetePermisoParametros(2, "Reset", permiso); }));
    EXPECT_EQ(permiso, 8);

    EXPECT_TRUE(Con<MetePermiso>(
        [](MetePermiso* d) {
            Control<QRadioButton>(d, "Option1(1)")->click();
            Pulsa(d, "C1(0)");
        },
        [&] { return MetePermisoParametros(2, "Reset", permiso); }));
    // The not-permitted choice is returned as 0.
    EXPECT_EQ(permiso, 0);
}

// ---- Switchgear ---------------------------------------------------------

struct Aparamenta {
    // The outputs of MeteAparamentaParametros, all starting at 0.
    std::int16_t apa = 0, cpu = 0, b = 0, c = 0, d = 0, donde = 0, permiso = 0;
};

TEST_P(DialogosTest, SwitchgearNewNeedsItsChoicesAndModifyReturnsThemAtOnce) {
    Aparamenta a;
    // A new switchgear object of kind 0 needs an item and the orders list; without both the dialog
    // can only be cancelled.
    const bool hayElementos = ElementosAparamenta(*TipoDeAparamenta(0)) > 0 && Lleno(POrdenes);
    const bool nuevo = Con<MeteApa>(
        [&](MeteApa* d) {
            EXPECT_EQ(d->windowTitle().toStdString(), gDiccionario.Texto(534));
            // Accepting with nothing taken raises kFalta and keeps the dialog open.
            Pulsa(d, "C1(0)");  // nothing taken yet
            EXPECT_TRUE(Dijo(kFalta));
            EXPECT_TRUE(d->isVisible());
            d->List1_DblClick(0);  // nothing highlighted: nothing happens
            if (!hayElementos) return Pulsa(d, "C1(1)");
            // Lists 1 and 2 both offer POrdenes in order, so row 0 of list 1 gives c =
            // POrdenes[0].Dato1 and row 1 of list 2 gives d = POrdenes[1].Dato1.
            DobleClic(d->List1(0), 0);
            DobleClic(d->List1(1), 0);
            DobleClic(d->List1(2), 1);
            // Taking an item copies its list text into Text1(0).
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(0)")->text(), d->List1(0)->item(0)->text());
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteAparamentaParametros(0, 0, a.apa, a.cpu, a.b, a.c, a.d, a.donde, a.permiso); });
    ASSERT_EQ(nuevo, hayElementos);
    if (hayElementos) {
        const AparamentaConfigurable& item = PAparamenta[0];
        // A class-1 item is coded as 2, any other class as 1; cpu is 1 and donde is the item's
        // ByteComunicacion.
        EXPECT_EQ(a.apa, item.Clase == 1 ? 2 : 1);
        EXPECT_EQ(a.cpu, 1);
        EXPECT_EQ(a.donde, item.ByteComunicacion);
        EXPECT_EQ(a.c, POrdenes[0].Dato1);
        EXPECT_EQ(a.d, POrdenes[1].Dato1);
        EXPECT_EQ(a.permiso, 8);
    } else {
        a = {2, 1, 0, 70, 71, 99, 8};  // an object whose item the model no longer has
    }

    // Modify: the stored values come back as they were.
    const Aparamenta antes = a;
    // Accepting a modify with no change must give back every stored value unchanged.
    EXPECT_TRUE(Con<MeteApa>([](MeteApa* d) { Pulsa(d, "C1(0)"); },
                             [&] { return MeteAparamentaParametros(2, 0, a.apa, a.cpu, a.b, a.c, a.d, a.donde, a.permiso); }));
    // kPuntoPerdido appears only when the model has no items, because then the stored item is not
    // among those offered.
    EXPECT_EQ(Dijo(kPuntoPerdido), !hayElementos);
    EXPECT_EQ(a.donde, antes.donde);
    EXPECT_EQ(a.apa, antes.apa);
    EXPECT_EQ(a.c, antes.c);
    EXPECT_EQ(a.d, antes.d);

    // Not permitted: the orders are emptied and no longer required; cancel changes nothing.
    EXPECT_TRUE(Con<MeteApa>(
        [](MeteApa* d) {
            // Switching to not permitted empties the order box and disables list 1, so accepting
            // needs no order; c keeps its stored value.
            Control<QRadioButton>(d, "Option1(1)")->click();
            EXPECT_TRUE(Control<QLineEdit>(d, "Text1(1)")->text().isEmpty());
            EXPECT_FALSE(d->List1(1)->isEnabled());
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteAparamentaParametros(2, 0, a.apa, a.cpu, a.b, a.c, a.d, a.donde, a.permiso); }));
    EXPECT_EQ(a.permiso, 0);
    EXPECT_EQ(a.c, antes.c);
    // permiso is now 0, so Option1(1) opens checked; going back to permitted makes both orders
    // required again, and cancelling leaves permiso at 0.
    EXPECT_FALSE(Con<MeteApa>(
        [](MeteApa* d) {
            EXPECT_TRUE(Control<QRadioButton>(d, "Option1(1)")->isChecked());
            Control<QRadioButton>(d, "Option1(0)")->click();
            Pulsa(d, "C1(0)");  // both orders must be taken again
            EXPECT_TRUE(d->isVisible());
            Pulsa(d, "C1(1)");
        },
        [&] { return MeteAparamentaParametros(2, 0, a.apa, a.cpu, a.b, a.c, a.d, a.donde, a.permiso); }));
    EXPECT_EQ(a.permiso, 0);
}

// Every kind, new, taking what its lists offer; the three-pole kind warns.
TEST_P(DialogosTest, EachSwitchgearKindShowsItsListsAndCodesTheItemsClass) {
    // The eight switchgear kinds are checked in turn, each one as a new object.
    for (std::int16_t tipo = 0; tipo < 8; ++tipo) {
        SCOPED_TRACE(tipo);
        // Messages are cleared per kind so that Dijo only sees this kind's messages.
        ui.messages.clear();
        const TipoAparamenta& t = *TipoDeAparamenta(tipo);
        const int items = ElementosAparamenta(t);
        // A kind can be accepted when it has items and either the orders list is full or the kind
        // shows no list 1.
        const bool posible = items > 0 && (Lleno(POrdenes) || !t.listas[1]);
        Aparamenta a;
        a.c = a.d = -5;
        int fila = 0;
        const bool aceptado = Con<MeteApa>(
            [&](MeteApa* d) {
                EXPECT_EQ(d->windowTitle().toStdString(), gDiccionario.Texto(t.titulo));
                // List 0 holds every item of the kind; lists 1 and 2 are shown or hidden according
                // to t.listas.
                EXPECT_EQ(d->List1(0)->count(), items);
                for (int k = 1; k < 3; ++k) {
                    EXPECT_EQ(d->List1(k)->isHidden(), !t.listas[static_cast<std::size_t>(k)]);
                }
                EXPECT_EQ(Control<QGroupBox>(d, "Frame1")->isHidden(), t.ocultaPermiso);
                // Kinds with t.aviso wait 300 ms before any choice; message 1757 is checked after
                // the dialog has closed.
                if (t.aviso) QTest::qWait(300);
                if (!posible) return Pulsa(d, "C1(1)");
                // The last item is taken, e.g. with 5 items row 4, and fila then picks the
                // matching PAparamenta entry.
                fila = items - 1;
                DobleClic(d->List1(0), fila);
                for (int k = 1; k < 3; ++k)
                    if (t.listas[static_cast<std::size_t>(k)]) DobleClic(d->List1(k), 0);
                Pulsa(d, "C1(0)");
            },
            [&] { return MeteAparamentaParametros(0, tipo, a.apa, a.cpu, a.b, a.c, a.d, a.donde, a.permiso); });
        EXPECT_EQ(Dijo(1757), t.aviso);
        ASSERT_EQ(aceptado, posible);
        if (!posible) continue;
        const AparamentaConfigurable& item = PAparamenta[static_cast<std::size_t>(fila)];
        const std::int16_t valor = item.Clase == 1 ? t.valorClase1 : t.valorClase0;
        // The class value goes into b for kinds with enOperB and into apa otherwise.
        EXPECT_EQ(t.enOperB ? a.b : a.apa, valor);
        EXPECT_EQ(a.donde, item.ByteComunicacion);
        EXPECT_EQ(a.cpu, 1);
        // A kind with fijoApa of 0 or more sets apa to that value whatever the item.
        if (t.fijoApa >= 0) {
            EXPECT_EQ(a.apa, t.fijoApa);
        }
        // The first order row's Dato1 lands in c or in d, as campos[1] of the kind says.
        if (t.campos[1] == CampoOrden::OperC) {
            EXPECT_EQ(a.c, POrdenes[0].Dato1);
        }
        if (t.campos[1] == CampoOrden::OperD) {
            EXPECT_EQ(a.d, POrdenes[0].Dato1);
        }
    }
}

// ---- Counter and measurement --------------------------------------------

TEST_P(DialogosTest, CounterTakesAPointAndAUnit) {
    std::int16_t cpu = 0, unidad = 0, donde = 0;
    // Counters are offered from column 0 of PContadores.
    const bool hay = Lleno(Columna(PContadores, 0));
    const bool nuevo = Con<MeteContador>(
        [&](MeteContador* d) {
            // A new counter starts with unit Option1(0) checked.
            EXPECT_TRUE(Control<QRadioButton>(d, "Option1(0)")->isChecked());
            Pulsa(d, "C1(0)");
            EXPECT_TRUE(Dijo(kFalta));
            if (!hay) return Pulsa(d, "C1(1)");
            DobleClic(Control<QListWidget>(d, "Lista"), 0);
            Control<QRadioButton>(d, "Option1(3)")->click();
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteContadorParametros(0, cpu, unidad, donde); });
    ASSERT_EQ(nuevo, hay);
    if (hay) {
        // Unit 3 comes from Option1(3); donde and cpu come from Dato2 and Dato1 of the first
        // point.
        EXPECT_EQ(unidad, 3);
        EXPECT_EQ(donde, Columna(PContadores, 0)[0].Dato2);
        EXPECT_EQ(cpu, Columna(PContadores, 0)[0].Dato1);
    } else {
        cpu = 5, unidad = 2, donde = 77;
    }
    const std::int16_t dondeAntes = donde;
    EXPECT_TRUE(Con<MeteContador>(
        [&](MeteContador* d) {
            // Modify shows the stored unit checked: 3 when it was chosen above, 2 from the values
            // set otherwise.
            EXPECT_TRUE(Control<QRadioButton>(d, hay ? "Option1(3)" : "Option1(2)")->isChecked());
            Control<QRadioButton>(d, "Option1(1)")->click();
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteContadorParametros(2, cpu, unidad, donde); }));
    // Changing only the unit keeps donde; kPuntoPerdido appears when the stored point is not
    // listed.
    EXPECT_EQ(Dijo(kPuntoPerdido), !hay);
    EXPECT_EQ(unidad, 1);
    EXPECT_EQ(donde, dondeAntes);
    EXPECT_FALSE(Con<MeteContador>([](MeteContador* d) { Pulsa(d, "C1(1)"); },
                                   [&] { return MeteContadorParametros(2, cpu, unidad, donde); }));
}

TEST_P(DialogosTest, MeasurementTakesPointUnitAndPaddedHeader) {
    std::int16_t cpu = 0, unidad = 0, donde = 0;
    std::string txtM, txtU;
    // Measurements are available when NombresMedidas is not empty.
    const bool hay = !NombresMedidas().empty();
    const bool nuevo = Con<MeteMedidas>(
        [&](MeteMedidas* d) {
            Pulsa(d, "C1(0)");
            EXPECT_TRUE(Dijo(kFalta));
            if (!hay) return Pulsa(d, "C1(1)");
            auto* lista = Control<QListWidget>(d, "Lista");
            // A single click is enough to take the measurement and fill the units box parte(2)
            // from PMed[0].Unidades.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
            EXPECT_EQ(Control<QLineEdit>(d, "parte(2)")->text().toStdString(), PMed[0].Unidades);
            // The header box holds 4 characters: "ABCDE" is cut to "ABCD".
            QTest::keyClicks(Control<QLineEdit>(d, "parte(0)"), "ABCDE");
            EXPECT_EQ(Control<QLineEdit>(d, "parte(0)")->text(), "ABCD");
            // A shorter header is padded with spaces to 4 characters, so "AB" is returned as "AB
            // ".
            Control<QLineEdit>(d, "parte(0)")->setText("AB");
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteMedidasParametros(0, cpu, txtM, txtU, unidad, donde); });
    ASSERT_EQ(nuevo, hay);
    if (hay) {
        EXPECT_EQ(txtM, "AB  ");
        EXPECT_EQ(donde, PMed[0].Donde);
        EXPECT_EQ(txtU, PMed[0].Unidades);
    }
    // A measurement the list no longer has: kept as stored.
    cpu = 3, unidad = 9, donde = 250, txtM = "HD  ", txtU = "kV";
    // A stored measurement that is not listed is shown with its own units and returned unchanged
    // on accept.
    EXPECT_TRUE(Con<MeteMedidas>(
        [](MeteMedidas* d) {
            EXPECT_EQ(Control<QLineEdit>(d, "parte(2)")->text(), "kV");
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteMedidasParametros(2, cpu, txtM, txtU, unidad, donde); }));
    EXPECT_TRUE(Dijo(kPuntoPerdido));
    EXPECT_EQ(donde, 250);
    EXPECT_EQ(unidad, 9);
    EXPECT_EQ(txtU, "kV");
    EXPECT_EQ(txtM, "HD  ");
}

// ---- States, events and terminals ---------------------------------------

TEST_P(DialogosTest, StateEventAndTerminalTakeAPointAndTwoTexts) {
    struct Caso {
        std::int16_t tipo;  // 23 state, 24 event, 45 terminal
        int listas;
    };
    // State and event have three point lists, the terminal four.
    for (const Caso caso : {Caso{23, 3}, Caso{24, 3}, Caso{45, 4}}) {
        SCOPED_TRACE(caso.tipo);
        ui.messages.clear();
        const bool terminal = caso.tipo == 45;
        // Terminals take their points from PIO; states and events from the source
        // FuenteEstadosEventos gives for their kind.
        const ColumnasPuntos& fuente = terminal ? PIO : FuenteEstadosEventos(caso.tipo);
        int columna = -1;
        // The loop runs downward and overwrites, so columna ends on the lowest filled column, e.g.
        // 1 when columns 1 and 2 are filled, or -1 when none is.
        for (int c = caso.listas - 1; c >= 0; --c)
            if (Lleno(Columna(fuente, c))) columna = c;
        std::int16_t apa = 0, donde = 0;
        std::string b0 = "x", b1 = "y";
        const auto lanza = [&](std::int16_t op) {
            return terminal ? MeteIOParametros(op, apa, b0, b1, donde)
                            : MeteEstadosEventosParametros(op, caso.tipo, apa, b0, b1, donde);
        };
        const auto acciones = [&](MeteDosEstados* d) {
            for (int c = 0; c < caso.listas; ++c)
                EXPECT_EQ(d->Lista(c)->isEnabled(), Lleno(Columna(fuente, c)));
            // The text boxes hold 3 characters: "OFFX" is cut to "OFF".
            QTest::keyClicks(Control<QLineEdit>(d, "Text1(0)"), "OFFX");
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(0)")->text(), "OFF");
            Pulsa(d, "C1(0)");
            EXPECT_TRUE(Dijo(kFalta));
            if (columna < 0) return Pulsa(d, "C1(1)");
            // The next column is picked first; after the pick in columna, no other list keeps a
            // selection, so only one point is ever taken.
            if (columna + 1 < caso.listas && Lleno(Columna(fuente, columna + 1))) {
                DobleClic(d->Lista(columna + 1), 0);
            }
            DobleClic(d->Lista(columna), 0);
            for (int c = 0; c < caso.listas; ++c)
                if (c != columna) {
                    EXPECT_TRUE(d->Lista(c)->selectedItems().isEmpty());
                }
            Pulsa(d, "C1(0)");  // the active-state text is still missing
            QTest::keyClicks(Control<QLineEdit>(d, "Text1(1)"), "ON");
            Pulsa(d, "C1(0)");
        };
        bool aceptado = terminal ? Con<MeteIO>(acciones, [&] { return lanza(0); })
                                 : Con<MeteEstadosEventos>(acciones, [&] { return lanza(0); });
        ASSERT_EQ(aceptado, columna >= 0);
        if (aceptado) {
            const PuntoLista& p = Columna(fuente, columna)[0];
            EXPECT_EQ(donde, p.Dato1);
            // The object code is a base per kind plus Dato2 when Dato2 is 0 to 7: an event point
            // with Dato2 3 gives 26 + 3 = 29.
            const int base = caso.tipo == 23 ? 13 : caso.tipo == 24 ? 26 : 48;
            if (p.Dato2 >= 0 && p.Dato2 <= 7) {
                EXPECT_EQ(apa, base + p.Dato2);
            }
            EXPECT_EQ(b0, "OFF");
            EXPECT_EQ(b1, "ON");
        } else {
            apa = caso.tipo == 23 ? 14 : caso.tipo == 24 ? 27 : 49;
            donde = 240, b0 = "OFF", b1 = "ON";
        }
        // Modify: found, or kept as stored; the texts come back.
        const std::int16_t dondeAntes = donde, apaAntes = apa;
        // Modify shows the stored active text again, and Label2 names the found point.
        const auto modifica = [&](MeteDosEstados* d) {
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(1)")->text(), "ON");
            if (columna >= 0) {
                EXPECT_EQ(Control<QLabel>(d, "Label2")->text().toStdString(), Columna(fuente, columna)[0].Nombre);
            }
            Pulsa(d, "C1(0)");
        };
        aceptado = terminal ? Con<MeteIO>(modifica, [&] { return lanza(2); })
                            : Con<MeteEstadosEventos>(modifica, [&] { return lanza(2); });
        EXPECT_TRUE(aceptado);
        // Only when no column had points is the stored point reported as no longer listed.
        EXPECT_EQ(Dijo(kPuntoPerdido), columna < 0);
        EXPECT_EQ(donde, dondeAntes);
        EXPECT_EQ(apa, apaAntes);
    }
}

// ---- Analogue value -----------------------------------------------------

TEST_P(DialogosTest, AnalogueScaleIsCheckedPackedAndShownAgain) {
    std::int16_t cpu = 0, donde = 0;
    std::string txtM;
    // Scaled analogue values are offered from column 1 of PContadores.
    const bool hay = Lleno(Columna(PContadores, 1));
    const bool nuevo = Con<MeteAnalogico>(
        [&](MeteAnalogico* d) {
            // The scale dialog hides Frame1.
            EXPECT_TRUE(Control<QGroupBox>(d, "Frame1")->isHidden());
            if (!hay) {
                Pulsa(d, "C1(0)");
                EXPECT_TRUE(Dijo(kFalta));
                return Pulsa(d, "C1(1)");
            }
            DobleClic(Control<QListWidget>(d, "Lista"), 0);
            // The minus inside "10-00" is dropped, leaving "1000".
            QTest::keyClicks(Control<QLineEdit>(d, "Text1(0)"), "10-00");
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(0)")->text(), "1000");
            QTest::keyClicks(Control<QLineEdit>(d, "Text1(1)"), "-1000");
            // Typing "42" into the third box leaves "2".
            QTest::keyClicks(Control<QLineEdit>(d, "Text1(2)"), "42");
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(2)")->text(), "2");
            // 1000 in both of the first two boxes is refused with message 762 and the dialog stays
            // open; -100 is then accepted.
            Control<QLineEdit>(d, "Text1(1)")->setText("1000");
            Pulsa(d, "C1(0)");
            EXPECT_TRUE(Dijo(762));
            EXPECT_TRUE(d->isVisible());
            Control<QLineEdit>(d, "Text1(1)")->setText("-100");
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteAnalogicoParametros(0, kTipoAnalogicoEscala, cpu, txtM, donde); });
    ASSERT_EQ(nuevo, hay);
    if (hay) {
        // As 16-bit values 1000 is 0x03E8 and -100 is 0xFF9C, written low byte first as E8 03 9C
        // FF; the last character follows the third box.
        EXPECT_EQ(txtM, "E8039CFF42");
    }
    txtM = "E8039CFF42";
    if (!hay) donde = 200;
    EXPECT_TRUE(Con<MeteAnalogico>(
        [](MeteAnalogico* d) {
            // Modify unpacks the stored string back into the three boxes; changing the third to 3
            // turns the end of the string from 42 to 43.
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(0)")->text(), "1000");
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(1)")->text(), "-100");
            EXPECT_EQ(Control<QLineEdit>(d, "Text1(2)")->text(), "2");
            Control<QLineEdit>(d, "Text1(2)")->setText("3");
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteAnalogicoParametros(2, kTipoAnalogicoEscala, cpu, txtM, donde); }));
    EXPECT_EQ(txtM, "E8039CFF43");
    EXPECT_EQ(Dijo(kPuntoPerdido), !hay);
}

TEST_P(DialogosTest, AnalogueFormatIsAnOptionCode) {
    std::int16_t cpu = 0, donde = 0;
    std::string txtM = "keep";
    // The format kind (46) takes its points from column 2 of PContadores.
    const bool hay = Lleno(Columna(PContadores, 2));
    const bool nuevo = Con<MeteAnalogico>(
        [&](MeteAnalogico* d) {
            EXPECT_TRUE(Control<QGroupBox>(d, "Frame2")->isHidden());
            EXPECT_EQ(d->windowTitle().toStdString(), gDiccionario.Texto(759));
            if (!hay) return Pulsa(d, "C1(1)");
            DobleClic(Control<QListWidget>(d, "Lista"), 0);
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteAnalogicoParametros(0, 46, cpu, txtM, donde); });
    ASSERT_EQ(nuevo, hay);
    // A new format object comes back as "0000000010"; on cancel the string keeps "keep".
    EXPECT_EQ(txtM, hay ? "0000000010" : "keep");
    txtM = "0000000030";
    EXPECT_TRUE(Con<MeteAnalogico>(
        [](MeteAnalogico* d) {
            // Stored "0000000030" opens with Option1(2) checked, and choosing Option1(1) returns
            // "0000000020".
            EXPECT_TRUE(Control<QRadioButton>(d, "Option1(2)")->isChecked());
            Control<QRadioButton>(d, "Option1(1)")->click();
            Pulsa(d, "C1(0)");
        },
        [&] { return MeteAnalogicoParametros(2, 46, cpu, txtM, donde); }));
    EXPECT_EQ(txtM, "0000000020");
}

// ---- Manoeuvre ----------------------------------------------------------

TEST_P(DialogosTest, ManoeuvreTakesAModelManoeuvreOrAnOrderAndItsText) {
    std::string txt = "old";
    std::int16_t operD = 0;
    const int ordenes = LongitudLista(POrdenes);
    // One fewer than PMan holds, and none when PMan is empty; the list shows the orders and then
    // these.
    const int maniobras = PMan.empty() ? 0 : static_cast<int>(PMan.size()) - 1;
    const bool hay = ordenes + maniobras > 0;
    const bool nuevo = Con<MeteManiobra>(
        [&](MeteManiobra* d) {
            auto* lista = Control<QListWidget>(d, "Lista");
            EXPECT_EQ(lista->count(), ordenes + maniobras);
            // The text box holds 6 characters: "ABRIR1X" is cut to "ABRIR1".
            QTest::keyClicks(Control<QLineEdit>(d, "Text2"), "ABRIR1X");
            EXPECT_EQ(Control<QLineEdit>(d, "Text2")->text(), "ABRIR1");
            // This dialog's buttons are named with a lowercase c.
            Pulsa(d, "c1(0)");  // nothing taken
            EXPECT_TRUE(Dijo(kFalta));
            if (!hay) return Pulsa(d, "c1(1)");
            // The last row is the last model manoeuvre when there is any, otherwise the last
            // order.
            DobleClic(lista, lista->count() - 1);
            Pulsa(d, "c1(0)");
        },
        [&] { return MeteManiobraParametros(0, txt, operD); });
    ASSERT_EQ(nuevo, hay);
    if (hay) {
        EXPECT_EQ(txt, "ABRIR1");
        if (maniobras > 0) {
            // A model manoeuvre sets gManiobraPMan and returns its Indice; an order leaves the
            // flag false and returns its Dato1.
            EXPECT_TRUE(gManiobraPMan);
            EXPECT_EQ(operD, PMan.back().Indice);
        } else {
            EXPECT_FALSE(gManiobraPMan);
            EXPECT_EQ(operD, POrdenes[static_cast<std::size_t>(ordenes - 1)].Dato1);
        }
    }
    // Modify: the stored manoeuvre counts as taken; only the text is needed.
    EXPECT_TRUE(Con<MeteManiobra>(
        [&](MeteManiobra* d) {
            if (hay) {
                // The stored choice is selected again on its row and counts as taken, so only the
                // text is needed.
                EXPECT_EQ(Control<QListWidget>(d, "Lista")->currentRow(), ordenes + maniobras - 1);
            }
            EXPECT_EQ(Control<QLineEdit>(d, "Text2")->text(), "ABRIR1");
            Control<QLineEdit>(d, "Text2")->setText("CERRAR");
            Pulsa(d, "c1(0)");
        },
        [&] {
            txt = "ABRIR1";
            return MeteManiobraParametros(2, txt, operD);
        }));
    EXPECT_EQ(txt, "CERRAR");
    // Nothing offered means the stored manoeuvre is reported as no longer listed.
    EXPECT_EQ(Dijo(kPuntoPerdido), !hay);
}

// ---- Form texts ---------------------------------------------------------

TEST_P(DialogosTest, FormTextsFollowTheLanguage) {
    // Language 1 gives texts such as "Maniobras no permitidas"; the buttons come from dictionary
    // entry 140.
    setLanguage(1);
    std::int16_t permiso = 8, cpu = 0, unidad = 0, donde = 0;
    Con<MetePermiso>(
        [](MetePermiso* d) {
            EXPECT_EQ(Control<QPushButton>(d, "C1(0)")->text().toStdString(), gDiccionario.Texto(140));
            EXPECT_EQ(Control<QRadioButton>(d, "Option1(1)")->text().toStdString(), "Maniobras no permitidas");
            Pulsa(d, "C1(1)");
        },
        [&] { return MetePermisoParametros(0, "x", permiso); });
    Con<MeteContador>(
        [](MeteContador* d) {
            EXPECT_EQ(d->windowTitle().toStdString(), gDiccionario.Texto(560));
            EXPECT_EQ(Control<QRadioButton>(d, "Option1(3)")->text().toStdString(), "kvarh con 9 dígitos");
            Pulsa(d, "C1(1)");
        },
        [&] { return MeteContadorParametros(0, cpu, unidad, donde); });
    // Changing the language and cancelling both dialogs must raise no message.
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
}

// Instance 0 is named "Full" and the other "Mini", in the order the models are listed.
INSTANTIATE_TEST_SUITE_P(Modelos, DialogosTest, ::testing::Values(kDemoFull, kDemoMini),
                         [](const auto& info) { return info.index == 0 ? "Full" : "Mini"; });

}  // namespace
