#include "link/decodificacion_grafico.h"

#include <algorithm>

#include "common/comm_windows.h"
#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/listas_grafico.h"
#include "common/pagina_437.h"
#include "configdb/listas_grafico.h"
#include "link/comunicaciones_enviar.h"
#include "link/comunicaciones_general.h"
#include "link/comunicaciones_recibir.h"
#include "link/conversiones.h"
#include "link/decodificacion_comun.h"
#include "link/fila_grafico.h"
#include "platform/db.h"
#include "platform/ui.h"

using common::trimBlanks;

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoSinFinal = 3590;  // blocks read

const char* const kTablaGrafico = "Grafico COMU";

constexpr int kPalabrasBloque = 12;
constexpr std::size_t kDigitosRegistro = 24;
// Records the reader and the decoder look at, at most: those of 2000 blocks
// of 12 words, 3 words a record.
constexpr std::size_t kRegistrosMaximo = kBloquesGraficoMaximo * kPalabrasBloque / 3;
// Rows the editor lets a user place. A relay set by another tool may hold
// more; every valid object it has is received all the same.
constexpr long long kFilasMaximo = 64;
// Blocks a display of that many rows and its end record take: the group bar's 100 %.
constexpr long long kBloquesEditor = ((kFilasMaximo + 1) * 3 + kPalabrasBloque - 1) / kPalabrasBloque;

// Identifiers that do not come from the counter.
constexpr std::int16_t kIdentificadorFichero = 2000;

// Kinds (field apaN2) given by the decoding itself.
constexpr std::int16_t kTipoTexto = 21;
constexpr std::int16_t kTipoMarcador = 20;
constexpr std::int16_t kTipoContadorAnalogico = 43;
constexpr std::int16_t kTipoAnalogico = 46;

// Byte b (0-11) of a 24-digit record.
int Byte(const std::string& registro, int b) {
    return std::stoi(registro.substr(static_cast<std::size_t>(2 * b), 2), nullptr, 16);
}

// A 16-bit number from bytes b and b+1, low byte first, signed.
std::int16_t Palabra(const std::string& registro, int b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Byte(registro, b) | Byte(registro, b + 1) << 8));
}

// The text of bytes desde..hasta up to the first 0, in the display's
// character set.
std::string Caracteres(const std::string& registro, int desde, int hasta) {
    std::string bytes;
    for (int b = desde; b <= hasta; ++b) {
        const int c = Byte(registro, b);
        if (c == 0) break;
        bytes += static_cast<char>(c);
    }
    return TextoDesdePagina437(bytes);
}

bool Valido(const std::string& registro) {
    return (Byte(registro, 1) & 4) != 0;
}

// Adds the rows of one received display, counting them.
class Filas {
public:
    explicit Filas(db::Recordset& rs) : rs_(rs) {}

    // The common start of a row: identifier, kind, code and cpu byte.
    void Nueva(std::int16_t id, std::int16_t tipo, const std::string& registro) {
        ++filas_;
        rs_.addNew();
        rs_.setField("Identificador", id);
        rs_.setField("apaN2", tipo);
        rs_.setField("apa", Byte(registro, 0));
        rs_.setField("cpu", Byte(registro, 1));
    }
    // Row, column, page and the image; stores the row.
    void Guarda(const std::string& registro) {
        rs_.setField("x", Byte(registro, 9));
        rs_.setField("y", Byte(registro, 10));
        rs_.setField("pag", Byte(registro, 11));
        rs_.setField("Codificacion", registro);
        rs_.update();
    }
    db::Recordset& rs() { return rs_; }
    long long filas() const { return filas_; }

private:
    db::Recordset& rs_;
    long long filas_ = 0;
};

// The five family decoders: each adds the row of a valid record (the file
// name whatever its byte 1 holds).
void DecodificaObjetoAparamenta(Filas& f, std::int16_t id, std::int16_t tipo, const std::string& r) {
    if (!Valido(r)) return;
    f.Nueva(id, tipo, r);
    f.rs().setField("oper_b", Palabra(r, 2));
    f.rs().setField("oper_c", Palabra(r, 4));
    f.rs().setField("oper_d", Palabra(r, 6));
    f.rs().setField("donde", Byte(r, 8));
    f.Guarda(r);
}

void DecodificaObjetoSimbolo(Filas& f, std::int16_t id, std::int16_t tipo, const std::string& r) {
    if (Byte(r, 0) != 128 && !Valido(r)) return;
    f.Nueva(id, tipo, r);
    f.rs().setField("txt", Caracteres(r, 2, 7));
    f.rs().setField("donde", Byte(r, 8));
    f.Guarda(r);
}

