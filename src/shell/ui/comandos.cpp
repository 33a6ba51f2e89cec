#include "shell/ui/comandos.h"

#include <QPointer>

#include "configdb/modelos.h"
#include "controlforms/formularios_control.h"
#include "controlforms/ui/formulario_control.h"
#include "display/ui/com_grafico.h"
#include "forms/formularios_eventos.h"
#include "forms/formularios_senyales.h"
#include "forms/ui/com_leds.h"
#include "forms/ui/formulario_eventos.h"
#include "forms/ui/formulario_mascara.h"
#include "forms/ui/prt_entradas.h"
#include "report/ui/informe_ui.h"
#include "shell/enviar_recibir.h"
#include "shell/ficheros.h"
#include "shell/modo_trabajo.h"
#include "shell/recibir.h"
#include "shell/ui/ident_rele.h"
#include "shell/ui/informacion.h"
#include "shell/ui/madre.h"
#include "shell/ui/opciones.h"
#include "shell/ui/seleccion_modelo.h"

void InstalaComandos(Madre& madre) {
    (void)madre;
    // Work modes: a connection asks for the relay's number and password first.
    madre.comandos().mnuConexionRele_Click = [&madre] {
        ConexionRele([&madre] {
            IdentRele dialogo(&madre);
            dialogo.Form_Load();
            dialogo.exec();
        });
    };
    madre.comandos().mnuEmulacionRele_Click = [] { EmulacionRele(); };

    // Configuration files: new, open, save, save as, and the model choice
    // that a new configuration starts with.
    madre.comandos().mnuNuevo_Click = [] { NuevaConfiguracion(); };
    madre.comandos().mnuAbrir_Click = [] { AbreConfiguracion(); };
    madre.comandos().mnuGuardar_Click = [] { GuardaConfiguracion(); };
    madre.comandos().mnuGuardarComo_Click = [] { GuardaConfiguracionComo(); };
    InstalaSeleccionModelo([ventana = QPointer<Madre>(&madre)] { MuestraDialogoSeleccionModelo(ventana); });
    madre.comandos().Opciones = [ventana = QPointer<Madre>(&madre)](UsoOpciones uso) {
        MuestraOpciones(uso, ventana);
    };
    madre.registraFormulario("Informacion", [] { return new Informacion; });

    // The signal settings forms.
    madre.registraFormulario("prt_Entradas", [] { return new prt_Entradas; });
    for (const FormularioMascara& datos : FormulariosMascara())
        madre.registraFormulario(QString::fromUtf8(datos.nombre),
                                 [&datos] { return new FormularioMascaraUi(datos); });
    for (const FormularioEventos& datos : FormulariosEventos())
        madre.registraFormulario(QString::fromUtf8(datos.nombre),
                                 [&datos] { return new FormularioEventosUi(datos); });
    madre.registraFormulario("com_Leds", [] { return new com_Leds; });

    // The control settings forms.
    for (const FormularioControl& datos : FormulariosControl())
        madre.registraFormulario(QString::fromUtf8(datos.nombre),
                                 [&datos] { return CreaFormularioControl(datos.nombre); });

    // The display editor (Settings, communications item 2).
    madre.registraFormulario("com_Grafico", [] { return new ComGrafico; });

    // The settings report (File, Create report).
    madre.registraFormulario("Informe", [] { return new InformeUi; });

    // Sending every settings group to the connected relay.
    madre.comandos().mnuEnviarAjustes_Click = [] { EnviarAjustes(); };

    // Receiving every settings group from the connected relay.
    madre.comandos().mnuRecibirAjustes_Click = [] { RecibirAjustes(); };
}
