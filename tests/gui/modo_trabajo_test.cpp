// The work modes through the real windows: the relay identification dialog,
// and the connection and return to emulation from the main window's menu and
// relay button, against the relay simulator on a pseudo-terminal that the
// program folder's ports/COM7 points at.
#include "shell/modo_trabajo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/rutinas_ficheros.h"
#include "display/ui/com_grafico.h"
#include "link/comunicaciones_general.h"
#include "link/driver_drelk.h"
#include "platform/db.h"
#include "platform/ini.h"
#include "relay_server.h"
#include "shell/ui/comandos.h"
#include "shell/ui/ident_rele.h"
#include "shell/ui/madre.h"
#include "support/dialogos_objeto_falsos.h"
#include "support/dictionary.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFolder;
using testing_support::ScriptedUi;

constexpr int kPuerto = 7;
constexpr std::uint8_t kRele = 5;
constexpr std::int32_t kClave = 74565;

QString QTexto(std::int16_t n) {
    return QString::fromStdString(gDiccionario.Texto(n));
}

template <typename T>
T* Hijo(QWidget* padre, const char* nombre) {
    T* hijo = padre->findChild<T*>(nombre);
    EXPECT_NE(hijo, nullptr) << nombre;
    return hijo;
}

// The identification dialog on its own, with the dictionary of the shipped
// program database.
class IdentReleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(0));
    }

    QLineEdit* numrele() { return Hijo<QLineEdit>(&dialogo, "numrele"); }
    QLineEdit* passrele() { return Hijo<QLineEdit>(&dialogo, "passrele"); }

    // Types both texts and presses Enter in the password box.
    void escribe(const QString& numero, const QString& clave) {
        numrele()->clear();
        passrele()->clear();
        QTest::keyClicks(numrele(), numero);
        QTest::keyClicks(passrele(), clave);
        QTest::keyClick(passrele(), Qt::Key_Return);
    }

    ScriptedUi ui;
    IdentRele dialogo;
};

TEST_F(IdentReleTest, LoadsItsTextsAndOffersTheLastNumberButNeverAZero) {
    gNumeroRele = 7;
    gClaveRele = 0;
    dialogo.Form_Load();

    EXPECT_EQ(dialogo.windowTitle(), QTexto(1020));
    EXPECT_EQ(Hijo<QLabel>(&dialogo, "Label1")->text(), QTexto(1021));
    EXPECT_EQ(Hijo<QLabel>(&dialogo, "Label2")->text(), QTexto(1022));
    EXPECT_EQ(Hijo<QPushButton>(&dialogo, "cmdOK")->text(), QTexto(140));
    EXPECT_EQ(Hijo<QPushButton>(&dialogo, "cmdCancel")->text(), QTexto(141));
    EXPECT_TRUE(Hijo<QPushButton>(&dialogo, "cmdOK")->isDefault());
    EXPECT_EQ(numrele()->text(), "7");
    EXPECT_EQ(passrele()->text(), "");
    EXPECT_EQ(numrele()->maxLength(), 3);
    EXPECT_EQ(passrele()->maxLength(), 5);

    gNumeroRele = 0;
    gClaveRele = 12345;
    dialogo.Form_Load();
    EXPECT_EQ(numrele()->text(), "");
    EXPECT_EQ(passrele()->text(), "12345");
    // The password is masked, one "*" a character, and cannot be copied out.
    EXPECT_EQ(passrele()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passrele()->displayText(), "*****");
}

