#include "link/imagen_grupo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <vector>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/message_list.h"
#include "common/rutinas_tablas.h"
#include "configdb/entradas_ctrl.h"
#include "link/codificacion.h"
#include "link/conversiones.h"
#include "link/fila_grafico.h"
#include "link/plazas_registros.h"
#include "platform/db.h"

namespace {

using common::trimBlanks;

// Dictionary texts of the loaders' own failures.
constexpr std::int16_t kTextoNoHex = 3100;           // table, record, text
constexpr std::int16_t kTextoAnchoErroneo = 3101;    // table, record, digits found, digits expected
constexpr std::int16_t kTextoGraficoGrande = 3105;   // words needed
constexpr std::int16_t kTextoRanurasEventos = 3106;  // table, kind
constexpr std::int16_t kTextoImagenLlena = 3107;     // table
constexpr std::int16_t kTextoSinPlantilla = 3109;    // table
constexpr std::int16_t kTextoRegistroPosicion = 3115;  // position

const char* const kTablaGrafico = "Grafico COMU";
const char* const kTablaTextos = "TextoEventos COMU";
const char* const kTablaEntradas = "Entradas CTRL";

// The terminals of one kind, in stored order, with the Indice that names a
// record in a message. (SQLite has no DISTINCTROW; the rows are distinct
// anyway.)
const char* const kConsultaEntradas =
    "SELECT [Entradas CTRL].NombreAjuste, [Entradas CTRL].TipoEntrada , [Entradas CTRL].Codificacion, "
    "[Entradas CTRL].Indice From [Entradas CTRL] WHERE (([Entradas CTRL].TipoEntrada=?));";

AvisoDeCargaRetenido* gAvisoRetenido = nullptr;

[[noreturn]] void Falla(db::ErrorKind kind, const std::string& description) {
    throw db::Error(kind, description);
}

// Packs record bytes into the image's words, four bytes a word, the first
// one the lowest; records follow each other without gaps.
class Empaquetador {
public:
    Empaquetador(ImagenGrupo& imagen, std::string tabla) : imagen_(imagen), tabla_(std::move(tabla)) {}

    // The word the next complete word goes to.
    std::size_t palabra() const { return n_; }
    void saltaA(std::size_t palabra) { n_ = palabra; }

    // The Codificacion of the current record of `rs`, the record at
    // `posicion` of table `nombre`.
    void anade(const db::Recordset& rs, long long posicion, std::size_t digitos, const std::string& nombre) {
        anade(rs.field("Codificacion").toText(), digitos, nombre, [&] { return NombraRegistro(rs, posicion); });
    }

    // One record's Codificacion, which must be `digitos` hex digits; a
    // message names the table `nombre` and the record by `registro()`.
    template <typename NombraRegistro>
    void anade(const std::string& texto, std::size_t digitos, const std::string& nombre,
               NombraRegistro registro) {
        const auto esHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        if (!std::all_of(texto.begin(), texto.end(), esHex))
            Falla(db::ErrorKind::General, gDiccionario.Texto(kTextoNoHex, nombre, registro(), texto));
        if (texto.size() != digitos)
            Falla(db::ErrorKind::General,
                  gDiccionario.Texto(kTextoAnchoErroneo, nombre, registro(), texto.size(), digitos));
        const std::vector<std::uint8_t> bytes = *codificacion::toBytes(texto);
        for (std::uint8_t byte : bytes) {
            acumulador_ += static_cast<char>(byte);
            if (acumulador_.size() == 4) guarda();
        }
    }

    // Completes a last partial word with zero bytes; the index stays on it.
    void termina() {
        if (acumulador_.empty()) return;
        acumulador_.resize(4, '\0');
        const std::size_t n = n_;
        guarda();
        n_ = n;
    }

private:
    void guarda() {
        if (n_ >= kPalabrasImagen)
            Falla(db::ErrorKind::Overflow, gDiccionario.Texto(kTextoImagenLlena, tabla_));
        imagen_.palabras[n_] = CadenaALong(acumulador_);
        acumulador_.clear();
        ++n_;
        if (n_ > imagen_.usadas) imagen_.usadas = n_;
    }

