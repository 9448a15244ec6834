-- Tables that belong to one database session, as Oracle's global temporary
-- tables do: the suite's extension creates them in each connection's TEMP
-- schema when it is loaded, so no session ever sees or deletes another's rows.
-- Same conventions as the main schema: Oracle types, named CHECK constraints.

-- Parameter rows that the host leaves for the module; the module reads and
-- deletes them over the same connection.
CREATE TEMP TABLE IF NOT EXISTS ORVEK__ORVEK_SESSION (
    NAME    VARCHAR2(100)
            CONSTRAINT CK_WIDTH__NAME CHECK (length(NAME) <= 100),
    C_VALUE VARCHAR2(4000)
            CONSTRAINT CK_WIDTH__C_VALUE CHECK (length(C_VALUE) <= 4000),
    N_VALUE NUMBER
            CONSTRAINT CK_NUMBER__N_VALUE CHECK (typeof(N_VALUE) IN ('integer', 'real', 'null'))
);

-- The online accounting's inconsistencies, written by
-- PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA for the module to list,
-- and emptied by the module once the user has seen them.
CREATE TEMP TABLE IF NOT EXISTS ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA NUMBER(6)
                   CONSTRAINT CK_NUMBER__CODIGO_EMPRESA CHECK (typeof(CODIGO_EMPRESA) IN ('integer', 'real', 'null'))
                   CONSTRAINT CK_PRECISION__CODIGO_EMPRESA CHECK (abs(round(CODIGO_EMPRESA)) < 1e6),
    DATA           DATE
                   CONSTRAINT CK_DATE__DATA CHECK (DATA IS NULL OR (typeof(DATA) = 'text'
                       AND DATA GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'
                       AND datetime(julianday(DATA)) = DATA)),
    CHAVE          NUMBER(15)
                   CONSTRAINT CK_NUMBER__CHAVE CHECK (typeof(CHAVE) IN ('integer', 'real', 'null'))
                   CONSTRAINT CK_PRECISION__CHAVE CHECK (abs(round(CHAVE)) < 1e15),
    ESPECIE        VARCHAR2(60)
                   CONSTRAINT CK_WIDTH__ESPECIE CHECK (length(ESPECIE) <= 60),
    DOCUMENTO      VARCHAR2(60)
                   CONSTRAINT CK_WIDTH__DOCUMENTO CHECK (length(DOCUMENTO) <= 60),
    DESCRICAO_ERRO VARCHAR2(4000)
                   CONSTRAINT CK_WIDTH__DESCRICAO_ERRO CHECK (length(DESCRICAO_ERRO) <= 4000)
);

-- NUMBER(p) as Oracle has it, as in the main schema.
CREATE TEMP TRIGGER IF NOT EXISTS INCONSISTENCIA_CONTABILIZACAO_PRECISION_INSERT BEFORE INSERT ON ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_FIS"."INCONSISTENCIA_CONTABILIZACAO"."CODIGO_EMPRESA"')
     WHERE abs(round(NEW.CODIGO_EMPRESA)) >= 1e6;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_FIS"."INCONSISTENCIA_CONTABILIZACAO"."CHAVE"')
     WHERE abs(round(NEW.CHAVE)) >= 1e15;
END;

CREATE TEMP TRIGGER IF NOT EXISTS INCONSISTENCIA_CONTABILIZACAO_PRECISION_UPDATE BEFORE UPDATE OF CODIGO_EMPRESA, CHAVE ON ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO
BEGIN
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_FIS"."INCONSISTENCIA_CONTABILIZACAO"."CODIGO_EMPRESA"')
     WHERE abs(round(NEW.CODIGO_EMPRESA)) >= 1e6;
    SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this column "ORVEK_FIS"."INCONSISTENCIA_CONTABILIZACAO"."CHAVE"')
     WHERE abs(round(NEW.CHAVE)) >= 1e15;
END;

CREATE TEMP TRIGGER IF NOT EXISTS INCONSISTENCIA_CONTABILIZACAO_SCALE_INSERT AFTER INSERT ON ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO
WHEN NEW.CODIGO_EMPRESA <> round(NEW.CODIGO_EMPRESA)
   OR NEW.CHAVE <> round(NEW.CHAVE)
BEGIN
    UPDATE ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO SET
        CODIGO_EMPRESA = round(CODIGO_EMPRESA),
        CHAVE = round(CHAVE)
    WHERE rowid = NEW.rowid;
END;

CREATE TEMP TRIGGER IF NOT EXISTS INCONSISTENCIA_CONTABILIZACAO_SCALE_UPDATE AFTER UPDATE OF CODIGO_EMPRESA, CHAVE ON ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO
WHEN NEW.CODIGO_EMPRESA <> round(NEW.CODIGO_EMPRESA)
   OR NEW.CHAVE <> round(NEW.CHAVE)
BEGIN
    UPDATE ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO SET
        CODIGO_EMPRESA = round(CODIGO_EMPRESA),
        CHAVE = round(CHAVE)
    WHERE rowid = NEW.rowid;
END;
