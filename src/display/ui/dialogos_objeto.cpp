#include "display/ui/dialogos_objeto.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <memory>

#include "common/diccionario.h"
#include "display/dialogos_objeto.h"
#include "display/parametros_objeto.h"
#include "display/rutinas_configuracion_grafica.h"
#include "language/ui/pon_textos.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoFalta = 755;
constexpr std::int16_t kTextoPuntoPerdido = 3550;
constexpr std::int16_t kTextoNoSeAbre = 3551;
constexpr std::int16_t kTextoTripolar = 1757;
constexpr int kRetrasoAvisoTripolar = 150;  // ms after the three-pole dialog is up

QString Q(const std::string& texto) {
    return QString::fromStdString(texto);
}

QString Texto(std::int16_t numero) {
    return numero < 0 ? QString() : Q(gDiccionario.Texto(numero));
}

void Mensaje(std::int16_t numero, ui::Icon icono = ui::Icon::Critical) {
    ui::message(gDiccionario.Texto(numero), ui::Buttons::Ok, icono, gDiccionario.Texto(kTextoTitulo));
}

// "Text1(2)"
QString Nombre(const char* control, int indice) {
    return QString("%1(%2)").arg(control).arg(indice);
}

// The relay display font: the system's "Terminal" where it exists, else a
// bold fixed-pitch font of the same size.
QFont FuenteDisplay() {
    QFont fuente("Terminal", 9);
    fuente.setStyleHint(QFont::Monospace);
    fuente.setFixedPitch(true);
    fuente.setBold(true);
    return fuente;
}

// The row of a list the user has taken: the highlighted one, -1 for none.
int FilaElegida(const QListWidget* lista) {
    const QListWidgetItem* item = lista->currentItem();
    return item != nullptr && item->isSelected() ? lista->currentRow() : -1;
}

void Resalta(QListWidget* lista, int fila) {
    lista->setCurrentRow(fila);
}

// A display-text box keeps only the characters the display may show, cut
// to its limit, whether they are typed or pasted.
class ValidadorDisplay : public QValidator {
public:
    ValidadorDisplay(bool extendido, int limite, QObject* parent)
        : QValidator(parent), extendido_(extendido), limite_(limite) {}
    State validate(QString& entrada, int& posicion) const override {
        const QString filtrada = Filtra(entrada);
        if (filtrada != entrada) {
            posicion = std::min(static_cast<int>(Filtra(entrada.left(posicion)).size()),
                                static_cast<int>(filtrada.size()));
            entrada = filtrada;
        }
        return Acceptable;
    }

private:
    QString Filtra(const QString& texto) const {
        return Q(FiltraTextoDisplay(texto.toStdString(), extendido_, limite_));
    }
    bool extendido_;
    int limite_;
};

// The scale boxes of the analogue value: a text is kept when every one of
// its characters passes the box's key filter in turn.
class ValidadorEscala : public QValidator {
public:
    ValidadorEscala(int caja, QObject* parent) : QValidator(parent), caja_(caja) {}
    State validate(QString& entrada, int&) const override {
        std::string hecho;
        for (const char32_t c : entrada.toStdU32String()) {
            if (!AdmiteTeclaEscala(caja_, hecho, c)) return Invalid;
            hecho += static_cast<char>(c);  // digits and "-" only
        }
        return Acceptable;
    }

private:
    int caja_;
};

QRadioButton* Opcion(const QString& nombre, QWidget* parent) {
    auto* opcion = new QRadioButton(parent);
    opcion->setObjectName(nombre);
    return opcion;
}

QLabel* Etiqueta(const QString& nombre, QWidget* parent) {
    auto* etiqueta = new QLabel(parent);
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

}  // namespace

// ---- Shared -------------------------------------------------------------

