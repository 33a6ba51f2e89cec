// The text dictionary: every caption and message of the program by number,
// in the current language, read once from table Idioma of the program
// database. Texts hold numbered placeholders "#1", "#2", ... that Texto fills
// with its arguments.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace db {
class Database;
}

// An argument of Texto that the program composed from its own texts (a list
// of its groups' names, say): it goes in whole. Any other text argument may
// come from outside the program (a file name, a value read from a file, the
// database engine's words) and is cut at a readable length.
struct TextoCompleto {
    std::string texto;
};

class clsDiccionario {
public:
    // Current language: the index of a language column (0 = the first one).
    void Idioma(std::uint8_t idioma) { idioma_ = idioma; }
    std::uint8_t Idioma() const { return static_cast<std::uint8_t>(idioma_); }

    // Text number n in the current language, with "#k" replaced by the k-th
    // argument. Arguments may be text or numbers (written as plain decimals).
    // A text argument longer than a message can quote is cut, unless it is a
    // TextoCompleto. A missing number is reported to the user and gives a
    // fixed text.
    template <typename... Args>
    std::string Texto(std::int16_t n, const Args&... args) const {
        return Rellena(n, {Argumento{TextoDeArgumento(args), std::same_as<Args, TextoCompleto>}...});
    }

    // Loads table Idioma of gFicheroPrograma. Fills names with the language
    // names (the column names) and suffixes with row 9999 of each language.
    // False after telling the user; the loaded texts are then unchanged.
    bool CargarTextosIdiomas(std::vector<std::string>& nombres, std::vector<std::string>& sufijos);
    // The same from the program database already open, which stays open.
    bool CargarTextosIdiomas(db::Database& bd, std::vector<std::string>& nombres,
                             std::vector<std::string>& sufijos);

    // Same as Texto, with the arguments already in text form.
    std::string TextoConArgumentos(std::int16_t n, const std::vector<std::string>& argumentos) const;

    // The text form of one argument of Texto.
    // Exact types only for bool and char, so that nothing (a pointer, a
    // number) slips into them by an implicit conversion.
    static std::string TextoDeArgumento(const std::string& texto) { return texto; }
    static std::string TextoDeArgumento(std::string_view texto) { return std::string(texto); }
    static std::string TextoDeArgumento(const char* texto) { return texto; }
    static std::string TextoDeArgumento(const TextoCompleto& completo) { return completo.texto; }
    template <std::same_as<char> Char>
    static std::string TextoDeArgumento(Char caracter) {
        return std::string(1, caracter);
    }
    template <std::same_as<bool> Bool>
    static std::string TextoDeArgumento(Bool valor) {
        return valor ? "True" : "False";
    }
    template <typename Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool> &&
             !std::same_as<Number, char>) static std::string TextoDeArgumento(Number numero) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, numero);
        return std::string(buffer, result.ptr);
    }

    // One argument of Texto in text form.
    struct Argumento {
        std::string texto;
        bool completo = false;  // put in whole, never cut
    };

private:
    std::string Rellena(std::int16_t n, const std::vector<Argumento>& argumentos) const;

    struct TextoIdioma {
        std::int16_t Indice = 0;
        std::string Texto;
    };

    std::int16_t idioma_ = 0;
    // First index the language, second the row, in table order.
    std::vector<std::vector<TextoIdioma>> textos_;
    std::int16_t filas_ = 0;
};

extern clsDiccionario gDiccionario;
