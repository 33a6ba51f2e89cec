/*
 * Builds the list text of a message: namedList decides how many items to name, and messageList
 * appends the dictionary's count of the rest.
 */
#include "common/message_list.h"

#include <cstdint>

#include "common/diccionario.h"

namespace common {

NamedList namedList(const std::vector<std::string>& elementos, std::size_t maximo, std::string_view separador) {
    // With maximo 20, 21 items are all named (mas 0), while 22 name 20 and leave mas 2.
    const std::size_t nombrados =
        elementos.size() <= maximo || elementos.size() - maximo == 1 ? elementos.size() : maximo;
    NamedList lista;
    for (std::size_t i = 0; i < nombrados; ++i) {
        if (i > 0) lista.nombrados += separador;
        lista.nombrados += elementos[i];
    }
    lista.mas = elementos.size() - nombrados;
    return lista;
}

std::string messageList(const std::vector<std::string>& elementos, std::size_t maximo,
                        std::string_view separador) {
    constexpr std::int16_t kTextoMas = 3680;  // how many more
    NamedList lista = namedList(elementos, maximo, separador);
    if (lista.mas == 0) return lista.nombrados;
    // No separator when nothing was named, as with maximo 0 and two or more items.
    if (!lista.nombrados.empty()) lista.nombrados += separador;
    return lista.nombrados + gDiccionario.Texto(kTextoMas, lista.mas);
}

}  // namespace common
