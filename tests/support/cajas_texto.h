// The boxes that the texts of a drawn page take, and the checks the report's
// layout must pass on them: no two texts overprint each other, and none
// leaves the page's frame.
#pragma once

#include <string>
#include <vector>

#include "support/superficie_grabada.h"

struct CajaTexto {
    double x0, y0, x1, y1;
    std::string texto;
};

// The texts a recording surface holds, each measured as the surface
// measures it.
std::vector<CajaTexto> CajasDe(const SuperficieGrabada& s);

// One line per fault: two boxes that overlap, or a box outside the frame
// from (izquierda, arriba) to (derecha, abajo).
std::vector<std::string> FallosCajas(const std::vector<CajaTexto>& cajas, double izquierda, double arriba,
                                     double derecha, double abajo);
