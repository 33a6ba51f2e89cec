// The nine parameter dialogs of the display objects. Each is a modal dialog
// that reads the object parameter block when it opens, writes it while the
// user chooses, and sets ObjAceptado when it closes (display/parametros_objeto.h).
// What they decide lives in display/dialogos_objeto.h; here are only the
// controls, named as the rest of the program knows them ("C1(0)", "Lista(2)").
//
// Every dialog closes through its two buttons; Esc does nothing, and closing
// the window any other way counts as Cancelar.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/listas_grafico.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// Installs the dialogs behind the launchers (display/rutinas_configuracion_grafica.h):
// each launcher then shows its dialog modally over the active window. A
// dialog that fails while it opens is reported and counts as cancelled.
void InstalaDialogosObjetoQt();

// What the nine share: the two buttons, the window, message 755.
class DialogoParametros : public QDialog {
    Q_OBJECT
public:
    // 0 Aceptar, 1 Cancelar.
    void C1_Click(int indice);
    QPushButton* C1(int indice) const { return botones_[static_cast<std::size_t>(indice)]; }
    void reject() override;

protected:
    // nombreBotones: "C1", or "c1" in the manoeuvre dialog.
    DialogoParametros(const char* nombre, const char* nombreBotones, QWidget* parent);
    virtual void Aceptar() = 0;
    // Closes the dialog, accepted or not.
    void Termina(bool aceptado);
    // Message 755: something required is missing; the dialog stays open.
    void Falta();
    // Says that the stored point is no longer offered and is kept.
    void AvisaPuntoPerdido();
    void keyPressEvent(QKeyEvent* evento) override;

    // Controls shared by several dialogs.
    QLineEdit* CajaDisplay(const QString& nombre, int limite, bool extendido);
    QLineEdit* CajaBloqueada(const QString& nombre);
    QPlainTextEdit* CajaAyuda(const QString& nombre, const std::string& texto);
    QListWidget* Lista(const QString& nombre);
    QWidget* Botones();
    // Fills a list box with names, in order.
    static void Llena(QListWidget* lista, const std::vector<std::string>& nombres);

private:
    std::array<QPushButton*, 2> botones_{};
};

class MeteTexto : public DialogoParametros {
    Q_OBJECT
public:
    explicit MeteTexto(QWidget* parent = nullptr);

protected:
    void Aceptar() override;

private:
    QLabel* Label1_;
    QLabel* Label2_;
    QLineEdit* Text1_;
    QLineEdit* Text2_;
};

class MetePermiso : public DialogoParametros {
    Q_OBJECT
public:
    explicit MetePermiso(QWidget* parent = nullptr);
    void Option1_Click(int indice);

protected:
    void Aceptar() override;

private:
    std::array<QRadioButton*, 2> Option1_{};
};

class MeteApa : public DialogoParametros {
    Q_OBJECT
public:
    explicit MeteApa(QWidget* parent = nullptr);
    void List1_DblClick(int indice);
    void Option1_Click(int indice);
    QListWidget* List1(int k) const { return List1_[static_cast<std::size_t>(k)]; }

protected:
    void Aceptar() override;
    void showEvent(QShowEvent* evento) override;

private:
    void Llena();
    void Preselecciona();
    void Lee();
    std::array<QLabel*, 3> Label1_{};
    std::array<QLineEdit*, 3> Text1_{};
    std::array<QListWidget*, 3> List1_{};
    QGroupBox* Frame1_;
    std::array<QRadioButton*, 2> Option1_{};
    QTimer* Timer1_;
    std::array<bool, 3> ListaElegida_{};
};

class MeteContador : public DialogoParametros {
    Q_OBJECT
public:
    explicit MeteContador(QWidget* parent = nullptr);
    void Lista_DblClick();

protected:
    void Aceptar() override;

private:
    QListWidget* Lista_;
    QLineEdit* Text1_;
    std::array<QRadioButton*, 4> Option1_{};
    bool ElementoElegido_ = false;
};

class MeteMedidas : public DialogoParametros {
    Q_OBJECT
public:
    explicit MeteMedidas(QWidget* parent = nullptr);
    void Lista_Click();

protected:
    void Aceptar() override;

private:
    QListWidget* Lista_;
    QLineEdit* text2_;
    std::array<QLineEdit*, 3> parte_{};
    bool ElementoElegido_ = false;
};

// States and events (MeteEstadosEventos) and terminals (MeteIO): one list
// per CPU or terminal group, a point taken by a double-click, two 3-character
// texts.
class MeteDosEstados : public DialogoParametros {
    Q_OBJECT
public:
    void Lista_DblClick(int indice);
    QListWidget* Lista(int k) const { return Lista_[static_cast<std::size_t>(k)]; }

protected:
    MeteDosEstados(const char* nombre, int listas, QWidget* parent);
    void Aceptar() override;
    // Fills and enables each list from its column, then highlights the
    // stored point, or says it is gone.
    void Carga(const std::vector<const std::vector<PuntoLista>*>& columnas);
    virtual void Toma(int lista, int fila) = 0;
    virtual std::optional<std::pair<int, int>> Busca() = 0;

    std::vector<QListWidget*> Lista_;
    QLabel* Label2_;
    std::array<QLineEdit*, 2> Text1_{};
    bool ElementoElegido_ = false;
};

class MeteEstadosEventos : public MeteDosEstados {
    Q_OBJECT
public:
    explicit MeteEstadosEventos(QWidget* parent = nullptr);

protected:
    void Toma(int lista, int fila) override;
    std::optional<std::pair<int, int>> Busca() override;
};

class MeteIO : public MeteDosEstados {
    Q_OBJECT
public:
    explicit MeteIO(QWidget* parent = nullptr);

protected:
    void Toma(int lista, int fila) override;
    std::optional<std::pair<int, int>> Busca() override;
};

class MeteAnalogico : public DialogoParametros {
    Q_OBJECT
public:
    explicit MeteAnalogico(QWidget* parent = nullptr);
    void Lista_DblClick();

protected:
    void Aceptar() override;

private:
    QListWidget* Lista_;
    QLineEdit* Text2_;
    std::array<QLineEdit*, 3> Text1_{};
    std::array<QRadioButton*, 3> Option1_{};
    bool ElementoElegido_ = false;
};

class MeteManiobra : public DialogoParametros {
    Q_OBJECT
public:
    explicit MeteManiobra(QWidget* parent = nullptr);
    void Lista_DblClick();

protected:
    void Aceptar() override;

private:
    QListWidget* Lista_;
    QLineEdit* Text1_;
    QLineEdit* Text2_;
};