DialogoParametros::DialogoParametros(const char* nombre, const char* nombreBotones, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(nombre);
    setModal(true);
    for (int i = 0; i < 2; ++i) {
        auto* boton = new QPushButton(this);
        boton->setObjectName(Nombre(nombreBotones, i));
        boton->setAutoDefault(false);
        connect(boton, &QPushButton::clicked, this, [this, i] { C1_Click(i); });
        botones_[static_cast<std::size_t>(i)] = boton;
    }
    botones_[0]->setDefault(true);
}

void DialogoParametros::C1_Click(int indice) {
    if (indice == 0)
        Aceptar();
    else
        Termina(false);
}

void DialogoParametros::reject() {
    // Any way of closing the window other than Aceptar is a cancel.
    ObjAceptado = false;
    QDialog::reject();
}

void DialogoParametros::Termina(bool aceptado) {
    ObjAceptado = aceptado;
    if (aceptado)
        QDialog::accept();
    else
        QDialog::reject();
}

void DialogoParametros::Falta() {
    Mensaje(kTextoFalta);
}

void DialogoParametros::AvisaPuntoPerdido() {
    Mensaje(kTextoPuntoPerdido, ui::Icon::Exclamation);
}

void DialogoParametros::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) return;  // only the two buttons close the dialog
    QDialog::keyPressEvent(evento);
}

QLineEdit* DialogoParametros::CajaDisplay(const QString& nombre, int limite, bool extendido) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    caja->setFont(FuenteDisplay());
    caja->setValidator(new ValidadorDisplay(extendido, limite, caja));
    return caja;
}

QLineEdit* DialogoParametros::CajaBloqueada(const QString& nombre) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    return caja;
}

QPlainTextEdit* DialogoParametros::CajaAyuda(const QString& nombre, const std::string& texto) {
    auto* caja = new QPlainTextEdit(this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setFont(FuenteDisplay());
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, QColor(192, 192, 192));
    paleta.setColor(QPalette::Text, Qt::black);
    caja->setPalette(paleta);
    caja->setPlainText(Q(texto).remove('\r'));
    caja->setFixedHeight(caja->fontMetrics().lineSpacing() * 7);
    return caja;
}

QListWidget* DialogoParametros::Lista(const QString& nombre) {
    auto* lista = new QListWidget(this);
    lista->setObjectName(nombre);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    return lista;
}

QWidget* DialogoParametros::Botones() {
    auto* fila = new QWidget(this);
    auto* disposicion = new QHBoxLayout(fila);
    disposicion->addStretch();
    disposicion->addWidget(botones_[0]);
    disposicion->addWidget(botones_[1]);
    disposicion->addStretch();
    return fila;
}

void DialogoParametros::Llena(QListWidget* lista, const std::vector<std::string>& nombres) {
    lista->clear();
    for (const std::string& nombre : nombres) lista->addItem(Q(nombre));
}

// ---- Text ---------------------------------------------------------------

MeteTexto::MeteTexto(QWidget* parent) : DialogoParametros("MeteTexto", "C1", parent) {
    const PreparacionTexto& preparacion = PreparacionMeteTexto();
    setWindowTitle(preparacion.titulo < 0 ? "Texto" : Texto(preparacion.titulo));
    Label1_ = Etiqueta("Label1", this);
    Label2_ = Etiqueta("Label2", this);
    Label1_->setText(Texto(preparacion.etiqueta1));
    Label2_->setText(Texto(preparacion.etiqueta2));
    Text1_ = CajaDisplay("Text1", ObjMaxTexto1 > 0 ? ObjMaxTexto1 : -1, ObjTextoExtendido);
    Text2_ = CajaDisplay("Text2", ObjMaxTexto2 > 0 ? ObjMaxTexto2 : -1, true);
    Label2_->setHidden(!preparacion.segundoTexto);
    Text2_->setHidden(!preparacion.segundoTexto);

    auto* disposicion = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1_, Text1_, Label2_, Text2_,
                                                      CajaAyuda("Text4", AyudaCaracteres(kAyudaMeteTexto, 2))})
        disposicion->addWidget(w);
    disposicion->addWidget(Botones());
    PonTextosIdioma("METETXT", this);
}

