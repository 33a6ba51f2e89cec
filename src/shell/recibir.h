// Receiving a whole configuration from the connected relay from the main
// window: the File menu's "mnuRecibirAjustes" and the toolbar button
// "btnRecibirAjustes". The main window enables them only in relay connection
// mode.
#pragma once

// With a configuration open, asks where the settings go: into it (its
// working copy, and its file at once when it has one), into another file,
// or nowhere. With none open, receives into a file the user chooses and then
// opens it. Every failure ends with message 511 after the message of the
// step that failed; a cancelled question or file dialog ends quietly. When
// the settings reached the open configuration but its file could not be
// written, one message says so (they wait, unsaved, in the configuration).
// The whole command runs as a transfer (common/transferencia.h).
void RecibirAjustes();
