/*
 * Shows and saves the actuation, failure and output times of each manoeuvre, read through the
 * kConsultaTemporizadores join of three tables. Each timer's box, label, caption, name in the
 * message and columns come from one entry of kTemporizadores. The constructor, the display and
 * Guarda walk the three entries in the same order. Guarda checks all three before writing any, and
 * GuardaTemporizadores writes them all or nothing.
 */
#include "controlforms/ui/cnt_temporizadores.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"

namespace {

// Each timer: its box, its name in the range message, its limit columns.
struct Temporizador {
    const char* caja;
    const char* etiqueta;
    const char* titulo;
    std::int16_t nombre;  // the box's label, which names it in the range message
    // The column shown in the box; minimo and maximo name the limit columns of the same row.
    const char* campo;
    const char* minimo;
    const char* maximo;
};

// Index k links each entry to the box arrays built in the constructor, CargarRegistroPantalla and
// Guarda, and to the argument order of GuardaTemporizadores: actuation, failure, output.
constexpr Temporizador kTemporizadores[] = {
    {"txt_TemporizadorActuacion", "Label2", "Tiempos de Actuacion (msg.)", 2801,
     "TiempoActuacion", "MinimoActuacion", "MaximoActuacion"},
    {"txt_TemporizadorFallo", "Label3", "Tiempos de Fallo (msg.)", 2802, "TiempoFallo",
     "MinimoFallo", "MaximoFallo"},
    {"txt_TemporizadorSalida", "Label4", "Tiempos de Salida (msg.)", 2803, "TiempoSalida",
     "MinimoSalida", "MaximoSalida"},
};

}  // namespace

cnt_Temporizadores::cnt_Temporizadores(QWidget* parent)
    : FormularioControlUi(*FormularioControlDe("cnt_Temporizadores"), true, parent) {
    auto* rejilla = new QGridLayout(frm());
    QLineEdit** cajas[] = {&txt_TemporizadorActuacion_, &txt_TemporizadorFallo_, &txt_TemporizadorSalida_};
    for (int k = 0; k < 3; ++k) {
        const Temporizador& t = kTemporizadores[k];
        auto* etiqueta = new QLabel(QString::fromUtf8(t.titulo), frm());
        etiqueta->setObjectName(t.etiqueta);
        *cajas[k] = CajaNumero(t.caja);
        etiqueta->setBuddy(*cajas[k]);
        rejilla->addWidget(etiqueta, k, 0);
        rejilla->addWidget(*cajas[k], k, 1);
    }
}

void cnt_Temporizadores::Carga() {
    // No field list: the columns are the ones the join selects.
    AbreTablaAjustes(kTablaTiempoPrevio, {}, kConsultaTemporizadores);
    MuestraPrimerRegistro();
}

void cnt_Temporizadores::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    // Filling the name box fires none of its signals while this blocker lives.
    const QSignalBlocker bloqueo(txt_NombreAjustes());
    txt_NombreAjustes()->setText(QString::fromStdString(common::trimBlanks(gRS->field("NombreAjuste").toText())));
    QLineEdit* cajas[] = {txt_TemporizadorActuacion_, txt_TemporizadorFallo_, txt_TemporizadorSalida_};
    for (int k = 0; k < 3; ++k) cajas[k]->setText(QString::fromStdString(gRS->field(kTemporizadores[k].campo).toText()));
    // A manoeuvre the model fixes can be looked at, not changed.
    const bool configurable = gRS->field("Configurable").toBool();
    for (QLineEdit* caja : {txt_TemporizadorActuacion_, txt_TemporizadorSalida_, txt_TemporizadorFallo_,
                            txt_NombreAjustes()})
        caja->setEnabled(configurable);
}

bool cnt_Temporizadores::Guarda() {
    QLineEdit* cajas[] = {txt_TemporizadorActuacion_, txt_TemporizadorFallo_, txt_TemporizadorSalida_};
    std::uint16_t tiempos[3] = {};
    for (int k = 0; k < 3; ++k) {
        const Temporizador& t = kTemporizadores[k];
        const std::optional<std::uint16_t> tiempo =
            CompruebaTiempo(cajas[k]->text().toStdString(), gRS->field(t.minimo), gRS->field(t.maximo),
                            gDiccionario.Texto(t.nombre));
        // The first time out of range stops the save; the boxes already checked are not written
        // either.
        if (!tiempo) return Rechaza();
        tiempos[k] = *tiempo;
    }
    GuardaTemporizadores(txt_NombreAjustes()->text().toStdString(), tiempos[0], tiempos[1], tiempos[2]);
    TrasGuardar(vista_, "NombreAjuste");
    return true;
}
