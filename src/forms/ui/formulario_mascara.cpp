/*
 * Builds and runs the mask-and-value forms: a tab bar of signal groups and, in a grid in frm(),
 * sixteen signal boxes. Each box has a value button beside it, hidden when datos.valores is false.
 * Unlike the event form, Carga ends in the shared MuestraPrimerRegistro. guardado_ holds the
 * record as last read: a tab switch shows its boxes only on its own group, and Guarda re-reads it
 * after writing. Ticking a box goes through Marca, while a value button goes through CambiaValor,
 * which shows save and undo but leaves the saved notice as it is.
 */
#include "forms/ui/formulario_mascara.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/mensajes_estado.h"
#include "platform/ui.h"

FormularioMascaraUi::FormularioMascaraUi(const FormularioMascara& datos, QWidget* parent)
    : FormularioAjustes(QString::fromUtf8(datos.nombre), true, parent), datos_(datos) {
    setWindowTitle(QString::fromUtf8(datos.titulo));
    auto* columna = new QVBoxLayout(frm());
    tb_GrupoSenyales_ = new QTabBar(frm());
    tb_GrupoSenyales_->setObjectName(QString::fromUtf8("tb_GrupoSeñales"));
    tb_GrupoSenyales_->setExpanding(false);
    pestanas_ = PestanasGrupos(tb_GrupoSenyales_);
    columna->addWidget(tb_GrupoSenyales_);

    auto* pnl_Valores = new QWidget(frm());
    pnl_Valores->setObjectName("pnl_Valores");
    auto* rejilla = new QGridLayout(pnl_Valores);
    rejilla->setHorizontalSpacing(6);
    rejilla->setColumnMinimumWidth(2, 24);
    // Offset 1 leaves column offset 0 of each block free for the value buttons placed below.
    chk_mascara_ = CasillasMascara(pnl_Valores, rejilla, 1);
    for (int k = 0; k < 16; ++k) {
        auto* valor = new QPushButton("0", pnl_Valores);
        valor->setObjectName(QString("btn_valor(%1)").arg(k));
        valor->setFixedWidth(28);
        // Forms without values still create the buttons but keep them hidden, and LeeCasillas does
        // not read them.
        valor->setVisible(datos.valores);
        // Same row as box k, at offset 0, so each button sits just left of its box.
        rejilla->addWidget(valor, FilaCasilla(k), ColumnaCasilla(k, 0));
        btn_valor_[static_cast<std::size_t>(k)] = valor;
        // k is captured by value, so each button and box reports its own index.
        connect(valor, &QPushButton::clicked, this, [this, k] { btn_valor_Click(k); });
        connect(chk_mascara_[static_cast<std::size_t>(k)], &QCheckBox::clicked, this, [this, k] { chk_mascara_Click(k); });
    }
    columna->addWidget(pnl_Valores);

    // Only forms with a bornas text get the extra label, added at the end of the base form's bar.
    if (datos.bornas) {
        lbl_Bornas_ = new QLabel(barra());
        lbl_Bornas_->setObjectName("lbl_Bornas");
        lbl_Bornas_->setMinimumWidth(50);
        barra()->layout()->addWidget(lbl_Bornas_);
    }
    connect(tb_GrupoSenyales_, &QTabBar::currentChanged, this, &FormularioMascaraUi::tb_GrupoSenyales_Click);
    // Tab order: the boxes of a column from the top, then the bar.
    QWidget* anterior = tb_GrupoSenyales_;
    for (int k = 0; k < 16; ++k) {
        const auto i = static_cast<std::size_t>(k);
        setTabOrder(anterior, btn_valor_[i]);
        setTabOrder(btn_valor_[i], chk_mascara_[i]);
        anterior = chk_mascara_[i];
    }
}

void FormularioMascaraUi::Carga() {
    const std::vector<std::string> malas = AbreTablaAjustes(datos_.tabla, CamposMascara(datos_));
    CargaNombresSenyales(datos_.tablaEstados);
    pestanas_.PonPrimeros(NumeroGruposSenyales(datos_.tablaEstados, true));
    MuestraPrimerRegistro();
    AvisaCodificacionMala(datos_.tabla, malas);
}

void FormularioMascaraUi::PrimeraActivacion() {
    pestanas_.Titula();
    pestanas_.Elige(guardado_.grupo);
}

void FormularioMascaraUi::PonCasillas(const CasillasSenyales& casillas) {
    for (std::size_t k = 0; k < 16; ++k) {
        chk_mascara_[k]->setChecked(casillas.chk_mascara[k]);
        btn_valor_[k]->setText(QString::fromStdString(casillas.btn_valor[k]));
    }
}

CasillasSenyales FormularioMascaraUi::LeeCasillas() const {
    CasillasSenyales casillas;
    for (std::size_t k = 0; k < 16; ++k) {
        casillas.chk_mascara[k] = chk_mascara_[k]->isChecked();
        // Without values the btn_valor entries are left as a default CasillasSenyales holds them.
        if (datos_.valores) casillas.btn_valor[k] = btn_valor_[k]->text().toStdString();
    }
    return casillas;
}

void FormularioMascaraUi::PonNombresMascara(int grupo) {
    for (int k = 0; k < 16; ++k)
        chk_mascara_[static_cast<std::size_t>(k)]->setText(QString::fromStdString(NombreMascara(grupo, k)));
}

void FormularioMascaraUi::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    guardado_ = LeeRegistroMascara(datos_);
    PonCasillas(guardado_.casillas);
    txt_NombreAjustes()->setText(QString::fromStdString(guardado_.nombre));
    pestanas_.Elige(guardado_.grupo);
    // The label is the bornas text followed by the record's number, so record 3 ends in "3".
    if (lbl_Bornas_) lbl_Bornas_->setText(QString::fromUtf8(datos_.bornas) + QString::number(gRegistroActual));
    PonNombresMascara(guardado_.grupo);
}

void FormularioMascaraUi::tb_GrupoSenyales_Click(int pestana) {
    if (!vista_.Inicializado) return;
    const int grupo = pestanas_.Grupo(pestana);
    // Another group shows all boxes clear and all values from a default CasillasSenyales; the
    // stored group shows its stored boxes and values again, dropping unsaved edits.
    PonCasillas(grupo == guardado_.grupo ? guardado_.casillas : CasillasSenyales{});
    PonNombresMascara(grupo);
}

void FormularioMascaraUi::btn_valor_Click(int k) {
    // Ignored until the form is initialized; it flips "0" and "1".
    CambiaValor(btn_valor_[static_cast<std::size_t>(k)]);
}

void FormularioMascaraUi::chk_mascara_Click(int) {
    Marca();
}

bool FormularioMascaraUi::Guarda() {
    RegistroMascara registro;
    registro.casillas = LeeCasillas();
    registro.grupo = pestanas_.GrupoActual();
    registro.nombre = txt_NombreAjustes()->text().toStdString();
    // The write is never refused here, so this form's Guarda always returns true unless it throws.
    GuardaRegistroMascara(datos_, registro);
    // Re-read after writing, so guardado_ and later tab switches reflect the stored record.
    guardado_ = LeeRegistroMascara(datos_);
    TrasGuardar(vista_, "NombreAjuste");
    return true;
}
