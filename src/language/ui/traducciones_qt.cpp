/*
 * Replaces the QTranslator that puts Qt's built-in texts into the program's language, with at most
 * one installed at a time.
 */
#include "language/ui/traducciones_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

// The name Qt's translation files give each dictionary language; English is
// Qt's own.
const char* CodigoIdioma(std::uint8_t idioma) {
    switch (idioma) {
        case 1: return "es";
        default: return nullptr;
    }
}

}  // namespace

bool CargaTraduccionesQt(std::uint8_t idioma, const QString& carpeta) {
    // Kept for the whole run so Qt holds a valid pointer. The previous translator is removed
    // first, so a failed or English load leaves Qt's English texts.
    static std::unique_ptr<QTranslator> instalado;
    if (instalado) {
        QCoreApplication::removeTranslator(instalado.get());
        instalado.reset();
    }
    const char* codigo = CodigoIdioma(idioma);
    // Language 0 needs no file and reports success; any other language without a code reports
    // failure.
    if (codigo == nullptr) return idioma == 0;
    auto traductor = std::make_unique<QTranslator>();
    const QString donde = carpeta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : carpeta;
    if (!traductor->load(QStringLiteral("qtbase_") + QLatin1String(codigo), donde)) return false;
    QCoreApplication::installTranslator(traductor.get());
    instalado = std::move(traductor);
    return true;
}
