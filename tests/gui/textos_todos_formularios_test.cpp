// The form texts of every form, opened as the program opens it from the main
// window on a new configuration of the full demo model, in each language:
// every row of the form's table reaches a control the form has and leaves
// the dictionary's text on it. And a change of language in the options
// dialog: the main window speaks the new language at once, every other form
// at its next opening.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <functional>
#include <set>
#include <type_traits>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "display/dialogos_objeto.h"
#include "display/parametros_objeto.h"
#include "display/rutinas_configuracion_grafica.h"
#include "display/ui/dialogos_objeto.h"
#include "display/ui/numero_grafico.h"
#include "forms/ui/formularios_hijos.h"
#include "language/textos_formularios.h"
#include "language/ui/pon_textos.h"
#include "shell/ui/acerca_de.h"
#include "shell/ui/comandos.h"
#include "shell/ui/comm_error.h"
#include "shell/ui/ident_rele.h"
#include "shell/ui/madre.h"
#include "shell/ui/opciones.h"
#include "shell/ui/portada.h"
#include "shell/ui/seleccion_modelo.h"
#include "shell/ui/ventanas_enlace.h"
#include "support/dialogo_modal.h"
#include "programa_fixture.h"

namespace {

using testing_support::AlMostrarse;

// ---- What a row left on its control -------------------------------------

const QString kSinControl = "<no such control>";
const QString kSinPropiedad = "<property not readable>";

// The object a row names, or nullptr: the form itself, a named control, a
// toolbar button by its 1-based position among the toolbar's actions, a
// status panel by its "posicion" property; a tab's widget is the tab control.
QObject* Objetivo(QWidget* formulario, const FilaTexto& fila) {
    const QString nombre = QString::fromUtf8(fila.control);
    if (nombre.isEmpty()) return formulario;
    QObject* control =
        formulario->objectName() == nombre ? formulario : formulario->findChild<QObject*>(nombre);
    if (control == nullptr || fila.posicion < 0) return control;
    if (auto* barra = qobject_cast<QToolBar*>(control)) {
        const QList<QAction*> botones = barra->actions();
        if (fila.posicion < 1 || fila.posicion > botones.size()) return nullptr;
        QAction* boton = botones[fila.posicion - 1];
        return boton->isSeparator() ? nullptr : boton;
    }
    if (qobject_cast<QStatusBar*>(control) != nullptr) {
        for (QWidget* panel : control->findChildren<QWidget*>())
            if (panel->property("posicion").toInt() == fila.posicion) return panel;
        return nullptr;
    }
    if (auto* pestanas = qobject_cast<QTabWidget*>(control))
        return fila.posicion < pestanas->count() ? pestanas : nullptr;
    return nullptr;
}

// The text a row's property shows now.
QString LeeTexto(QWidget* formulario, const FilaTexto& fila) {
    QObject* control = Objetivo(formulario, fila);
    if (control == nullptr) return kSinControl;
    if (auto* accion = qobject_cast<QAction*>(control)) {
        switch (fila.propiedad) {
            case Propiedad::Caption:
                return accion->text();
            case Propiedad::ToolTipText:
                return accion->toolTip();
            case Propiedad::Description:
                return accion->whatsThis();
            case Propiedad::Text:
                return kSinPropiedad;
        }
    }
    if (auto* pestanas = qobject_cast<QTabWidget*>(control); pestanas && fila.posicion >= 0)
        return fila.propiedad == Propiedad::Caption ? pestanas->tabText(fila.posicion) : kSinPropiedad;
    auto* widget = qobject_cast<QWidget*>(control);
    if (widget == nullptr) return kSinPropiedad;
    switch (fila.propiedad) {
        case Propiedad::ToolTipText:
            return widget->toolTip();
        case Propiedad::Caption:
            if (widget == formulario) return widget->windowTitle();
            if (auto* menu = qobject_cast<QMenu*>(widget)) return menu->title();
            if (auto* boton = qobject_cast<QAbstractButton*>(widget)) return boton->text();
            if (auto* etiqueta = qobject_cast<QLabel*>(widget)) return etiqueta->text();
            if (auto* marco = qobject_cast<QGroupBox*>(widget)) return marco->title();
            return kSinPropiedad;
        case Propiedad::Text:
            if (auto* linea = qobject_cast<QLineEdit*>(widget)) return linea->text();
            if (auto* texto = qobject_cast<QPlainTextEdit*>(widget)) return texto->toPlainText();
            if (auto* texto = qobject_cast<QTextEdit*>(widget)) return texto->toPlainText();
            return kSinPropiedad;
        case Propiedad::Description:
            return kSinPropiedad;
    }
    return kSinPropiedad;
}

std::string Lee(QWidget* formulario, const FilaTexto& fila) {
    return LeeTexto(formulario, fila).toStdString();
}

// The text a row stores in the current language.
std::string Esperado(const FilaTexto& fila) {
    std::string texto = fila.argumento ? gDiccionario.Texto(fila.texto, std::string(fila.argumento))
                                       : gDiccionario.Texto(fila.texto);
    if (fila.sufijo) texto += fila.sufijo;
    return texto;
}

// ---- The program with a configuration open ------------------------------

// The program started in a language, with a new configuration of the full
// demo model (every settings group) open.
using programa_test::ProgramaConConfiguracion;

// ---- How each form is opened --------------------------------------------

// Runs the check on the form while it is open, then closes it.
using Comprueba = std::function<void(QWidget*)>;
using Abre = void (*)(Madre&, const Comprueba&);

// A settings form from its menu item, left open for the next to replace.
template <QAction* (Madre::*Item)(int) const, int Indice>
void DesdeMenu(Madre& madre, const Comprueba& comprueba) {
    (madre.*Item)(Indice)->trigger();
    comprueba(FormularioActivo());
}

// A modal dialog shown by `lanza`, checked when it is up, then cancelled.
template <typename Dialogo>
void Modal(const std::function<void()>& lanza, const Comprueba& comprueba) {
    bool comprobado = false;
    AlMostrarse<Dialogo> al([&](Dialogo* dialogo) {
        comprueba(dialogo);
        comprobado = true;
        static_cast<QDialog*>(dialogo)->reject();
    });
    lanza();
    EXPECT_TRUE(comprobado);
}

// An object dialog of the display editor, opened by its launcher for a new
// object while the editor is the open form.
template <typename Dialogo>
void DialogoObjeto(Madre& madre, const Comprueba& comprueba, const std::function<void()>& lanza) {
    madre.mnuAjusteComunicacion(2)->trigger();  // the display editor
    ASSERT_EQ(madre.activeForm(), "com_Grafico");
    ReiniciaParametrosObjeto();
    Modal<Dialogo>(lanza, comprueba);
}

struct Formulario {
    const char* clave;
    Abre abre;
};

// What the launchers give back; the dialogs are cancelled, so nothing.
std::int16_t salida = 0;
std::string salida1, salida2;

const Formulario kFormularios[] = {
    {"MADRE", [](Madre& m, const Comprueba& c) { c(&m); }},
    {"portada", [](Madre& m, const Comprueba& c) { c(m.findChild<Portada*>()); }},
    {"SELECCIO",
     [](Madre& m, const Comprueba& c) {
         // As a new configuration shows it, once the open one is dealt with.
         Modal<SeleccionModelo>([&m] { MuestraDialogoSeleccionModelo(&m); }, c);
     }},
    {"prt_Salidas", DesdeMenu<&Madre::mnuAjusteProteccion, 2>},
    {"prt_Eventos", DesdeMenu<&Madre::mnuAjusteProteccion, 3>},
    {"prt_Entradas", DesdeMenu<&Madre::mnuAjusteProteccion, 0>},
    {"prt_Ands", DesdeMenu<&Madre::mnuAjusteProteccion, 1>},
    {"OPCIONE",
     [](Madre& m, const Comprueba& c) {
         Modal<Opciones>([&m] { m.accion("mnuConfiguracion")->trigger(); }, c);
     }},
    {"NUMGRA",
     [](Madre& m, const Comprueba& c) {
         std::string numero;
         Modal<NumeroDeGrafico>([&] { NumeroDeGrafico::NumeroGrafico(numero, &m); }, c);
     }},
    {"METETXT",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteTexto>(m, c, [] { IntroduceTexto(kTextoObjetoTexto, salida1, salida2); });
     }},
    {"METEPERMI",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MetePermiso>(m, c, [] { MetePermisoParametros(0, "Reset", salida); });
     }},
    {"METEMEDI",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteMedidas>(
             m, c, [] { MeteMedidasParametros(0, salida, salida1, salida2, salida, salida); });
     }},
    {"METEMANIO",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteManiobra>(m, c, [] { MeteManiobraParametros(0, salida1, salida); });
     }},
    {"METEIOS",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteIO>(m, c, [] { MeteIOParametros(0, salida, salida1, salida2, salida); });
     }},
    {"METEESEV",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteEstadosEventos>(
             m, c, [] { MeteEstadosEventosParametros(0, 23, salida, salida1, salida2, salida); });
     }},
    {"METECONTA",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteContador>(m, c, [] { MeteContadorParametros(0, salida, salida, salida); });
     }},
    {"METEAPARA",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteApa>(m, c, [] {
             std::int16_t apa = 0, cpu = 0, b = 0, cc = 0, d = 0, donde = 0, permiso = 0;
             MeteAparamentaParametros(0, 0, apa, cpu, b, cc, d, donde, permiso);
         });
     }},
    {"METEANALO",
     [](Madre& m, const Comprueba& c) {
         DialogoObjeto<MeteAnalogico>(
             m, c, [] { MeteAnalogicoParametros(0, kTipoAnalogicoEscala, salida, salida1, salida); });
     }},
    {"ACERCA",
     [](Madre& m, const Comprueba& c) { Modal<Acerca_De>([&m] { m.accion("mnuAcercaDe")->trigger(); }, c); }},
    {"Informacion",
     [](Madre& m, const Comprueba& c) {
         m.accion("mnuInformacion")->trigger();
         c(FormularioActivo());
     }},
    {"IDRELE",
     [](Madre& m, const Comprueba& c) {
         // As the relay connection command opens it.
         IdentRele dialogo(&m);
         dialogo.Form_Load();
         c(&dialogo);
     }},
    {"DEPURA",
     [](Madre& m, const Comprueba& c) {
         m.ventanasEnlace().monitor().show();
         c(m.ventanasEnlace().monitor().ventana());
         m.ventanasEnlace().monitor().unload();
     }},
    {"ERRCOM",
     [](Madre& m, const Comprueba& c) {
         Modal<CommError>([&m] { m.ventanasEnlace().showCommError("x"); }, c);
     }},
    {"CONEXION",
     [](Madre& m, const Comprueba& c) {
         m.ventanasEnlace().showConnectionWait();
         c(m.ventanasEnlace().conexion());
         m.ventanasEnlace().closeConnectionWait();
     }},
    {"Com_Leds", DesdeMenu<&Madre::mnuAjusteComunicacion, 1>},
    {"Com_Grafico", DesdeMenu<&Madre::mnuAjusteComunicacion, 2>},
    {"com_Eventos", DesdeMenu<&Madre::mnuAjusteComunicacion, 0>},
    {"cnt_CondiExito", DesdeMenu<&Madre::mnuAjusteControl, 15>},
    {"cnt_CondFallo", DesdeMenu<&Madre::mnuAjusteControl, 14>},
    {"cnt_CondiActuacion", DesdeMenu<&Madre::mnuAjusteControl, 13>},
    {"cnt_BitDeMando", DesdeMenu<&Madre::mnuAjusteControl, 11>},
    {"cnt_TimeOut", DesdeMenu<&Madre::mnuAjusteControl, 10>},
    {"cnt_Eventos", DesdeMenu<&Madre::mnuAjusteControl, 9>},
    {"cnt_Salidas", DesdeMenu<&Madre::mnuAjusteControl, 8>},
    {"cnt_EntradasAparamenta", DesdeMenu<&Madre::mnuAjusteControl, 6>},
    {"cnt_EntradasRTU", DesdeMenu<&Madre::mnuAjusteControl, 5>},
    {"cnt_EntradasPulsos", DesdeMenu<&Madre::mnuAjusteControl, 4>},
    {"cnt_EntradasDigitales", DesdeMenu<&Madre::mnuAjusteControl, 3>},
    {"cnt_Temporizadores", DesdeMenu<&Madre::mnuAjusteControl, 1>},
    {"cnt_Aparamenta", DesdeMenu<&Madre::mnuAjusteControl, 0>},
};

