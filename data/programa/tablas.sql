-- Tables of the program database "qz_tarvo32.dat".
-- Declared types follow the database layer: BOOLEAN (Yes/No, -1/0),
-- TINYINT (byte), SMALLINT (16-bit), INTEGER (32-bit), REAL, DOUBLE,
-- DATETIME, VARCHAR(n) (text up to n characters), TEXT (long text).
-- Text columns are COLLATE NOCASE: names and texts compare without case.
-- A primary index is a unique index named "<table>.PrimaryKey" whose column
-- list carries the comment /* primary key */.

-- Dictionary: one row per text number, one column per language (the column
-- name is the language's name); row 9999 holds each language's column suffix.
CREATE TABLE Idioma (
    Indice INTEGER NOT NULL,
    English TEXT COLLATE NOCASE,
    "Español" TEXT COLLATE NOCASE
);

-- Command-state bits of the control CPU. The second column is the signal
-- group field; every signal-assignment table uses the same name for it.
CREATE TABLE "BitMando CTRL" (
    Indice INTEGER NOT NULL,
    GrupoSenyales SMALLINT NOT NULL DEFAULT 0,
    NombreAjuste VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ENG VARCHAR(50) COLLATE NOCASE,
    NombreAjuste_ESP VARCHAR(50) COLLATE NOCASE,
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
    Codificacion VARCHAR(255) COLLATE NOCASE
);

CREATE UNIQUE INDEX "BitMando CTRL.PrimaryKey" ON "BitMando CTRL" ("Indice" /* primary key */);
