/*
 * Maps form keys to tables of dictionary-text assignments and applies them to a form through a
 * DestinoTextos. Each row names a control (empty for the form itself) and an optional index, plus
 * a property, a text number, and an optional argument and suffix. PonTextosIdioma fetches each
 * row's text, appends the suffix and hands it to the destination. A control the form lacks is
 * collected and named once per run in debug mode; any other failure stops the form with a critical
 * message. TituloFormulario reads a key's own caption row without needing a form.
 */
#include "language/textos_formularios.h"

#include <array>
#include <set>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "platform/ui.h"

namespace {

using P = Propiedad;

// Row builders, so that each table reads like the list of its assignments.
constexpr FilaTexto Caption(const char* control, std::int16_t texto) {
    // Index -1 marks a control that is not part of an array, so Nombre uses its name as it stands.
    return {control, -1, P::Caption, texto};
}
constexpr FilaTexto Titulo(std::int16_t texto, const char* argumento = nullptr) {
    // The empty control stands for the form itself; TituloFormulario finds this row by that, by
    // index -1 and by Caption. The argument goes to the dictionary together with the number.
    return {"", -1, P::Caption, texto, argumento};
}
constexpr FilaTexto Texto(const char* control, std::int16_t texto) {
    // The Text property, not Caption, for controls whose shown text is their content.
    return {control, -1, P::Text, texto};
}
constexpr FilaTexto Boton(int posicion, Propiedad propiedad, std::int16_t texto) {
    // Toolbar buttons are addressed by position on "Toolbar1", which Nombre shows as
    // "Toolbar1(3)".
    return {"Toolbar1", posicion, propiedad, texto};
}
constexpr FilaTexto Panel(int posicion, std::int16_t texto) {
    // Status bar panels receive only tooltips.
    return {"StatusBar1", posicion, P::ToolTipText, texto};
}

// The main window: every menu caption but the separators, then the tooltip
// and the description of each toolbar button that is no separator, then the
// tooltip of each status panel.
constexpr std::array kMadre = {
    Caption("mnuArchivo", 0),
    Caption("mnuNuevo", 1),
    Caption("mnuAbrir", 2),
    Caption("mnuGuardar", 3),
    Caption("mnuGuardarComo", 4),
    Caption("mnuInformacion", 5),
    Caption("mnuCrearInforme", 6),
    Caption("mnuEnviarAjustes", 7),
    Caption("mnuRecibirAjustes", 8),
    Caption("mnuSalir", 9),
    Caption("mnuModoTrabajo", 10),
    Caption("mnuEmulacionRele", 11),
    Caption("mnuConexionRele", 12),
    Caption("mnuAjustes", 13),
    Caption("mnuAjustesControl", 14),
    Caption("mnuAjusteControl(0)", 15),
    Caption("mnuAjusteControl(1)", 16),
    Caption("mnuAjusteControl(3)", 17),
    Caption("mnuAjusteControl(4)", 18),
    Caption("mnuAjusteControl(5)", 19),
    Caption("mnuAjusteControl(6)", 20),
    Caption("mnuAjusteControl(8)", 21),
    Caption("mnuAjusteControl(9)", 22),
    Caption("mnuAjusteControl(10)", 23),
    Caption("mnuAjusteControl(11)", 24),
    Caption("mnuAjusteControl(13)", 25),
    Caption("mnuAjusteControl(14)", 26),
    Caption("mnuAjusteControl(15)", 27),
    Caption("mnuAjustesProteccion", 28),
    Caption("mnuAjusteProteccion(0)", 17),
    Caption("mnuAjusteProteccion(1)", 30),
    Caption("mnuAjusteProteccion(2)", 21),
    Caption("mnuAjusteProteccion(3)", 22),
    Caption("mnuAjustesComunicacion", 33),
    Caption("mnuAjusteComunicacion(0)", 22),
    Caption("mnuAjusteComunicacion(1)", 35),
    Caption("mnuAjusteComunicacion(2)", 36),
    Caption("mnuConfiguracion", 37),
    Caption("mnuAyuda", 39),
    Caption("mnuContenido", 40),
    Caption("mnuAcercaDe", 41),
    Boton(2, P::ToolTipText, 50),
    Boton(3, P::ToolTipText, 51),
    Boton(4, P::ToolTipText, 52),
    Boton(6, P::ToolTipText, 53),
    Boton(7, P::ToolTipText, 7),
    Boton(8, P::ToolTipText, 8),
    Boton(10, P::ToolTipText, 40),
    Boton(11, P::ToolTipText, 9),
    Boton(2, P::Description, 50),
    Boton(3, P::Description, 51),
    Boton(4, P::Description, 52),
    Boton(6, P::Description, 53),
    Boton(7, P::Description, 7),
    Boton(8, P::Description, 8),
    Boton(10, P::Description, 40),
    Boton(11, P::Description, 9),
    Panel(1, 60),
    Panel(2, 61),
    Panel(3, 62),
    Panel(4, 63),
    Panel(5, 64),
};

// Text 140 captions every OK or accept button below, 141 every cancel, and 142 every apply.
constexpr std::array kAcerca = {
    Titulo(1000, kTituloPrograma),
    Texto("txtDescription", 1002),
    Caption("cmdOK", 140),
    Caption("cmdSysInfo", 1001),
};

// A form's title row, when it has one, comes first, so TituloFormulario meets it at once.
constexpr std::array kDepura = {
    Titulo(2000),
    Caption("Command1", 2001),
    Caption("Command2", 2002),
};

constexpr std::array kErrCom = {
    Titulo(2050),
    Caption("cmdAccept", 140),
};

constexpr std::array kConexion = {
    Titulo(2051),
    Caption("Label1", 2052),
};

constexpr std::array kIdentRele = {
    Titulo(1020),
    Caption("Label1", 1021),
    Caption("Label2", 1022),
    Caption("cmdOK", 140),
    Caption("cmdCancel", 141),
};

constexpr std::array kSeleccio = {
    Titulo(1050),
    Caption("lbl_Etiqueta", 1051),
    Caption("btn_Aceptar", 140),
    Caption("btn_Cancelar", 141),
};

// The options dialog: its tabs by index (1, 0, 2), and its labels with a
// colon after the text.
constexpr FilaTexto Pestana(int indice, std::int16_t texto) {
    // Tabs of "TabOpciones" are addressed by index, here in the order 1, 0, 2.
    return {"TabOpciones", indice, P::Caption, texto};
}
constexpr FilaTexto Etiqueta(const char* control, std::int16_t texto) {
    // The sixth field is a suffix: the row's text is shown followed by ":".
    return {control, -1, P::Caption, texto, nullptr, ":"};
}
// The labels' rows use Etiqueta, so each caption ends in a colon.
constexpr std::array kOpcione = {
    Titulo(1300),
    Pestana(1, 1301),
    Pestana(0, 1302),
    Pestana(2, 1303),
    Etiqueta("Label1", 110),
    Etiqueta("Label2", 111),
    Etiqueta("Label3", 113),
    Etiqueta("Label4", 112),
    Etiqueta("Label5", 114),
    Etiqueta("lblWorkPath", 1304),
    Etiqueta("lblBDPath", 1305),
    Caption("cmdOK", 140),
    Caption("cmdCancel", 141),
    Caption("cmdApply", 142),
};

// The display editor has no notice panel.
constexpr std::array kComGrafico = {
    Titulo(2150),
    Caption("Label2", 1852),
    Caption("C1", 2152),
};

constexpr std::array kInformacion = {
    Titulo(1030),
    Caption("Frame1", 1031),
    Caption("Frame2", 1035),
    Caption("Label1", 1032),
    Caption("Label2", 1033),
    Caption("Label3", 1034),
    Caption("Label4", 1036),
    Caption("Label5", 1037),
    Caption("Label6", 1852),
    Caption("cmdApply", 142),
    Caption("cmdClose", 147),
};

// The display printout's graphic number dialog and the display object
// dialogs. A caption that depends on the object is set by the dialog itself.
constexpr std::array kNumGra = {Titulo(1020), Caption("Label1", 1350), Caption("Command1", 140)};
// Tables with no Titulo row leave the dialog's title as it is, and TituloFormulario returns "" for
// them.
constexpr std::array kMeteTxt = {Caption("C1(0)", 140), Caption("C1(1)", 141)};
constexpr std::array kMetePermi = {
    Caption("C1(0)", 140),      Caption("C1(1)", 141),      Caption("Frame1", 1450),
    Caption("Option1(0)", 1451), Caption("Option1(1)", 1452),
};
constexpr std::array kMeteMedi = {
    Titulo(1500),            Caption("Label1", 1501), Caption("Label2(0)", 1502), Caption("Label2(1)", 1503),
    Caption("Label2(2)", 1504), Caption("C1(0)", 140),  Caption("C1(1)", 141),
};
constexpr std::array kMeteManio = {Titulo(1550), Caption("Label1", 1551), Caption("c1(0)", 140),
                                   Caption("c1(1)", 141)};
constexpr std::array kMeteIos = {
    Titulo(1600),
    Caption("C1(0)", 140),
    Caption("C1(1)", 141),
    Caption("Label1(0)", 1603),
    Caption("Label1(1)", 1604),
    Caption("Label1(2)", 541),
    Caption("Label1(3)", 1601),
    Caption("Label1(4)", 1602),
    Caption("Label1(5)", 1601),
    Caption("Label1(6)", 1602),
    Caption("Label1(7)", 1606),
    Caption("Label1(8)", 1607),
};
constexpr std::array kMeteEsev = {
    Caption("Label1(0)", 1650), Caption("Label1(1)", 1651), Caption("Label1(2)", 1604), Caption("Label1(3)", 541),
    Caption("Label1(4)", 1654), Caption("C1(0)", 140),      Caption("C1(1)", 141),
};
constexpr std::array kMeteConta = {
    Titulo(560),
    Caption("C1(0)", 140),
    Caption("C1(1)", 141),
    Caption("Option1(0)", 1701),
    Caption("Option1(1)", 1702),
    Caption("Option1(2)", 1703),
    Caption("Option1(3)", 1704),
    Caption("Frame1", 1700),
};
constexpr std::array kMeteApara = {
    Caption("C1(0)", 140),      Caption("C1(1)", 141),      Caption("Frame1", 1758),
    Caption("Option1(0)", 1759), Caption("Option1(1)", 1760),
};
constexpr std::array kMeteAnalo = {
    Caption("Frame1", 1800),    Caption("Option1(0)", 1801), Caption("Option1(1)", 1802),
    Caption("Option1(2)", 1803), Caption("Frame2", 1804),     Caption("Label1(0)", 1805),
    Caption("Label1(1)", 1806), Caption("Label1(2)", 1807),  Caption("C1(0)", 140),
    Caption("C1(1)", 141),
};

// The settings forms: the window title first, the saved notice last.
constexpr std::array kPrtSalidas = {Titulo(1100), Caption("pnl_Aviso", 1101)};
// The rows that prt_Entradas names as "Label1(0)" and "Label1(1)" when it builds its grid.
constexpr std::array kPrtEntradas = {Titulo(1200), Caption("Label1(0)", 1201), Caption("Label1(1)", 1202),
                                     Caption("pnl_Aviso", 1101)};
constexpr std::array kPrtAnds = {Titulo(1250), Caption("pnl_Aviso", 1101)};
constexpr std::array kCntBitDeMando = {Titulo(2400), Caption("pnl_Aviso", 1101)};
constexpr std::array kCntSalidas = {Titulo(2550), Caption("pnl_Aviso", 1101)};
constexpr std::array kPrtEventos = {Titulo(1150), Caption("Opt_Alarma", 1151), Caption("Opt_Senyalizacion", 1152),
                                    Caption("pnl_Aviso", 1101)};
constexpr std::array kComEventos = {Titulo(2200), Caption("Opt_Alarma", 1151), Caption("Opt_Senyalizacion", 1152),
                                    Caption("pnl_Aviso", 1101)};
constexpr std::array kCntEventos = {Titulo(2500), Caption("Opt_Alarma", 1151), Caption("Opt_Senyalizacion", 1152),
                                    Caption("pnl_Aviso", 1101)};
constexpr std::array kComLeds = {Titulo(2100),          Caption("Frame1", 1880),     Caption("Frame2", 1881),
                                 Caption("Opt_ParOn", 1884), Caption("Opt_ParOff", 1885), Caption("Opt_ManOn", 1759),
                                 Caption("opt_ManOff", 1760), Caption("pnl_Aviso", 1101)};

// The control settings forms.
constexpr std::array kCntCondiExito = {Titulo(2250), Caption("SSFrame1", 2251), Caption("SSFrame3", 2252),
                                       Caption("pnl_Aviso", 1101)};
constexpr std::array kCntCondFallo = {Titulo(2300), Caption("SSFrame1", 2251), Caption("SSFrame3", 2252),
                                      Caption("pnl_Aviso", 1101)};
constexpr std::array kCntCondiActuacion = {Titulo(2350), Caption("SSFrame1", 2251), Caption("SSFrame3", 2252),
                                           Caption("pnl_Aviso", 1101)};
constexpr std::array kCntTimeOut = {Titulo(2450), Caption("lbl_Timeout", 2451), Caption("pnl_Aviso", 1101)};
constexpr std::array kCntEntradasAparamenta = {Titulo(2600), Caption("Label3", 2601), Caption("Frame3", 2602),
                                               Caption("pnl_Aviso", 1101)};
constexpr std::array kCntEntradasRTU = {Titulo(2650), Caption("Label3", 2601), Caption("Frame3", 2602),
                                        Caption("pnl_Aviso", 1101)};
constexpr std::array kCntEntradasPulsos = {Titulo(2700), Caption("Label3", 2601), Caption("Frame3", 2602),
                                           Caption("pnl_Aviso", 1101)};
constexpr std::array kCntEntradasDigitales = {Titulo(2750), Caption("Label3", 2601), Caption("Frame3", 2602),
                                              Caption("lbl_Temporizador", 2751), Caption("pnl_Aviso", 1101)};
constexpr std::array kCntTemporizadores = {Titulo(2800), Caption("Label2", 2801), Caption("Label3", 2802),
                                           Caption("Label4", 2803), Caption("pnl_Aviso", 1101)};
// The last row comes after the notice panel, so an unknown control there costs no other row its
// text.
constexpr std::array kCntAparamenta = {Titulo(2850), Caption("Label1", 2851), Caption("Label2", 2852),
                                       Caption("chk_ContactoEntradas", 2853), Caption("pnl_Aviso", 1101),
                                       Caption("etiq_contacto", 1911)};

// Keys in the order they are compared.
const std::array kTablas = {
    TablaTextos{"MADRE", kMadre},
    TablaTextos{"portada", {}},  // the cover form has no texts
    TablaTextos{"SELECCIO", kSeleccio},
    TablaTextos{"prt_Salidas", kPrtSalidas},
    TablaTextos{"prt_Eventos", kPrtEventos},
    TablaTextos{"prt_Entradas", kPrtEntradas},
    TablaTextos{"prt_Ands", kPrtAnds},
    TablaTextos{"OPCIONE", kOpcione},
    TablaTextos{"NUMGRA", kNumGra},
    TablaTextos{"METETXT", kMeteTxt},
    TablaTextos{"METEPERMI", kMetePermi},
    TablaTextos{"METEMEDI", kMeteMedi},
    TablaTextos{"METEMANIO", kMeteManio},
    TablaTextos{"METEIOS", kMeteIos},
    TablaTextos{"METEESEV", kMeteEsev},
    TablaTextos{"METECONTA", kMeteConta},
    TablaTextos{"METEAPARA", kMeteApara},
    TablaTextos{"METEANALO", kMeteAnalo},
    TablaTextos{"ACERCA", kAcerca},
    TablaTextos{"Informacion", kInformacion},
    TablaTextos{"IDRELE", kIdentRele},
    TablaTextos{"DEPURA", kDepura},
    TablaTextos{"ERRCOM", kErrCom},
    TablaTextos{"CONEXION", kConexion},
    TablaTextos{"Com_Leds", kComLeds},
    TablaTextos{"Com_Grafico", kComGrafico},
    TablaTextos{"com_Eventos", kComEventos},
    TablaTextos{"cnt_CondiExito", kCntCondiExito},
    TablaTextos{"cnt_CondFallo", kCntCondFallo},
    TablaTextos{"cnt_CondiActuacion", kCntCondiActuacion},
    TablaTextos{"cnt_BitDeMando", kCntBitDeMando},
    TablaTextos{"cnt_TimeOut", kCntTimeOut},
    TablaTextos{"cnt_Eventos", kCntEventos},
    TablaTextos{"cnt_Salidas", kCntSalidas},
    TablaTextos{"cnt_EntradasAparamenta", kCntEntradasAparamenta},
    TablaTextos{"cnt_EntradasRTU", kCntEntradasRTU},
    TablaTextos{"cnt_EntradasPulsos", kCntEntradasPulsos},
    TablaTextos{"cnt_EntradasDigitales", kCntEntradasDigitales},
    TablaTextos{"cnt_Temporizadores", kCntTemporizadores},
    TablaTextos{"cnt_Aparamenta", kCntAparamenta},
};

// The title of both message boxes below.
constexpr std::int16_t kTextoTitulo = 148;
// The debug notice of missing controls, filled with the key and the list of names.
constexpr std::int16_t kTextoSinControl = 3490;

// A row's control as the form names it: "Toolbar1(3)", "Label1(0)", "form".
std::string Nombre(const FilaTexto& fila) {
    // An empty control becomes "form": Titulo rows show as "form", and Boton(3, ...) as
    // "Toolbar1(3)".
    std::string nombre = *fila.control ? fila.control : "form";
    if (fila.posicion >= 0) nombre += "(" + std::to_string(fila.posicion) + ")";
    return nombre;
}

// Whether this key's missing control is met for the first time in this run:
// each is named once, however often its form is loaded.
bool NuevoControlAusente(const std::string& clave, const FilaTexto& fila) {
    // Lives for the whole run; an entry such as "prt_Entradas/Label1(0)" makes insert report false
    // on every later meeting.
    static std::set<std::string> vistos;
    return vistos.insert(clave + "/" + Nombre(fila)).second;
}

}  // namespace

