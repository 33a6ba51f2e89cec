// The object parameter block: what the display object kinds and their
// parameter dialogs hand each other. It lives for the whole run; every member
// keeps its last value until written again.
#pragma once

#include <cstdint>
#include <string>

extern bool ObjAceptado;         // the last dialog ended with its accept button
extern std::string ObjNombre;    // object name, the permission dialog's caption
extern std::string ObjTexto1;    // first text typed in the text dialog
extern std::string ObjTexto2;    // second text typed in the text dialog
extern std::int16_t ObjMaxTexto1;
extern std::int16_t ObjMaxTexto2;
extern bool ObjTextoExtendido;   // the first text box admits extended characters
extern bool ObjEditaManiobra;    // the manoeuvre dialog modifies an object
extern std::int16_t ObjApa;
extern std::int16_t ObjCpu;
extern std::int16_t ObjDonde;
extern std::int16_t ObjOperacion;  // 2 modify, any other value new
extern std::int16_t ObjPermiso;    // 8 manoeuvres permitted, 0 not
extern std::int16_t ObjOperB;
extern std::int16_t ObjOperC;
extern std::int16_t ObjOperD;
extern std::string ObjTxt;
extern std::int16_t ObjTipo;
extern std::string ObjTxtM;
extern std::string ObjTxtU;
extern std::string ObjTxtB0;
extern std::string ObjTxtB1;
extern std::int16_t ObjUnidadM;

// Every member back to 0, False or empty, as at start-up.
void ReiniciaParametrosObjeto();