    ImagenGrupo& imagen_;
    std::string tabla_;
    std::string acumulador_;
    std::size_t n_ = 0;
};

// Hex digits of one record of the table: its layout's, or for a table
// without a known layout, those of its first record (which must have some).
std::size_t DigitosRegistro(const std::string& tabla, db::Recordset& rs) {
    if (const auto bytes = codificacion::recordBytes(tabla)) return 2 * static_cast<std::size_t>(*bytes);
    if (rs.eof()) return 0;
    const std::string primero = rs.field("Codificacion").toText();
    if (primero.empty()) Falla(db::ErrorKind::General, gDiccionario.Texto(kTextoSinPlantilla, tabla));
    return primero.size();
}

// Every record of a table: record i of a table placed by Indice is the one
// with Indice i, which must be there (plazas_registros.h); any other table
// packs in stored order.
void EmpaquetaTabla(db::Database& bd, const std::string& tabla, Empaquetador& empaquetador) {
    auto rs = AbreEnPlazas(bd, tabla, db::RecordsetType::Snapshot);
    const std::size_t digitos = DigitosRegistro(tabla, *rs);
    long long posicion = 1;
    for (; !rs->eof(); rs->moveNext(), ++posicion) empaquetador.anade(*rs, posicion, digitos, tabla);
    empaquetador.termina();
}

// The loader's error box, unless a caller keeps its text.
void Avisa(const std::string& texto) {
    if (!AvisoDeCargaRetenido::Retiene(texto)) common::showFailureText(texto);
}

// Opens the configuration read only, runs the packing, and turns a failure
// into the loader's error box.
template <typename Empaqueta>
bool Carga(const char* modulo, const std::string& ruta, Empaqueta empaqueta) {
    std::unique_ptr<db::Database> bd;
    try {
        bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
    } catch (const db::Error& error) {
        Avisa(common::openFailureText(modulo, error));
        return false;
    }
    try {
        empaqueta(*bd);
        return true;
    } catch (const std::exception& error) {
        bd->close();
        Avisa(common::failureText(modulo, error));
        return false;
    }
}

}  // namespace

AvisoDeCargaRetenido::AvisoDeCargaRetenido() : anterior_(gAvisoRetenido) {
    gAvisoRetenido = this;
}

AvisoDeCargaRetenido::~AvisoDeCargaRetenido() {
    gAvisoRetenido = anterior_;
}

bool AvisoDeCargaRetenido::Retiene(const std::string& texto) {
    if (!gAvisoRetenido) return false;
    gAvisoRetenido->texto_ = texto;
    return true;
}

std::uint8_t ImagenGrupo::byte(std::size_t b) const {
    const auto palabra = static_cast<std::uint32_t>(palabras.at(b / 4));
    return static_cast<std::uint8_t>(palabra >> (8 * (b % 4)));
}

std::optional<int> PrimeraRanuraEventos(const std::string& tipoTexto) {
    const int comu = NumeroEntidadesGrupo("Eventos COMU");
    const int cont = NumeroEntidadesGrupo("Eventos CTRL");
    if (tipoTexto == "prot" && ExisteGrupo("Eventos PROT")) return 0;
    if (tipoTexto == "cont" && ExisteGrupo("Eventos CTRL")) return kRanurasEventos - comu - cont;
    if (tipoTexto == "comu" && ExisteGrupo("Eventos COMU")) return kRanurasEventos - comu;
    return std::nullopt;
}

bool CargaAjustesDeTabla(const std::string& ruta, const std::string& tabla, ImagenGrupo& imagen) {
    const std::string nombre = trimBlanks(tabla);
    return Carga("CargaAjustesDeTabla", ruta, [&](db::Database& bd) {
        Empaquetador empaquetador(imagen, nombre);
        EmpaquetaTabla(bd, nombre, empaquetador);
    });
}

