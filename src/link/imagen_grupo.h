// The byte image in which a settings group travels to the relay: the
// records' Codificacion bytes packed into 32-bit words (byte b is byte b % 4
// of word b / 4, lowest first), zeros elsewhere, cut into the blocks of the
// group's block list.
//
// Four loaders build it from a configuration file. Each opens the file
// itself (read only), reads the records in their places (plazas_registros.h:
// by Indice, or by kind in stored order) and closes it;
// False comes after the loader has shown its error box. Every record must
// carry exactly its table's record width in hex digits (codificacion.h): a
// text that is not hex, empty or of another width stops the loader with a
// message naming the table and the record (by its Indice where the table
// has one, else by its position), because sending it would shift or zero
// the relay's settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Words of a group image: indices 0 to 900, 3604 bytes.
constexpr std::size_t kPalabrasImagen = 901;
// Slots of the relay's event list ListaEventosRele, 24 bytes (6 words) each.
constexpr int kRanurasEventos = 96;
constexpr int kPalabrasRanura = 6;
// Words of every block of the display group.
constexpr std::int16_t kPalabrasBloqueGrafico = 12;

// While one lives, a loader that fails shows no box: it leaves here the text
// its box would have shown, for a caller that tells the user in a message of
// its own. The latest one living takes the text.
class AvisoDeCargaRetenido {
public:
    AvisoDeCargaRetenido();
    ~AvisoDeCargaRetenido();
    AvisoDeCargaRetenido(const AvisoDeCargaRetenido&) = delete;
    AvisoDeCargaRetenido& operator=(const AvisoDeCargaRetenido&) = delete;

    // The failure's text; empty while no loader has failed.
    const std::string& texto() const { return texto_; }

    // For the loaders: keeps `texto` in the latest one living; false when
    // none lives, and the loader shows its box.
    static bool Retiene(const std::string& texto);

private:
    std::string texto_;
    AvisoDeCargaRetenido* anterior_;
};

struct ImagenGrupo {
    std::array<std::int32_t, kPalabrasImagen> palabras{};
    // Words from word 0 on that the loader laid out: those holding record
    // bytes (the last one completed with zeros), and for the display its
    // closing zero words. The event texts leave empty slots between.
    std::size_t usadas = 0;

    // Byte b of the image.
    std::uint8_t byte(std::size_t b) const;
};

// First slot of the event texts of a kind ("prot", "cont", "comu") in
// ListaEventosRele, from the model's groups: protection from 0, control just
// below the communication texts, communication ending at slot 95. Below 0
// when the model's events do not fit the list. Nothing for another kind, or
// for a kind whose events group the model lacks: its texts have no slots.
std::optional<int> PrimeraRanuraEventos(const std::string& tipoTexto);

// Every record of the named table, packed back to back from byte 0. A table
// placed by Indice packs the record with Indice 1 first, then 2, and so on to
// the model's count; a record missing, repeated, or with an Indice that is
// not a whole number or past the count stops the loader, naming them.
bool CargaAjustesDeTabla(const std::string& ruta, const std::string& tabla, ImagenGrupo& imagen);

// "Grafico COMU": its records followed by zero words, T = D + 4 words for D
// data words. Also rewrites the block list of the model's display group in
// GruposCONST to ceil(T / 12) blocks of 12 words.
bool CargaAjustesDeTablaGrafico(const std::string& ruta, ImagenGrupo& imagen);

// "TextoEventos COMU": the texts of each kind from the kind's first slot, in
// table order. Texts of a kind without slots (its events group is not the
// model's) are left out; texts that would run into the next kind's slots
// stop the loader.
bool CargaAjustesDeTablaTextoEventos(const std::string& ruta, ImagenGrupo& imagen);

// "Entradas CTRL": the terminals of the digital inputs ("ED"), the orders
// ("Orden"), the switchgear contacts ("Apa") and the pulse inputs ("Pulsos"),
// in this order, each kind only when the model has its owner group.
bool CargaAjustesEntradasCTRL(const std::string& ruta, ImagenGrupo& imagen);

// The image of a group table by the loader its trimmed name calls for
// ("TextoEventos COMU", "Grafico COMU", "Entradas CTRL", else the plain one).
bool CargaImagenGrupo(const std::string& ruta, const std::string& tabla, ImagenGrupo& imagen);