TEST_F(IdentReleTest, WrongInputKeepsTheDialogOpenWithItsTexts) {
    gNumeroRele = 3;
    gClaveRele = 4;
    dialogo.Form_Load();
    dialogo.show();
    for (const auto& [numero, clave] :
         {std::pair<QString, QString>{"256", "1"}, {"-1", "1"}, {"1", "-1"}, {"", "1"}, {"x", "1"}}) {
        ui.messages.clear();
        escribe(numero, clave);
        ASSERT_EQ(ui.messages.size(), 1u) << numero.toStdString() << " " << clave.toStdString();
        EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(765));
        EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
        EXPECT_EQ(ui.messages[0].title, gDiccionario.Texto(148));
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(numrele()->text(), numero);
        EXPECT_EQ(passrele()->text(), clave);
        EXPECT_EQ(gNumeroRele, 3);
        EXPECT_EQ(gClaveRele, 4);
    }
}

TEST_F(IdentReleTest, EnterAcceptsANumberAndPasswordInRange) {
    dialogo.Form_Load();
    dialogo.show();
    QTest::keyClicks(numrele(), "2554");  // the box takes three characters
    EXPECT_EQ(numrele()->text(), "255");
    QTest::keyClicks(passrele(), "99999");
    QTest::keyClick(numrele(), Qt::Key_Enter);

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(gNumeroRele, 255);
    EXPECT_EQ(gClaveRele, 99999);
}

TEST_F(IdentReleTest, EscapeCancelsThePasswordAndTheCloseBoxChangesNothing) {
    gNumeroRele = 9;
    gClaveRele = 99;
    dialogo.Form_Load();
    dialogo.show();
    QTest::keyClicks(numrele(), "1");
    dialogo.close();
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(gNumeroRele, 9);
    EXPECT_EQ(gClaveRele, 99);

    dialogo.Form_Load();
    dialogo.show();
    QTest::keyClick(numrele(), Qt::Key_Escape);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(gNumeroRele, 9);
    EXPECT_EQ(gClaveRele, -1);
}

// The scripted UI, with a hook run once where a transfer lets window events
// run (the first time `cuando` holds): what the user does with the main
// window meanwhile.
class UiConEventos : public ScriptedUi {
public:
    void processEvents() override {
        ScriptedUi::processEvents();
        if (!alDejarPasarEventos || (cuando && !cuando())) return;
        const std::function<void()> accion = std::move(alDejarPasarEventos);
        alDejarPasarEventos = nullptr;
        accion();
    }
    std::function<void()> alDejarPasarEventos;
    std::function<bool()> cuando;
};

