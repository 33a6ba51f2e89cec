// The display editor's print button: the display number, Qt's print dialog
// (a printer, or a PDF file, with the number of copies), then the sheet of
// display/impresion_grafico.h drawn on the printer.
#pragma once

#include <QImage>
#include <functional>

class QPrinter;
class QWidget;

// The printer dialog: false when the user cancels it. The program shows
// Qt's QPrintDialog; tests put in one that chooses a PDF file.
using DialogoImpresora = std::function<bool(QPrinter& impresora, QWidget* padre)>;
void InstalaDialogoImpresora(DialogoImpresora dialogo);  // empty: Qt's dialog again

// Prints the display sheet of the open configuration. True when the sheet
// went to the printer; false when the number dialog was closed without a
// number (nothing printed, nothing said), or after a message when the
// printer dialog was cancelled or the print failed.
bool ImprimeDisplay(QWidget* padre);

// The maker's logo of the sheet's header.
QImage LogoImpresion();
