/*
 * Keeps a tab bar in step with a list of group numbers, where tab i shows grupos_[i], and lays out
 * the sixteen mask check boxes. Pon and PonPrimeros rebuild the tabs with signals blocked. Titula
 * captions them. Elige selects a group's tab, adding a trailing tab of its own for a group that is
 * not listed, after dropping any earlier one, so at most one such tab exists.
 */
#include "forms/ui/pestanas_grupos.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTabBar>

#include "common/diccionario.h"

namespace {

// Dictionary texts: the caption of listed tabs, and the caption of the added tab of an unlisted
// group.
constexpr std::int16_t kTextoGrupo = 524;
constexpr std::int16_t kTextoGrupoPropio = 3501;

}  // namespace

void PestanasGrupos::Pon(const std::vector<int>& grupos) {
    // Blocked so that removing and adding tabs does not send current-tab changes to the form.
    const QSignalBlocker bloqueo(barra_);
    while (barra_->count() > 0) barra_->removeTab(0);
    grupos_ = grupos;
    propia_ = false;
    for (std::size_t i = 0; i < grupos_.size(); ++i) barra_->addTab(QString());
}

void PestanasGrupos::PonPrimeros(int n) {
    // A negative n gives no tabs; n = 3 gives groups {0, 1, 2}.
    std::vector<int> grupos(static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t g = 0; g < grupos.size(); ++g) grupos[g] = static_cast<int>(g);
    Pon(grupos);
}

void PestanasGrupos::Titula() {
    // The added tab keeps the caption Elige gave it; the others are numbered by position (i + 1),
    // not by group.
    const int n = Pestanas() - (propia_ ? 1 : 0);
    for (int i = 0; i < n; ++i) barra_->setTabText(i, QString::fromStdString(gDiccionario.Texto(kTextoGrupo, i + 1)));
}

void PestanasGrupos::Elige(int grupo) {
    const QSignalBlocker bloqueo(barra_);
    if (propia_) {
        // The earlier added tab goes first, so at most one added tab exists.
        barra_->removeTab(barra_->count() - 1);
        grupos_.pop_back();
        propia_ = false;
    }
    auto encontrado = std::find(grupos_.begin(), grupos_.end(), grupo);
    if (encontrado == grupos_.end()) {
        // For example, with groups {0, 1, 2} and grupo 5, the group is appended as tab 3 and
        // captioned with 6.
        grupos_.push_back(grupo);
        propia_ = true;
        barra_->addTab(QString::fromStdString(gDiccionario.Texto(kTextoGrupoPropio, grupo + 1)));
        encontrado = grupos_.end() - 1;
    }
    barra_->setCurrentIndex(static_cast<int>(encontrado - grupos_.begin()));
}

int PestanasGrupos::Grupo(int pestana) const {
    // Also -1 when the bar has no current tab (index -1).
    if (pestana < 0 || pestana >= Pestanas()) return -1;
    return grupos_[static_cast<std::size_t>(pestana)];
}

int PestanasGrupos::GrupoActual() const {
    return Grupo(barra_->currentIndex());
}

int FilaCasilla(int k) {
    // Two columns of eight (0-7 left, 8-15 right), each in two blocks of four.
    const int enColumna = k % 8;
    // Block rows 0-3 and 5-8, leaving row 4 as a gap: k = 5 gives 5 % 8 = 5, which is at least 4,
    // so row 6; k = 13 also gives row 6, in the right column.
    return enColumna + (enColumna >= 4 ? 1 : 0);
}

int ColumnaCasilla(int k, int primeraColumna) {
    // The right column is three grid columns further, leaving room for its value buttons one
    // column to the left.
    return primeraColumna + (k < 8 ? 0 : 3);
}

std::array<QCheckBox*, 16> CasillasMascara(QWidget* padre, QGridLayout* rejilla, int primeraColumna) {
    std::array<QCheckBox*, 16> casillas{};
    for (int k = 0; k < 16; ++k) {
        auto* casilla = new QCheckBox(padre);
        casilla->setObjectName(QString("chk_mascara(%1)").arg(k));
        casilla->setMinimumWidth(220);
        rejilla->addWidget(casilla, FilaCasilla(k), ColumnaCasilla(k, primeraColumna));
        casillas[static_cast<std::size_t>(k)] = casilla;
    }
    // Row 4 is the gap between the two blocks of four.
    rejilla->setRowMinimumHeight(4, 12);
    return casillas;
}
