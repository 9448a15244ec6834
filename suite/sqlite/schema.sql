-- The suite's database objects for the embedded engine.
--
-- Names follow the engine's mapping of Oracle names: SCHEMA.OBJECT becomes
-- SCHEMA__OBJECT (two underscores). Every column is declared with its Oracle
-- type, because the engine picks a field's class from the declared type:
-- NUMBER(p) a float, VARCHAR2(n) a string of n characters, DATE a date-time
-- kept as 'YYYY-MM-DD HH:MM:SS' text, BLOB a blob.
--
-- SQLite ignores declared widths and precisions and takes '' for a value, so
-- named CHECK constraints hold every column to what Oracle would accept. The
-- name says the rule and the column, CK_<RULE>__<COLUMN>, because SQLite's
-- message ("CHECK constraint failed: <name>") carries nothing else, and the
-- error-message table words each rule for the user:
--   CK_WIDTH__     text longer than the column (in characters)
--   CK_PRECISION__ number with more integer digits than the column allows
--   CK_NUMBER__    something that is no number in a numeric column
--   CK_NOT_NULL__  an empty text in a mandatory column ('' is NULL to Oracle)
--   CK_DATE__      a date that is no real 'YYYY-MM-DD HH:MM:SS' moment
-- The checks use only SQLite's own functions, which the suite's extension
-- leaves alone, so they hold with and without the extension loaded.

PRAGMA user_version = 1;

-- Oracle's one-row table. The triggers keep it at exactly one row, because
-- every "SELECT ... FROM DUAL" relies on that.
CREATE TABLE DUAL (
    DUMMY VARCHAR2(1)
);
INSERT INTO DUAL (DUMMY) VALUES ('X');

CREATE TRIGGER DUAL_NO_INSERT BEFORE INSERT ON DUAL
BEGIN
    SELECT RAISE(ABORT, 'DUAL holds exactly one row');
END;

CREATE TRIGGER DUAL_NO_DELETE BEFORE DELETE ON DUAL
BEGIN
    SELECT RAISE(ABORT, 'DUAL holds exactly one row');
END;

CREATE TRIGGER DUAL_NO_UPDATE BEFORE UPDATE ON DUAL
BEGIN
    SELECT RAISE(ABORT, 'DUAL cannot be changed');
END;

-- Sequences, one row each, named as the statements write them
-- ('SCHEMA.SEQUENCE', upper case). NEXTVAL hands out PROXIMO_VALOR and moves
-- it on by INCREMENTO in one UPDATE, so two sessions never get the same value.
CREATE TABLE ORVEK__SEQUENCIA (
    NOME          VARCHAR2(61) NOT NULL
                  CONSTRAINT PK_SEQUENCIA PRIMARY KEY
                  CONSTRAINT CK_WIDTH__NOME CHECK (length(NOME) <= 61)
                  CONSTRAINT CK_NOT_NULL__NOME CHECK (NOME <> ''),
    PROXIMO_VALOR NUMBER(28) NOT NULL
                  CONSTRAINT CK_NUMBER__PROXIMO_VALOR CHECK (typeof(PROXIMO_VALOR) = 'integer'),
    INCREMENTO    NUMBER(10) NOT NULL DEFAULT 1
                  CONSTRAINT CK_NUMBER__INCREMENTO CHECK (typeof(INCREMENTO) = 'integer')
                  CONSTRAINT CK_NONZERO__INCREMENTO CHECK (INCREMENTO <> 0)
);

-- Roles that a session enables with SET ROLE ... IDENTIFIED BY. Only the
-- password's salted hash is kept.
CREATE TABLE ORVEK__ROLE (
    NOME       VARCHAR2(30) NOT NULL
               CONSTRAINT PK_ROLE PRIMARY KEY
               CONSTRAINT CK_WIDTH__NOME CHECK (length(NOME) <= 30)
               CONSTRAINT CK_NOT_NULL__NOME CHECK (NOME <> ''),
    SENHA_HASH VARCHAR2(128) NOT NULL
               CONSTRAINT CK_WIDTH__SENHA_HASH CHECK (length(SENHA_HASH) <= 128)
               CONSTRAINT CK_NOT_NULL__SENHA_HASH CHECK (SENHA_HASH <> '')
);

