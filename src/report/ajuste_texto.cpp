#include "report/ajuste_texto.h"

#include <algorithm>
#include <numeric>

#include "common/superficie_pagina.h"
#include "common/utf8.h"

namespace {

// Byte offsets where the characters of a text start, and its length. The
// characters are those the program's UTF-8 reader finds, so a malformed byte
// is a character of its own and a cut never falls inside a character.
std::vector<std::size_t> Inicios(const std::string& texto) {
    std::vector<std::size_t> inicios;
    for (std::size_t i = 0; i < texto.size(); SiguienteCaracter(texto, i)) inicios.push_back(i);
    inicios.push_back(texto.size());
    return inicios;
}

std::string SinBlancosFinales(std::string texto) {
    while (!texto.empty() && texto.back() == ' ') texto.pop_back();
    return texto;
}

// The largest k in [bajo, alto] for which cabe(k) holds, cabe being true
// for the small ones and false from some k on, and taken to hold at bajo.
template <typename Cabe>
std::size_t MayorQueCabeEntre(std::size_t bajo, std::size_t alto, Cabe cabe) {
    while (bajo < alto) {
        const std::size_t medio = (bajo + alto + 1) / 2;
        if (cabe(medio))
            bajo = medio;
        else
            alto = medio - 1;
    }
    return bajo;
}

// The largest k in [0, n] for which cabe(k) holds.
template <typename Cabe>
std::size_t MayorQueCabe(std::size_t n, Cabe cabe) {
    return MayorQueCabeEntre(0, n, cabe);
}

// The same search started from `cerca`, a guess near the answer, with steps
// that double away from it: the texts it measures are about as long as the
// answer, not as long as n. Where cabe is as said, it finds what MayorQueCabe
// finds; cabe(0) is taken to hold and never asked.
template <typename Cabe>
std::size_t MayorQueCabeCerca(std::size_t n, std::size_t cerca, Cabe cabe) {
    if (n == 0) return 0;
    cerca = std::clamp<std::size_t>(cerca, 1, n);
    // cabe(bajo) holds, and no k above alto fits.
    std::size_t bajo = 0, alto = n;
    if (cabe(cerca)) {
        bajo = cerca;
        for (std::size_t paso = 1; bajo < alto; paso *= 2) {
            const std::size_t prueba = std::min(alto, bajo + paso);
            if (!cabe(prueba)) {
                alto = prueba - 1;
                break;
            }
            bajo = prueba;
        }
    } else {
        alto = cerca - 1;
        for (std::size_t paso = 1; paso < cerca; paso *= 2) {
            const std::size_t prueba = cerca - paso;
            if (cabe(prueba)) {
                bajo = prueba;
                break;
            }
            alto = prueba - 1;
        }
    }
    return MayorQueCabeEntre(bajo, alto, cabe);
}

// A hundredth of a twip spares a width that was measured and given back
// from losing to rounding.
bool Cabe(const SuperficiePagina& s, const std::string& texto, double ancho) {
    return s.AnchoTexto(texto) <= ancho + 0.01;
}

}  // namespace

std::string Recorta(const SuperficiePagina& s, const std::string& texto, double ancho) {
    if (Cabe(s, texto, ancho)) return texto;
    if (!Cabe(s, kElipsis, ancho)) return "";
    const std::vector<std::size_t> inicios = Inicios(texto);
    const auto inicio = [&](std::size_t k) { return SinBlancosFinales(texto.substr(0, inicios[k])) + kElipsis; };
    const std::size_t k =
        MayorQueCabe(inicios.size() - 1, [&](std::size_t k) { return Cabe(s, inicio(k), ancho); });
    return inicio(k);
}

std::string RecortaCentro(const SuperficiePagina& s, const std::string& texto, double ancho) {
    if (Cabe(s, texto, ancho)) return texto;
    if (!Cabe(s, kElipsis, ancho)) return "";
    const std::vector<std::size_t> inicios = Inicios(texto);
    const std::size_t n = inicios.size() - 1;
    // The file's name whole, after as much of the beginning as fits.
    const std::size_t barra = texto.rfind('/');
    if (barra != std::string::npos && barra > 0) {
        const std::string nombre = kElipsis + texto.substr(barra);
        if (Cabe(s, nombre, ancho)) {
            const auto conNombre = [&](std::size_t k) { return texto.substr(0, inicios[k]) + nombre; };
            const std::size_t hasta =
                static_cast<std::size_t>(std::lower_bound(inicios.begin(), inicios.end(), barra) - inicios.begin());
            return conNombre(MayorQueCabe(hasta, [&](std::size_t k) { return Cabe(s, conNombre(k), ancho); }));
        }
    }
    // k characters kept: the larger half from the end, where the name is.
    const auto extremos = [&](std::size_t k) {
        const std::size_t delante = k / 2, detras = k - delante;
        return texto.substr(0, inicios[delante]) + kElipsis + texto.substr(inicios[n - detras]);
    };
    const std::size_t k = MayorQueCabe(n, [&](std::size_t k) { return Cabe(s, extremos(k), ancho); });
    return extremos(k);
}

