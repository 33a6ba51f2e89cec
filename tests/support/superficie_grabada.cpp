/*
 * Records drawing calls as Trazo entries and measures text with fixed metrics. Imprime moves a
 * cursor down line by line, and Limpia records a clear and resets that cursor. Textos reads the
 * text strokes back in drawing order.
 */
#include "support/superficie_grabada.h"

#include "common/utf8.h"

// Characters, not bytes, as the program's UTF-8 reader finds them: a
// malformed byte takes the room of the replacement character drawn for it.
double SuperficieGrabada::AnchoTexto(const std::string& texto) const {
    // At 10 points each character is 10*20*0.55 = 110 wide, so "año" measures 330 whatever its
    // byte count.
    return static_cast<double>(Caracteres(texto).size()) * fuente.puntos * 20 * 0.55;
}

double SuperficieGrabada::AltoTexto(const std::string&) const {
    return fuente.puntos * 20 * 1.2;
}

void SuperficieGrabada::Imprime(const std::string& texto) {
    // An empty line leaves no stroke, but it still moves the cursor down one line height and back
    // to the left edge.
    if (!texto.empty()) trazos.push_back({Trazo::Texto, x, y, 0, 0, texto, fuente});
    x = 0;
    y += AltoTexto(texto);
}

void SuperficieGrabada::Linea(double x1, double y1, double x2, double y2) {
    trazos.push_back({Trazo::Linea, x1, y1, x2, y2, {}, fuente});
}

void SuperficieGrabada::Glifo(double gx, double gy, int n) {
    trazos.push_back({Trazo::Glifo, gx, gy, gx + kAnchoGlifo, gy + kAltoGlifo, {}, fuente, n});
}

void SuperficieGrabada::Logo(double lx, double ly) {
    trazos.push_back({Trazo::Logo, lx, ly, 0, 0, {}, fuente});
}

void SuperficieGrabada::Limpia() {
    trazos.push_back({Trazo::Limpia, 0, 0, 0, 0, {}, fuente});
    x = y = 0;
}

std::vector<std::string> SuperficieGrabada::Textos() const {
    std::vector<std::string> textos;
    for (const Trazo& t : trazos)
        if (t.tipo == Trazo::Texto) textos.push_back(t.texto);
    return textos;
}
