// The signal names of the report's mask sections: the name of every relay
// event slot (for the LEDs) and of every state of a part of the relay (for
// the other mask tables), and the decoding of a record's mask into them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Informe;
namespace db {
class Database;
}

// Entry s: the name of the event in relay event slot s (0 to 95); slots no
// event occupies, and entry 96, are empty. Null names read as empty.
std::vector<std::string> CargaStringEventos(db::Database& configuracion);
// Entry i: the name of state i (from 0) of the part of the relay that owns
// the table's group, followed by the name of the timer it is linked to, as
// the settings forms caption their mask boxes. The caller checks that the
// table has a group.
std::vector<std::string> CargaStringEstados(const std::string& tabla);

// The set bits of a mask, in rising order: each one's signal name (entry
// 16 x group + bit of `nombres`) and its required value (0 without values).
struct DecodificacionMascara {
    std::vector<std::string> nombres;
    std::vector<int> bits;
};
DecodificacionMascara DecodificaMascara(const std::function<std::string(int)>& nombres, std::uint16_t mascara,
                                        int grupo, std::uint16_t valor, bool conValor);

// The section of one mask table.
bool CargaTablaMVD(Informe& informe, const std::string& titulo, const std::string& tabla);

// Hex digits as a number; false for an empty text or one that is not hex.
bool LeeHex(const std::string& digitos, std::uint64_t& valor);