// The main window, started on a program folder whose COM7 is the simulated
// relay, with every feature's commands installed.
class ConexionReleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        gDiccionario.Idioma(0);
        const std::string modelos = programa.root() + "models/";
        fs::create_directory(modelos);
        fs::create_directory(programa.bin() + "/work");
        fs::copy_file(programa.bin() + "/modelos.mdb", modelos + "modelos.mdb");
        for (const char* modelo : {"DEMOFULL.mdb", "DEMOMINI.mdb"})
            fs::copy_file(testing_support::modelsDir() + modelo, modelos + modelo);
        ini::writeString(programa.ini(), "COMMS", "Puerto", std::to_string(kPuerto));
        ini::writeString(programa.ini(), "COMMS", "Velocidad", "19200");
        ini::writeString(programa.ini(), "IDIOMA", "Idioma", "0");

        pty.linkAsPort(programa.bin(), kPuerto);
        pty.relay().loadModel(modelos + "DEMOFULL.mdb");
        pty.relay().setIdentification(relaysim::Relay::identification("QZ-DEMO-FULL01", "DEMOFULL"));
        pty.relay().setRelayNumber(kRele);
        pty.relay().setPassword(kClave);
        ui.whileEventsRun = [this] { pty.serve(); };  // the relay answers from the driver's waits
        Driver().setTimeScale(0.01);

        madre = std::make_unique<Madre>();
        InstalaComandos(*madre);
        ASSERT_TRUE(madre->MDIForm_Load(programa.places({kPuerto})));
        madre->show();
    }

    void TearDown() override {
        CierraComunicacion();
        Driver().setTimeScale(1.0);
        madre.reset();
        ui.whileEventsRun = nullptr;
    }

    // What the user does in the identification dialog once it is on screen.
    void alAbrirseIdentRele(std::function<void(IdentRele&)> accion) {
        QTimer::singleShot(0, madre.get(), [this, accion] {
            auto* dialogo = madre->findChild<IdentRele*>();
            if (dialogo == nullptr || !dialogo->isVisible()) {
                ADD_FAILURE() << "the identification dialog is not shown";
                return;
            }
            ++dialogosVistos;
            dialogoHabilitado = dialogo->isEnabled();
            ventanaHabilitada = madre->isEnabled();
            accion(*dialogo);
        });
    }

    // Types the relay's number and password and presses OK.
    void identificaRele() {
        alAbrirseIdentRele([](IdentRele& dialogo) {
            auto* numero = dialogo.findChild<QLineEdit*>("numrele");
            auto* clave = dialogo.findChild<QLineEdit*>("passrele");
            numero->setText(QString::number(kRele));
            clave->setText(QString::number(kClave));
            QTest::mouseClick(dialogo.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
    }

    bool marcado(const char* nombre) { return madre->accion(nombre)->isChecked(); }
    bool habilitado(const char* nombre) { return madre->accion(nombre)->isEnabled(); }

    void esperaConectado() {
        EXPECT_EQ(gModoTrabajo, kModoConectado);
        EXPECT_TRUE(Driver().PuertoAbierto());
        EXPECT_TRUE(marcado("btnReleOnOff"));
        EXPECT_TRUE(habilitado("btnReleOnOff"));
        EXPECT_TRUE(marcado("mnuConexionRele"));
        EXPECT_FALSE(marcado("mnuEmulacionRele"));
        for (const char* control :
             {"mnuEnviarAjustes", "mnuRecibirAjustes", "btnEnviarAjustes", "btnRecibirAjustes"})
            EXPECT_TRUE(habilitado(control)) << control;
        EXPECT_EQ(madre->panel(2)->text(), "QZ-DEMO-FULL01");
        EXPECT_EQ(madre->panel(3)->text(), "DEMOFULL.mdb");
        EXPECT_EQ(madre->panel(1)->text(), QTexto(70));
        EXPECT_TRUE(madre->isEnabled());
    }

    void esperaEmulacion() {
        EXPECT_EQ(gModoTrabajo, kModoEmulacion);
        EXPECT_FALSE(Driver().PuertoAbierto());
        EXPECT_FALSE(marcado("btnReleOnOff"));
        EXPECT_FALSE(marcado("mnuConexionRele"));
        EXPECT_TRUE(marcado("mnuEmulacionRele"));
        for (const char* control :
             {"mnuEnviarAjustes", "mnuRecibirAjustes", "btnEnviarAjustes", "btnRecibirAjustes"})
            EXPECT_FALSE(habilitado(control)) << control;
        EXPECT_EQ(madre->panel(2)->text(), "");
        EXPECT_EQ(madre->panel(3)->text(), "");
        EXPECT_EQ(madre->panel(1)->text(), QTexto(70));
        EXPECT_TRUE(madre->isEnabled());
    }

    UiConEventos ui;
    ProgramFolder programa;
    relaysim::PtyRelay pty{relaysim::Serving::OnCall};
    std::unique_ptr<Madre> madre;
    int dialogosVistos = 0;
    bool dialogoHabilitado = false;
    bool ventanaHabilitada = true;
};

TEST_F(ConexionReleTest, MenuConnectsWithNoConfigurationAndTheButtonReturnsToEmulation) {
    identificaRele();
    madre->accion("mnuConexionRele")->trigger();

    EXPECT_EQ(dialogosVistos, 1);
    EXPECT_TRUE(dialogoHabilitado) << "the dialog takes input while the main window waits";
    EXPECT_FALSE(ventanaHabilitada);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    esperaConectado();
    // A new unsaved configuration of the relay's model.
    EXPECT_EQ(gFichero, gFicheroNuevo);
    EXPECT_FALSE(gGuardado);
    EXPECT_TRUE(habilitado("mnuGuardar"));
    EXPECT_TRUE(habilitado("mnuAjustes"));

    ui.answers = {ui::Answer::Yes};
    madre->accion("btnReleOnOff")->trigger();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(588));
    esperaEmulacion();
    EXPECT_EQ(gFichero, gFicheroNuevo) << "the configuration stays open";
}

TEST_F(ConexionReleTest, ButtonConnectsAndAnsweringNoKeepsTheConnection) {
    identificaRele();
    madre->accion("btnReleOnOff")->trigger();
    esperaConectado();

    ui.answers = {ui::Answer::No};
    madre->accion("btnReleOnOff")->trigger();
    esperaConectado();

    // The work-mode item of the mode in force only puts its mark back.
    madre->accion("mnuConexionRele")->trigger();
    EXPECT_EQ(dialogosVistos, 1);
    esperaConectado();
}

TEST_F(ConexionReleTest, RelayOfAnUnknownModelIsRefusedAndTheWindowGoesBackToEmulation) {
    pty.relay().setIdentification(relaysim::Relay::identification("QZ-DEMO-FULL01", "NOSUCHDB"));
    identificaRele();
    madre->accion("btnReleOnOff")->trigger();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(513, "NOSUCHDB.MDB", "QZ-DEMO-FULL01") + " .");
    esperaEmulacion();
    EXPECT_FALSE(HayFichero());
}