void MeteTexto::Aceptar() {
    // Empty texts are accepted as they are: the object decides what they mean.
    ObjTexto1 = Text1_->text().toStdString();
    ObjTexto2 = Text2_->isHidden() ? std::string() : Text2_->text().toStdString();
    Termina(true);
}

// ---- Permission ---------------------------------------------------------

MetePermiso::MetePermiso(QWidget* parent) : DialogoParametros("MetePermiso", "C1", parent) {
    setWindowTitle(Q(ObjNombre).toUpper());
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    Option1_[ObjPermiso == 8 ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(Option1_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) Option1_Click(i);
        });
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Frame1);
    disposicion->addWidget(Botones());
    PonTextosIdioma("METEPERMI", this);
}

void MetePermiso::Option1_Click(int indice) {
    ObjPermiso = indice == 0 ? 8 : 0;
}

void MetePermiso::Aceptar() {
    Termina(true);
}

// ---- Switchgear ---------------------------------------------------------

MeteApa::MeteApa(QWidget* parent) : DialogoParametros("MeteApa", "C1", parent) {
    setWindowTitle("APARAMENTA");
    auto* rejilla = new QGridLayout(this);
    const int filas[3] = {0, 0, 3};  // list 0 beside the two order lists
    const int columnas[3] = {0, 1, 1};
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Label1_[i] = Etiqueta(Nombre("Label1", k), this);
        Text1_[i] = CajaBloqueada(Nombre("Text1", k));
        List1_[i] = Lista(Nombre("List1", k));
        rejilla->addWidget(Label1_[i], filas[k], columnas[k]);
        rejilla->addWidget(Text1_[i], filas[k] + 1, columnas[k]);
        rejilla->addWidget(List1_[i], filas[k] + 2, columnas[k], k == 0 ? 4 : 1, 1);
        connect(List1_[i], &QListWidget::itemDoubleClicked, this, [this, k] { List1_DblClick(k); });
    }
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1_);
    for (int i = 0; i < 2; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1_);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    Option1_[0]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(Option1_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) Option1_Click(i);
        });
    rejilla->addWidget(Frame1_, 6, 0);
    rejilla->addWidget(Botones(), 7, 0, 1, 2);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, [] { Mensaje(kTextoTripolar); });

    Llena();
    if (ObjOperacion == 2) Preselecciona();
    PonTextosIdioma("METEAPARA", this);
}

void MeteApa::Llena() {
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (t == nullptr) return;  // not a switchgear kind: the dialog stays empty
    ListaElegida_ = {false, !t->listas[1], !t->listas[2]};
    setWindowTitle(Texto(t->titulo));
    for (std::size_t k = 0; k < 3; ++k) {
        Label1_[k]->setText(Texto(t->etiquetas[k]));
        List1_[k]->setHidden(!t->listas[k]);
        Text1_[k]->setHidden(!t->listas[k]);
    }
    Frame1_->setHidden(t->ocultaPermiso);
    std::vector<std::string> elementos;
    for (int i = 0; i < ElementosAparamenta(*t); ++i) elementos.push_back(PAparamenta[static_cast<std::size_t>(i)].Nombre);
    DialogoParametros::Llena(List1_[0], elementos);
    for (std::size_t k = 1; k < 3; ++k)
        if (t->listas[k]) DialogoParametros::Llena(List1_[k], NombresLista(POrdenes));
}

