#include "common/message_list.h"

#include <cstdint>

#include "common/diccionario.h"

namespace common {

std::string messageList(const std::vector<std::string>& elementos, std::size_t maximo,
                        std::string_view separador) {
    constexpr std::int16_t kTextoMas = 3680;  // how many more
    const std::size_t nombrados =
        elementos.size() <= maximo || elementos.size() - maximo == 1 ? elementos.size() : maximo;
    std::string lista;
    for (std::size_t i = 0; i < nombrados; ++i) {
        if (i > 0) lista += separador;
        lista += elementos[i];
    }
    if (nombrados < elementos.size()) {
        if (nombrados > 0) lista += separador;
        lista += gDiccionario.Texto(kTextoMas, elementos.size() - nombrados);
    }
    return lista;
}

}  // namespace common
