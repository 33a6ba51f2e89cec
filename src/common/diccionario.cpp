#include "common/diccionario.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "common/definiciones.h"
#include "platform/db.h"
#include "platform/ui.h"

clsDiccionario gDiccionario;

namespace {

constexpr std::int16_t kFilaSufijos = 9999;

// A cell as a 16-bit text number; nothing when it is Null, not a whole
// number, or out of range (any of which makes the whole load fail).
std::optional<std::int16_t> NumeroDeTexto(const db::Value& valor) {
    long long numero = 0;
    switch (valor.type()) {
        case db::Value::Type::Null:
            return std::nullopt;
        case db::Value::Type::Integer:
            numero = valor.toInt();
            break;
        case db::Value::Type::Real: {
            const double real = valor.toDouble();
            if (!std::isfinite(real) || std::fabs(real) > 1e6) return std::nullopt;
            numero = std::llround(real);
            break;
        }
        case db::Value::Type::Text: {
            const std::string texto = valor.toText();
            const auto result = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
            if (result.ec != std::errc() || result.ptr != texto.data() + texto.size()) return std::nullopt;
            break;
        }
    }
    if (numero < std::numeric_limits<std::int16_t>::min() ||
        numero > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(numero);
}

// A table that the engine reads well but that is not a dictionary; reported
// like any other load failure.
struct TablaIncorrecta : std::runtime_error {
    TablaIncorrecta() : std::runtime_error("table Idioma is not a valid dictionary") {}
};

}  // namespace

bool clsDiccionario::CargarTextosIdiomas(std::vector<std::string>& nombres,
                                         std::vector<std::string>& sufijos) {
    try {
        // Read only: the program never writes its own database.
        auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("Idioma", db::RecordsetType::Snapshot);

        const int columnas = rs->fieldCount();
        if (columnas < 2) throw TablaIncorrecta{};
        const auto idiomas = static_cast<std::size_t>(columnas - 1);

        std::vector<std::string> nuevosNombres(idiomas);
        std::vector<std::string> nuevosSufijos(idiomas);
        for (std::size_t j = 0; j < idiomas; ++j) nuevosNombres[j] = rs->fieldName(static_cast<int>(j) + 1);

        // An empty table would leave every text missing; the row count is
        // a 16-bit number like the text numbers.
        const long long filas = rs->recordCount();
        if (filas < 1 || filas > std::numeric_limits<std::int16_t>::max()) throw TablaIncorrecta{};

        std::vector<std::vector<TextoIdioma>> nuevosTextos(idiomas);
        for (auto& columna : nuevosTextos) columna.reserve(static_cast<std::size_t>(filas));
        bool sufijosLeidos = false;

        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const std::optional<std::int16_t> numero = NumeroDeTexto(rs->field("Indice"));
            if (!numero) throw TablaIncorrecta{};
            for (std::size_t j = 0; j < idiomas; ++j) {
                const db::Value celda = rs->field(static_cast<int>(j) + 1);
                // Every language must be complete, even one nobody uses now.
                if (celda.isNull()) throw TablaIncorrecta{};
                nuevosTextos[j].push_back({*numero, celda.toText()});
            }
            // Like every text, the suffix row counts from its first occurrence,
            // so that text 9999 and the suffixes always agree.
            if (*numero == kFilaSufijos && !sufijosLeidos) {
                for (std::size_t j = 0; j < idiomas; ++j) nuevosSufijos[j] = nuevosTextos[j].back().Texto;
                sufijosLeidos = true;
            }
        }
        rs->close();
        bd->close();

        // Nothing changes until the whole table has been read.
        textos_ = std::move(nuevosTextos);
        filas_ = static_cast<std::int16_t>(textos_.front().size());
        nombres = std::move(nuevosNombres);
        sufijos = std::move(nuevosSufijos);
        return true;
    } catch (const std::exception&) {
        // Any failure of the load (file, table, content) ends in the one message below.
    }
    ui::message(std::string("There was an error loading language texts.") + "\n\n" +
                    "Please do reinstall the software.",
                ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
    return false;
}

std::string clsDiccionario::TextoConArgumentos(std::int16_t n,
                                               const std::vector<std::string>& argumentos) const {
    // A language beyond the loaded columns reads the first language rather
    // than failing: the texts still come out, only in another language.
    const std::size_t idioma =
        static_cast<std::size_t>(idioma_) < textos_.size() ? static_cast<std::size_t>(idioma_) : 0;

    const TextoIdioma* encontrado = nullptr;
    if (filas_ > 0) {
        for (const TextoIdioma& entrada : textos_[idioma]) {
            if (entrada.Indice == n) {
                encontrado = &entrada;
                break;
            }
        }
    }
    if (encontrado == nullptr) {
        ui::message("ERROR: The string number " + std::to_string(n) + " doesn't exist.", ui::Buttons::Ok,
                    ui::Icon::Exclamation, kTituloFijo);
        return "You Should NEVER see this!";
    }

    std::string texto = encontrado->Texto;
    for (std::size_t k = 1; k <= argumentos.size(); ++k) {
        const std::string marca = "#" + std::to_string(k);
        const std::string& valor = argumentos[k - 1];
        // The search goes on after the inserted text, so an argument that
        // holds its own placeholder (a file named "#1.cnf") is inserted as it
        // stands instead of being replaced again without end.
        for (auto pos = texto.find(marca); pos != std::string::npos;
             pos = texto.find(marca, pos + valor.size()))
            texto.replace(pos, marca.size(), valor);
    }
    return texto;
}
