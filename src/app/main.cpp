// Entry point: builds the Qt stand-ins and opens the main window.
#include <QApplication>
#include <QMainWindow>

#include "common/definiciones.h"
#include "platform/ui/qt_ui.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    ui::QtUi qtUi(&window);
    ui::install(&qtUi);

    gVersionPrograma = std::to_string(kVersionMayor) + "." + std::to_string(kVersionMenor) + "." +
                       std::to_string(kVersionRevision);
    window.setWindowTitle(QString::fromUtf8(kTituloPrograma) + " v" + QString::fromStdString(gVersionPrograma));
    window.resize(640, 480);
    window.show();
    const int result = app.exec();
    ui::install(nullptr);
    return result;
}
