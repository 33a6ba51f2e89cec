/*
 * Builds the switchgear form and moves its data between the widgets and the working copy gRS.
 * Carga opens "TiempoAperturaCierre CTRL", counts the items as half its rows and shows item 1.
 * CargarRegistroPantalla fills the widgets from LeeAparamenta and enables them by the item's
 * Configurable. Guarda checks both timers against the limits of their own rows and hands
 * everything to GuardaAparamenta. The transition button holds its state in its text ("00" or
 * "11"), which Guarda reads back. Between calls gRS is kept on row gRegistroActual, the item
 * shown.
 */
#include "controlforms/ui/cnt_aparamenta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/definiciones.h"
#include "common/diccionario.h"

namespace {

// The fields AbreTablaAjustes is asked for; what it returns is passed to AvisaCodificacionMala
// once the first item is on screen.
constexpr const char* kCampos[] = {"NombreAjuste", "AparamentaSeleccionada", "Contacto", "Temporizador",
                                   "Minimo", "Maximo", "Configurable", "Codificacion"};
// The error text for a table with fewer than two rows, since that gives no item.
constexpr std::int16_t kTextoTablaVacia = 3402;
// The labels of the two timer boxes, which name them in the range message.
constexpr std::int16_t kTextoApertura = 2851;
constexpr std::int16_t kTextoCierre = 2852;

}  // namespace

cnt_Aparamenta::cnt_Aparamenta(QWidget* parent)
    : FormularioControlUi(*FormularioControlDe("cnt_Aparamenta"), true, parent) {
    auto* rejilla = new QGridLayout(frm());
    chk_AparamentaSeleccionada_ = new QCheckBox(frm());
    chk_AparamentaSeleccionada_->setObjectName("chk_AparamentaSeleccionada");
    chk_ContactoEntradas_ = new QCheckBox(QString::fromUtf8("Un solo contacto de entradas"), frm());
    chk_ContactoEntradas_->setObjectName("chk_ContactoEntradas");
    etiq_contacto_ = new QLabel(QString::fromUtf8("Estado de transición."), frm());
    etiq_contacto_->setObjectName("etiq_contacto");
    // The button starts as "00", transition clear; its text, not its checked state, is what is
    // saved.
    btn_contacto_ = new QPushButton("00", frm());
    btn_contacto_->setObjectName("btn_contacto");
    btn_contacto_->setCheckable(true);
    btn_contacto_->setFixedWidth(48);
    etiq_contacto_->setBuddy(btn_contacto_);
    auto* Label1 = new QLabel(QString::fromUtf8("Temporizador Apertura"), frm());
    Label1->setObjectName("Label1");
    txt_TemporizadorApertura_ = CajaNumero("txt_TemporizadorApertura");
    Label1->setBuddy(txt_TemporizadorApertura_);
    auto* Label2 = new QLabel(QString::fromUtf8("Temporizador Cierre"), frm());
    Label2->setObjectName("Label2");
    txt_TemporizadorCierre_ = CajaNumero("txt_TemporizadorCierre");
    Label2->setBuddy(txt_TemporizadorCierre_);

    rejilla->addWidget(chk_AparamentaSeleccionada_, 0, 0, 1, 2);
    rejilla->addWidget(chk_ContactoEntradas_, 1, 0, 1, 2);
    rejilla->addWidget(etiq_contacto_, 2, 0);
    rejilla->addWidget(btn_contacto_, 2, 1);
    rejilla->addWidget(Label1, 3, 0);
    rejilla->addWidget(txt_TemporizadorApertura_, 3, 1);
    rejilla->addWidget(Label2, 4, 0);
    rejilla->addWidget(txt_TemporizadorCierre_, 4, 1);

    // Ticking the in-use box only marks the record changed, while the contact box also governs the
    // transition button.
    connect(chk_AparamentaSeleccionada_, &QCheckBox::clicked, this, [this] { Marca(); });
    connect(chk_ContactoEntradas_, &QCheckBox::clicked, this, &cnt_Aparamenta::chk_ContactoEntradas_Click);
    connect(btn_contacto_, &QPushButton::clicked, this, &cnt_Aparamenta::btn_contacto_Click);
}

// The first N rows of gRS are the opening rows, which carry the item names. ListIndex counts from
// 0, so item 3 is entry 2.
void cnt_Aparamenta::LlenaLista() {
    vista_.cmb_ListaNombreAjustes = NombresPrimerasFilas(vista_.NumeroAjustes, gRegistroActual);
    vista_.ListIndex = gRegistroActual - 1;
}

