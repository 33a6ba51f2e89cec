// Wires each feature's commands and forms into the main window. Every
// feature adds its own lines here; main() and the GUI tests call it once,
// before the start-up runs (the first run already needs the options dialog).
#pragma once

class Madre;

void InstalaComandos(Madre& madre);
