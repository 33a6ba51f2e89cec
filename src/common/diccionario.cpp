#include "common/diccionario.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/definiciones.h"
#include "platform/db.h"
#include "platform/ui.h"

clsDiccionario gDiccionario;

namespace {

constexpr std::int16_t kFilaSufijos = 9999;

// Tells the user that the texts could not be loaded; false.
bool FalloDeCarga() {
    ui::message(std::string("There was an error loading language texts.") + "\n\n" +
                    "Please do reinstall the software.",
                ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
    return false;
}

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

// The longest piece of outside text (a file name, a value from a file, the
// database engine's words) a message quotes: enough to recognise it, never
// a screenful.
constexpr std::size_t kCaracteresCitados = 300;

// Outside text as a message quotes it: cut after kCaracteresCitados
// characters, never inside a UTF-8 character, with "..." to show the cut.
std::string Citado(const std::string& texto) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (caracteres++ == kCaracteresCitados) return texto.substr(0, i) + "...";
    }
    return texto;
}

// Fills "#k" with the k-th argument in one pass over the text: what is
// inserted is never searched again, so an argument that holds a placeholder
// of its own ("RELAY#2.cnf") is shown as it stands. "#12" is argument 12
// when there are that many, else argument 1 followed by "2"; a mark without
// its argument stays as it is.
std::string RellenaMarcas(const std::string& plantilla,
                          const std::vector<clsDiccionario::Argumento>& argumentos) {
    std::string texto;
    std::size_t i = 0;
    while (i < plantilla.size()) {
        const std::size_t marca = plantilla.find('#', i);
        if (marca == std::string::npos) break;
        texto.append(plantilla, i, marca - i);
        std::size_t fin = marca + 1;
        std::size_t numero = 0;
        while (fin < plantilla.size() && plantilla[fin] >= '0' && plantilla[fin] <= '9' && fin - marca < 6)
            numero = numero * 10 + static_cast<std::size_t>(plantilla[fin++] - '0');
        if (fin > marca + 2 && (numero < 1 || numero > argumentos.size())) {
            fin = marca + 2;  // only the first digit is the mark
            numero = static_cast<std::size_t>(plantilla[marca + 1] - '0');
        }
        if (fin > marca + 1 && numero >= 1 && numero <= argumentos.size()) {
            const clsDiccionario::Argumento& argumento = argumentos[numero - 1];
            texto += argumento.completo ? argumento.texto : Citado(argumento.texto);
        } else {
            texto.append(plantilla, marca, fin - marca);
        }
        i = fin;
    }
    if (i < plantilla.size()) texto.append(plantilla, i, std::string::npos);
    return texto;
}

}  // namespace

bool clsDiccionario::CargarTextosIdiomas(std::vector<std::string>& nombres,
                                         std::vector<std::string>& sufijos) {
    std::unique_ptr<db::Database> bd;
    try {
        // Read only: the program never writes its own database.
        bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    } catch (const std::exception&) {
        return FalloDeCarga();
    }
    return CargarTextosIdiomas(*bd, nombres, sufijos);
}

bool clsDiccionario::CargarTextosIdiomas(db::Database& bd, std::vector<std::string>& nombres,
                                         std::vector<std::string>& sufijos) {
    try {
        auto rs = bd.openRecordset("Idioma", db::RecordsetType::Snapshot);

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

        // Nothing changes until the whole table has been read.
        textos_ = std::move(nuevosTextos);
        filas_ = static_cast<std::int16_t>(textos_.front().size());
        nombres = std::move(nuevosNombres);
        sufijos = std::move(nuevosSufijos);
        return true;
    } catch (const std::exception&) {
        // Any failure of the load (file, table, content) ends in the one message.
    }
    return FalloDeCarga();
}

std::string clsDiccionario::TextoConArgumentos(std::int16_t n,
                                               const std::vector<std::string>& argumentos) const {
    std::vector<Argumento> citados;
    for (const std::string& argumento : argumentos) citados.push_back({argumento, false});
    return Rellena(n, citados);
}

std::string clsDiccionario::Rellena(std::int16_t n, const std::vector<Argumento>& argumentos) const {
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

    return RellenaMarcas(encontrado->Texto, argumentos);
}
