#include "shell/ui/comandos.h"

#include "shell/ui/madre.h"

void InstalaComandos(Madre& madre) {
    (void)madre;
}
