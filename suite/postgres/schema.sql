-- The suite's database objects for the PostgreSQL server.
--
-- Oracle's SCHEMA.OBJECT names are PostgreSQL's schema.object in lower case;
-- a package routine SCHEMA.PACKAGE.ROUTINE is the function
-- schema.package__routine (two underscores), as the embedded engine joins
-- the parts of a name.
--
-- Widths and NUMBER(p,s) are held as on the embedded engine, so that a
-- refusal names its column and the user's wording can name it too:
-- PostgreSQL's own varchar(n) and numeric(p,s) refuse before any trigger or
-- check runs, and their messages do not say which column failed. So texts
-- are varchar with named CHECK constraints (CK_WIDTH__<COLUMN>,
-- CK_NOT_NULL__<COLUMN> for a mandatory column, '' being NULL to Oracle),
-- and numbers are numeric, rounded to their scale and refused in Oracle's
-- words by orvek.oracle_number_columns() before they are written, with the
-- CK_PRECISION__ checks as the last guard.

CREATE SCHEMA orvek;
CREATE SCHEMA orvek_pcp;
CREATE SCHEMA orvek_fis;

-- Password hashes for the module's role (bcrypt through crypt()), in a
-- schema of their own that no user reaches.
CREATE SCHEMA orvek_cripto;
REVOKE ALL ON SCHEMA orvek_cripto FROM PUBLIC;
CREATE EXTENSION pgcrypto WITH SCHEMA orvek_cripto;

-- NUMBER(p,s) as Oracle has it. The trigger's arguments come in threes:
-- column, precision, scale. A value is rounded to the scale, half away from
-- zero; one with more integer digits than the column allows is refused with
-- ORA-01438 and the column's name as Oracle writes it.
CREATE FUNCTION orvek.oracle_number_columns() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    row_values jsonb := to_jsonb(NEW);
    rounded jsonb := '{}';
    i integer := 0;
    column_name text;
    digits integer;
    scale integer;
    value numeric;
BEGIN
    WHILE i + 2 < TG_NARGS LOOP
        column_name := TG_ARGV[i];
        digits := TG_ARGV[i + 1]::integer;
        scale := TG_ARGV[i + 2]::integer;
        value := (row_values ->> column_name)::numeric;
        IF value IS NOT NULL THEN
            value := round(value, scale);
            IF abs(value) >= 10::numeric ^ (digits - scale) THEN
                RAISE EXCEPTION USING ERRCODE = '22003', MESSAGE = format(
                    'ORA-01438: value larger than specified precision allowed for this column "%s"."%s"."%s"',
                    upper(TG_TABLE_SCHEMA), upper(TG_TABLE_NAME), upper(column_name));
            END IF;
            rounded := rounded || jsonb_build_object(column_name, value);
        END IF;
        i := i + 3;
    END LOOP;
    RETURN jsonb_populate_record(NEW, rounded);
END $$;

-- The module's role and its password's salted hash; read only by the
-- routine that enables the role.
CREATE TABLE orvek.orvek_role (
    nome       varchar NOT NULL
               CONSTRAINT pk_role PRIMARY KEY
               CONSTRAINT ck_width__nome CHECK (length(nome) <= 30)
               CONSTRAINT ck_not_null__nome CHECK (nome <> ''),
    senha_hash varchar NOT NULL
               CONSTRAINT ck_width__senha_hash CHECK (length(senha_hash) <= 128)
               CONSTRAINT ck_not_null__senha_hash CHECK (senha_hash <> '')
);

-- The suite's users and their three rights, each 1 when the user lacks it
-- (NULL is read as 0). A user logs in as the PostgreSQL role of the same
-- name; the server checks the password, so none is kept here.
CREATE TABLE orvek.usuario (
    login      varchar NOT NULL
               CONSTRAINT pk_usuario PRIMARY KEY
               CONSTRAINT ck_width__login CHECK (length(login) <= 30)
               CONSTRAINT ck_not_null__login CHECK (login <> ''),
    nome       varchar
               CONSTRAINT ck_width__nome CHECK (length(nome) <= 60),
    no_insert  numeric CONSTRAINT ck_precision__no_insert CHECK (abs(no_insert) < 1e1),
    no_update  numeric CONSTRAINT ck_precision__no_update CHECK (abs(no_update) < 1e1),
    no_delete  numeric CONSTRAINT ck_precision__no_delete CHECK (abs(no_delete) < 1e1)
);
CREATE TRIGGER usuario_number BEFORE INSERT OR UPDATE ON orvek.usuario
    FOR EACH ROW EXECUTE FUNCTION orvek.oracle_number_columns(
        'no_insert', '1', '0', 'no_update', '1', '0', 'no_delete', '1', '0');

-- The wording of error messages for the user (see orvek.pkg_erro__mensagem_erro).
CREATE TABLE orvek.mensagem_erro (
    ordem    numeric NOT NULL
             CONSTRAINT pk_mensagem_erro PRIMARY KEY
             CONSTRAINT ck_precision__ordem CHECK (abs(ordem) < 1e6),
    padrao   varchar NOT NULL
             CONSTRAINT ck_width__padrao CHECK (length(padrao) <= 200)
             CONSTRAINT ck_not_null__padrao CHECK (padrao <> ''),
    mensagem varchar NOT NULL
             CONSTRAINT ck_width__mensagem CHECK (length(mensagem) <= 500)
             CONSTRAINT ck_not_null__mensagem CHECK (mensagem <> '')
);
CREATE TRIGGER mensagem_erro_number BEFORE INSERT OR UPDATE ON orvek.mensagem_erro
    FOR EACH ROW EXECUTE FUNCTION orvek.oracle_number_columns('ordem', '6', '0');

