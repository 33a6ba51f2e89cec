-- The models list "modelos.mdb": which relay models exist and which model
-- database (in the models folder) describes each. Modelo is a name pattern in
-- which each "?" stands for any one character.
CREATE TABLE Modelos (
    Indice INTEGER NOT NULL,
    Modelo VARCHAR(20) COLLATE NOCASE,
    BaseDatos VARCHAR(12) COLLATE NOCASE
);

CREATE UNIQUE INDEX "Modelos.PrimaryKey" ON "Modelos" ("Indice" /* primary key */);