// Every key's form can be opened here: no key is left out.
TEST(TextosTodosFormularios, EveryKeyHasItsFormInTheTable) {
    std::set<std::string> abiertas;
    for (const Formulario& f : kFormularios) abiertas.insert(f.clave);
    std::set<std::string> claves;
    for (const TablaTextos& tabla : TablasTextos()) claves.insert(tabla.clave);
    EXPECT_EQ(abiertas, claves);
}

struct Caso {
    Formulario formulario;
    int idioma;
    friend void PrintTo(const Caso& c, std::ostream* os) {
        *os << c.formulario.clave << " in language " << c.idioma;
    }
};

class TextosFormulario : public ProgramaConConfiguracion, public ::testing::WithParamInterface<Caso> {};

TEST_P(TextosFormulario, EveryRowLeavesItsTextOnAControlOfTheForm) {
    const Caso caso = GetParam();
    arranca(caso.idioma);
    if (HasFatalFailure()) return;
    ASSERT_EQ(gDiccionario.Idioma(), caso.idioma);
    gDepuracion = true;  // a row naming a missing control would then say so
    const TablaTextos* tabla = TablaDeClave(caso.formulario.clave);
    ASSERT_NE(tabla, nullptr);
    bool comprobado = false;
    caso.formulario.abre(*madre, [&](QWidget* formulario) {
        ASSERT_NE(formulario, nullptr);
        comprobado = true;
        // The form's own load has applied its key.
        for (const FilaTexto& fila : tabla->filas)
            EXPECT_EQ(Lee(formulario, fila), Esperado(fila)) << fila.control << " " << fila.posicion;
        // Applied again, it finds every control: nothing to report.
        EXPECT_TRUE(PonTextosIdioma(caso.formulario.clave, formulario));
    });
    EXPECT_TRUE(comprobado);
    std::vector<std::string> mensajes;
    for (const auto& m : ui.messages) mensajes.push_back(m.text);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
}

