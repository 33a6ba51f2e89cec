/*
 * Turns a recorded page's text strokes into ink boxes and checks them against a frame and against
 * each other. CajasDe measures each stroke with a spare SuperficieGrabada set to that stroke's
 * font, so the boxes follow the surface's own metrics. FallosCajas then reports boxes outside the
 * frame and overlapping pairs, both with a 0.5 tolerance.
 */
#include "support/cajas_texto.h"

#include <algorithm>
#include <sstream>

namespace {

// Boxes that only touch, or that meet by rounding, do not overprint.
constexpr double kTolerancia = 0.5;

std::string Describe(const CajaTexto& c) {
    std::ostringstream texto;
    texto << '"' << c.texto << "\" (" << c.x0 << ", " << c.y0 << ")-(" << c.x1 << ", " << c.y1 << ")";
    return texto.str();
}

}  // namespace

std::vector<CajaTexto> CajasDe(const SuperficieGrabada& s) {
    std::vector<CajaTexto> cajas;
    // Used only for measuring. Its font is reset for each stroke because width and height depend
    // on it.
    SuperficieGrabada medida;
    for (const auto& trazo : s.trazos) {
        if (trazo.tipo != SuperficieGrabada::Trazo::Texto) continue;
        const auto primero = trazo.texto.find_first_not_of(' ');
        if (primero == std::string::npos) continue;
        const auto ultimo = trazo.texto.find_last_not_of(' ');
        const std::string tinta = trazo.texto.substr(primero, ultimo - primero + 1);
        medida.fuente = trazo.fuente;
        // Leading blanks move the box right by their width. At 10 points a blank is 10*20*0.55 =
        // 110, so "  A" drawn at x 0 starts at 220.
        const double x0 = trazo.x + medida.AnchoTexto(trazo.texto.substr(0, primero));
        // Blanks at either end leave no ink.
        cajas.push_back({x0, trazo.y, x0 + medida.AnchoTexto(tinta), trazo.y + medida.AltoTexto(tinta), tinta});
    }
    return cajas;
}

std::vector<std::string> FallosCajas(const std::vector<CajaTexto>& cajas, double izquierda, double arriba,
                                     double derecha, double abajo) {
    std::vector<std::string> fallos;
    for (const CajaTexto& c : cajas)
        if (c.x0 < izquierda - kTolerancia || c.y0 < arriba - kTolerancia || c.x1 > derecha + kTolerancia ||
            c.y1 > abajo + kTolerancia)
            fallos.push_back("outside the frame: " + Describe(c));
    std::vector<const CajaTexto*> orden;
    for (const CajaTexto& c : cajas) orden.push_back(&c);
    // Sorted by top, so the inner loop can stop at the first box that starts below the current
    // box's bottom; every later box starts lower still.
    std::sort(orden.begin(), orden.end(), [](const CajaTexto* a, const CajaTexto* b) { return a->y0 < b->y0; });
    for (std::size_t i = 0; i < orden.size(); ++i)
        for (std::size_t j = i + 1; j < orden.size() && orden[j]->y0 < orden[i]->y1 - kTolerancia; ++j) {
            const CajaTexto& a = *orden[i];
            const CajaTexto& b = *orden[j];
            // Counts as an overprint only when the horizontal overlap exceeds the tolerance, so
            // boxes that merely touch pass.
            if (a.x0 < b.x1 - kTolerancia && b.x0 < a.x1 - kTolerancia)
                fallos.push_back("overprint: " + Describe(a) + " and " + Describe(b));
        }
    return fallos;
}
