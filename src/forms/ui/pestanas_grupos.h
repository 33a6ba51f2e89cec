// What the forms that pick signals out of a group of sixteen share: the tab
// strip of the groups and the sixteen mask boxes. A record whose group no
// tab shows (a configuration made for a larger model, a damaged file) gets a
// tab of its own while it is shown, so that it is shown and saved back as
// the same group instead of silently moving to group 0.
#pragma once

#include <array>
#include <vector>

class QCheckBox;
class QGridLayout;
class QTabBar;
class QWidget;

class PestanasGrupos {
public:
    explicit PestanasGrupos(QTabBar* barra) : barra_(barra) {}
    // One tab per group, in order, without captions yet.
    void Pon(const std::vector<int>& grupos);
    // Tabs for the groups 0 to n - 1.
    void PonPrimeros(int n);
    // Captions the tabs with their 1-based numbers.
    void Titula();
    // Selects the tab of `grupo`, adding one for it when none shows it.
    void Elige(int grupo);
    // The group the tab shows; -1 for no tab.
    int Grupo(int pestana) const;
    int GrupoActual() const;
    int Pestanas() const { return static_cast<int>(grupos_.size()); }

private:
    QTabBar* barra_;
    std::vector<int> grupos_;
    bool propia_ = false;  // the last tab is the shown record's own
};

// The sixteen mask boxes in two columns of eight, in `padre`'s grid, box k
// named "chk_mascara(k)". Forms with value buttons put them in the columns
// before the boxes (primeraColumna 1).
std::array<QCheckBox*, 16> CasillasMascara(QWidget* padre, QGridLayout* rejilla, int primeraColumna);
// The grid row and column of box k (or, one column to the left, of its value button).
int FilaCasilla(int k);
int ColumnaCasilla(int k, int primeraColumna);
