-- Configuration tables of the program database "qz_tarvo32.dat": every
-- settings group table any relay model can have, each with its full number
-- of default rows, and the tables every configuration keeps. A new
-- configuration is a copy of this file cut down to one model.
-- Declared types and index names follow the database layer (see tablas.sql).
-- Group tables whose rows have a setting name keep it in NombreAjuste (the
-- English default) and once per language in "NombreAjuste" followed by the
-- language's suffix (row 9999 of Idioma).

-- A configuration gives back the pages of the tables it drops as it drops
-- them, so a new one is compact without being rebuilt. This must come before
-- the first table.
PRAGMA auto_vacuum = FULL;

-- Protection inputs: the function each input performs (index into the model's
-- function list) and its text.
CREATE TABLE "Entradas PROT" (
    Indice INTEGER NOT NULL,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    ValorEntrada SMALLINT NOT NULL DEFAULT 0,
    ValorTextoEntrada ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE DEFAULT '',
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Entradas PROT.PrimaryKey" ON "Entradas PROT" ("Indice" /* primary key */);

-- Protection AND gates: a signal group, the signals used (mask) and their
-- required values.
CREATE TABLE "ANDs PROT" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Valor1 BOOLEAN NOT NULL DEFAULT 0,
    Valor2 BOOLEAN NOT NULL DEFAULT 0,
    Valor3 BOOLEAN NOT NULL DEFAULT 0,
    Valor4 BOOLEAN NOT NULL DEFAULT 0,
    Valor5 BOOLEAN NOT NULL DEFAULT 0,
    Valor6 BOOLEAN NOT NULL DEFAULT 0,
    Valor7 BOOLEAN NOT NULL DEFAULT 0,
    Valor8 BOOLEAN NOT NULL DEFAULT 0,
    Valor9 BOOLEAN NOT NULL DEFAULT 0,
    Valor10 BOOLEAN NOT NULL DEFAULT 0,
    Valor11 BOOLEAN NOT NULL DEFAULT 0,
    Valor12 BOOLEAN NOT NULL DEFAULT 0,
    Valor13 BOOLEAN NOT NULL DEFAULT 0,
    Valor14 BOOLEAN NOT NULL DEFAULT 0,
    Valor15 BOOLEAN NOT NULL DEFAULT 0,
    Valor16 BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "ANDs PROT.PrimaryKey" ON "ANDs PROT" ("Indice" /* primary key */);

-- Protection outputs, laid out as the AND gates.
CREATE TABLE "Salidas PROT" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Valor1 BOOLEAN NOT NULL DEFAULT 0,
    Valor2 BOOLEAN NOT NULL DEFAULT 0,
    Valor3 BOOLEAN NOT NULL DEFAULT 0,
    Valor4 BOOLEAN NOT NULL DEFAULT 0,
    Valor5 BOOLEAN NOT NULL DEFAULT 0,
    Valor6 BOOLEAN NOT NULL DEFAULT 0,
    Valor7 BOOLEAN NOT NULL DEFAULT 0,
    Valor8 BOOLEAN NOT NULL DEFAULT 0,
    Valor9 BOOLEAN NOT NULL DEFAULT 0,
    Valor10 BOOLEAN NOT NULL DEFAULT 0,
    Valor11 BOOLEAN NOT NULL DEFAULT 0,
    Valor12 BOOLEAN NOT NULL DEFAULT 0,
    Valor13 BOOLEAN NOT NULL DEFAULT 0,
    Valor14 BOOLEAN NOT NULL DEFAULT 0,
    Valor15 BOOLEAN NOT NULL DEFAULT 0,
    Valor16 BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Salidas PROT.PrimaryKey" ON "Salidas PROT" ("Indice" /* primary key */);

-- Protection events: a signal group, its signals that make the event, and
-- whether the event is an alarm (with a text) or a signalling.
CREATE TABLE "Eventos PROT" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Alarma BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Eventos PROT.PrimaryKey" ON "Eventos PROT" ("Indice" /* primary key */);

-- Switchgear flag word: one record, selected / single contact / transition
-- flags of up to 8 items in its image.
CREATE TABLE "Aparamenta CTRL" (
    Indice INTEGER NOT NULL,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Aparamenta CTRL.PrimaryKey" ON "Aparamenta CTRL" ("Indice" /* primary key */);

-- Switchgear opening and closing timers. The program database holds the
-- template row only: a new configuration rebuilds the table from it, N
-- opening rows then N closing rows.
CREATE TABLE "TiempoAperturaCierre CTRL" (
    Indice INTEGER NOT NULL,
    NumeroOrden SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    AparamentaSeleccionada BOOLEAN NOT NULL DEFAULT 0,
    Contacto BOOLEAN NOT NULL DEFAULT 0,
    EstadoTransicion SMALLINT NOT NULL DEFAULT 0,
    TipoTemporizador VARCHAR(10) COLLATE NOCASE,
    Configurable BOOLEAN NOT NULL DEFAULT -1,
    Temporizador INTEGER NOT NULL DEFAULT 0,
    Minimo INTEGER,
    Maximo INTEGER,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "TiempoAperturaCierre CTRL.PrimaryKey" ON "TiempoAperturaCierre CTRL" ("Indice" /* primary key */);

-- Control inputs: the terminal assigned to each switchgear contact ("Apa"),
-- order ("Orden"), digital input ("ED") and pulse input ("Pulsos"); rows are
-- made when a configuration is prepared for a model.
CREATE TABLE "Entradas CTRL" (
    Indice INTEGER NOT NULL,
    NumeroOrden SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    TipoEntrada VARCHAR(10) COLLATE NOCASE,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Entradas CTRL.PrimaryKey" ON "Entradas CTRL" ("Indice" /* primary key */);

-- Control outputs, laid out as the protection outputs.
CREATE TABLE "Salidas CTRL" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Valor1 BOOLEAN NOT NULL DEFAULT 0,
    Valor2 BOOLEAN NOT NULL DEFAULT 0,
    Valor3 BOOLEAN NOT NULL DEFAULT 0,
    Valor4 BOOLEAN NOT NULL DEFAULT 0,
    Valor5 BOOLEAN NOT NULL DEFAULT 0,
    Valor6 BOOLEAN NOT NULL DEFAULT 0,
    Valor7 BOOLEAN NOT NULL DEFAULT 0,
    Valor8 BOOLEAN NOT NULL DEFAULT 0,
    Valor9 BOOLEAN NOT NULL DEFAULT 0,
    Valor10 BOOLEAN NOT NULL DEFAULT 0,
    Valor11 BOOLEAN NOT NULL DEFAULT 0,
    Valor12 BOOLEAN NOT NULL DEFAULT 0,
    Valor13 BOOLEAN NOT NULL DEFAULT 0,
    Valor14 BOOLEAN NOT NULL DEFAULT 0,
    Valor15 BOOLEAN NOT NULL DEFAULT 0,
    Valor16 BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Salidas CTRL.PrimaryKey" ON "Salidas CTRL" ("Indice" /* primary key */);

-- Control events, laid out as the protection events.
CREATE TABLE "Eventos CTRL" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Alarma BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Eventos CTRL.PrimaryKey" ON "Eventos CTRL" ("Indice" /* primary key */);

-- Command-state bits of the control CPU. The second column is the signal
-- group field; every signal-assignment table uses the same name for it.
CREATE TABLE "BitMando CTRL" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "BitMando CTRL.PrimaryKey" ON "BitMando CTRL" ("Indice" /* primary key */);

-- Manoeuvre actuation conditions, 4 per manoeuvre: command bits and external
-- states that take part and their required values, as hex text.
CREATE TABLE "Actuacion CTRL" (
    Indice INTEGER NOT NULL,
    MascaraBitMando VARCHAR(16) COLLATE NOCASE,
    MascaraEstado VARCHAR(4) COLLATE NOCASE,
    ValorBitMando VARCHAR(16) COLLATE NOCASE,
    ValorEstado VARCHAR(4) COLLATE NOCASE,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Actuacion CTRL.PrimaryKey" ON "Actuacion CTRL" ("Indice" /* primary key */);

-- Manoeuvre failure conditions, 3 per manoeuvre.
CREATE TABLE "Fallo CTRL" (
    Indice INTEGER NOT NULL,
    MascaraBitMando VARCHAR(16) COLLATE NOCASE,
    MascaraEstado VARCHAR(4) COLLATE NOCASE,
    ValorBitMando VARCHAR(16) COLLATE NOCASE,
    ValorEstado VARCHAR(4) COLLATE NOCASE,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Fallo CTRL.PrimaryKey" ON "Fallo CTRL" ("Indice" /* primary key */);

-- Manoeuvre success condition, 1 per manoeuvre.
CREATE TABLE "Exito CTRL" (
    Indice INTEGER NOT NULL,
    MascaraBitMando VARCHAR(16) COLLATE NOCASE,
    MascaraEstado VARCHAR(4) COLLATE NOCASE,
    ValorBitMando VARCHAR(16) COLLATE NOCASE,
    ValorEstado VARCHAR(4) COLLATE NOCASE,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Exito CTRL.PrimaryKey" ON "Exito CTRL" ("Indice" /* primary key */);

-- Manoeuvre confirmation time-outs, seconds (1 to 60).
CREATE TABLE "EsperaConfirmacion CTRL" (
    Indice INTEGER NOT NULL,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Tiempo SMALLINT NOT NULL DEFAULT 10,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "EsperaConfirmacion CTRL.PrimaryKey" ON "EsperaConfirmacion CTRL" ("Indice" /* primary key */);

-- Manoeuvre orders: name, whether the user may change it, actuation time
-- (ms) and its limits.
CREATE TABLE "TiempoPrevio CTRL" (
    Indice INTEGER NOT NULL,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Configurable BOOLEAN NOT NULL DEFAULT -1,
    TiempoActuacion INTEGER NOT NULL DEFAULT 0,
    Minimo INTEGER,
    Maximo INTEGER,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "TiempoPrevio CTRL.PrimaryKey" ON "TiempoPrevio CTRL" ("Indice" /* primary key */);

-- Manoeuvre output times (ms), one row per order.
CREATE TABLE "TiempoSalida CTRL" (
    Indice INTEGER NOT NULL,
    TiempoSalida INTEGER NOT NULL DEFAULT 0,
    Minimo INTEGER,
    Maximo INTEGER,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "TiempoSalida CTRL.PrimaryKey" ON "TiempoSalida CTRL" ("Indice" /* primary key */);

-- Manoeuvre failure times (ms), one row per order.
CREATE TABLE "TiempoFallo CTRL" (
    Indice INTEGER NOT NULL,
    TiempoFallo INTEGER NOT NULL DEFAULT 0,
    Minimo INTEGER,
    Maximo INTEGER,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "TiempoFallo CTRL.PrimaryKey" ON "TiempoFallo CTRL" ("Indice" /* primary key */);

-- Digital inputs of the control CPU: name and filter time (ms), which the
-- user may change only where the model allows it.
CREATE TABLE "TiempoEntradas CTRL" (
    Indice INTEGER NOT NULL,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    TemporizadorEntradaControl INTEGER NOT NULL DEFAULT 0,
    Minimo INTEGER,
    Maximo INTEGER,
    TemporizadorAjustable BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "TiempoEntradas CTRL.PrimaryKey" ON "TiempoEntradas CTRL" ("Indice" /* primary key */);

-- Pulse inputs of the control CPU: names only (their terminals are in
-- "Entradas CTRL").
CREATE TABLE "EntradasPulsos CTRL" (
    Indice INTEGER NOT NULL,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "EntradasPulsos CTRL.PrimaryKey" ON "EntradasPulsos CTRL" ("Indice" /* primary key */);

-- Communication events, laid out as the protection events.
CREATE TABLE "Eventos COMU" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Alarma BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Eventos COMU.PrimaryKey" ON "Eventos COMU" ("Indice" /* primary key */);

-- Front-panel LEDs: a relay event group, the events that act on the LED and
-- their values, blinking and latching.
CREATE TABLE "LEDs COMU" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    Mascara1 BOOLEAN NOT NULL DEFAULT 0,
    Mascara2 BOOLEAN NOT NULL DEFAULT 0,
    Mascara3 BOOLEAN NOT NULL DEFAULT 0,
    Mascara4 BOOLEAN NOT NULL DEFAULT 0,
    Mascara5 BOOLEAN NOT NULL DEFAULT 0,
    Mascara6 BOOLEAN NOT NULL DEFAULT 0,
    Mascara7 BOOLEAN NOT NULL DEFAULT 0,
    Mascara8 BOOLEAN NOT NULL DEFAULT 0,
    Mascara9 BOOLEAN NOT NULL DEFAULT 0,
    Mascara10 BOOLEAN NOT NULL DEFAULT 0,
    Mascara11 BOOLEAN NOT NULL DEFAULT 0,
    Mascara12 BOOLEAN NOT NULL DEFAULT 0,
    Mascara13 BOOLEAN NOT NULL DEFAULT 0,
    Mascara14 BOOLEAN NOT NULL DEFAULT 0,
    Mascara15 BOOLEAN NOT NULL DEFAULT 0,
    Mascara16 BOOLEAN NOT NULL DEFAULT 0,
    Valor1 BOOLEAN NOT NULL DEFAULT 0,
    Valor2 BOOLEAN NOT NULL DEFAULT 0,
    Valor3 BOOLEAN NOT NULL DEFAULT 0,
    Valor4 BOOLEAN NOT NULL DEFAULT 0,
    Valor5 BOOLEAN NOT NULL DEFAULT 0,
    Valor6 BOOLEAN NOT NULL DEFAULT 0,
    Valor7 BOOLEAN NOT NULL DEFAULT 0,
    Valor8 BOOLEAN NOT NULL DEFAULT 0,
    Valor9 BOOLEAN NOT NULL DEFAULT 0,
    Valor10 BOOLEAN NOT NULL DEFAULT 0,
    Valor11 BOOLEAN NOT NULL DEFAULT 0,
    Valor12 BOOLEAN NOT NULL DEFAULT 0,
    Valor13 BOOLEAN NOT NULL DEFAULT 0,
    Valor14 BOOLEAN NOT NULL DEFAULT 0,
    Valor15 BOOLEAN NOT NULL DEFAULT 0,
    Valor16 BOOLEAN NOT NULL DEFAULT 0,
    Parpadeo BOOLEAN NOT NULL DEFAULT 0,
    Mantenido BOOLEAN NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "LEDs COMU.PrimaryKey" ON "LEDs COMU" ("Indice" /* primary key */);

-- Alarm texts of the events of every CPU ("prot", "cont", "comu"); rows are
-- made when a configuration is prepared for a model.
CREATE TABLE "TextoEventos COMU" (
    Indice INTEGER NOT NULL,
    TipoTexto VARCHAR(4) COLLATE NOCASE,
    NumeroOrden SMALLINT NOT NULL DEFAULT 0,
    Texto ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE DEFAULT '',
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX "TextoEventos COMU.PrimaryKey" ON "TextoEventos COMU" ("Indice" /* primary key */);

-- Objects of the relay's front-panel display, one row each (a blank display
-- has none).
CREATE TABLE "Grafico COMU" (
    Identificador SMALLINT NOT NULL,
    apaN2 SMALLINT NOT NULL DEFAULT 0,
    apa SMALLINT NOT NULL DEFAULT 0,
    cpu SMALLINT NOT NULL DEFAULT 0,
    oper_b SMALLINT NOT NULL DEFAULT 0,
    oper_c SMALLINT NOT NULL DEFAULT 0,
    oper_d SMALLINT NOT NULL DEFAULT 0,
    donde SMALLINT NOT NULL DEFAULT 0,
    txt ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE DEFAULT '',
    txt_m ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE DEFAULT '',
    txt_u ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE DEFAULT '',
    unidad_m SMALLINT NOT NULL DEFAULT 0,
    txtb0 ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE DEFAULT '',
    txtb1 ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE DEFAULT '',
    x SMALLINT NOT NULL DEFAULT 0,
    y SMALLINT NOT NULL DEFAULT 0,
    pag SMALLINT NOT NULL DEFAULT 0,
    Codificacion ALLOWZEROLENGTH VARCHAR(255) COLLATE NOCASE
);

-- Settings menu items: the group table each item's form edits, the item's
-- index in its menu array (negative: no item) and the CPU of the array
-- (0 protection, 1 control, 2 communications). An item is enabled exactly
-- when the model has a table one of its rows names.
CREATE TABLE "CONST-Menu" (
    TablaCONST VARCHAR(50) COLLATE NOCASE NOT NULL,
    MenuIndex SMALLINT NOT NULL,
    CPU SMALLINT NOT NULL
);

-- The model a configuration is made for (stored form, "?" any character);
-- empty here, one row in a configuration.
CREATE TABLE "Modelo" (
    Modelo VARCHAR(50) COLLATE NOCASE
);

-- General information of a configuration: one row. Dates are ISO text
-- "YYYY-MM-DD".
CREATE TABLE "Varios" (
    Subestacion ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE DEFAULT '',
    Linea ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE DEFAULT '',
    Comentarios ALLOWZEROLENGTH TEXT COLLATE NOCASE DEFAULT '',
    FechaCreacion DATETIME,
    UltimaModificacion DATETIME
);

-- Version of the configuration layout: one row.
CREATE TABLE "Version" (
    Version VARCHAR(20) COLLATE NOCASE
);

-- Serial settings kept with a configuration: one row.
CREATE TABLE "Comunicaciones" (
    Puerto TINYINT NOT NULL DEFAULT 2,
    Velocidad INTEGER NOT NULL DEFAULT 9600,
    Paridad TINYINT NOT NULL DEFAULT 0,
    LongitudPalabra TINYINT NOT NULL DEFAULT 8,
    BitsStop TINYINT NOT NULL DEFAULT 0
);