-- The suite's users: login (upper case), the password's salted hash and the
-- three rights, each 1 when the user lacks it. A NULL right is read as 0.
CREATE TABLE ORVEK__USUARIO (
    LOGIN      VARCHAR2(30) NOT NULL
               CONSTRAINT PK_USUARIO PRIMARY KEY
               CONSTRAINT CK_WIDTH__LOGIN CHECK (length(LOGIN) <= 30)
               CONSTRAINT CK_NOT_NULL__LOGIN CHECK (LOGIN <> ''),
    NOME       VARCHAR2(60)
               CONSTRAINT CK_WIDTH__NOME CHECK (length(NOME) <= 60),
    SENHA_HASH VARCHAR2(128) NOT NULL
               CONSTRAINT CK_WIDTH__SENHA_HASH CHECK (length(SENHA_HASH) <= 128)
               CONSTRAINT CK_NOT_NULL__SENHA_HASH CHECK (SENHA_HASH <> ''),
    NO_INSERT  NUMBER(1)
               CONSTRAINT CK_NUMBER__NO_INSERT CHECK (typeof(NO_INSERT) IN ('integer', 'real', 'null'))
               CONSTRAINT CK_PRECISION__NO_INSERT CHECK (abs(round(NO_INSERT)) < 1e1),
    NO_UPDATE  NUMBER(1)
               CONSTRAINT CK_NUMBER__NO_UPDATE CHECK (typeof(NO_UPDATE) IN ('integer', 'real', 'null'))
               CONSTRAINT CK_PRECISION__NO_UPDATE CHECK (abs(round(NO_UPDATE)) < 1e1),
    NO_DELETE  NUMBER(1)
               CONSTRAINT CK_NUMBER__NO_DELETE CHECK (typeof(NO_DELETE) IN ('integer', 'real', 'null'))
               CONSTRAINT CK_PRECISION__NO_DELETE CHECK (abs(round(NO_DELETE)) < 1e1)
);

-- The wording of error messages for the user: the first row, by ORDEM, whose
-- PADRAO occurs in the raw message (without regard to case) gives MENSAGEM.
-- "{1}" in MENSAGEM stands for the name that follows PADRAO in the raw
-- message (the column of a failed constraint); a row whose raw message names
-- nothing there is passed over.
CREATE TABLE ORVEK__MENSAGEM_ERRO (
    ORDEM    NUMBER(6) NOT NULL
             CONSTRAINT PK_MENSAGEM_ERRO PRIMARY KEY
             CONSTRAINT CK_NUMBER__ORDEM CHECK (typeof(ORDEM) IN ('integer', 'real'))
             CONSTRAINT CK_PRECISION__ORDEM CHECK (abs(round(ORDEM)) < 1e6),
    PADRAO   VARCHAR2(200) NOT NULL
             CONSTRAINT CK_WIDTH__PADRAO CHECK (length(PADRAO) <= 200)
             CONSTRAINT CK_NOT_NULL__PADRAO CHECK (PADRAO <> ''),
    MENSAGEM VARCHAR2(500) NOT NULL
             CONSTRAINT CK_WIDTH__MENSAGEM CHECK (length(MENSAGEM) <= 500)
             CONSTRAINT CK_NOT_NULL__MENSAGEM CHECK (MENSAGEM <> '')
);

-- The caption a user sees for a column, named in the wording instead of the
-- column's own name ("{1}" above).
CREATE TABLE ORVEK__LEGENDA_COLUNA (
    COLUNA  VARCHAR2(61) NOT NULL
            CONSTRAINT PK_LEGENDA_COLUNA PRIMARY KEY
            CONSTRAINT CK_WIDTH__COLUNA CHECK (length(COLUNA) <= 61)
            CONSTRAINT CK_NOT_NULL__COLUNA CHECK (COLUNA <> ''),
    LEGENDA VARCHAR2(100) NOT NULL
            CONSTRAINT CK_WIDTH__LEGENDA CHECK (length(LEGENDA) <= 100)
            CONSTRAINT CK_NOT_NULL__LEGENDA CHECK (LEGENDA <> '')
);

