// A control settings form opened through its widgets on a new configuration
// of a demo model, with the simulated relay of that model connected, and the
// round trip that proves a form's images: send, receive into a new file,
// compare.
#pragma once

#include <QListWidget>
#include <filesystem>

#include "controlforms/ui/formulario_control.h"
#include "formularios_fixture.h"
#include "link/comunicaciones_enviar.h"
#include "link/comunicaciones_recibir.h"

namespace control_test {

class ControlGuiTest : public formularios_test::FormulariosGuiTest {
protected:
    bool abreControl(const std::string& nombre) { return abre(CreaFormularioControl(nombre)); }
    QLineEdit* caja(const QString& nombre) const { return control<QLineEdit>(nombre); }
    QListWidget* listaW(const QString& nombre) const { return control<QListWidget>(nombre); }
    // Types into a box as a user does: every key goes through its filter.
    void teclea(const QString& nombre, const QString& texto) {
        QLineEdit* c = caja(nombre);
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texto);
    }
    // The box the cursor is in (or goes to when the window is activated).
    bool conFoco(const QString& nombre) const { return formulario->focusWidget() == caja(nombre); }
    // Text that arrives whole, as a paste does.
    void pega(const QString& nombre, const QString& texto) {
        QLineEdit* c = caja(nombre);
        c->setText(texto);
        emit c->textEdited(texto);
    }
    // The rows of a table as text, ordered by Indice, with these fields.
    static std::vector<std::string> filas(const std::string& ruta, const std::string& tabla,
                                          const std::vector<std::string>& campos) {
        auto bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("SELECT * FROM " + db::quoteName(tabla) + " ORDER BY Indice",
                                    db::RecordsetType::Snapshot);
        std::vector<std::string> resultado;
        for (; !rs->eof(); rs->moveNext()) {
            std::string fila;
            for (const std::string& campo : campos) fila += rs->field(campo).toText() + "|";
            resultado.push_back(fila);
        }
        return resultado;
    }
    // The relay is given the whole configuration first, so that every group
    // it is asked for afterwards holds real settings; the form's own send
    // then overwrites its groups.
    void enviaTodo() { ASSERT_TRUE(EnviaTodosGrupos(gFicheroTrabajo)); }
    // Receives the relay's settings into a new file and gives its path.
    std::string recibeEnNuevo() {
        const std::string ruta = folder.file("vuelta.cnf");
        gFicheroRecepcion = folder.file("cnf00001.tmp");
        EXPECT_EQ(CargaFicheroRecepcion(ruta), 1);
        EXPECT_TRUE(LeeTodosGrupos(ruta, DestinoRecepcion::FicheroNuevo)) << ::testing::PrintToString(messageTexts());
        return ruta;
    }
};

}  // namespace control_test
