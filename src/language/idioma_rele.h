// The language of the relay model's own display, which decides the wording
// of the few marker texts the program places on it.
#pragma once

// Sets gIdiomaRele to the first language of gNombresIdiomas whose name
// contains the first four letters (any case) of field Idioma of the model's
// table "QZ_tarvo IdiomaRele"; 0 when none does, when the model has no such
// table or when it cannot be read. Only a model database that cannot be
// opened is reported (by ExisteTabla).
void LeeIdiomaRele();