std::vector<std::string> Parte(const SuperficiePagina& s, const std::string& texto, double ancho, int maxLineas) {
    if (maxLineas < 1) return {};
    if (Cabe(s, texto, ancho)) return {texto};
    const auto maximo = static_cast<std::size_t>(maxLineas);
    std::vector<std::string> lineas;
    // The lines from the last one kept on, joined by blanks: the last line
    // is cut from them.
    std::string resto;
    // Once `resto` is too wide for a line, what follows only lengthens it and
    // cannot change where it is cut: the lines after it are not worked out.
    bool basta = false;
    const auto anade = [&](std::string nueva) {
        lineas.push_back(std::move(nueva));
        if (lineas.size() < maximo) return;
        resto += (lineas.size() == maximo ? "" : " ") + lineas.back();
        basta = lineas.size() > maximo && !Cabe(s, resto, ancho);
    };
    std::string linea;
    // Pieces of a long word are about as long as the piece before them.
    std::size_t largoPieza = 1;
    std::size_t i = 0;
    while (i < texto.size() && !basta) {
        if (texto[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t fin = texto.find(' ', i);
        if (fin == std::string::npos) fin = texto.size();
        const std::string palabra = texto.substr(i, fin - i);
        i = fin;
        const bool sola = linea.empty();
        std::string junto = sola ? palabra : linea + " " + palabra;
        if (Cabe(s, junto, ancho)) {
            linea = std::move(junto);
            continue;
        }
        if (!sola) {
            anade(std::move(linea));
            linea.clear();
            if (basta) break;
            if (Cabe(s, palabra, ancho)) {
                linea = palabra;
                continue;
            }
        }
        // A word wider than a whole line goes in pieces, each the longest
        // beginning of what is left that fits (one character at least). Only
        // the beginnings near a piece's length are measured, never the whole
        // rest of the word: that made a long word's cost grow with the
        // square of its length.
        const std::vector<std::size_t> inicios = Inicios(palabra);
        const std::size_t caracteres = inicios.size() - 1;
        std::size_t desde = 0;
        while (!basta) {
            const auto pieza = [&](std::size_t k) {
                return palabra.substr(inicios[desde], inicios[desde + k] - inicios[desde]);
            };
            const std::size_t quedan = caracteres - desde;
            const std::size_t k = MayorQueCabeCerca(quedan, largoPieza,
                                                    [&](std::size_t k) { return Cabe(s, pieza(k), ancho); });
            if (k == quedan) {
                linea = pieza(k);  // what is left fits
                break;
            }
            largoPieza = std::max<std::size_t>(k, 1);
            anade(pieza(largoPieza));
            desde += largoPieza;
        }
    }
    if (!basta && !linea.empty()) anade(std::move(linea));
    if (lineas.size() > maximo) {
        lineas.resize(maximo);
        lineas.back() = Recorta(s, resto, ancho);
    }
    return lineas;
}

std::vector<double> AnchosColumnas(const std::vector<double>& base, const std::vector<double>& necesario,
                                   double disponible) {
    const std::size_t n = std::min(base.size(), necesario.size());
    std::vector<double> anchos(n);
    for (std::size_t i = 0; i < n; ++i) anchos[i] = std::max(base[i], necesario[i]);
    if (std::accumulate(anchos.begin(), anchos.end(), 0.0) <= disponible) return anchos;

    const double totalNecesario = std::accumulate(necesario.begin(), necesario.begin() + static_cast<long>(n), 0.0);
    if (totalNecesario <= disponible) {
        // What the texts need, and the room left shared out in proportion to
        // what each column lacks of its class width.
        double falta = 0;
        for (std::size_t i = 0; i < n; ++i) falta += std::max(0.0, base[i] - necesario[i]);
        const double holgura = disponible - totalNecesario;
        for (std::size_t i = 0; i < n; ++i)
            anchos[i] = necesario[i] + (falta > 0 ? std::max(0.0, base[i] - necesario[i]) * holgura / falta : 0);
        return anchos;
    }

    // Too little room: the columns whose texts need more than a common width
    // are cut down to it, the others keep what they need.
    std::vector<std::size_t> orden(n);
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    std::sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return necesario[a] < necesario[b]; });
    double resto = disponible;
    std::size_t quedan = n;
    double comun = 0;
    for (std::size_t i : orden) {
        comun = resto / static_cast<double>(quedan);
        if (necesario[i] > comun) break;
        resto -= necesario[i];
        --quedan;
    }
    for (std::size_t i = 0; i < n; ++i) anchos[i] = std::min(necesario[i], comun);
    return anchos;
}