-- Companies, with the logo printed on reports (a Windows bitmap).
CREATE TABLE ORVEK_FIS__EMPRESA (
    CODIGO_EMPRESA NUMBER(6) NOT NULL
                   CONSTRAINT PK_EMPRESA PRIMARY KEY
                   CONSTRAINT CK_NUMBER__CODIGO_EMPRESA CHECK (typeof(CODIGO_EMPRESA) IN ('integer', 'real'))
                   CONSTRAINT CK_PRECISION__CODIGO_EMPRESA CHECK (abs(round(CODIGO_EMPRESA)) < 1e6),
    RAZAO_SOCIAL   VARCHAR2(60) NOT NULL
                   CONSTRAINT CK_WIDTH__RAZAO_SOCIAL CHECK (length(RAZAO_SOCIAL) <= 60)
                   CONSTRAINT CK_NOT_NULL__RAZAO_SOCIAL CHECK (RAZAO_SOCIAL <> ''),
    LOGOTIPO       BLOB
);

-- Scale models: how each model of indicator frames the weight message it
-- sends. The columns that the registration's rules set or compare are
-- numbers; the start, end and stable-weight characters are kept as typed.
CREATE TABLE ORVEK_PCP__BALANCA (
    ID_BALANCA                    NUMBER(10) NOT NULL
                                  CONSTRAINT PK_BALANCA PRIMARY KEY
                                  CONSTRAINT CK_NUMBER__ID_BALANCA CHECK (typeof(ID_BALANCA) IN ('integer', 'real'))
                                  CONSTRAINT CK_PRECISION__ID_BALANCA CHECK (abs(round(ID_BALANCA)) < 1e10),
    NOME_MODELO_BALANCA           VARCHAR2(60) NOT NULL
                                  CONSTRAINT CK_WIDTH__NOME_MODELO_BALANCA CHECK (length(NOME_MODELO_BALANCA) <= 60)
                                  CONSTRAINT CK_NOT_NULL__NOME_MODELO_BALANCA CHECK (NOME_MODELO_BALANCA <> ''),
    ROTINA                        VARCHAR2(1)
                                  CONSTRAINT CK_WIDTH__ROTINA CHECK (length(ROTINA) <= 1),
    CARACTER_INICIO               VARCHAR2(10)
                                  CONSTRAINT CK_WIDTH__CARACTER_INICIO CHECK (length(CARACTER_INICIO) <= 10),
    CARACTER_FIM                  VARCHAR2(10)
                                  CONSTRAINT CK_WIDTH__CARACTER_FIM CHECK (length(CARACTER_FIM) <= 10),
    POSICAO_CARATER_ESTABILIZACAO NUMBER(4)
                                  CONSTRAINT CK_NUMBER__POSICAO_CARATER_ESTABILIZACAO CHECK (typeof(POSICAO_CARATER_ESTABILIZACAO) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__POSICAO_CARATER_ESTABILIZACAO CHECK (abs(round(POSICAO_CARATER_ESTABILIZACAO)) < 1e4),
    CARACTER_PESO                 VARCHAR2(10)
                                  CONSTRAINT CK_WIDTH__CARACTER_PESO CHECK (length(CARACTER_PESO) <= 10),
    POSICAO_INICIO_PESO           NUMBER(4)
                                  CONSTRAINT CK_NUMBER__POSICAO_INICIO_PESO CHECK (typeof(POSICAO_INICIO_PESO) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__POSICAO_INICIO_PESO CHECK (abs(round(POSICAO_INICIO_PESO)) < 1e4),
    TAMANHO_PESO                  NUMBER(4)
                                  CONSTRAINT CK_NUMBER__TAMANHO_PESO CHECK (typeof(TAMANHO_PESO) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__TAMANHO_PESO CHECK (abs(round(TAMANHO_PESO)) < 1e4),
    CASAS_DECIMAIS_PESO           NUMBER(2)
                                  CONSTRAINT CK_NUMBER__CASAS_DECIMAIS_PESO CHECK (typeof(CASAS_DECIMAIS_PESO) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__CASAS_DECIMAIS_PESO CHECK (abs(round(CASAS_DECIMAIS_PESO)) < 1e2),
    UTILIZA_ESTABILIZACAO_BALANCA NUMBER(1)
                                  CONSTRAINT CK_NUMBER__UTILIZA_ESTABILIZACAO_BALANCA CHECK (typeof(UTILIZA_ESTABILIZACAO_BALANCA) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__UTILIZA_ESTABILIZACAO_BALANCA CHECK (abs(round(UTILIZA_ESTABILIZACAO_BALANCA)) < 1e1),
    QUANTIDADE_VERIFICACAO_PESO   NUMBER(5)
                                  CONSTRAINT CK_NUMBER__QUANTIDADE_VERIFICACAO_PESO CHECK (typeof(QUANTIDADE_VERIFICACAO_PESO) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__QUANTIDADE_VERIFICACAO_PESO CHECK (abs(round(QUANTIDADE_VERIFICACAO_PESO)) < 1e5),
    PROTOCOLO_CAPTURA_PESO        NUMBER(1)
                                  CONSTRAINT CK_NUMBER__PROTOCOLO_CAPTURA_PESO CHECK (typeof(PROTOCOLO_CAPTURA_PESO) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__PROTOCOLO_CAPTURA_PESO CHECK (abs(round(PROTOCOLO_CAPTURA_PESO)) < 1e1),
    FORMA_ENVIO_PESO              NUMBER(1)
                                  CONSTRAINT CK_NUMBER__FORMA_ENVIO_PESO CHECK (typeof(FORMA_ENVIO_PESO) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__FORMA_ENVIO_PESO CHECK (abs(round(FORMA_ENVIO_PESO)) < 1e1),
    POSICAO_INICIO_SEQ_PESAGEM    NUMBER(4)
                                  CONSTRAINT CK_NUMBER__POSICAO_INICIO_SEQ_PESAGEM CHECK (typeof(POSICAO_INICIO_SEQ_PESAGEM) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__POSICAO_INICIO_SEQ_PESAGEM CHECK (abs(round(POSICAO_INICIO_SEQ_PESAGEM)) < 1e4),
    TAMANHO_SEQ_PESAGEM           NUMBER(4)
                                  CONSTRAINT CK_NUMBER__TAMANHO_SEQ_PESAGEM CHECK (typeof(TAMANHO_SEQ_PESAGEM) IN ('integer', 'real', 'null'))
                                  CONSTRAINT CK_PRECISION__TAMANHO_SEQ_PESAGEM CHECK (abs(round(TAMANHO_SEQ_PESAGEM)) < 1e4)
);

-- NUMBER(p) as Oracle has it. A value with more integer digits than the
-- column allows is refused in Oracle's words, followed by the column's name
-- as Oracle names columns in its messages, before anything is written (the
-- CK_PRECISION__ checks stay as the last guard); one with decimals is
-- rounded to the column's scale, half away from zero, once it is in: SQLite
-- keeps whatever it is given. The triggers use only SQLite's own functions,
-- like the checks.

CREATE TRIGGER USUARIO_PRECISION_INSERT BEFORE INSERT ON ORVEK__USUARIO
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."USUARIO"."NO_INSERT"')
     WHERE abs(round(NEW.NO_INSERT)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."USUARIO"."NO_UPDATE"')
     WHERE abs(round(NEW.NO_UPDATE)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."USUARIO"."NO_DELETE"')
     WHERE abs(round(NEW.NO_DELETE)) >= 1e1;
END;

CREATE TRIGGER USUARIO_PRECISION_UPDATE BEFORE UPDATE OF NO_INSERT, NO_UPDATE, NO_DELETE ON ORVEK__USUARIO
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."USUARIO"."NO_INSERT"')
     WHERE abs(round(NEW.NO_INSERT)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."USUARIO"."NO_UPDATE"')
     WHERE abs(round(NEW.NO_UPDATE)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."USUARIO"."NO_DELETE"')
     WHERE abs(round(NEW.NO_DELETE)) >= 1e1;
END;

CREATE TRIGGER USUARIO_SCALE_INSERT AFTER INSERT ON ORVEK__USUARIO
WHEN NEW.NO_INSERT <> round(NEW.NO_INSERT)
   OR NEW.NO_UPDATE <> round(NEW.NO_UPDATE)
   OR NEW.NO_DELETE <> round(NEW.NO_DELETE)
BEGIN
    UPDATE ORVEK__USUARIO SET
        NO_INSERT = round(NO_INSERT),
        NO_UPDATE = round(NO_UPDATE),
        NO_DELETE = round(NO_DELETE)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER USUARIO_SCALE_UPDATE AFTER UPDATE OF NO_INSERT, NO_UPDATE, NO_DELETE ON ORVEK__USUARIO
WHEN NEW.NO_INSERT <> round(NEW.NO_INSERT)
   OR NEW.NO_UPDATE <> round(NEW.NO_UPDATE)
   OR NEW.NO_DELETE <> round(NEW.NO_DELETE)
BEGIN
    UPDATE ORVEK__USUARIO SET
        NO_INSERT = round(NO_INSERT),
        NO_UPDATE = round(NO_UPDATE),
        NO_DELETE = round(NO_DELETE)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER MENSAGEM_ERRO_PRECISION_INSERT BEFORE INSERT ON ORVEK__MENSAGEM_ERRO
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."MENSAGEM_ERRO"."ORDEM"')
     WHERE abs(round(NEW.ORDEM)) >= 1e6;
END;

CREATE TRIGGER MENSAGEM_ERRO_PRECISION_UPDATE BEFORE UPDATE OF ORDEM ON ORVEK__MENSAGEM_ERRO
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK"."MENSAGEM_ERRO"."ORDEM"')
     WHERE abs(round(NEW.ORDEM)) >= 1e6;
END;

CREATE TRIGGER MENSAGEM_ERRO_SCALE_INSERT AFTER INSERT ON ORVEK__MENSAGEM_ERRO
WHEN NEW.ORDEM <> round(NEW.ORDEM)
BEGIN
    UPDATE ORVEK__MENSAGEM_ERRO SET
        ORDEM = round(ORDEM)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER MENSAGEM_ERRO_SCALE_UPDATE AFTER UPDATE OF ORDEM ON ORVEK__MENSAGEM_ERRO
WHEN NEW.ORDEM <> round(NEW.ORDEM)
BEGIN
    UPDATE ORVEK__MENSAGEM_ERRO SET
        ORDEM = round(ORDEM)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER EMPRESA_PRECISION_INSERT BEFORE INSERT ON ORVEK_FIS__EMPRESA
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_FIS"."EMPRESA"."CODIGO_EMPRESA"')
     WHERE abs(round(NEW.CODIGO_EMPRESA)) >= 1e6;
END;

CREATE TRIGGER EMPRESA_PRECISION_UPDATE BEFORE UPDATE OF CODIGO_EMPRESA ON ORVEK_FIS__EMPRESA
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_FIS"."EMPRESA"."CODIGO_EMPRESA"')
     WHERE abs(round(NEW.CODIGO_EMPRESA)) >= 1e6;
END;

CREATE TRIGGER EMPRESA_SCALE_INSERT AFTER INSERT ON ORVEK_FIS__EMPRESA
WHEN NEW.CODIGO_EMPRESA <> round(NEW.CODIGO_EMPRESA)
BEGIN
    UPDATE ORVEK_FIS__EMPRESA SET
        CODIGO_EMPRESA = round(CODIGO_EMPRESA)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER EMPRESA_SCALE_UPDATE AFTER UPDATE OF CODIGO_EMPRESA ON ORVEK_FIS__EMPRESA
WHEN NEW.CODIGO_EMPRESA <> round(NEW.CODIGO_EMPRESA)
BEGIN
    UPDATE ORVEK_FIS__EMPRESA SET
        CODIGO_EMPRESA = round(CODIGO_EMPRESA)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER BALANCA_PRECISION_INSERT BEFORE INSERT ON ORVEK_PCP__BALANCA
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."ID_BALANCA"')
     WHERE abs(round(NEW.ID_BALANCA)) >= 1e10;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."POSICAO_CARATER_ESTABILIZACAO"')
     WHERE abs(round(NEW.POSICAO_CARATER_ESTABILIZACAO)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."POSICAO_INICIO_PESO"')
     WHERE abs(round(NEW.POSICAO_INICIO_PESO)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."TAMANHO_PESO"')
     WHERE abs(round(NEW.TAMANHO_PESO)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."CASAS_DECIMAIS_PESO"')
     WHERE abs(round(NEW.CASAS_DECIMAIS_PESO)) >= 1e2;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."UTILIZA_ESTABILIZACAO_BALANCA"')
     WHERE abs(round(NEW.UTILIZA_ESTABILIZACAO_BALANCA)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."QUANTIDADE_VERIFICACAO_PESO"')
     WHERE abs(round(NEW.QUANTIDADE_VERIFICACAO_PESO)) >= 1e5;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."PROTOCOLO_CAPTURA_PESO"')
     WHERE abs(round(NEW.PROTOCOLO_CAPTURA_PESO)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."FORMA_ENVIO_PESO"')
     WHERE abs(round(NEW.FORMA_ENVIO_PESO)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."POSICAO_INICIO_SEQ_PESAGEM"')
     WHERE abs(round(NEW.POSICAO_INICIO_SEQ_PESAGEM)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."TAMANHO_SEQ_PESAGEM"')
     WHERE abs(round(NEW.TAMANHO_SEQ_PESAGEM)) >= 1e4;
END;

CREATE TRIGGER BALANCA_PRECISION_UPDATE BEFORE UPDATE OF ID_BALANCA, POSICAO_CARATER_ESTABILIZACAO, POSICAO_INICIO_PESO, TAMANHO_PESO, CASAS_DECIMAIS_PESO, UTILIZA_ESTABILIZACAO_BALANCA, QUANTIDADE_VERIFICACAO_PESO, PROTOCOLO_CAPTURA_PESO, FORMA_ENVIO_PESO, POSICAO_INICIO_SEQ_PESAGEM, TAMANHO_SEQ_PESAGEM ON ORVEK_PCP__BALANCA
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."ID_BALANCA"')
     WHERE abs(round(NEW.ID_BALANCA)) >= 1e10;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."POSICAO_CARATER_ESTABILIZACAO"')
     WHERE abs(round(NEW.POSICAO_CARATER_ESTABILIZACAO)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."POSICAO_INICIO_PESO"')
     WHERE abs(round(NEW.POSICAO_INICIO_PESO)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."TAMANHO_PESO"')
     WHERE abs(round(NEW.TAMANHO_PESO)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."CASAS_DECIMAIS_PESO"')
     WHERE abs(round(NEW.CASAS_DECIMAIS_PESO)) >= 1e2;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."UTILIZA_ESTABILIZACAO_BALANCA"')
     WHERE abs(round(NEW.UTILIZA_ESTABILIZACAO_BALANCA)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."QUANTIDADE_VERIFICACAO_PESO"')
     WHERE abs(round(NEW.QUANTIDADE_VERIFICACAO_PESO)) >= 1e5;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."PROTOCOLO_CAPTURA_PESO"')
     WHERE abs(round(NEW.PROTOCOLO_CAPTURA_PESO)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."FORMA_ENVIO_PESO"')
     WHERE abs(round(NEW.FORMA_ENVIO_PESO)) >= 1e1;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."POSICAO_INICIO_SEQ_PESAGEM"')
     WHERE abs(round(NEW.POSICAO_INICIO_SEQ_PESAGEM)) >= 1e4;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_PCP"."BALANCA"."TAMANHO_SEQ_PESAGEM"')
     WHERE abs(round(NEW.TAMANHO_SEQ_PESAGEM)) >= 1e4;
END;

CREATE TRIGGER BALANCA_SCALE_INSERT AFTER INSERT ON ORVEK_PCP__BALANCA
WHEN NEW.ID_BALANCA <> round(NEW.ID_BALANCA)
   OR NEW.POSICAO_CARATER_ESTABILIZACAO <> round(NEW.POSICAO_CARATER_ESTABILIZACAO)
   OR NEW.POSICAO_INICIO_PESO <> round(NEW.POSICAO_INICIO_PESO)
   OR NEW.TAMANHO_PESO <> round(NEW.TAMANHO_PESO)
   OR NEW.CASAS_DECIMAIS_PESO <> round(NEW.CASAS_DECIMAIS_PESO)
   OR NEW.UTILIZA_ESTABILIZACAO_BALANCA <> round(NEW.UTILIZA_ESTABILIZACAO_BALANCA)
   OR NEW.QUANTIDADE_VERIFICACAO_PESO <> round(NEW.QUANTIDADE_VERIFICACAO_PESO)
   OR NEW.PROTOCOLO_CAPTURA_PESO <> round(NEW.PROTOCOLO_CAPTURA_PESO)
   OR NEW.FORMA_ENVIO_PESO <> round(NEW.FORMA_ENVIO_PESO)
   OR NEW.POSICAO_INICIO_SEQ_PESAGEM <> round(NEW.POSICAO_INICIO_SEQ_PESAGEM)
   OR NEW.TAMANHO_SEQ_PESAGEM <> round(NEW.TAMANHO_SEQ_PESAGEM)
BEGIN
    UPDATE ORVEK_PCP__BALANCA SET
        ID_BALANCA = round(ID_BALANCA),
        POSICAO_CARATER_ESTABILIZACAO = round(POSICAO_CARATER_ESTABILIZACAO),
        POSICAO_INICIO_PESO = round(POSICAO_INICIO_PESO),
        TAMANHO_PESO = round(TAMANHO_PESO),
        CASAS_DECIMAIS_PESO = round(CASAS_DECIMAIS_PESO),
        UTILIZA_ESTABILIZACAO_BALANCA = round(UTILIZA_ESTABILIZACAO_BALANCA),
        QUANTIDADE_VERIFICACAO_PESO = round(QUANTIDADE_VERIFICACAO_PESO),
        PROTOCOLO_CAPTURA_PESO = round(PROTOCOLO_CAPTURA_PESO),
        FORMA_ENVIO_PESO = round(FORMA_ENVIO_PESO),
        POSICAO_INICIO_SEQ_PESAGEM = round(POSICAO_INICIO_SEQ_PESAGEM),
        TAMANHO_SEQ_PESAGEM = round(TAMANHO_SEQ_PESAGEM)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER BALANCA_SCALE_UPDATE AFTER UPDATE OF ID_BALANCA, POSICAO_CARATER_ESTABILIZACAO, POSICAO_INICIO_PESO, TAMANHO_PESO, CASAS_DECIMAIS_PESO, UTILIZA_ESTABILIZACAO_BALANCA, QUANTIDADE_VERIFICACAO_PESO, PROTOCOLO_CAPTURA_PESO, FORMA_ENVIO_PESO, POSICAO_INICIO_SEQ_PESAGEM, TAMANHO_SEQ_PESAGEM ON ORVEK_PCP__BALANCA
WHEN NEW.ID_BALANCA <> round(NEW.ID_BALANCA)
   OR NEW.POSICAO_CARATER_ESTABILIZACAO <> round(NEW.POSICAO_CARATER_ESTABILIZACAO)
   OR NEW.POSICAO_INICIO_PESO <> round(NEW.POSICAO_INICIO_PESO)
   OR NEW.TAMANHO_PESO <> round(NEW.TAMANHO_PESO)
   OR NEW.CASAS_DECIMAIS_PESO <> round(NEW.CASAS_DECIMAIS_PESO)
   OR NEW.UTILIZA_ESTABILIZACAO_BALANCA <> round(NEW.UTILIZA_ESTABILIZACAO_BALANCA)
   OR NEW.QUANTIDADE_VERIFICACAO_PESO <> round(NEW.QUANTIDADE_VERIFICACAO_PESO)
   OR NEW.PROTOCOLO_CAPTURA_PESO <> round(NEW.PROTOCOLO_CAPTURA_PESO)
   OR NEW.FORMA_ENVIO_PESO <> round(NEW.FORMA_ENVIO_PESO)
   OR NEW.POSICAO_INICIO_SEQ_PESAGEM <> round(NEW.POSICAO_INICIO_SEQ_PESAGEM)
   OR NEW.TAMANHO_SEQ_PESAGEM <> round(NEW.TAMANHO_SEQ_PESAGEM)
BEGIN
    UPDATE ORVEK_PCP__BALANCA SET
        ID_BALANCA = round(ID_BALANCA),
        POSICAO_CARATER_ESTABILIZACAO = round(POSICAO_CARATER_ESTABILIZACAO),
        POSICAO_INICIO_PESO = round(POSICAO_INICIO_PESO),
        TAMANHO_PESO = round(TAMANHO_PESO),
        CASAS_DECIMAIS_PESO = round(CASAS_DECIMAIS_PESO),
        UTILIZA_ESTABILIZACAO_BALANCA = round(UTILIZA_ESTABILIZACAO_BALANCA),
        QUANTIDADE_VERIFICACAO_PESO = round(QUANTIDADE_VERIFICACAO_PESO),
        PROTOCOLO_CAPTURA_PESO = round(PROTOCOLO_CAPTURA_PESO),
        FORMA_ENVIO_PESO = round(FORMA_ENVIO_PESO),
        POSICAO_INICIO_SEQ_PESAGEM = round(POSICAO_INICIO_SEQ_PESAGEM),
        TAMANHO_SEQ_PESAGEM = round(TAMANHO_SEQ_PESAGEM)
    WHERE rowid = NEW.rowid;
END;

INSERT INTO ORVEK__SEQUENCIA (NOME, PROXIMO_VALOR, INCREMENTO) VALUES ('ORVEK_PCP.SQ_BALANCA', 1, 1);
