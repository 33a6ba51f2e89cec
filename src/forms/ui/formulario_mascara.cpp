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

namespace {

constexpr std::int16_t kTextoGrupo = 524;

QString Indexado(const char* nombre, int k) {
    return QString("%1(%2)").arg(nombre).arg(k);
}

}  // namespace

FormularioMascaraUi::FormularioMascaraUi(const FormularioMascara& datos, QWidget* parent)
    : FormularioAjustes(QString::fromUtf8(datos.nombre), true, parent), datos_(datos) {
    setWindowTitle(QString::fromUtf8(datos.titulo));
    auto* columna = new QVBoxLayout(frm());
    tb_GrupoSenyales_ = new QTabBar(frm());
    tb_GrupoSenyales_->setObjectName(QString::fromUtf8("tb_GrupoSeñales"));
    tb_GrupoSenyales_->setExpanding(false);
    columna->addWidget(tb_GrupoSenyales_);

    auto* pnl_Valores = new QWidget(frm());
    pnl_Valores->setObjectName("pnl_Valores");
    auto* rejilla = new QGridLayout(pnl_Valores);
    rejilla->setHorizontalSpacing(6);
    rejilla->setColumnMinimumWidth(2, 24);
    for (int k = 0; k < 16; ++k) {
        // Two columns of eight (0-7 left, 8-15 right), each in two blocks of four.
        const int enColumna = k % 8;
        const int fila = enColumna + (enColumna >= 4 ? 1 : 0);
        const int columnaRejilla = k < 8 ? 0 : 3;
        auto* valor = new QPushButton("0", pnl_Valores);
        valor->setObjectName(Indexado("btn_valor", k));
        valor->setFixedWidth(28);
        valor->setVisible(datos.valores);
        auto* casilla = new QCheckBox(pnl_Valores);
        casilla->setObjectName(Indexado("chk_mascara", k));
        casilla->setMinimumWidth(220);
        rejilla->addWidget(valor, fila, columnaRejilla);
        rejilla->addWidget(casilla, fila, columnaRejilla + 1);
        btn_valor_[static_cast<std::size_t>(k)] = valor;
        chk_mascara_[static_cast<std::size_t>(k)] = casilla;
        connect(valor, &QPushButton::clicked, this, [this, k] { btn_valor_Click(k); });
        connect(casilla, &QCheckBox::clicked, this, [this, k] { chk_mascara_Click(k); });
    }
    rejilla->setRowMinimumHeight(4, 12);
    columna->addWidget(pnl_Valores);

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
    pestanas_ = NumeroGruposSenyales(datos_.tablaEstados, true);
    {
        const QSignalBlocker bloqueo(tb_GrupoSenyales_);
        for (int i = 0; i < pestanas_; ++i) tb_GrupoSenyales_->addTab(QString());
    }
    MuestraPrimerRegistro();
    AvisaCodificacionMala(datos_.tabla, malas);
}

void FormularioMascaraUi::PrimeraActivacion() {
    for (int i = 0; i < pestanas_; ++i)
        tb_GrupoSenyales_->setTabText(i, QString::fromStdString(gDiccionario.Texto(kTextoGrupo, i + 1)));
    EligePestana(guardado_.grupo);
}

void FormularioMascaraUi::EligePestana(int pestana) {
    const QSignalBlocker bloqueo(tb_GrupoSenyales_);
    if (pestana >= 0 && pestana < tb_GrupoSenyales_->count()) tb_GrupoSenyales_->setCurrentIndex(pestana);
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
    EligePestana(guardado_.grupo);
    if (lbl_Bornas_) lbl_Bornas_->setText(QString::fromUtf8(datos_.bornas) + QString::number(gRegistroActual));
    PonNombresMascara(guardado_.grupo);
}

void FormularioMascaraUi::tb_GrupoSenyales_Click(int pestana) {
    if (!vista_.Inicializado) return;
    if (pestana != guardado_.grupo) {
        CasillasSenyales vacias;
        PonCasillas(vacias);
    } else {
        PonCasillas(guardado_.casillas);
    }
    PonNombresMascara(pestana);
}

void FormularioMascaraUi::btn_valor_Click(int k) {
    CambiaValor(btn_valor_[static_cast<std::size_t>(k)]);
}

void FormularioMascaraUi::chk_mascara_Click(int) {
    Marca();
}

bool FormularioMascaraUi::Guarda() {
    RegistroMascara registro;
    registro.casillas = LeeCasillas();
    registro.grupo = tb_GrupoSenyales_->currentIndex();
    registro.nombre = txt_NombreAjustes()->text().toStdString();
    GuardaRegistroMascara(datos_, registro);
    guardado_ = LeeRegistroMascara(datos_);
    TrasGuardar(vista_, "NombreAjuste");
    return true;
}
