// Whether a transfer with the relay is running. The link's send and receive
// hold a GuardaTransferencia from their first request to their last reply;
// the main window asks TransferenciaEnCurso before it runs any command, so
// that the window events a transfer lets run cannot start another one, close
// the port or end the program under it.
#pragma once

bool TransferenciaEnCurso();

class GuardaTransferencia {
public:
    GuardaTransferencia();
    ~GuardaTransferencia();
    GuardaTransferencia(const GuardaTransferencia&) = delete;
    GuardaTransferencia& operator=(const GuardaTransferencia&) = delete;
};
