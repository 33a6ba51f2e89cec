/*
 * Builds the debug-mode communication monitor. It holds two read-only logs in the system's
 * fixed-pitch font, each with its vertical scroll bar always shown. Each log is followed by a
 * right-aligned button wired straight to that log's clear() slot. The window is modeless and opens
 * at 560 by 440, with both logs sharing the spare height equally. Callers reach the logs through
 * Text1() and Text2().
 */
#include "shell/ui/debug_com.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/place_form.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"

namespace {

QPlainTextEdit* Registro(const QString& nombre, QWidget* padre) {
    auto* texto = new QPlainTextEdit(padre);
    texto->setObjectName(nombre);
    texto->setReadOnly(true);
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed-pitch font keeps the characters of every line in columns.
    texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return texto;
}

}  // namespace

DebugCom::DebugCom(QWidget* parent)
    : QDialog(parent),
      Text1_(Registro("Text1", this)),
      Text2_(Registro("Text2", this)),
      Command1_(new QPushButton(QString::fromUtf8("Limpiar buffer de envio"), this)),
      Command2_(new QPushButton(QString::fromUtf8("Limpiar buffer de recepción"), this)) {
    setObjectName("DebugCom");
    setWindowTitle("Debug   Comunicacion");
    setModal(false);
    Command1_->setObjectName("Command1");
    Command2_->setObjectName("Command2");
    // Neither clear button can become the default, so Enter never empties a log.
    Command1_->setAutoDefault(false);
    Command2_->setAutoDefault(false);
    connect(Command1_, &QPushButton::clicked, Text1_, &QPlainTextEdit::clear);
    connect(Command2_, &QPushButton::clicked, Text2_, &QPlainTextEdit::clear);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(Text1_, 1);
    columna->addWidget(Command1_, 0, Qt::AlignRight);
    columna->addSpacing(6);
    columna->addWidget(Text2_, 1);
    columna->addWidget(Command2_, 0, Qt::AlignRight);
    // resize rather than setFixedSize, so the user can enlarge the window and its logs.
    resize(560, 440);
}

void DebugCom::Form_Load() {
    PlaceForm(this, placement::kCentro);
    PonTextosIdioma("DEPURA", this);
}
