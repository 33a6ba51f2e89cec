// The launchers of the display object dialogs: each fills the object
// parameter block from the calling kind's values, shows its dialog modally
// and, only when the dialog was accepted, copies the dialog's values back into
// the kind's variables. The result is whether the dialog was accepted; a
// cancelled dialog leaves the kind's variables as they were.
//
// An operation of 2 modifies an existing object (the dialog starts from the
// values passed); any other value places a new one. Every launcher starts
// from an emptied parameter block, so nothing an earlier dialog left there
// (orders, codes, the accepted flag) reaches a new object.
//
// The dialogs themselves are windows; the window layer installs how they are
// shown (InstalaDialogosObjeto). Until it does (core tests, no window) every
// dialog counts as cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class DialogoObjeto {
    MeteAnalogico,
    MeteApa,
    MeteContador,
    MeteEstadosEventos,
    MeteIO,
    MeteManiobra,
    MeteMedidas,
    MetePermiso,
    MeteTexto,
};

// Shows a dialog modally; the dialog reads and writes the parameter block
// and sets ObjAceptado.
using MuestraDialogoObjeto = std::function<void(DialogoObjeto)>;
// Installs how dialogs are shown; an empty function uninstalls it.
void InstalaDialogosObjeto(MuestraDialogoObjeto muestra);

// How IntroduceTexto sets up the text dialog: the dictionary texts of its
// caption and labels (-1: left as they are) and whether the second box shows.
struct PreparacionTexto {
    std::int16_t titulo = -1;
    std::int16_t etiqueta1 = -1;
    std::int16_t etiqueta2 = -1;
    bool segundoTexto = false;
};
// The set-up of the text dialog now being shown.
const PreparacionTexto& PreparacionMeteTexto();

bool MeteAnalogicoParametros(std::int16_t operacion, std::int16_t tipo, std::int16_t& cpu, std::string& txtM,
                             std::int16_t& donde);
bool MeteAparamentaParametros(std::int16_t operacion, std::int16_t tipo, std::int16_t& apa, std::int16_t& cpu,
                              std::int16_t& operB, std::int16_t& operC, std::int16_t& operD, std::int16_t& donde,
                              std::int16_t& permiso);
bool MeteContadorParametros(std::int16_t operacion, std::int16_t& cpu, std::int16_t& unidadM, std::int16_t& donde);
bool MeteEstadosEventosParametros(std::int16_t operacion, std::int16_t tipo, std::int16_t& apa, std::string& txtb0,
                                  std::string& txtb1, std::int16_t& donde);
bool MeteIOParametros(std::int16_t operacion, std::int16_t& apa, std::string& txtb0, std::string& txtb1,
                      std::int16_t& donde);
bool MeteManiobraParametros(std::int16_t operacion, std::string& txt, std::int16_t& operD);
bool MeteMedidasParametros(std::int16_t operacion, std::int16_t& cpu, std::string& txtM, std::string& txtU,
                           std::int16_t& unidadM, std::int16_t& donde);
// nombre: the kind's name, the dialog's caption.
bool MetePermisoParametros(std::int16_t operacion, const std::string& nombre, std::int16_t& permiso);

// Text codes of IntroduceTexto: the kind's object code, not dictionary
// numbers, so they are not written "kTexto... = n" as dictionary numbers are.
constexpr std::int16_t kTextoObjetoTexto{11};
constexpr std::int16_t kTextoMarcadorFuncion{36};
constexpr std::int16_t kTextoNombreFichero{128};
// The text dialog set up by text code; on accept the two typed texts are
// copied into texto1 and texto2.
bool IntroduceTexto(std::int16_t codigo, std::string& texto1, std::string& texto2);
