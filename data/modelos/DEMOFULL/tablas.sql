-- Model database DEMOFULL.mdb (a demonstration relay model with every settings group).
-- Settings groups of the model: one row per group, in sending order.
-- indice1 to indice75 are the sizes (in 32-bit words) of the group's transfer
-- blocks; the list ends at the first 0.
CREATE TABLE "QZ_tarvo Configuracion" (
    CPU SMALLINT NOT NULL,
    GRUPO SMALLINT NOT NULL,
    NombreTablaCONST VARCHAR(50) COLLATE NOCASE NOT NULL,
    NumeroEntidades SMALLINT NOT NULL,
    NumeroEntidadesTotal SMALLINT NOT NULL,
    indice1 SMALLINT NOT NULL DEFAULT 0,
    indice2 SMALLINT NOT NULL DEFAULT 0,
    indice3 SMALLINT NOT NULL DEFAULT 0,
    indice4 SMALLINT NOT NULL DEFAULT 0,
    indice5 SMALLINT NOT NULL DEFAULT 0,
    indice6 SMALLINT NOT NULL DEFAULT 0,
    indice7 SMALLINT NOT NULL DEFAULT 0,
    indice8 SMALLINT NOT NULL DEFAULT 0,
    indice9 SMALLINT NOT NULL DEFAULT 0,
    indice10 SMALLINT NOT NULL DEFAULT 0,
    indice11 SMALLINT NOT NULL DEFAULT 0,
    indice12 SMALLINT NOT NULL DEFAULT 0,
    indice13 SMALLINT NOT NULL DEFAULT 0,
    indice14 SMALLINT NOT NULL DEFAULT 0,
    indice15 SMALLINT NOT NULL DEFAULT 0,
    indice16 SMALLINT NOT NULL DEFAULT 0,
    indice17 SMALLINT NOT NULL DEFAULT 0,
    indice18 SMALLINT NOT NULL DEFAULT 0,
    indice19 SMALLINT NOT NULL DEFAULT 0,
    indice20 SMALLINT NOT NULL DEFAULT 0,
    indice21 SMALLINT NOT NULL DEFAULT 0,
    indice22 SMALLINT NOT NULL DEFAULT 0,
    indice23 SMALLINT NOT NULL DEFAULT 0,
    indice24 SMALLINT NOT NULL DEFAULT 0,
    indice25 SMALLINT NOT NULL DEFAULT 0,
    indice26 SMALLINT NOT NULL DEFAULT 0,
    indice27 SMALLINT NOT NULL DEFAULT 0,
    indice28 SMALLINT NOT NULL DEFAULT 0,
    indice29 SMALLINT NOT NULL DEFAULT 0,
    indice30 SMALLINT NOT NULL DEFAULT 0,
    indice31 SMALLINT NOT NULL DEFAULT 0,
    indice32 SMALLINT NOT NULL DEFAULT 0,
    indice33 SMALLINT NOT NULL DEFAULT 0,
    indice34 SMALLINT NOT NULL DEFAULT 0,
    indice35 SMALLINT NOT NULL DEFAULT 0,
    indice36 SMALLINT NOT NULL DEFAULT 0,
    indice37 SMALLINT NOT NULL DEFAULT 0,
    indice38 SMALLINT NOT NULL DEFAULT 0,
    indice39 SMALLINT NOT NULL DEFAULT 0,
    indice40 SMALLINT NOT NULL DEFAULT 0,
    indice41 SMALLINT NOT NULL DEFAULT 0,
    indice42 SMALLINT NOT NULL DEFAULT 0,
    indice43 SMALLINT NOT NULL DEFAULT 0,
    indice44 SMALLINT NOT NULL DEFAULT 0,
    indice45 SMALLINT NOT NULL DEFAULT 0,
    indice46 SMALLINT NOT NULL DEFAULT 0,
    indice47 SMALLINT NOT NULL DEFAULT 0,
    indice48 SMALLINT NOT NULL DEFAULT 0,
    indice49 SMALLINT NOT NULL DEFAULT 0,
    indice50 SMALLINT NOT NULL DEFAULT 0,
    indice51 SMALLINT NOT NULL DEFAULT 0,
    indice52 SMALLINT NOT NULL DEFAULT 0,
    indice53 SMALLINT NOT NULL DEFAULT 0,
    indice54 SMALLINT NOT NULL DEFAULT 0,
    indice55 SMALLINT NOT NULL DEFAULT 0,
    indice56 SMALLINT NOT NULL DEFAULT 0,
    indice57 SMALLINT NOT NULL DEFAULT 0,
    indice58 SMALLINT NOT NULL DEFAULT 0,
    indice59 SMALLINT NOT NULL DEFAULT 0,
    indice60 SMALLINT NOT NULL DEFAULT 0,
    indice61 SMALLINT NOT NULL DEFAULT 0,
    indice62 SMALLINT NOT NULL DEFAULT 0,
    indice63 SMALLINT NOT NULL DEFAULT 0,
    indice64 SMALLINT NOT NULL DEFAULT 0,
    indice65 SMALLINT NOT NULL DEFAULT 0,
    indice66 SMALLINT NOT NULL DEFAULT 0,
    indice67 SMALLINT NOT NULL DEFAULT 0,
    indice68 SMALLINT NOT NULL DEFAULT 0,
    indice69 SMALLINT NOT NULL DEFAULT 0,
    indice70 SMALLINT NOT NULL DEFAULT 0,
    indice71 SMALLINT NOT NULL DEFAULT 0,
    indice72 SMALLINT NOT NULL DEFAULT 0,
    indice73 SMALLINT NOT NULL DEFAULT 0,
    indice74 SMALLINT NOT NULL DEFAULT 0,
    indice75 SMALLINT NOT NULL DEFAULT 0
);

