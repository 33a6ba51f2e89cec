/*
 * Shows the single confirmation time-out of "EsperaConfirmacion CTRL" as one labelled box and
 * saves it. Once a record is shown, the label carries the record's NombreAjuste. The box is
 * checked against the fixed 1 to 60 seconds rather than against limits held in the table.
 */
#include "controlforms/ui/cnt_timeout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"

namespace {

constexpr const char* kCampos[] = {"NombreAjuste", "Tiempo", "Codificacion"};
constexpr std::int16_t kTextoTimeOut = 2451;  // the setting's name in the range message

}  // namespace

cnt_TimeOut::cnt_TimeOut(QWidget* parent) : FormularioControlUi(*FormularioControlDe("cnt_TimeOut"), false, parent) {
    auto* fila = new QHBoxLayout(frm());
    lbl_Timeout_ = new QLabel(QString::fromUtf8("TimeOut de Esperar confirmación (sg.)"), frm());
    lbl_Timeout_->setObjectName("lbl_Timeout");
    lbl_Timeout_->setMinimumWidth(300);
    txt_Timeout_ = CajaNumero("txt_Timeout");
    lbl_Timeout_->setBuddy(txt_Timeout_);
    fila->addWidget(lbl_Timeout_);
    fila->addWidget(txt_Timeout_);
}

void cnt_TimeOut::Carga() {
    const std::vector<std::string> malas =
        AbreTablaAjustes(kTablaEsperaConfirmacion, {std::begin(kCampos), std::end(kCampos)});
    MuestraPrimerRegistro();
    AvisaCodificacionMala(kTablaEsperaConfirmacion, malas);
}

void cnt_TimeOut::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    vista_.ListIndex = gRegistroActual - 1;
    // The fixed caption set in the constructor gives way to the record's own name, with its blanks
    // trimmed.
    lbl_Timeout_->setText(QString::fromStdString(common::trimBlanks(gRS->field("NombreAjuste").toText())));
    txt_Timeout_->setText(QString::fromStdString(gRS->field("Tiempo").toText()));
}

bool cnt_TimeOut::Guarda() {
    const std::optional<std::uint16_t> tiempo =
        CompruebaTiempo(txt_Timeout_->text().toStdString(), db::Value(kTimeOutMinimo), db::Value(kTimeOutMaximo),
                        gDiccionario.Texto(kTextoTimeOut));
    if (!tiempo) return Rechaza();
    GuardaTimeOut(*tiempo);
    TrasGuardar(vista_, "");
    return true;
}