std::vector<Caso> Casos() {
    std::vector<Caso> casos;
    for (int idioma : {0, 1})
        for (const Formulario& f : kFormularios) casos.push_back({f, idioma});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Formularios, TextosFormulario, ::testing::ValuesIn(Casos()), [](const auto& info) {
    std::string nombre =
        std::string(info.param.formulario.clave) + (info.param.idioma == 0 ? "_English" : "_Spanish");
    return nombre;
});

// ---- A change of language -----------------------------------------------

class CambioDeIdioma : public ProgramaConConfiguracion {
protected:
    template <typename T>
    static std::string Texto(QWidget* formulario, const char* control) {
        T* encontrado = formulario ? formulario->findChild<T*>(control) : nullptr;
        const QString texto =
            encontrado ? encontrado->property(std::is_same_v<T, QGroupBox> ? "title" : "text").toString()
                       : kSinControl;
        return texto.toStdString();
    }
    // Opens a form (see kFormularios) and gives what `lee` reads on it.
    std::string Abierto(const char* clave, const std::function<std::string(QWidget*)>& lee) {
        std::string leido = kSinControl.toStdString();
        for (const Formulario& f : kFormularios)
            if (std::string(f.clave) == clave)
                f.abre(*madre, [&](QWidget* formulario) { leido = lee(formulario); });
        return leido;
    }
    // Each kind of form as it opens now, on one named control.
    std::vector<std::string> FormulariosAbiertos() {
        return {
            Abierto("ACERCA", [](QWidget* f) { return Texto<QPushButton>(f, "cmdSysInfo"); }),
            Abierto("prt_Eventos", [](QWidget* f) { return Texto<QRadioButton>(f, "Opt_Alarma"); }),
            Abierto("cnt_TimeOut", [](QWidget* f) { return Texto<QLabel>(f, "lbl_Timeout"); }),
            Abierto("Com_Grafico", [](QWidget* f) { return Texto<QPushButton>(f, "C1"); }),
            Abierto("METECONTA", [](QWidget* f) { return Texto<QGroupBox>(f, "Frame1"); }),
        };
    }
};

