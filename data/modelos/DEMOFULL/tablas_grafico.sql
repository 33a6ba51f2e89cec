-- What the front-panel display editor offers for this model: its object
-- palette and display characters, the fixed objects, and the points that
-- display objects can follow (measures, states, terminals, counters and
-- analogue values, manoeuvres).

-- Display object codes the model's display supports.
CREATE TABLE "QZ_tarvo Objetos Graficos COMU" (
    ObjetoGrafico SMALLINT,
    Version SMALLINT
);

-- Display character codes the model's display has (code page 437).
CREATE TABLE "QZ_tarvo ObjetosTexto COMU" (
    Codigo SMALLINT
);

-- Switchgear objects whose code and signal the model fixes.
CREATE TABLE "QZ_tarvo ObjetosFijos COMU" (
    apa SMALLINT NOT NULL DEFAULT 0,
    cpu SMALLINT NOT NULL DEFAULT 0,
    oper_b SMALLINT NOT NULL DEFAULT 0,
    oper_c SMALLINT NOT NULL DEFAULT 0,
    oper_d SMALLINT NOT NULL DEFAULT 0,
    donde SMALLINT NOT NULL DEFAULT 0,
    txt ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE,
    txt_m ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE,
    unidad_m SMALLINT NOT NULL DEFAULT 0,
    txtb0 ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE,
    txtb1 ALLOWZEROLENGTH VARCHAR(24) COLLATE NOCASE,
    x SMALLINT NOT NULL DEFAULT 0,
    y SMALLINT NOT NULL DEFAULT 0,
    pag SMALLINT NOT NULL DEFAULT 0
);

-- Measurement points.
CREATE TABLE "PMed DEMOFULL" (
    Tipo SMALLINT,
    Nombre VARCHAR(50) COLLATE NOCASE,
    CPU SMALLINT,
    Unidad SMALLINT,
    Unidades ALLOWZEROLENGTH VARCHAR(10) COLLATE NOCASE,
    Donde SMALLINT
);

-- State points: the CPU, byte and bit each lives in (byte -1: not shown).
-- Each CPU's status bytes are its own ten: 0-9 protection, 10-19 control,
-- 20-29 communications, so that a display object's byte tells its CPU.
CREATE TABLE "PEst DEMOFULL" (
    CPU SMALLINT,
    Descripcion VARCHAR(50) COLLATE NOCASE,
    ByteComunicaciones SMALLINT,
    Bit SMALLINT
);

-- Input and output terminals of the protection and control CPUs.
CREATE TABLE "QZ_tarvo IO" (
    CPU SMALLINT,
    Tipo ALLOWZEROLENGTH VARCHAR(10) COLLATE NOCASE,
    nombre VARCHAR(50) COLLATE NOCASE,
    donde SMALLINT,
    Bit SMALLINT
);

-- Energy counters (Tipo 3) and the two kinds of analogue value (4 and 5).
CREATE TABLE "QZ_tarvo MedidasContadoresAnalogicas" (
    Tipo SMALLINT,
    Nombre VARCHAR(50) COLLATE NOCASE,
    CPU SMALLINT,
    Donde SMALLINT
);

-- Manoeuvres of the model.
CREATE TABLE "PMan DEMOFULL" (
    Indice SMALLINT,
    Nombre VARCHAR(50) COLLATE NOCASE,
    CPU SMALLINT
);
