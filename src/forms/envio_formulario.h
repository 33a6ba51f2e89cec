// The send button of a settings form: the form's own tables, from the
// working copy, to the connected relay between the CPU mode words 0 and 1.
#pragma once

#include <string>
#include <vector>

// Sends every table of `tablas` whose group the model has, in the model's
// group order, with the group senders of the link. `titulo` is the form's
// caption, shown in the progress window's title. Outcomes, each with its
// message: not connected (nothing done); the model has none of the tables
// (nothing sent, the relay untouched); mode word 0 not written (nothing
// sent); a table failed (later ones not sent, mode word 1 not written: the
// CPUs stay in settings mode, and the message names the tables sent); mode
// word 1 not written; success. True only on success.
bool EnviaTablasFormulario(const std::string& titulo, const std::vector<std::string>& tablas);
