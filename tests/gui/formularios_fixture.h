// A settings form opened through its widgets on a new configuration of a
// demo model, with the simulated relay of that model connected.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "core/envio_fixture.h"
#include "forms/rutinas_formularios.h"
#include "forms/ui/formulario_ajustes.h"

namespace formularios_test {

class FormulariosGuiTest : public envio_test::EnvioTest {
protected:
    void SetUp() override {
        EnvioTest::SetUp();
        gCampoGrupoSenyales = "GrupoSenyales";
    }
    void TearDown() override {
        cierra();
        EnvioTest::TearDown();
    }

    // Loads and shows the form as the main window does; false when it did not load.
    bool abre(FormularioAjustes* nuevo) {
        formulario = nuevo;
        formulario->Form_Load();
        if (!formulario->Cargado()) {
            formulario->Unload();
            formulario = nullptr;
            return false;
        }
        formulario->resize(1000, 700);
        formulario->show();
        return true;
    }
    void cierra() {
        if (formulario) formulario->Unload();
        formulario = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename T>
    T* control(const QString& nombre) const {
        T* encontrado = formulario->findChild<T*>(nombre);
        EXPECT_NE(encontrado, nullptr) << nombre.toStdString();
        return encontrado;
    }
    QPushButton* boton(const QString& nombre) const { return control<QPushButton>(nombre); }
    bool visible(const QString& nombre) const { return !control<QWidget>(nombre)->isHidden(); }
    std::string contador() const {
        return control<QLabel>("lbl_DisplayNumeroAjustes")->text().toStdString();
    }
    QComboBox* lista() const { return control<QComboBox>("cmb_ListaNombreAjustes"); }
    void elige(QComboBox* combo, int indice) {
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }
    void click(const QString& nombre) { control<QAbstractButton>(nombre)->click(); }

    // A field of the record at `indice` of a table of the working copy.
    static std::string campo(const std::string& tabla, int indice, const std::string& nombre) {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("SELECT * FROM " + db::quoteName(tabla) + " WHERE Indice = ?",
                                    db::RecordsetType::Snapshot, {indice});
        return rs->field(nombre).toText();
    }

    FormularioAjustes* formulario = nullptr;
};

}  // namespace formularios_test
