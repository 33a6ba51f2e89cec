// The three manoeuvre condition forms (cnt_CondiActuacion, cnt_CondFallo,
// cnt_CondiExito): one class, one row of data each. The user picks the
// command bits (lst_lista1) and external states (lst_lista2) that take part;
// the condition list (lst_lista3) holds them, and a signal selected there
// must be 1, one left unselected must be 0.
#pragma once

#include <set>
#include <string>

#include "controlforms/ui/formulario_control.h"

class QListWidget;

class FormularioCondicionUi : public FormularioControlUi {
    Q_OBJECT
public:
    explicit FormularioCondicionUi(const FormularioCondicion& datos, QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;

    void lst_lista_Click();  // lst_lista1 and lst_lista2
    void lst_lista3_Click();

protected:
    void Carga() override;
    bool Guarda() override;

private:
    // Rebuilds the condition list from the two signal lists; a signal keeps
    // its mark (must be 1) while it stays picked. Marks go by name.
    void ActualizaListaCondicion();

    const FormularioCondicion& condicion_;
    QListWidget* lst_lista1_ = nullptr;
    QListWidget* lst_lista2_ = nullptr;
    QListWidget* lst_lista3_ = nullptr;
    std::set<std::string> marcas_;  // the names selected in lst_lista3
    std::set<std::string> avisados_;  // damaged records already reported, by Indice
};
