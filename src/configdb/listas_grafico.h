// Loading the display editor's choice lists and object palette
// (common/listas_grafico.h) from the model database gDirModelos +
// gBaseDatosModelo and, for the events, switchgear names and orders, from a
// configuration file. Each loader opens what it needs, rebuilds its own lists
// and closes its databases again; on a failure it shows the database error
// (title 148, critical icon) and returns false, its lists holding what was
// stored up to the failure. A table that exists but has no rows gives an
// empty list or column.
//
// A point's name that is empty (Null) does not stop a loader: the point gets
// an empty name, as one that no longer exists prints, and when the caller
// passes `sinNombre` one line naming the table, the record and the field is
// added to it, so that the caller names them all in one message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool CargaMedidas(std::vector<std::string>* sinNombre = nullptr);
bool CargaEstadoEventos(const std::string& fichero, std::vector<std::string>* sinNombre = nullptr);
bool CargaEntradasSalidas(std::vector<std::string>* sinNombre = nullptr);
bool CargaContadoresAnalogicas(std::vector<std::string>* sinNombre = nullptr);
bool CargaAparamentaManiobras(const std::string& fichero, std::vector<std::string>* sinNombre = nullptr);
// ObjetosGraficos, and ObjetosTexto when the model lists code 11 (else the
// character list is emptied, so another model's characters never remain).
bool CargaTodosObjetos();

// The palette entries one object-table code makes: none, one, or two for
// code 43 (buttons 42 and 46). Text numbers are dictionary texts.
struct EntradaPaleta {
    std::int16_t texto;
    std::int16_t boton;
};
std::vector<EntradaPaleta> EntradasDeCodigo(std::int16_t codigo);
// The palette button of a display character code, -1 for none.
std::int16_t BotonDeCaracter(std::int16_t codigo);
