// Sending a whole configuration to the connected relay from the main window:
// the File menu's "mnuEnviarAjustes" and the toolbar button
// "btnEnviarAjustes". The main window enables them only in relay connection
// mode. (Receiving is in shell/recibir.h.)
#pragma once

// Asks whether to send the open configuration (its working copy, unsaved
// changes included) or another file of the relay's model, sends every
// settings group of it with EnviaTodosGrupos, and reports a failure with
// message 508. The configuration and its files are not changed.
void EnviarAjustes();