-- The language of the relay's own display (free text, one row).
CREATE TABLE "QZ_tarvo IdiomaRele" (
    Idioma VARCHAR(30) COLLATE NOCASE
);

-- Functions a protection input can perform; a function's row position is its
-- code on the relay.
CREATE TABLE "QZ_tarvo Funciones Entradas PROT" (
    Funcion VARCHAR(50) COLLATE NOCASE
);

-- Signal names of the protection CPU, 16 per signal group.
CREATE TABLE "QZ_tarvo Estados Proteccion" (
    Entrada VARCHAR(50) COLLATE NOCASE
);

-- Signal names of the communications CPU, 16 per signal group.
CREATE TABLE "QZ_tarvo Estados Comunicaciones" (
    Entrada VARCHAR(50) COLLATE NOCASE
);

-- Signal names of the control CPU, 16 per signal group; Ligado links a state
-- to a timer setting (0: none).
CREATE TABLE "QZ_tarvo Estados Control" (
    Entrada VARCHAR(50) COLLATE NOCASE,
    Ligado SMALLINT NOT NULL DEFAULT 0
);

-- External states that manoeuvre conditions can test.
CREATE TABLE "QZ_tarvo Estados Externos CTRL" (
    Entrada VARCHAR(50) COLLATE NOCASE
);

-- Whether the RTU inputs of the model can be set (first row).
CREATE TABLE "QZ_tarvo RTU Configurable CTRL" (
    Configurable BOOLEAN NOT NULL DEFAULT -1
);

-- How many digital inputs, from the first, have an adjustable filter time.
CREATE TABLE "QZ_tarvo Entrada Digital Configurable CTRL" (
    Ajustable SMALLINT NOT NULL DEFAULT 0
);

-- One row per manoeuvre order, in order: whether the user may configure it,
-- and the fixed name of one that may not.
CREATE TABLE "QZ_tarvo Orden Configurable CTRL" (
    Configurable BOOLEAN NOT NULL DEFAULT -1,
    NombreNoConfigurable ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE
);

-- One row per switchgear item, in order, as for the orders; PosicionEstado
-- and ByteComunicacion locate the item's state for the display editor.
CREATE TABLE "QZ_tarvo Aparamenta Configurable CTRL" (
    Configurable BOOLEAN NOT NULL DEFAULT -1,
    NombreNoConfigurable ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE,
    PosicionEstado SMALLINT NOT NULL DEFAULT 0,
    ByteComunicacion SMALLINT NOT NULL DEFAULT 0
);
