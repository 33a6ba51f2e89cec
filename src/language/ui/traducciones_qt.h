// Qt's own texts (the standard buttons Yes, No, Cancel, OK; the context
// menus of text boxes) in the program's language, from the translations Qt
// ships (Debian package qt6-translations-l10n).
#pragma once

#include <QString>
#include <cstdint>

// Puts Qt's texts into dictionary language `idioma` (0 English, Qt's own; 1
// Spanish, read from `carpeta`, by default Qt's translations folder), in
// place of those installed before. False, with Qt's English texts, when the
// language has no Qt translation there; the program runs on either way.
bool CargaTraduccionesQt(std::uint8_t idioma, const QString& carpeta = {});
