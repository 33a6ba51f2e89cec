// The send button of a settings form: the form's own tables, from the
// working copy, to the connected relay between the CPU mode words 0 and 1.
#pragma once

#include <string>
#include <vector>

// Sends every table of `tablas` whose group the model has, in the model's
// group order, with EnviaGrupos of the link. `titulo` is the form's caption,
// shown in the progress window's title. Before that: not connected (nothing
// done) and a model with none of the tables (nothing sent, the relay
// untouched) are each said with their own message. True only on success.
bool EnviaTablasFormulario(const std::string& titulo, const std::vector<std::string>& tablas);