std::span<const TablaTextos> TablasTextos() {
    return kTablas;
}

const TablaTextos* TablaDeClave(const std::string& clave) {
    // Linear, case-sensitive search in table order; the first match wins.
    for (const TablaTextos& tabla : kTablas)
        if (clave == tabla.clave) return &tabla;
    return nullptr;
}

bool PonTextosIdioma(const std::string& clave, DestinoTextos& destino) {
    // The function name and a carriage return lead the messages only in debug mode.
    const std::string prefijo = gDepuracion ? "PonTextosIdioma()\r" : "";
    const TablaTextos* tabla = TablaDeClave(clave);
    // A key with no table sets nothing and still succeeds; "portada" has an empty table with the
    // same result.
    if (tabla == nullptr) return true;
    std::string sinControl;  // rows whose control the form lacks, named once
    try {
        for (const FilaTexto& fila : tabla->filas) {
            std::string texto = fila.argumento ? gDiccionario.Texto(fila.texto, fila.argumento)
                                               : gDiccionario.Texto(fila.texto);
            // The suffix follows the dictionary text, including any argument substituted into it.
            if (fila.sufijo) texto += fila.sufijo;
            try {
                destino.PonTexto(fila, texto);
            } catch (const FalloTexto& fallo) {
                // A control the form does not have is a fault of the table,
                // not of the form: the other rows still get their texts.
                if (fallo.numero() != FalloTexto::ControlInexistente) throw;
                // Recorded even outside debug mode, so a control seen once is never listed again,
                // even after debug is turned on; a second load of the same form adds nothing.
                if (NuevoControlAusente(clave, fila)) sinControl += (sinControl.empty() ? "" : ", ") + Nombre(fila);
            }
        }
    } catch (const std::exception& fallo) {
        // Whatever stopped the row, the user sees its description and number.
        const auto* deTexto = dynamic_cast<const FalloTexto*>(&fallo);
        // Failures that are not FalloTexto, such as one from the dictionary, are shown with the
        // unsupported-property number.
        const int numero = deTexto ? deTexto->numero() : FalloTexto::PropiedadNoAdmitida;
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(prefijo + fallo.what() + " (" + std::to_string(numero) + ")", ui::Buttons::Ok,
                    ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
        // Rows before the failing one keep the texts already set; later rows get none.
        return false;
    }
    // Outside debug mode, missing controls are skipped without a word.
    if (gDepuracion && !sinControl.empty())
        ui::message(prefijo + gDiccionario.Texto(kTextoSinControl, clave, sinControl), ui::Buttons::Ok,
                    ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
    return true;
}

std::string TituloFormulario(const std::string& clave) {
    const TablaTextos* tabla = TablaDeClave(clave);
    if (tabla == nullptr) return "";
    // The first row with no control, no index and Caption: for "OPCIONE" text 1300, and for
    // "ACERCA" text 1000 with kTituloPrograma substituted.
    for (const FilaTexto& fila : tabla->filas)
        if (*fila.control == '\0' && fila.posicion < 0 && fila.propiedad == Propiedad::Caption)
            return fila.argumento ? gDiccionario.Texto(fila.texto, fila.argumento) : gDiccionario.Texto(fila.texto);
    return "";
}