TEST_F(ConexionReleTest, CancelledDialogReleasesTheButton) {
    alAbrirseIdentRele([](IdentRele& dialogo) {
        QTest::mouseClick(dialogo.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    madre->accion("btnReleOnOff")->trigger();

    EXPECT_EQ(dialogosVistos, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(pty.relay().log().empty()) << "nothing was sent";
    esperaEmulacion();
}

// While a send or a receive runs, the main window takes no command: every
// menu item, toolbar button and the window's close box are tried from the
// window events the transfer lets run, and the transfer ends as it would
// have alone. Exit and the close box say why they were refused.
struct TransferCase {
    const char* name;
    const char* command;
    std::int16_t doneText;
    friend void PrintTo(const TransferCase& c, std::ostream* os) { *os << c.name; }
};

class TransferenciaTest : public ConexionReleTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TransferenciaTest, TheMainWindowTakesNoCommandUntilItEnds) {
    identificaRele();
    madre->accion("btnReleOnOff")->trigger();
    esperaConectado();
    ui.messages.clear();

    bool visto = false;
    // Once the relay has been asked something: the link is at work.
    pty.relay().clearLog();
    ui.cuando = [this] { return !pty.relay().log().empty(); };
    ui.alDejarPasarEventos = [&] {
        visto = true;
        for (const char* accion :
             {"mnuNuevo", "mnuAbrir", "mnuGuardar", "mnuGuardarComo", "mnuEnviarAjustes", "mnuRecibirAjustes",
              "mnuEmulacionRele", "mnuConexionRele", "mnuConfiguracion", "mnuAcercaDe", "btnReleOnOff",
              "btnEnviarAjustes", "btnRecibirAjustes", "btnNuevo", "mnuSalir", "btnSalir"})
            madre->accion(accion)->trigger();
        EXPECT_FALSE(madre->close());
    };
    ui.answers = {ui::Answer::Yes};  // the open configuration
    madre->accion(GetParam().command)->trigger();

    ASSERT_TRUE(visto) << "the transfer let no window events run";
    const std::string refused = gDiccionario.Texto(3307);
    ASSERT_EQ(ui.messages.size(), 5u);
    EXPECT_EQ(ui.messages[1].text, refused);  // Exit
    EXPECT_EQ(ui.messages[2].text, refused);  // the toolbar's exit
    EXPECT_EQ(ui.messages[3].text, refused);  // the close box
    EXPECT_EQ(ui.messages[4].text.substr(0, gDiccionario.Texto(GetParam().doneText).size()),
              gDiccionario.Texto(GetParam().doneText));
    EXPECT_TRUE(madre->isVisible());
    esperaConectado();
    EXPECT_EQ(gFichero, gFicheroNuevo);
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(pty.relay().modeWord(cpu), 1);
    EXPECT_EQ(madre->findChild<IdentRele*>(), nullptr) << "no second connection was started";
}

INSTANTIATE_TEST_SUITE_P(Transfers, TransferenciaTest,
                         ::testing::Values(TransferCase{"Send", "mnuEnviarAjustes", 583},
                                           TransferCase{"Receive", "btnRecibirAjustes", 587}),
                         [](const auto& info) { return std::string(info.param.name); });

// A send from the main window gives the answer it gives with no other window
// open, whatever window is open beside it: the display editor or a settings
// form, each holding the working copy. The display holds objects side by
// side, one on each page, and a manoeuvre on page 2 with its text row
// stored before it; a damaged display also has an object on a cell another
// object holds. The answer with no window open is taken first, then the
// window is opened and the same send made again, from File > Send or from
// the toolbar.
struct VentanaAbierta {
    const char* name;
    QAction* (*abre)(const Madre&);  // the settings item that opens the window
    const char* ventana;             // its form name
    const char* envio;               // the send command
    bool danada;
    friend void PrintTo(const VentanaAbierta& c, std::ostream* os) { *os << c.name; }
};

class EnvioConVentanaTest : public ConexionReleTest, public ::testing::WithParamInterface<VentanaAbierta> {
protected:
    // The display group's bytes in the relay (CPU 2, group 5 of the full demo model).
    std::vector<std::uint8_t> pantallaEnRele() const {
        std::vector<std::uint8_t> bytes;
        for (std::uint16_t b = 1;; ++b) {
            const auto palabras = pty.relay().block(2, 5, b);
            if (palabras.empty()) break;
            for (std::int32_t p : palabras)
                for (int k = 0; k < 4; ++k)
                    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(p) >> (8 * k)));
        }
        return bytes;
    }
    // The send's messages, the question answered "send the open configuration".
    std::vector<std::string> envia(const char* comando) {
        ui.messages.clear();
        ui.answers = {ui::Answer::Yes};
        madre->accion(comando)->trigger();
        std::vector<std::string> textos;
        for (const auto& m : ui.messages) textos.push_back(m.text);
        return textos;
    }

    testing_support::FamiliasInstaladas familias;
};

TEST_P(EnvioConVentanaTest, SendsAsWithNoWindowOpen) {
    const VentanaAbierta& c = GetParam();
    identificaRele();
    madre->accion("btnReleOnOff")->trigger();
    esperaConectado();
    std::string filas =
        "(1, 11, 4, 4, '', 5, 10, 0, '040400000000000000050A00'), "
        "(2, 18, 42, 4, '', 5, 13, 0, '2A0400000000000000050D00'), "
        "(3, 21, 11, 4, 'ABC', 8, 10, 1, '0B0441424300000000080A01'), "
        "(3, 47, 56, 13, '', 8, 10, 1, '380D00000000000000080A01'), "
        "(4, 18, 42, 4, '', 5, 10, 1, '2A0400000000000000050A01')";
    if (c.danada) filas += ", (5, 18, 42, 4, '', 5, 13, 0, '2A0400000000000000050D00')";
    db::Database::open(gFicheroTrabajo)
        ->execute("INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, txt, x, y, pag, Codificacion) "
                  "VALUES " + filas);

    const std::vector<std::string> sinVentana = envia(c.envio);
    // The question, the answer, and after a refusal the word that nothing was sent.
    ASSERT_EQ(sinVentana.size(), c.danada ? 3u : 2u) << ::testing::PrintToString(sinVentana);
    const std::string fin = c.danada ? "row 6, Identificador 5: its cells belong to another object (100)\r\n" +
                                           gDiccionario.Texto(582)
                                     : gDiccionario.Texto(583) + "\r\n" + gDiccionario.Texto(584);
    ASSERT_GE(sinVentana[1].size(), fin.size());
    EXPECT_EQ(sinVentana[1].substr(sinVentana[1].size() - fin.size()), fin) << sinVentana[1];

    c.abre(*madre)->trigger();
    ASSERT_EQ(madre->activeForm(), c.ventana);
    pty.relay().clearLog();
    EXPECT_EQ(envia(c.envio), sinVentana);

    bool escribioPantalla = false;
    for (const auto& entrada : pty.relay().log())
        if (entrada.kind == relaysim::RequestKind::Write && entrada.request.cpu == 2 && entrada.request.group == 5)
            escribioPantalla = true;
    if (c.danada) {
        EXPECT_TRUE(pty.relay().log().empty()) << pty.relay().log().size() << " requests";
    } else {
        // The five rows' images in stored order, then zero words.
        const std::vector<std::uint8_t> imagenes = {
            0x04, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x0A, 0x00, 0x2A, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x0D, 0x00,
            0x0B, 0x04, 0x41, 0x42, 0x43, 0, 0, 0, 0, 0x08, 0x0A, 0x01, 0x38, 0x0D, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x0A, 0x01,
            0x2A, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x0A, 0x01};
        EXPECT_TRUE(escribioPantalla);
        std::vector<std::uint8_t> esperado = imagenes;
        esperado.resize(2 * 12 * 4, 0);
        EXPECT_EQ(pantallaEnRele(), esperado);
    }
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(pty.relay().modeWord(cpu), 1);

    // The window goes on working on the working copy.
    EXPECT_TRUE(gBDAbierta);
    if (auto* editor = madre->findChild<ComGrafico*>()) {
        const auto contar = [] {
            return db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly)
                ->rows("SELECT count(*) FROM [Grafico COMU]")[0][0].toInt();
        };
        const long long antes = contar();
        QTest::mouseClick(editor->ss_objeto(18), Qt::LeftButton);
        PantallaGrafico* pagina = editor->Pantalla(0);
        QTest::mouseClick(pagina, Qt::LeftButton, {}, pagina->RectanguloCelda(10, 20).center());
        EXPECT_EQ(contar(), antes + 1);
        EXPECT_NE(editor->editor().pantallas().Mapa(0, 10, 20), kCeldaLibre);
    }
}