void MeteApa::Preselecciona() {
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (t == nullptr) return;
    const std::array<int, 3> filas = PreseleccionAparamenta(*t);
    if (filas[0] >= 0) {
        Resalta(List1_[0], filas[0]);
        Text1_[0]->setText(List1_[0]->item(filas[0])->text());
    } else {
        // The stored item is kept, and said to be missing.
        AvisaPuntoPerdido();
    }
    for (std::size_t k = 1; k < 3; ++k) {
        if (!t->listas[k] || filas[k] < 0) continue;
        Resalta(List1_[k], filas[k]);
        Text1_[k]->setText(List1_[k]->item(filas[k])->text());
    }
    Option1_[ObjPermiso == 8 ? 0 : 1]->setChecked(true);
    ListaElegida_[0] = true;
    if (!Option1_[1]->isChecked()) {
        ListaElegida_[1] = ListaElegida_[2] = true;
    } else {
        List1_[1]->setEnabled(false);
        List1_[2]->setEnabled(false);
    }
}

void MeteApa::showEvent(QShowEvent* evento) {
    DialogoParametros::showEvent(evento);
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (t != nullptr && t->aviso && !Timer1_->isActive()) Timer1_->start(kRetrasoAvisoTripolar);
}

void MeteApa::Lee() {
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (t == nullptr) return;
    LeeEleccionAparamenta(*t, ListaElegida_, {FilaElegida(List1_[0]), FilaElegida(List1_[1]), FilaElegida(List1_[2])});
}

void MeteApa::List1_DblClick(int indice) {
    const auto k = static_cast<std::size_t>(indice);
    const int fila = FilaElegida(List1_[k]);
    if (fila < 0) return;  // nothing highlighted: nothing to take
    Text1_[k]->setText(List1_[k]->item(fila)->text());
    ListaElegida_[k] = true;
    Lee();
}

void MeteApa::Option1_Click(int indice) {
    const bool permitidas = indice != 1;
    for (std::size_t k = 1; k < 3; ++k) {
        if (!permitidas) {
            Text1_[k]->clear();
            List1_[k]->setCurrentRow(-1);
            List1_[k]->clearSelection();
        }
        Text1_[k]->setEnabled(permitidas);
        List1_[k]->setEnabled(permitidas);
    }
    ObjPermiso = permitidas ? 8 : 0;
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (!permitidas && t != nullptr)
        for (std::size_t k = 1; k < 3; ++k)
            if (t->listas[k]) ListaElegida_[k] = false;
}

void MeteApa::Aceptar() {
    if (!SeleccionValidaAparamenta(ListaElegida_, !Option1_[1]->isChecked())) {
        Falta();
        return;
    }
    Termina(true);
}

// ---- Counter ------------------------------------------------------------

MeteContador::MeteContador(QWidget* parent) : DialogoParametros("MeteContador", "C1", parent) {
    setSizeGripEnabled(true);
    Lista_ = Lista("Lista");
    Text1_ = CajaBloqueada("Text1");
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    auto* disposicion = new QGridLayout(this);
    disposicion->addWidget(Text1_, 0, 0);
    disposicion->addWidget(Lista_, 1, 0);
    disposicion->addWidget(Frame1, 1, 1);
    disposicion->addWidget(Botones(), 2, 0, 1, 2);
    connect(Lista_, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });

    Llena(Lista_, NombresLista(Columna(PContadores, 0)));
    Option1_[0]->setChecked(true);
    if (ObjOperacion == 2) {
        if (const auto fila = BuscaContador()) {
            Resalta(Lista_, *fila);
            Text1_->setText(Lista_->item(*fila)->text());
        } else {
            AvisaPuntoPerdido();
        }
        ElementoElegido_ = true;  // the stored counter, found or kept
        if (ObjUnidadM >= 0 && ObjUnidadM < 4) Option1_[static_cast<std::size_t>(ObjUnidadM)]->setChecked(true);
    }
    PonTextosIdioma("METECONTA", this);
}

