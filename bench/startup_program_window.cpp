// The program's own start-up, as main() runs it, up to the shown main window;
// it then ends as soon as the event loop runs. The program folder comes as
// the only argument.
#include <QApplication>
#include <QTimer>

#include "platform/ui/qt_ui.h"
#include "shell/inicio_programa.h"
#include "shell/ui/comandos.h"
#include "shell/ui/madre.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("qz_tarvo32");
    QApplication::setQuitOnLastWindowClosed(false);

    Madre madre;
    InstalaComandos(madre);
    ui::QtUi qtUi;
    ui::install(&qtUi);

    shell::StartupPlaces places;
    if (argc > 1) places.programFolder = argv[1];
    int result = 1;
    if (madre.MDIForm_Load(places)) {
        madre.show();
        qtUi.setParent(&madre);
        QTimer::singleShot(0, &app, &QApplication::quit);
        result = app.exec();
    }
    ui::install(nullptr);
    return result;
}