void cnt_Aparamenta::Carga() {
    const std::vector<std::string> malas =
        AbreTablaAjustes(kTablaAperturaCierre, {std::begin(kCampos), std::end(kCampos)});
    // Read once per load: without this field the transition button stays disabled for every item.
    conTransicion_ = gRS->hasField("EstadoTransicion");
    // Each item has an opening and a closing row; a lone last row has no item.
    vista_.NumeroAjustes = static_cast<int>(gRS->recordCount() / 2);
    // With 0 or 1 rows the count is 0, and loading stops with the empty-table error.
    if (vista_.NumeroAjustes == 0)
        throw FalloTablaAjustes(gDiccionario.Texto(kTextoTablaVacia, kTablaAperturaCierre));
    // Item 1 is shown first, and the name list must be filled before its number is shown.
    gRegistroActual = 1;
    LlenaLista();
    MuestraNumeroAjuste(vista_);
    CargarRegistroPantalla();
    AvisaCodificacionMala(kTablaAperturaCierre, malas);
}

// Keeps the checked state and the text in step; btn_contacto_Click and Guarda both go by the text.
void cnt_Aparamenta::PonTransicion(bool once) {
    btn_contacto_->setChecked(once);
    btn_contacto_->setText(once ? "11" : "00");
}

void cnt_Aparamenta::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    const RegistroAparamenta registro = LeeAparamenta(gRegistroActual, vista_.NumeroAjustes);
    const QString nombre = QString::fromStdString(registro.nombre);
    txt_NombreAjustes()->setText(nombre);
    chk_AparamentaSeleccionada_->setChecked(registro.banderas.seleccionada);
    chk_AparamentaSeleccionada_->setText(nombre);
    chk_ContactoEntradas_->setChecked(registro.banderas.contacto);
    // Without EstadoTransicion the button is not refreshed. GuardaAparamenta then ignores its
    // value, and the item keeps its stored bit.
    if (registro.conTransicion) PonTransicion(registro.banderas.transicion);
    txt_TemporizadorApertura_->setText(QString::fromStdString(registro.apertura));
    txt_TemporizadorCierre_->setText(QString::fromStdString(registro.cierre));
    // A non-configurable item is shown but none of its values can be edited.
    for (QWidget* control : std::initializer_list<QWidget*>{chk_AparamentaSeleccionada_, txt_TemporizadorApertura_,
                                                            txt_TemporizadorCierre_, txt_NombreAjustes(),
                                                            chk_ContactoEntradas_})
        control->setEnabled(registro.configurable);
    // The transition state needs its field, and means nothing with a single contact.
    const bool transicion = registro.configurable && conTransicion_ && !registro.banderas.contacto;
    btn_contacto_->setEnabled(transicion);
    etiq_contacto_->setEnabled(transicion);
}

void cnt_Aparamenta::chk_ContactoEntradas_Click() {
    Marca();
    // A single contact has no transition state, so it is forced back to "00" and locked;
    // unchecking unlocks it only when the table has the field.
    if (chk_ContactoEntradas_->isChecked()) {
        PonTransicion(false);
        btn_contacto_->setEnabled(false);
        etiq_contacto_->setEnabled(false);
    } else {
        btn_contacto_->setEnabled(conTransicion_);
        etiq_contacto_->setEnabled(conTransicion_);
        btn_contacto_->setChecked(false);
    }
}

void cnt_Aparamenta::btn_contacto_Click() {
    Marca();
    // Flips by text: "00" becomes "11" and "11" becomes "00", overriding the toggle Qt has already
    // applied to the checked state.
    PonTransicion(btn_contacto_->text() == "00");
}

bool cnt_Aparamenta::Guarda() {
    const int elemento = gRegistroActual;
    const int elementos = vista_.NumeroAjustes;
    // The caption follows the typed name even when the save is then rejected.
    chk_AparamentaSeleccionada_->setText(txt_NombreAjustes()->text());
    // The opening limits are on row elemento and the closing ones on row N + elemento; for item 2
    // of 5 that is rows 2 and 7.
    const auto [minimoApertura, maximoApertura] = LimitesFila(elemento);
    const std::optional<std::uint16_t> apertura =
        CompruebaTiempo(txt_TemporizadorApertura_->text().toStdString(), minimoApertura, maximoApertura,
                        gDiccionario.Texto(kTextoApertura));
    if (!apertura) {
        // LimitesFila moved gRS, so it is put back on the shown item before the save is refused.
        LimitesFila(elemento);
        return Rechaza();
    }
    const auto [minimoCierre, maximoCierre] = LimitesFila(elementos + elemento);
    const std::optional<std::uint16_t> cierre = CompruebaTiempo(
        txt_TemporizadorCierre_->text().toStdString(), minimoCierre, maximoCierre, gDiccionario.Texto(kTextoCierre));
    // Back on row elemento whatever the check gave, as GuardaAparamenta and the list expect.
    LimitesFila(elemento);
    if (!cierre) return Rechaza();

    BanderasAparamenta banderas;
    banderas.seleccionada = chk_AparamentaSeleccionada_->isChecked();
    banderas.contacto = chk_ContactoEntradas_->isChecked();
    banderas.transicion = btn_contacto_->text() == "11";
    GuardaAparamenta(elemento, elementos, txt_NombreAjustes()->text().toStdString(), banderas, *apertura, *cierre);
    TrasGuardar(vista_, "");
    // The list is rebuilt so that a new name shows in it.
    LlenaLista();
    return true;
}
