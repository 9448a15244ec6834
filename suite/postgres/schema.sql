-- The suite's database objects for the PostgreSQL server.
--
-- Oracle's SCHEMA.OBJECT names are PostgreSQL's schema.object in lower case;
-- a package routine SCHEMA.PACKAGE.ROUTINE is the function
-- schema.package__routine (two underscores), as the embedded engine joins
-- the parts of a name.
--
-- Columns carry Oracle's widths in PostgreSQL's own types, which the engine
-- reads back as the fields' sizes and precisions: varchar(n) refuses a
-- longer text, numeric(p,s) rounds to its scale (half away from zero, as
-- NUMBER does) and refuses more integer digits than it allows. Neither
-- message names the column, so the user's wording of these two is the
-- general one, as for Oracle's own ORA-12899 and ORA-01438 without a
-- column. A mandatory text also refuses '' (NULL to Oracle) through a named
-- check, CK_NOT_NULL__<COLUMN>, which the wording names.

CREATE SCHEMA orvek;
CREATE SCHEMA orvek_pcp;
CREATE SCHEMA orvek_fis;

-- Password hashes for the module's role (bcrypt through crypt()), in a
-- schema of their own that no user reaches.
CREATE SCHEMA orvek_cripto;
REVOKE ALL ON SCHEMA orvek_cripto FROM PUBLIC;
CREATE EXTENSION pgcrypto WITH SCHEMA orvek_cripto;

-- The module's role and its password's salted hash; read only by the
-- routine that enables the role.
CREATE TABLE orvek.orvek_role (
    nome       varchar(30) NOT NULL
               CONSTRAINT pk_role PRIMARY KEY
               CONSTRAINT ck_not_null__nome CHECK (nome <> ''),
    senha_hash varchar(128) NOT NULL
               CONSTRAINT ck_not_null__senha_hash CHECK (senha_hash <> '')
);

-- The suite's users and their three rights, each 1 when the user lacks it
-- (NULL is read as 0). A user logs in as the PostgreSQL role of the same
-- name; the server checks the password, so none is kept here.
CREATE TABLE orvek.usuario (
    login      varchar(30) NOT NULL
               CONSTRAINT pk_usuario PRIMARY KEY
               CONSTRAINT ck_not_null__login CHECK (login <> ''),
    nome       varchar(60),
    no_insert  numeric(1),
    no_update  numeric(1),
    no_delete  numeric(1)
);

-- The wording of error messages for the user (see orvek.pkg_erro__mensagem_erro).
CREATE TABLE orvek.mensagem_erro (
    ordem    numeric(6) NOT NULL
             CONSTRAINT pk_mensagem_erro PRIMARY KEY,
    padrao   varchar(200) NOT NULL
             CONSTRAINT ck_not_null__padrao CHECK (padrao <> ''),
    mensagem varchar(500) NOT NULL
             CONSTRAINT ck_not_null__mensagem CHECK (mensagem <> '')
);

-- The caption a user sees for a column, named in the wording.
CREATE TABLE orvek.legenda_coluna (
    coluna  varchar(61) NOT NULL
            CONSTRAINT pk_legenda_coluna PRIMARY KEY
            CONSTRAINT ck_not_null__coluna CHECK (coluna <> ''),
    legenda varchar(100) NOT NULL
            CONSTRAINT ck_not_null__legenda CHECK (legenda <> '')
);

-- Companies, with the logo printed on reports (a Windows bitmap).
CREATE TABLE orvek_fis.empresa (
    codigo_empresa numeric(6) NOT NULL
                   CONSTRAINT pk_empresa PRIMARY KEY,
    razao_social   varchar(60) NOT NULL
                   CONSTRAINT ck_not_null__razao_social CHECK (razao_social <> ''),
    logotipo       bytea
);

-- Scale models: how each model of indicator frames the weight message it sends.
CREATE TABLE orvek_pcp.balanca (
    id_balanca                    numeric(10) NOT NULL
                                  CONSTRAINT pk_balanca PRIMARY KEY,
    nome_modelo_balanca           varchar(60) NOT NULL
                                  CONSTRAINT ck_not_null__nome_modelo_balanca CHECK (nome_modelo_balanca <> ''),
    rotina                        varchar(1),
    caracter_inicio               varchar(10),
    caracter_fim                  varchar(10),
    posicao_carater_estabilizacao numeric(4),
    caracter_peso                 varchar(10),
    posicao_inicio_peso           numeric(4),
    tamanho_peso                  numeric(4),
    casas_decimais_peso           numeric(2),
    utiliza_estabilizacao_balanca numeric(1),
    quantidade_verificacao_peso   numeric(5),
    protocolo_captura_peso        numeric(1),
    forma_envio_peso              numeric(1),
    posicao_inicio_seq_pesagem    numeric(4),
    tamanho_seq_pesagem           numeric(4)
);

-- Oracle's sequences hand out values outside the caller's transaction and
-- never give them back; so do PostgreSQL's.
CREATE SEQUENCE orvek_pcp.sq_balanca START 1 INCREMENT 1 NO CYCLE;