-- The caption a user sees for a column, named in the wording.
CREATE TABLE orvek.legenda_coluna (
    coluna  varchar NOT NULL
            CONSTRAINT pk_legenda_coluna PRIMARY KEY
            CONSTRAINT ck_width__coluna CHECK (length(coluna) <= 61)
            CONSTRAINT ck_not_null__coluna CHECK (coluna <> ''),
    legenda varchar NOT NULL
            CONSTRAINT ck_width__legenda CHECK (length(legenda) <= 100)
            CONSTRAINT ck_not_null__legenda CHECK (legenda <> '')
);

-- Companies, with the logo printed on reports (a Windows bitmap).
CREATE TABLE orvek_fis.empresa (
    codigo_empresa numeric NOT NULL
                   CONSTRAINT pk_empresa PRIMARY KEY
                   CONSTRAINT ck_precision__codigo_empresa CHECK (abs(codigo_empresa) < 1e6),
    razao_social   varchar NOT NULL
                   CONSTRAINT ck_width__razao_social CHECK (length(razao_social) <= 60)
                   CONSTRAINT ck_not_null__razao_social CHECK (razao_social <> ''),
    logotipo       bytea
);
CREATE TRIGGER empresa_number BEFORE INSERT OR UPDATE ON orvek_fis.empresa
    FOR EACH ROW EXECUTE FUNCTION orvek.oracle_number_columns('codigo_empresa', '6', '0');

-- Scale models: how each model of indicator frames the weight message it sends.
CREATE TABLE orvek_pcp.balanca (
    id_balanca                    numeric NOT NULL
                                  CONSTRAINT pk_balanca PRIMARY KEY
                                  CONSTRAINT ck_precision__id_balanca CHECK (abs(id_balanca) < 1e10),
    nome_modelo_balanca           varchar NOT NULL
                                  CONSTRAINT ck_width__nome_modelo_balanca CHECK (length(nome_modelo_balanca) <= 60)
                                  CONSTRAINT ck_not_null__nome_modelo_balanca CHECK (nome_modelo_balanca <> ''),
    rotina                        varchar CONSTRAINT ck_width__rotina CHECK (length(rotina) <= 1),
    caracter_inicio               varchar CONSTRAINT ck_width__caracter_inicio CHECK (length(caracter_inicio) <= 10),
    caracter_fim                  varchar CONSTRAINT ck_width__caracter_fim CHECK (length(caracter_fim) <= 10),
    posicao_carater_estabilizacao numeric CONSTRAINT ck_precision__posicao_carater_estabilizacao CHECK (abs(posicao_carater_estabilizacao) < 1e4),
    caracter_peso                 varchar CONSTRAINT ck_width__caracter_peso CHECK (length(caracter_peso) <= 10),
    posicao_inicio_peso           numeric CONSTRAINT ck_precision__posicao_inicio_peso CHECK (abs(posicao_inicio_peso) < 1e4),
    tamanho_peso                  numeric CONSTRAINT ck_precision__tamanho_peso CHECK (abs(tamanho_peso) < 1e4),
    casas_decimais_peso           numeric CONSTRAINT ck_precision__casas_decimais_peso CHECK (abs(casas_decimais_peso) < 1e2),
    utiliza_estabilizacao_balanca numeric CONSTRAINT ck_precision__utiliza_estabilizacao_balanca CHECK (abs(utiliza_estabilizacao_balanca) < 1e1),
    quantidade_verificacao_peso   numeric CONSTRAINT ck_precision__quantidade_verificacao_peso CHECK (abs(quantidade_verificacao_peso) < 1e5),
    protocolo_captura_peso        numeric CONSTRAINT ck_precision__protocolo_captura_peso CHECK (abs(protocolo_captura_peso) < 1e1),
    forma_envio_peso              numeric CONSTRAINT ck_precision__forma_envio_peso CHECK (abs(forma_envio_peso) < 1e1),
    posicao_inicio_seq_pesagem    numeric CONSTRAINT ck_precision__posicao_inicio_seq_pesagem CHECK (abs(posicao_inicio_seq_pesagem) < 1e4),
    tamanho_seq_pesagem           numeric CONSTRAINT ck_precision__tamanho_seq_pesagem CHECK (abs(tamanho_seq_pesagem) < 1e4)
);
CREATE TRIGGER balanca_number BEFORE INSERT OR UPDATE ON orvek_pcp.balanca
    FOR EACH ROW EXECUTE FUNCTION orvek.oracle_number_columns(
        'id_balanca', '10', '0',
        'posicao_carater_estabilizacao', '4', '0',
        'posicao_inicio_peso', '4', '0',
        'tamanho_peso', '4', '0',
        'casas_decimais_peso', '2', '0',
        'utiliza_estabilizacao_balanca', '1', '0',
        'quantidade_verificacao_peso', '5', '0',
        'protocolo_captura_peso', '1', '0',
        'forma_envio_peso', '1', '0',
        'posicao_inicio_seq_pesagem', '4', '0',
        'tamanho_seq_pesagem', '4', '0');

-- Oracle's sequences hand out values outside the caller's transaction and
-- never give them back; so do PostgreSQL's.
CREATE SEQUENCE orvek_pcp.sq_balanca START 1 INCREMENT 1 NO CYCLE;
