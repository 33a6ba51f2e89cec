/*
 * Converts manoeuvre conditions between three shapes: the bit masks of CondicionManiobra, the four
 * fixed-width hex texts and the 40-digit relay image. CondicionDeSelecciones builds masks from
 * picked signal numbers, TextosDeCondicion and CondicionDeTextos go between masks and texts, and
 * CodificacionCondicion and TextosDeCodificacion go between texts and image. LeeRegistroCondicion
 * ties these together for a stored record: the image decides when it decodes, and the texts are
 * only checked against it.
 */
#include "controlforms/condicion_maniobra.h"

#include <optional>
#include <stdexcept>

#include "common/rutinas_ficheros.h"
#include "link/codificacion.h"

namespace {

// Hex of the number, most significant digit first, `digitos` wide.
std::string Hex(std::uint64_t valor, int digitos) {
    return RellenaCeros(codificacion::hex(valor), digitos);
}

// Width and hex are checked before stoull, so stoull never meets a sign, a 0x prefix or trailing
// text. Sixteen hex digits always fit in 64 bits.
std::uint64_t Numero(const std::string& texto, std::size_t digitos, const char* campo) {
    if (texto.size() != digitos || !codificacion::isValid(texto))
        throw std::invalid_argument(std::string(campo) + " is not " + std::to_string(digitos) +
                                    " hex digits: \"" + texto + "\"");
    return std::stoull(texto, nullptr, 16);
}

}  // namespace

CondicionManiobra CondicionDeSelecciones(const std::vector<int>& bits, const std::vector<int>& estados,
                                         const std::vector<int>& bitsUno, const std::vector<int>& estadosUno) {
    CondicionManiobra condicion;
    // The 1 has the word's own type, so a 64-bit word can take bits up to 63. Numbers outside
    // 0..limite-1 are skipped without shifting.
    auto pon = [](auto& palabra, const std::vector<int>& numeros, int limite) {
        for (int j : numeros)
            if (j >= 0 && j < limite) palabra |= static_cast<std::remove_reference_t<decltype(palabra)>>(1) << j;
    };
    pon(condicion.MascaraBitMando, bits, kBitsMando);
    pon(condicion.MascaraEstado, estados, kEstadosExternos);
    pon(condicion.ValorBitMando, bitsUno, kBitsMando);
    pon(condicion.ValorEstado, estadosUno, kEstadosExternos);
    // Values are cut to their masks: bits {0,3} with bitsUno {3,5} give mask 0x9 and value 0x28 &
    // 0x9 = 0x8.
    condicion.ValorBitMando &= condicion.MascaraBitMando;
    condicion.ValorEstado &= condicion.MascaraEstado;
    // This runs after the masking, so the 0x1111 marker stays even though MascaraEstado is 0.
    if (condicion.MascaraBitMando == 0 && condicion.MascaraEstado == 0) condicion.ValorEstado = 0x1111;
    return condicion;
}

TextosCondicion TextosDeCondicion(const CondicionManiobra& condicion) {
    return {Hex(condicion.MascaraBitMando, 16), Hex(condicion.MascaraEstado, 4), Hex(condicion.ValorBitMando, 16),
            Hex(condicion.ValorEstado, 4)};
}

CondicionManiobra CondicionDeTextos(const TextosCondicion& textos) {
    CondicionManiobra condicion;
    condicion.MascaraBitMando = Numero(textos.MascaraBitMando, 16, "MascaraBitMando");
    condicion.MascaraEstado = static_cast<std::uint16_t>(Numero(textos.MascaraEstado, 4, "MascaraEstado"));
    condicion.ValorBitMando = Numero(textos.ValorBitMando, 16, "ValorBitMando");
    condicion.ValorEstado = static_cast<std::uint16_t>(Numero(textos.ValorEstado, 4, "ValorEstado"));
    return condicion;
}

LecturaCondicion LeeRegistroCondicion(const RegistroCondicion& registro) {
    std::optional<TextosCondicion> imagen;
    // An image that does not decode raises no error here: imagen stays empty and the record is
    // read below as damaged.
    try {
        imagen = TextosDeCodificacion(registro.codificacion);
    } catch (const std::invalid_argument&) {
    }
    const TextosCondicion& textos = registro.textos;
    struct Campo {
        const char* nombre;
        const std::string& texto;
        std::size_t digitos;
        const std::string* deImagen;
    };
    const Campo campos[] = {
        {"MascaraBitMando", textos.MascaraBitMando, 16, imagen ? &imagen->MascaraBitMando : nullptr},
        {"MascaraEstado", textos.MascaraEstado, 4, imagen ? &imagen->MascaraEstado : nullptr},
        {"ValorBitMando", textos.ValorBitMando, 16, imagen ? &imagen->ValorBitMando : nullptr},
        {"ValorEstado", textos.ValorEstado, 4, imagen ? &imagen->ValorEstado : nullptr},
    };
    LecturaCondicion lectura;
    for (const Campo& campo : campos) {
        const bool lee = campo.texto.size() == campo.digitos && codificacion::isValid(campo.texto);
        // The image's texts are upper case; a field in lower case says the same.
        const bool difiere = lee && campo.deImagen && Mayusculas(campo.texto) != *campo.deImagen;
        if (!lee || difiere) lectura.camposMalos.push_back(campo.nombre);
    }
    if (imagen) {
        lectura.condicion = CondicionDeTextos(*imagen);
        return lectura;
    }
    lectura.danada = true;
    // Since difiere needs an image, camposMalos is empty here exactly when all four fields read.
    // Codificacion is appended after this, so a damaged list with one entry means the fields alone
    // were sound.
    lectura.condicion =
        lectura.camposMalos.empty() ? CondicionDeTextos(textos) : CondicionDeSelecciones({}, {}, {}, {});
    lectura.camposMalos.push_back("Codificacion");
    return lectura;
}

std::string CodificacionCondicion(const TextosCondicion& textos) {
    return codificacion::conditionRecord(textos.MascaraBitMando, textos.MascaraEstado, textos.ValorBitMando,
                                         textos.ValorEstado);
}

TextosCondicion TextosDeCodificacion(const std::string& imagen) {
    if (imagen.size() != 40 || !codificacion::isValid(imagen))
        throw std::invalid_argument("a condition image is 40 hex digits: \"" + imagen + "\"");
    auto campo = [&imagen](std::size_t desde, std::size_t digitos) {
        return InvierteBytesHex(imagen.substr(desde, digitos));
    };
    // Offsets 0, 16, 20 and 36 with widths 16, 4, 16 and 4 cover the 40 digits in field order.
    // Each slice is turned from low byte first to most significant first, so a slice 3412 reads
    // 1234.
    TextosCondicion textos{campo(0, 16), campo(16, 4), campo(20, 16), campo(36, 4)};
    for (std::string* texto : {&textos.MascaraBitMando, &textos.MascaraEstado, &textos.ValorBitMando, &textos.ValorEstado})
        for (char& c : *texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return textos;
}