TEST_F(CambioDeIdioma, MainWindowSwitchesAtOnceAndEveryFormAtItsNextOpening) {
    arranca(0);
    if (HasFatalFailure()) return;
    EXPECT_EQ(FormulariosAbiertos(),
              (std::vector<std::string>{"System information...", "Alarm",
                                        "Time-out waiting for confirmation (s)", "SEND", "Unit"}));
    // A form left open while the language changes.
    madre->mnuAjusteControl(10)->trigger();
    ASSERT_EQ(madre->activeForm(), "cnt_TimeOut");
    QWidget* abierto = FormularioActivo();

    AlMostrarse<Opciones> opciones([](Opciones* dialogo) {
        dialogo->Idiomas(1)->click();
        dialogo->findChild<QPushButton*>("cmdOK")->click();
    });
    madre->accion("mnuConfiguracion")->trigger();
    ASSERT_TRUE(opciones.visto());
    EXPECT_EQ(gIdioma, 1);

    // The main window at once: menus, toolbar tips, panel tips.
    EXPECT_EQ(madre->menu("mnuArchivo")->title().toStdString(), "Archivo");
    EXPECT_EQ(madre->accion("mnuAbrir")->text().toStdString(), "Abrir...");
    EXPECT_EQ(madre->accion("btnNuevo")->toolTip().toStdString(), "Nueva configuración");
    EXPECT_EQ(madre->panel(2)->toolTip().toStdString(), "Modelo de relé");
    // The open form keeps its texts until it is loaded again.
    ASSERT_EQ(FormularioActivo(), abierto);
    EXPECT_EQ(Texto<QLabel>(abierto, "lbl_Timeout"), "Time-out waiting for confirmation (s)");

    EXPECT_EQ(FormulariosAbiertos(),
              (std::vector<std::string>{"Información del sistema...", "Alarma",
                                        "Tiempo de espera de confirmación (s)", "ENVIAR", "Unidad"}));
    std::vector<std::string> mensajes;
    for (const auto& m : ui.messages) mensajes.push_back(m.text);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
}

}  // namespace
