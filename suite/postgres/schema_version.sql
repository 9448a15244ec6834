-- The suite's schema versions that ran on this database, each once: the
-- version the database was created with, then every upgrade that
-- orvek-suitedb brought it through. Created by the first upgrade of a
-- database older than the table.
CREATE TABLE IF NOT EXISTS orvek.versao_esquema (
    versao      numeric(6) NOT NULL
                CONSTRAINT pk_versao_esquema PRIMARY KEY,
    descricao   varchar(200) NOT NULL,
    aplicada_em timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