bool CargaAjustesDeTablaGrafico(const std::string& ruta, ImagenGrupo& imagen) {
    return Carga("CargaAjustesDeTablaGrafico", ruta, [&](db::Database& bd) {
        // Every row read as the editor and the report read it: a damaged
        // one stops the send before anything reaches the relay.
        constexpr std::int16_t kTextoFilasDanadas = 3462;     // table, then the damaged rows
        constexpr std::int16_t kTextoFilasSinDibujar = 3478;  // table, then the undrawn rows
        const std::vector<FilaGrafico> filas = LeeTablaGrafico(bd);
        const auto danada = [](const FilaGrafico& f) { return f.danada(); };
        if (std::any_of(filas.begin(), filas.end(), danada))
            Falla(db::ErrorKind::General, MensajeFilasDanadas(kTextoFilasDanadas, filas));
        // Nor does a row the editor leaves undrawn under another object, on
        // the display's reserved cells or with another's Identificador: the
        // relay would show both.
        const std::vector<std::string> motivos = MotivosSinDibujarDe(filas);
        std::vector<std::string> sinDibujar;
        for (std::size_t k = 0; k < filas.size(); ++k)
            if (!motivos[k].empty()) sinDibujar.push_back(NombraFilaGrafico(filas[k]) + " " + motivos[k]);
        if (!sinDibujar.empty())
            Falla(db::ErrorKind::General, gDiccionario.Texto(kTextoFilasSinDibujar, kTablaGrafico) + "\r\n" +
                                              common::messageList(sinDibujar));
        // The rows packed are the rows just read.
        Empaquetador empaquetador(imagen, kTablaGrafico);
        for (const FilaGrafico& f : filas) {
            const std::string& texto = f.registro.Codificacion;
            empaquetador.anade(texto, texto.size(), kTablaGrafico,
                               [&] { return gDiccionario.Texto(kTextoRegistroPosicion, f.posicion); });
        }
        empaquetador.termina();
        // Three zero words after the last one written: the relay reads an
        // object code 0 as the end of the display.
        const std::size_t n = empaquetador.palabra();
        if (n + 3 >= kPalabrasImagen)
            Falla(db::ErrorKind::Overflow, gDiccionario.Texto(kTextoImagenLlena, kTablaGrafico));
        const std::size_t total = n + 4;
        const std::size_t bloques = (total + kPalabrasBloqueGrafico - 1) / kPalabrasBloqueGrafico;
        // The list keeps its last entry for the closing 0.
        if (bloques >= std::tuple_size_v<decltype(GrupoCONST::indice)>)
            Falla(db::ErrorKind::Overflow, gDiccionario.Texto(kTextoGraficoGrande, total));
        imagen.usadas = total;

        for (std::int16_t g = 0; g < NumGruposCONST && static_cast<std::size_t>(g) < GruposCONST.size();
             ++g) {
            GrupoCONST& grupo = GruposCONST[static_cast<std::size_t>(g)];
            if (trimBlanks(grupo.NombreTablaCONST) != kTablaGrafico) continue;
            for (std::size_t k = 0; k < bloques; ++k) grupo.indice[k] = kPalabrasBloqueGrafico;
            grupo.indice[bloques] = 0;
            break;
        }
    });
}