void DecodificaObjetoTexto(Filas& f, std::int16_t id, std::int16_t tipo, const std::string& r) {
    if (!Valido(r)) return;
    f.Nueva(id, tipo, r);
    f.rs().setField("txt", Caracteres(r, 2, 8));
    f.Guarda(r);
}

void DecodificaObjetoMedida(Filas& f, std::int16_t id, std::int16_t tipo, const std::string& r) {
    if (!Valido(r)) return;
    f.Nueva(id, tipo, r);
    f.rs().setField("txt_m", Caracteres(r, 2, 6));
    f.rs().setField("unidad_m", Byte(r, 7));
    const int donde = Byte(r, 8);
    f.rs().setField("donde", donde);
    for (const PuntoMedida& p : PMed) {
        if (p.Indice == -1) break;
        if (p.Donde == donde) {
            f.rs().setField("txt_u", p.Unidades);
            break;
        }
    }
    f.Guarda(r);
}

void DecodificaObjetoEstado(Filas& f, std::int16_t id, std::int16_t tipo, const std::string& r) {
    if (!Valido(r)) return;
    f.Nueva(id, tipo, r);
    f.rs().setField("txtb0", Caracteres(r, 2, 4));
    f.rs().setField("txtb1", Caracteres(r, 5, 7));
    f.rs().setField("donde", Byte(r, 8));
    f.Guarda(r);
}

// The function marker: its two texts, no valid-bit test.
void DecodificaMarcador(Filas& f, std::int16_t id, const std::string& r) {
    f.Nueva(id, kTipoMarcador, r);
    f.rs().setField("txtb0", Caracteres(r, 2, 3));
    f.rs().setField("txtb1", Caracteres(r, 4, 7));
    f.Guarda(r);
}

// The kind of a display character with a palette button; -1 for any other code.
std::int16_t TipoCaracter(int codigo) {
    for (const ObjetoDisponible& o : ObjetosTexto)
        if (o.Codigo == codigo && o.Boton != -1) return o.CodigoObjeto;
    return -1;
}

// A text record as the editor stores texts: each display character that has
// a palette button an object of its own, the characters between them runs
// of text. Returns the identifier counter after the objects.
std::int16_t DivideTexto(Filas& f, std::int16_t id, const std::string& r) {
    const int columna = Byte(r, 10);
    int p = 0;
    while (p < 7) {
        ++p;
        const int c = Byte(r, p + 1);
        if (c == 0) break;
        std::string bytes(1, static_cast<char>(c));
        const int desde = p;
        std::int16_t tipo = TipoCaracter(c);
        if (tipo == -1) {
            tipo = kTipoTexto;
            while (p < 7) {
                const int siguiente = Byte(r, p + 2);
                if (siguiente == 0 || TipoCaracter(siguiente) != -1) break;
                bytes += static_cast<char>(siguiente);
                ++p;
            }
        }
        std::string pieza = r.substr(0, 4);
        for (std::size_t k = 0; k < 7; ++k)
            pieza += ByteAHex(k < bytes.size() ? static_cast<std::uint8_t>(bytes[k]) : 0);
        pieza += r.substr(18, 2) + ByteAHex(static_cast<std::uint8_t>(columna + desde - 1)) + r.substr(22, 2);
        DecodificaObjetoTexto(f, id, tipo, pieza);
        ++id;
    }
    return id;
}

}  // namespace

