-- Tables of the program database "qz_tarvo32.dat" (the configuration tables
-- are in configuracion.sql).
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