bool CargaAjustesDeTablaTextoEventos(const std::string& ruta, ImagenGrupo& imagen) {
    // Each kind's slots: from its first slot up to the first slot of the
    // next kind the model has, or the end of the list.
    struct Ranuras {
        std::optional<int> primera;
        int fin = kRanurasEventos;
        bool vista = false;
    };
    std::array<Ranuras, std::size(kTiposTextoEventos)> ranuras;
    for (std::size_t k = 0; k < ranuras.size(); ++k)
        ranuras[k].primera = PrimeraRanuraEventos(kTiposTextoEventos[k].codigo);
    for (std::size_t k = 0; k < ranuras.size(); ++k)
        for (std::size_t siguiente = k + 1; siguiente < ranuras.size(); ++siguiente)
            if (ranuras[siguiente].primera) {
                ranuras[k].fin = *ranuras[siguiente].primera;
                break;
            }

    // The slots a text of this kind may fill, jumping to the kind's first
    // slot at its first text; nothing for a kind without slots.
    struct Rango {
        std::size_t desde = 0;
        std::size_t hasta = kRanurasEventos;
    };
    const auto rangoDe = [&](const std::string& tipo, Empaquetador& empaquetador) -> std::optional<Rango> {
        for (std::size_t k = 0; k < ranuras.size(); ++k) {
            if (tipo != kTiposTextoEventos[k].codigo) continue;  // exact: "PROT" is no kind
            Ranuras& suyas = ranuras[k];
            if (!suyas.primera) return std::nullopt;
            if (*suyas.primera < 0)
                Falla(db::ErrorKind::General, gDiccionario.Texto(kTextoRanurasEventos, kTablaTextos, tipo));
            if (!suyas.vista) {
                suyas.vista = true;
                empaquetador.saltaA(static_cast<std::size_t>(*suyas.primera) * kPalabrasRanura);
            }
            return Rango{static_cast<std::size_t>(*suyas.primera), static_cast<std::size_t>(suyas.fin)};
        }
        // Any other kind follows the text before it.
        return Rango{};
    };

    return Carga("CargaAjustesDeTablaTextoEventos", ruta, [&](db::Database& bd) {
        // Each kind fills as many slots as the model has events of it.
        ExigePlazas(bd, kTablaTextos);
        Empaquetador empaquetador(imagen, kTablaTextos);
        auto rs = bd.openRecordset(kTablaTextos, db::RecordsetType::Snapshot);
        const std::size_t digitos = DigitosRegistro(kTablaTextos, *rs);
        const std::size_t palabrasTexto = digitos / 8;
        long long posicion = 1;
        for (; !rs->eof(); rs->moveNext(), ++posicion) {
            const std::string tipo = rs->field("TipoTexto").toText();
            const std::optional<Rango> rango = rangoDe(tipo, empaquetador);
            if (!rango) continue;  // the texts of events the model does not have
            const std::size_t n = empaquetador.palabra();
            if (n < rango->desde * kPalabrasRanura || n + palabrasTexto > rango->hasta * kPalabrasRanura)
                Falla(db::ErrorKind::General, gDiccionario.Texto(kTextoRanurasEventos, kTablaTextos, tipo));
            empaquetador.anade(*rs, posicion, digitos, kTablaTextos);
        }
        empaquetador.termina();
    });
}

bool CargaAjustesEntradasCTRL(const std::string& ruta, ImagenGrupo& imagen) {
    return Carga("CargaAjustesEntradasCTRL", ruta, [&](db::Database& bd) {
        // Each kind takes as many terminals as the model gives it.
        ExigePlazas(bd, kTablaEntradas);
        Empaquetador empaquetador(imagen, kTablaEntradas);
        const std::size_t digitos = 2 * static_cast<std::size_t>(*codificacion::recordBytes(kTablaEntradas));
        for (const TipoPorGrupo& tipo : kTiposEntradaCTRL) {
            if (!ExisteGrupo(tipo.grupo)) continue;
            auto rs = bd.openRecordset(kConsultaEntradas, db::RecordsetType::Snapshot, {tipo.codigo});
            const std::string nombre = std::string(kTablaEntradas) + " (" + tipo.codigo + ")";
            long long posicion = 1;
            for (; !rs->eof(); rs->moveNext(), ++posicion) empaquetador.anade(*rs, posicion, digitos, nombre);
        }
        empaquetador.termina();
    });
}

bool CargaImagenGrupo(const std::string& ruta, const std::string& tabla, ImagenGrupo& imagen) {
    const std::string nombre = trimBlanks(tabla);
    if (nombre == kTablaTextos) return CargaAjustesDeTablaTextoEventos(ruta, imagen);
    if (nombre == kTablaGrafico) return CargaAjustesDeTablaGrafico(ruta, imagen);
    if (nombre == kTablaEntradas) return CargaAjustesEntradasCTRL(ruta, imagen);
    return CargaAjustesDeTabla(ruta, tabla, imagen);
}