void MeteContador::Lista_DblClick() {
    const int fila = FilaElegida(Lista_);
    if (fila < 0) return;
    TomaContador(fila);
    Text1_->setText(Lista_->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteContador::Aceptar() {
    if (!ElementoElegido_) {
        Falta();
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (Option1_[static_cast<std::size_t>(i)]->isChecked()) ObjUnidadM = static_cast<std::int16_t>(i);
    Termina(true);
}

// ---- Measurement --------------------------------------------------------

MeteMedidas::MeteMedidas(QWidget* parent) : DialogoParametros("MeteMedidas", "C1", parent) {
    setWindowTitle("MEDIDAS");
    Lista_ = Lista("Lista");
    text2_ = CajaBloqueada("text2");
    parte_[0] = CajaDisplay("parte(0)", 4, true);
    for (int i = 1; i < 3; ++i) {
        parte_[static_cast<std::size_t>(i)] = CajaBloqueada(Nombre("parte", i));
        parte_[static_cast<std::size_t>(i)]->setFont(FuenteDisplay());
    }
    parte_[1]->setText(" 9999999");

    auto* disposicion = new QGridLayout(this);
    disposicion->addWidget(Etiqueta("Label1", this), 0, 0, 1, 3);
    disposicion->addWidget(Lista_, 1, 0, 1, 3);
    disposicion->addWidget(text2_, 2, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        disposicion->addWidget(Etiqueta(Nombre("Label2", i), this), 3, i);
        disposicion->addWidget(parte_[static_cast<std::size_t>(i)], 4, i);
    }
    disposicion->addWidget(CajaAyuda("Text4", AyudaCaracteres(kAyudaDosPorLinea, 2)), 5, 0, 1, 3);
    disposicion->addWidget(Botones(), 6, 0, 1, 3);

    Llena(Lista_, NombresMedidas());
    // A click or the arrow keys choose: every change of the highlighted row.
    connect(Lista_, &QListWidget::itemSelectionChanged, this, [this] { Lista_Click(); });
    if (ObjOperacion == 2) {
        parte_[0]->setText(Q(ObjTxtM));
        if (const auto fila = BuscaMedida()) {
            Resalta(Lista_, *fila);
        } else {
            // Kept as stored unless the user chooses another.
            parte_[2]->setText(Q(ObjTxtU));
            ElementoElegido_ = true;
            AvisaPuntoPerdido();
        }
    }
    PonTextosIdioma("METEMEDI", this);
}

void MeteMedidas::Lista_Click() {
    const int fila = FilaElegida(Lista_);
    if (fila < 0) return;
    TomaMedida(fila);
    parte_[2]->setText(Q(ObjTxtU));
    text2_->setText(Lista_->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteMedidas::Aceptar() {
    if (!ElementoElegido_) {
        Falta();
        return;
    }
    ObjTxtM = CabeceraMedida(parte_[0]->text().toStdString());
    Termina(true);
}

// ---- States, events and terminals ---------------------------------------

MeteDosEstados::MeteDosEstados(const char* nombre, int listas, QWidget* parent)
    : DialogoParametros(nombre, "C1", parent) {
    for (int k = 0; k < listas; ++k) {
        Lista_.push_back(DialogoParametros::Lista(Nombre("Lista", k)));
        connect(Lista_.back(), &QListWidget::itemDoubleClicked, this, [this, k] { Lista_DblClick(k); });
    }
    Label2_ = Etiqueta("Label2", this);
    Label2_->setFrameShape(QFrame::Box);
    for (int i = 0; i < 2; ++i) Text1_[static_cast<std::size_t>(i)] = CajaDisplay(Nombre("Text1", i), 3, true);
}

void MeteDosEstados::Carga(const std::vector<const std::vector<PuntoLista>*>& columnas) {
    for (std::size_t c = 0; c < Lista_.size(); ++c) {
        const std::vector<std::string> nombres = NombresLista(*columnas[c]);
        Lista_[c]->setEnabled(!nombres.empty());
        Llena(Lista_[c], nombres);
    }
    if (ObjOperacion != 2) return;
    Text1_[0]->setText(Q(ObjTxtB0));
    Text1_[1]->setText(Q(ObjTxtB1));
    if (const auto hallado = Busca()) {
        QListWidget* lista = Lista_[static_cast<std::size_t>(hallado->first)];
        Resalta(lista, hallado->second);
        Label2_->setText(lista->item(hallado->second)->text());
    } else {
        AvisaPuntoPerdido();
    }
    ElementoElegido_ = true;  // the stored point, found or kept
}

void MeteDosEstados::Lista_DblClick(int indice) {
    QListWidget* lista = Lista_[static_cast<std::size_t>(indice)];
    const int fila = FilaElegida(lista);
    if (fila < 0) return;
    for (QListWidget* otra : Lista_)
        if (otra != lista) {
            otra->setCurrentRow(-1);
            otra->clearSelection();
        }
    Toma(indice, fila);
    Label2_->setText(lista->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteDosEstados::Aceptar() {
    if (Text1_[0]->text().isEmpty() || Text1_[1]->text().isEmpty() || !ElementoElegido_) {
        Falta();
        return;
    }
    ObjTxtB0 = Text1_[0]->text().toStdString();
    ObjTxtB1 = Text1_[1]->text().toStdString();
    Termina(true);
}

MeteEstadosEventos::MeteEstadosEventos(QWidget* parent) : MeteDosEstados("MeteEstadosEventos", 3, parent) {
    const bool estado = ObjTipo == kTipoEstado;
    setWindowTitle(Texto(estado ? 544 : 549));
    auto* disposicion = new QGridLayout(this);
    for (int c = 0; c < 3; ++c) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", c + 2), this), 0, c);
        disposicion->addWidget(Lista_[static_cast<std::size_t>(c)], 1, c);
    }
    QLabel* asignado = Etiqueta(Nombre("Label1", 5), this);
    asignado->setText(Texto(estado ? 756 : 757));
    disposicion->addWidget(asignado, 2, 0);
    disposicion->addWidget(Label2_, 2, 1, 1, 2);
    for (int i = 0; i < 2; ++i) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", i), this), 3 + i, 0, 1, 2);
        disposicion->addWidget(Text1_[static_cast<std::size_t>(i)], 3 + i, 2);
    }
    disposicion->addWidget(CajaAyuda("Text3", AyudaCaracteres(kAyudaTresPorLinea, 3)), 5, 0, 1, 3);
    disposicion->addWidget(Botones(), 6, 0, 1, 3);

    const ColumnasPuntos& fuente = FuenteEstadosEventos(ObjTipo);
    Carga({&Columna(fuente, 0), &Columna(fuente, 1), &Columna(fuente, 2)});
    PonTextosIdioma("METEESEV", this);
}

void MeteEstadosEventos::Toma(int lista, int fila) {
    TomaEstadoEvento(ObjTipo, lista, fila);
}

std::optional<std::pair<int, int>> MeteEstadosEventos::Busca() {
    const auto hallado = BuscaEstadoEvento(ObjTipo);
    if (!hallado) return std::nullopt;
    return std::pair{hallado->lista, hallado->fila};
}

MeteIO::MeteIO(QWidget* parent) : MeteDosEstados("MeteIO", 4, parent) {
    setWindowTitle("BORNAS DE ENTRADAS/SALIDAS");
    auto* disposicion = new QGridLayout(this);
    disposicion->addWidget(Etiqueta(Nombre("Label1", 1), this), 0, 0, 1, 2);  // protection
    disposicion->addWidget(Etiqueta(Nombre("Label1", 2), this), 0, 2, 1, 2);  // control
    for (int c = 0; c < 4; ++c) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", c + 3), this), 1, c);
        disposicion->addWidget(Lista_[static_cast<std::size_t>(c)], 2, c);
    }
    disposicion->addWidget(Etiqueta(Nombre("Label1", 0), this), 3, 0);
    disposicion->addWidget(Label2_, 3, 1, 1, 3);
    for (int i = 0; i < 2; ++i) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", 7 + i), this), 4 + i, 0, 1, 3);
        disposicion->addWidget(Text1_[static_cast<std::size_t>(i)], 4 + i, 3);
    }
    disposicion->addWidget(CajaAyuda("Text2", AyudaCaracteres(kAyudaTresPorLinea, 3)), 6, 0, 1, 4);
    disposicion->addWidget(Botones(), 7, 0, 1, 4);

    Carga({&Columna(PIO, 0), &Columna(PIO, 1), &Columna(PIO, 2), &Columna(PIO, 3)});
    PonTextosIdioma("METEIOS", this);
}

void MeteIO::Toma(int lista, int fila) {
    TomaIO(lista, fila);
}

std::optional<std::pair<int, int>> MeteIO::Busca() {
    const auto hallado = BuscaIO();
    if (!hallado) return std::nullopt;
    return std::pair{hallado->lista, hallado->fila};
}

// ---- Analogue value -----------------------------------------------------

MeteAnalogico::MeteAnalogico(QWidget* parent) : DialogoParametros("MeteAnalogico", "C1", parent) {
    const bool escala = ObjTipo == kTipoAnalogicoEscala;
    setWindowTitle(Texto(escala ? 561 : 759));
    Text2_ = CajaBloqueada("Text2");
    Lista_ = Lista("Lista");

    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* rejilla = new QGridLayout(Frame2);
    for (int i = 0; i < 3; ++i) {
        auto* caja = new QLineEdit(Frame2);
        caja->setObjectName(Nombre("Text1", i));
        caja->setValidator(new ValidadorEscala(i, caja));
        Text1_[static_cast<std::size_t>(i)] = caja;
        rejilla->addWidget(Etiqueta(Nombre("Label1", i), Frame2), i, 0);
        rejilla->addWidget(caja, i, 1);
    }
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    Option1_[0]->setChecked(true);
    Frame1->setHidden(escala);
    Frame2->setHidden(!escala);

    auto* disposicion = new QGridLayout(this);
    disposicion->addWidget(Text2_, 0, 0);
    disposicion->addWidget(Lista_, 1, 0);
    disposicion->addWidget(Frame1, 1, 1);
    disposicion->addWidget(Frame2, 1, 2);
    disposicion->addWidget(Botones(), 2, 0, 1, 3);
    connect(Lista_, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });

    Llena(Lista_, NombresLista(Columna(PContadores, ColumnaAnalogico(ObjTipo))));
    if (ObjOperacion == 2) {
        if (const auto fila = BuscaAnalogico(ObjTipo)) {
            Resalta(Lista_, *fila);
            Text2_->setText(Lista_->item(*fila)->text());
        } else {
            AvisaPuntoPerdido();
        }
        ElementoElegido_ = true;  // the stored value, found or kept
        if (escala) {
            if (const auto guardada = DesempaquetaEscala(ObjTxtM)) {
                Text1_[0]->setText(Q(guardada->maximo));
                Text1_[1]->setText(Q(guardada->minimo));
                Text1_[2]->setText(Q(guardada->decimales));
            }
        } else if (const auto formato = DesempaquetaFormato(ObjTxtM)) {
            Option1_[static_cast<std::size_t>(*formato)]->setChecked(true);
        }
    }
    PonTextosIdioma("METEANALO", this);
}

void MeteAnalogico::Lista_DblClick() {
    const int fila = FilaElegida(Lista_);
    if (fila < 0) return;
    TomaAnalogico(ObjTipo, fila);
    Text2_->setText(Lista_->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteAnalogico::Aceptar() {
    if (!ElementoElegido_) {
        Falta();
        return;
    }
    if (ObjTipo != kTipoAnalogicoEscala) {
        for (int i = 0; i < 3; ++i)
            if (Option1_[static_cast<std::size_t>(i)]->isChecked()) ObjTxtM = EmpaquetaFormato(i);
        Termina(true);
        return;
    }
    const EscalaAnalogica escala{Text1_[0]->text().toStdString(), Text1_[1]->text().toStdString(),
                                 Text1_[2]->text().toStdString()};
    if (const std::int16_t fallo = ValidaEscala(escala); fallo != 0) {
        Mensaje(fallo);
        return;
    }
    ObjTxtM = EmpaquetaEscala(escala);
    Termina(true);
}

// ---- Manoeuvre ----------------------------------------------------------

MeteManiobra::MeteManiobra(QWidget* parent) : DialogoParametros("MeteManiobra", "c1", parent) {
    setWindowTitle("MANIOBRA");
    Lista_ = Lista("Lista");
    Text1_ = CajaBloqueada("Text1");
    Text2_ = CajaDisplay("Text2", 6, true);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Text1_);
    disposicion->addWidget(Lista_);
    disposicion->addWidget(Etiqueta("Label1", this));
    disposicion->addWidget(Text2_);
    disposicion->addWidget(CajaAyuda("Text3", AyudaCaracteres(kAyudaDosPorLinea, 2, true)));
    disposicion->addWidget(Botones());
    connect(Lista_, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });

    Llena(Lista_, NombresManiobras());
    if (ObjOperacion == 2) {
        if (const auto fila = BuscaManiobra()) {
            Resalta(Lista_, *fila);
            Text1_->setText(Lista_->item(*fila)->text());
        } else {
            AvisaPuntoPerdido();  // ObjEditaManiobra keeps the stored manoeuvre
        }
        Text2_->setText(Q(ObjTxt));
    }
    PonTextosIdioma("METEMANIO", this);
}

void MeteManiobra::Lista_DblClick() {
    const int fila = FilaElegida(Lista_);
    if (fila < 0 || !TomaManiobra(fila)) return;
    Text1_->setText(Lista_->item(fila)->text());
    ObjEditaManiobra = true;
}

void MeteManiobra::Aceptar() {
    if (Text2_->text().isEmpty() || !ObjEditaManiobra) {
        Falta();
        return;
    }
    ObjTxt = Text2_->text().toStdString();
    Termina(true);
}

// ---- The launchers' window seam -----------------------------------------

namespace {

std::unique_ptr<DialogoParametros> CreaDialogo(DialogoObjeto dialogo, QWidget* padre) {
    switch (dialogo) {
        case DialogoObjeto::MeteAnalogico:
            return std::make_unique<MeteAnalogico>(padre);
        case DialogoObjeto::MeteApa:
            return std::make_unique<MeteApa>(padre);
        case DialogoObjeto::MeteContador:
            return std::make_unique<MeteContador>(padre);
        case DialogoObjeto::MeteEstadosEventos:
            return std::make_unique<MeteEstadosEventos>(padre);
        case DialogoObjeto::MeteIO:
            return std::make_unique<MeteIO>(padre);
        case DialogoObjeto::MeteManiobra:
            return std::make_unique<MeteManiobra>(padre);
        case DialogoObjeto::MeteMedidas:
            return std::make_unique<MeteMedidas>(padre);
        case DialogoObjeto::MetePermiso:
            return std::make_unique<MetePermiso>(padre);
        case DialogoObjeto::MeteTexto:
            return std::make_unique<MeteTexto>(padre);
    }
    return nullptr;
}

}  // namespace

void InstalaDialogosObjetoQt() {
    InstalaDialogosObjeto([](DialogoObjeto dialogo) {
        ObjAceptado = false;
        try {
            std::unique_ptr<DialogoParametros> ventana = CreaDialogo(dialogo, QApplication::activeWindow());
            if (ventana) ventana->exec();
        } catch (const std::exception& fallo) {
            ObjAceptado = false;
            ui::current().setPointer(ui::Pointer::Default);
            ui::message(gDiccionario.Texto(kTextoNoSeAbre) + "\r\r" + fallo.what(), ui::Buttons::Ok,
                        ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
        }
    });
}
