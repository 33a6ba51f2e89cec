#include "common/transferencia.h"

namespace {

int transferencias = 0;  // nested guards count once each

}  // namespace

bool TransferenciaEnCurso() {
    return transferencias > 0;
}

GuardaTransferencia::GuardaTransferencia() {
    ++transferencias;
}

GuardaTransferencia::~GuardaTransferencia() {
    --transferencias;
}
