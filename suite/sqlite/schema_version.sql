-- The suite's schema versions that ran on this database, each once: the
-- version the database was created with, then every upgrade that
-- orvek-suitedb brought it through. Created by the first upgrade of a
-- database older than the table.
CREATE TABLE IF NOT EXISTS ORVEK__VERSAO_ESQUEMA (
    VERSAO      NUMBER(6) NOT NULL
                CONSTRAINT PK_VERSAO_ESQUEMA PRIMARY KEY,
    DESCRICAO   VARCHAR2(200) NOT NULL,
    APLICADA_EM DATE NOT NULL
);