QAction* EditorDelDisplay(const Madre& m) { return m.mnuAjusteComunicacion(2); }
QAction* EventosDeProteccion(const Madre& m) { return m.mnuAjusteProteccion(3); }
QAction* SalidasDeControl(const Madre& m) { return m.mnuAjusteControl(8); }

INSTANTIATE_TEST_SUITE_P(
    Ventanas, EnvioConVentanaTest,
    ::testing::Values(
        VentanaAbierta{"DisplayEditorAndFileSend", EditorDelDisplay, "com_Grafico", "mnuEnviarAjustes", false},
        VentanaAbierta{"DisplayEditorAndToolbarSend", EditorDelDisplay, "com_Grafico", "btnEnviarAjustes", false},
        VentanaAbierta{"ProtectionEventsAndFileSend", EventosDeProteccion, "prt_Eventos", "mnuEnviarAjustes", false},
        VentanaAbierta{"ControlOutputsAndToolbarSend", SalidasDeControl, "cnt_Salidas", "btnEnviarAjustes", false},
        VentanaAbierta{"DamagedWithTheDisplayEditor", EditorDelDisplay, "com_Grafico", "mnuEnviarAjustes", true},
        VentanaAbierta{"DamagedWithProtectionEvents", EventosDeProteccion, "prt_Eventos", "btnEnviarAjustes", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
