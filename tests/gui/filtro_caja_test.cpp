// The one filter of the name and number boxes through real widgets: text
// pasted with Ctrl+V, committed by an input method or typed is refused when
// the relay cannot show it, with the message of a refused key, and the box
// keeps its text; what the relay shows is taken however it comes.
#include "forms/ui/filtro_caja.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>

#include "controlforms/ui/formulario_control.h"
#include "formularios_fixture.h"
#include "forms/formularios_eventos.h"
#include "forms/ui/formulario_eventos.h"

namespace {

struct CajaDeFormulario {
    const char* formulario;
    const char* caja;
};

class FiltroCajaTest : public formularios_test::FormulariosGuiTest,
                       public ::testing::WithParamInterface<CajaDeFormulario> {
protected:
    bool abreFormulario(const std::string& nombre) {
        if (const FormularioEventos* eventos = FormularioEventosDe(nombre))
            return abre(new FormularioEventosUi(*eventos));
        return abre(CreaFormularioControl(nombre));
    }
    // Ctrl+V with the text on the clipboard, as a user pastes.
    static void pega(QLineEdit* caja, const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // What an input method commits (a composed character, a dictated word).
    static void compone(QLineEdit* caja, const QString& texto) {
        QInputMethodEvent evento;
        evento.setCommitString(texto);
        QCoreApplication::sendEvent(caja, &evento);
        QCoreApplication::processEvents();
    }
    // Keys typing these characters, whatever the keyboard.
    static void teclea(QLineEdit* caja, const QString& texto) {
        for (const QChar letra : texto)
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(letra), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
};

TEST_P(FiltroCajaTest, TextTheRelayCannotShowIsRefusedHoweverItComes) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreFormulario(GetParam().formulario)) << ::testing::PrintToString(messageTexts());
    ui.messages.clear();
    auto* caja = control<QLineEdit>(GetParam().caja);
    caja->setFocus();
    caja->end(false);
    const QString antes = caja->text();

    pega(caja, QString::fromUtf8("€ Ω中"));
    EXPECT_EQ(caja->text(), antes);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(522)});
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(visible("btn_SaveChanges"));

    compone(caja, QString::fromUtf8("中"));
    teclea(caja, QString::fromUtf8("€"));
    EXPECT_EQ(caja->text(), antes);
    EXPECT_EQ(messageTexts(), std::vector<std::string>(3, text(522)));
    EXPECT_FALSE(visible("btn_SaveChanges"));

    // What the relay shows comes in whichever way it is brought.
    ui.messages.clear();
    caja->selectAll();
    pega(caja, QString::fromUtf8("Reléñ"));
    compone(caja, QString::fromUtf8("ª"));
    teclea(caja, QString::fromUtf8("°"));
    EXPECT_EQ(caja->text(), QString::fromUtf8("Reléñª°"));
    EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(visible("btn_SaveChanges"));

    // A refused paste in the middle leaves the edited text as it was.
    caja->setCursorPosition(3);
    pega(caja, QString::fromUtf8("x€"));
    EXPECT_EQ(caja->text(), QString::fromUtf8("Reléñª°"));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(522)});
}

INSTANTIATE_TEST_SUITE_P(Formularios, FiltroCajaTest,
                         ::testing::Values(CajaDeFormulario{"prt_Eventos", "txt_NombreAjustes"},
                                           CajaDeFormulario{"cnt_EntradasDigitales", "txt_NombreAjuste"}),
                         [](const auto& info) { return std::string(info.param.formulario); });

TEST_F(FiltroCajaTest, ANumberBoxTakesPastedDigitsOnly) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreFormulario("cnt_EntradasDigitales"));
    ui.messages.clear();
    auto* caja = control<QLineEdit>("txt_Temporizador");
    caja->setFocus();
    caja->selectAll();
    pega(caja, "300");
    EXPECT_EQ(caja->text(), "300");
    EXPECT_TRUE(messageTexts().empty());
    pega(caja, "4a");
    EXPECT_EQ(caja->text(), "300");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(521)});
}

// A name the relay sent may hold characters a user cannot type (ä): the
// box shows it and lets it be edited.
TEST_F(FiltroCajaTest, ANameFromTheRelayCanStillBeEdited) {
    connect(envio_test::kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [Eventos PROT] SET NombreAjuste = ? WHERE Indice = 1",
         {std::string("Grüße ä")});
    ASSERT_TRUE(abreFormulario("prt_Eventos"));
    ui.messages.clear();
    auto* caja = control<QLineEdit>("txt_NombreAjustes");
    EXPECT_EQ(caja->text(), QString::fromUtf8("Grüße ä"));
    caja->setFocus();
    caja->end(false);
    teclea(caja, " 2");
    EXPECT_EQ(caja->text(), QString::fromUtf8("Grüße ä 2"));
    EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
}

}  // namespace
