// The main window: menus, the toolbar, the five status panels and the work
// area with its one child form. While a transfer with the relay runs
// (common/transferencia.h) it takes no menu, toolbar, status bar or close
// action. Its handlers only dispatch: start-up and
// shut-down live in shell/inicio_programa, the file, work-mode, transfer and
// options commands are plugged in by the features that own them.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "common/main_window.h"
#include "shell/inicio_programa.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class FormularioHijo;
class FormulariosHijos;
class VentanasEnlace;

// How the options dialog is opened.
enum class UsoOpciones {
    Menu,         // the Options menu item: the dialog as it loads
    PanelPuerto,  // a double click on status panel 5: only the communications tab usable
    PrimeraVez,   // the first run: caption "<title> Configuration Setup", Apply disabled
};

// Commands of other features. Each is empty until its feature installs it;
// an empty command does nothing.
struct ComandosMadre {
    std::function<void()> mnuNuevo_Click;
    std::function<void()> mnuAbrir_Click;
    std::function<void()> mnuGuardar_Click;
    std::function<void()> mnuGuardarComo_Click;
    std::function<void()> mnuEmulacionRele_Click;
    std::function<void()> mnuConexionRele_Click;
    std::function<void()> mnuEnviarAjustes_Click;
    std::function<void()> mnuRecibirAjustes_Click;
    // Shows the options dialog modally.
    std::function<void(UsoOpciones)> Opciones;
};

class Madre : public QMainWindow, public common::MainWindow {
    Q_OBJECT
public:
    explicit Madre(QWidget* parent = nullptr);
    ~Madre() override;

    // The start-up. False when the program must end: the unload handling
    // has then run.
    bool MDIForm_Load(shell::StartupPlaces lugares = {});

    ComandosMadre& comandos() { return comandos_; }
    // The form a settings menu item (or the information and report items)
    // opens, by its name: made anew each time the item is chosen.
    void registraFormulario(const QString& nombre, std::function<FormularioHijo*()> crea);

    // Handlers of the menus, the toolbar and the status bar.
    void mnuNuevo_Click();
    void mnuAbrir_Click();
    void mnuGuardar_Click();
    void mnuGuardarComo_Click();
    void mnuInformacion_Click();
    void mnuCrearInforme_Click();
    void mnuEnviarAjustes_Click();
    void mnuRecibirAjustes_Click();
    void mnuSalir_Click();
    void mnuEmulacionRele_Click();
    void mnuConexionRele_Click();
    void mnuAjusteControl_Click(int indice);
    void mnuAjusteProteccion_Click(int indice);
    void mnuAjusteComunicacion_Click(int indice);
    void mnuConfiguracion_Click();
    void mnuContenido_Click();
    void mnuAcercaDe_Click();
    void Toolbar1_ButtonClick(const QString& clave);
    void StatusBar1_PanelDblClick(int panel);

    // Controls by the names the program gives them.
    QAction* accion(const QString& nombre) const;  // a menu entry, a submenu, a toolbar button
    QMenu* menu(const QString& nombre) const;
    QAction* mnuAjusteControl(int indice) const;
    QAction* mnuAjusteProteccion(int indice) const;
    QAction* mnuAjusteComunicacion(int indice) const;
    QToolBar* Toolbar1() const { return toolbar_; }
    QLabel* panel(int posicion) const;  // 1 to 5
    QMdiArea* areaHijos() const { return area_; }
    VentanasEnlace& ventanasEnlace() { return *ventanasEnlace_; }

    // common::MainWindow
    std::string panelText(int panel) const override;
    void setPanelText(int panel, const std::string& text) override;
    void setControlVisible(const std::string& control, bool visible) override;
    void setControlEnabled(const std::string& control, bool enabled) override;
    void setControlChecked(const std::string& control, bool checked) override;
    void setWindowEnabled(bool enabled) override;
    void setCaption(const std::string& caption) override;
    void setSizeTwips(int width, int height) override;
    void centre() override;
    void applyTexts() override;
    void showCover() override;
    std::string activeForm() const override;
    void showFirstRunOptions() override;
    void save() override;

signals:
    // The window has run its unload: the program ends.
    void descargada();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CreaMenus();
    void CreaBarraHerramientas();
    void CreaBarraEstado();
    void AnchoPanelMensajes();
    QAction* NuevaAccion(QMenu* menu, const QString& nombre, const QString& texto,
                         void (Madre::*manejador)());
    QMenu* NuevoMenu(QMenu* padre, const QString& nombre, const QString& texto);
    QWidget* Control(const QString& nombre) const;
    void AbreFormulario(const std::string& nombre);
    void MDIForm_Unload();
    static void Ejecuta(const std::function<void()>& comando);
    // False while a transfer with the relay runs: the window then takes no
    // action (a check mark the click moved goes back; Exit says why).
    bool Atiende(QAction* accion);
    static void AvisaTransferencia();

    ComandosMadre comandos_;
    std::map<QString, std::function<FormularioHijo*()>> formularios_;
    QMdiArea* area_;
    QToolBar* toolbar_ = nullptr;
    QLabel* paneles_[5] = {};
    std::unique_ptr<FormulariosHijos> hijos_;
    std::unique_ptr<VentanasEnlace> ventanasEnlace_;
    std::unique_ptr<shell::Startup> inicio_;
    bool descargada_ = false;
};
