// Entry point: installs the Qt stand-ins, opens the main window and runs its
// start-up. When start-up gives up (another instance, a missing program
// database) the program ends at once.
#include <QApplication>

#include "display/ui/dialogos_objeto.h"
#include "displayobjects/objetos_grafico.h"
#include "platform/ui/qt_ui.h"
#include "shell/ui/comandos.h"
#include "shell/ui/madre.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("qz_tarvo32");
    // The program ends with its main window, whatever small windows are open.
    QApplication::setQuitOnLastWindowClosed(false);

    Madre madre;
    InstalaComandos(madre);
    InstalaObjetosGrafico();
    // The object kinds ask for their parameters through these dialogs.
    InstalaDialogosObjetoQt();
    // Start-up messages come before the window is shown: they stand on
    // their own in the middle of the screen, later ones over the window.
    ui::QtUi qtUi;
    ui::install(&qtUi);
    QObject::connect(&madre, &Madre::descargada, &app, &QApplication::quit, Qt::QueuedConnection);

    int resultado = 0;
    if (madre.MDIForm_Load()) {
        madre.show();
        qtUi.setParent(&madre);
        resultado = app.exec();
    }
    ui::install(nullptr);
    return resultado;
}