std::int16_t LeeGrupoGrafico(std::string& imagen, int bloquesMaximo) {
    const GrupoCONST* grupo = GrupoDeTabla(kTablaGrafico);
    if (!grupo) return 0;

    common::CommMonitor& monitor = common::commMonitor();
    if (gDepuracion) {
        monitor.Text2(monitor.Text2() + kTablaGrafico + " ,  CPU=" + std::to_string(grupo->CPU) +
                      " , GRUPO=" + std::to_string(grupo->GRUPO) + " , " + " : " + "\r\n");
        monitor.refresh();
    }

    imagen.clear();
    for (int b = 1; b <= bloquesMaximo; ++b) {
        // How far a display the editor could have made has come; a longer
        // one keeps the bar full.
        common::progressWindow().PerCntCur(Porcentaje(std::min<long long>(b, kBloquesEditor), kBloquesEditor));
        ui::current().processEvents();

        BloqueRele bloque;
        bloque.NumeroRele = static_cast<std::int16_t>(gNumeroRele);
        bloque.CPU = static_cast<std::uint8_t>(grupo->CPU);
        bloque.GRUPO = static_cast<std::uint8_t>(grupo->GRUPO);
        bloque.SubFuncion = 0;
        bloque.NumeroBloque = static_cast<std::int16_t>(b);
        bloque.NumeroPalabras = kPalabrasBloque;
        const std::int16_t leido = LeeBloque(bloque);
        if (leido <= 0) {
            MuestraErrorComunicacion(leido);
            return 0;
        }
        for (int k = 0; k < kPalabrasBloque; ++k) {
            const std::string palabra = LongAHex(bloque.Palabras[static_cast<std::size_t>(k)]);
            imagen += palabra;
            // A record starts every third word; object code 0 ends the list.
            if (k % 3 == 0 && palabra.compare(0, 2, "00") == 0) {
                if (gDepuracion) {
                    monitor.Text2(monitor.Text2() + "\r\n");
                    monitor.refresh();
                }
                return 1;
            }
            if (gDepuracion) {
                monitor.Text2(monitor.Text2() + palabra + " ");
                monitor.refresh();
            }
        }
    }
    // Without its end the list cannot be told from noise: nothing of it is kept.
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoSinFinal, bloquesMaximo), ui::Buttons::Ok, ui::Icon::Critical,
                gDiccionario.Texto(kTextoTitulo));
    return 0;
}

void DecodificaGrafico(db::Database& bd, const std::string& imagen) {
    bd.execute("DELETE FROM " + db::quoteName(kTablaGrafico));
    auto rs = bd.openRecordset(kTablaGrafico, db::RecordsetType::Dynaset);
    Filas filas(*rs);
    std::int16_t id = 1;
    bool trasManiobra = false;  // the record before was a manoeuvre's
    for (std::size_t n = 0; n <= kRegistrosMaximo; ++n) {
        const std::size_t desde = n * kDigitosRegistro;
        if (desde + kDigitosRegistro > imagen.size()) break;
        const std::string registro = imagen.substr(desde, kDigitosRegistro);
        const int codigo = Byte(registro, 0);
        if (codigo == 0) break;
        const bool textoDeManiobra = trasManiobra;
        trasManiobra = false;
        const CodigoObjeto* c = CodigoObjetoDe(codigo);
        if (!c) continue;
        switch (c->accion) {
        case AccionGrafico::Aparamenta: DecodificaObjetoAparamenta(filas, id++, c->tipo, registro); break;
        case AccionGrafico::Simbolo: DecodificaObjetoSimbolo(filas, id++, c->tipo, registro); break;
        case AccionGrafico::Texto: DecodificaObjetoTexto(filas, id++, c->tipo, registro); break;
        case AccionGrafico::Medida: DecodificaObjetoMedida(filas, id++, c->tipo, registro); break;
        case AccionGrafico::Estado: DecodificaObjetoEstado(filas, id++, c->tipo, registro); break;
        case AccionGrafico::Marcador: DecodificaMarcador(filas, id++, registro); break;
        case AccionGrafico::Division:
            // A manoeuvre's text is one row with the manoeuvre's identifier,
            // whatever characters it holds: split, it would fall apart into
            // objects the editor does not tie to the manoeuvre.
            if (textoDeManiobra)
                DecodificaObjetoTexto(filas, id++, kTipoTexto, registro);
            else
                id = DivideTexto(filas, id, registro);
            break;
        case AccionGrafico::Analogico: {
            const std::int16_t tipo = registro[12] == '4' ? kTipoContadorAnalogico : kTipoAnalogico;
            const long long antes = filas.filas();
            DecodificaObjetoMedida(filas, id++, tipo, registro);
            if (filas.filas() > antes) {
                rs->moveLast();
                rs->edit();
                rs->setField("txt_m", registro.substr(4, 10));
                rs->update();
            }
            break;
        }
        case AccionGrafico::Maniobra:
            DecodificaObjetoAparamenta(filas, id, c->tipo, registro);
            trasManiobra = true;
            break;
        case AccionGrafico::Fichero: DecodificaObjetoSimbolo(filas, kIdentificadorFichero, c->tipo, registro); break;
        }
    }
}

std::int16_t LeeGraficoCOMU(const std::string& ruta) {
    std::string imagen;
    if (LeeGrupoGrafico(imagen) == 0) return 0;
    // The display characters with a palette button and the measurement
    // points' units; each loader reports its own failure.
    CargaTodosObjetos();
    CargaMedidas();
    return decodificacion::DecodificaImagen("LeeGraficoCOMU", imagen, ruta,
                                            [](db::Database& bd, std::string_view hex) {
                                                DecodificaGrafico(bd, std::string(hex));
                                            });
}
