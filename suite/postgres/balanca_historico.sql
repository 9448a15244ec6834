-- The history of the scale models: one row for every insert, update and
-- delete of orvek_pcp.balanca, written by a trigger in the same transaction
-- as the change. Users read it through the module's role; only the trigger,
-- which runs as the suite's owner, writes it, so no user can change or
-- delete a line.
--
-- operacao: 'I' insert, 'A' update, 'E' delete. campos_alterados names the
-- columns whose value changed, separated by commas (for an insert the
-- columns that got a value, for a delete those that had one). anterior_ and
-- novo_ hold every column before and after the change. id_historico grows
-- with every change and orders them.

CREATE SEQUENCE orvek_pcp.sq_balanca_historico START 1 INCREMENT 1 NO CYCLE;

CREATE TABLE orvek_pcp.balanca_historico (
    id_historico     numeric(15) NOT NULL DEFAULT nextval('orvek_pcp.sq_balanca_historico')
                     CONSTRAINT pk_balanca_historico PRIMARY KEY,
    id_balanca       numeric(10) NOT NULL,
    operacao         varchar(1) NOT NULL
                     CONSTRAINT ck_operacao__operacao CHECK (operacao IN ('I', 'A', 'E')),
    momento          timestamp(0) NOT NULL,
    usuario          varchar(30),
    estacao          varchar(64),
    campos_alterados varchar(400),
    anterior_id_balanca                    numeric(10),
    anterior_nome_modelo_balanca           varchar(60),
    anterior_rotina                        varchar(1),
    anterior_caracter_inicio               varchar(10),
    anterior_caracter_fim                  varchar(10),
    anterior_posicao_carater_estabilizacao numeric(4),
    anterior_caracter_peso                 varchar(10),
    anterior_posicao_inicio_peso           numeric(4),
    anterior_tamanho_peso                  numeric(4),
    anterior_casas_decimais_peso           numeric(2),
    anterior_utiliza_estabilizacao_balanca numeric(1),
    anterior_quantidade_verificacao_peso   numeric(5),
    anterior_protocolo_captura_peso        numeric(1),
    anterior_forma_envio_peso              numeric(1),
    anterior_posicao_inicio_seq_pesagem    numeric(4),
    anterior_tamanho_seq_pesagem           numeric(4),
    novo_id_balanca                        numeric(10),
    novo_nome_modelo_balanca               varchar(60),
    novo_rotina                            varchar(1),
    novo_caracter_inicio                   varchar(10),
    novo_caracter_fim                      varchar(10),
    novo_posicao_carater_estabilizacao     numeric(4),
    novo_caracter_peso                     varchar(10),
    novo_posicao_inicio_peso               numeric(4),
    novo_tamanho_peso                      numeric(4),
    novo_casas_decimais_peso               numeric(2),
    novo_utiliza_estabilizacao_balanca     numeric(1),
    novo_quantidade_verificacao_peso       numeric(5),
    novo_protocolo_captura_peso            numeric(1),
    novo_forma_envio_peso                  numeric(1),
    novo_posicao_inicio_seq_pesagem        numeric(4),
    novo_tamanho_seq_pesagem               numeric(4)
);

-- A record's changes, newest first, without reading anyone else's.
CREATE INDEX ix_balanca_historico_balanca ON orvek_pcp.balanca_historico (id_balanca, id_historico);

-- The workstation a connection comes from: the host name that the suite's
-- programs give as their application name ("orvek@HOST"), else the client's
-- address. Like Oracle's HOST of USERENV it is what the client says, which is
-- enough to find a machine; who made the change is the login role.
-- It runs with its caller's rights and no setting of its own, so that the
-- trigger's function takes it in as an expression: a SET clause would make
-- it a call of its own on every change, most of what the trigger costs.
CREATE FUNCTION orvek.estacao_sessao() RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.left(CASE WHEN pg_catalog.current_setting('application_name') LIKE 'orvek@_%'
                                THEN pg_catalog.substr(pg_catalog.current_setting('application_name'), 7)
                                ELSE coalesce(pg_catalog.host(pg_catalog.inet_client_addr()), 'local') END, 64)
$$;

-- Writes one line for a changed row; an update that changed nothing leaves
-- none. Runs as the suite's owner, the only one who may write the history.
CREATE FUNCTION orvek_pcp.balanca_historico_gatilho() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    antes orvek_pcp.balanca := OLD; -- null for an insert
    depois orvek_pcp.balanca := NEW; -- null for a delete
    alterados text;
BEGIN
    alterados := concat_ws(',',
        CASE WHEN antes.id_balanca IS DISTINCT FROM depois.id_balanca THEN 'ID_BALANCA' END,
        CASE WHEN antes.nome_modelo_balanca IS DISTINCT FROM depois.nome_modelo_balanca THEN 'NOME_MODELO_BALANCA' END,
        CASE WHEN antes.rotina IS DISTINCT FROM depois.rotina THEN 'ROTINA' END,
        CASE WHEN antes.caracter_inicio IS DISTINCT FROM depois.caracter_inicio THEN 'CARACTER_INICIO' END,
        CASE WHEN antes.caracter_fim IS DISTINCT FROM depois.caracter_fim THEN 'CARACTER_FIM' END,
        CASE WHEN antes.posicao_carater_estabilizacao IS DISTINCT FROM depois.posicao_carater_estabilizacao THEN 'POSICAO_CARATER_ESTABILIZACAO' END,
        CASE WHEN antes.caracter_peso IS DISTINCT FROM depois.caracter_peso THEN 'CARACTER_PESO' END,
        CASE WHEN antes.posicao_inicio_peso IS DISTINCT FROM depois.posicao_inicio_peso THEN 'POSICAO_INICIO_PESO' END,
        CASE WHEN antes.tamanho_peso IS DISTINCT FROM depois.tamanho_peso THEN 'TAMANHO_PESO' END,
        CASE WHEN antes.casas_decimais_peso IS DISTINCT FROM depois.casas_decimais_peso THEN 'CASAS_DECIMAIS_PESO' END,
        CASE WHEN antes.utiliza_estabilizacao_balanca IS DISTINCT FROM depois.utiliza_estabilizacao_balanca THEN 'UTILIZA_ESTABILIZACAO_BALANCA' END,
        CASE WHEN antes.quantidade_verificacao_peso IS DISTINCT FROM depois.quantidade_verificacao_peso THEN 'QUANTIDADE_VERIFICACAO_PESO' END,
        CASE WHEN antes.protocolo_captura_peso IS DISTINCT FROM depois.protocolo_captura_peso THEN 'PROTOCOLO_CAPTURA_PESO' END,
        CASE WHEN antes.forma_envio_peso IS DISTINCT FROM depois.forma_envio_peso THEN 'FORMA_ENVIO_PESO' END,
        CASE WHEN antes.posicao_inicio_seq_pesagem IS DISTINCT FROM depois.posicao_inicio_seq_pesagem THEN 'POSICAO_INICIO_SEQ_PESAGEM' END,
        CASE WHEN antes.tamanho_seq_pesagem IS DISTINCT FROM depois.tamanho_seq_pesagem THEN 'TAMANHO_SEQ_PESAGEM' END);
    IF alterados = '' THEN
        RETURN NULL;
    END IF;
    INSERT INTO orvek_pcp.balanca_historico (
        id_balanca, operacao, momento, usuario, estacao, campos_alterados,
        anterior_id_balanca, anterior_nome_modelo_balanca, anterior_rotina, anterior_caracter_inicio, anterior_caracter_fim, anterior_posicao_carater_estabilizacao, anterior_caracter_peso, anterior_posicao_inicio_peso, anterior_tamanho_peso, anterior_casas_decimais_peso, anterior_utiliza_estabilizacao_balanca, anterior_quantidade_verificacao_peso, anterior_protocolo_captura_peso, anterior_forma_envio_peso, anterior_posicao_inicio_seq_pesagem, anterior_tamanho_seq_pesagem,
        novo_id_balanca, novo_nome_modelo_balanca, novo_rotina, novo_caracter_inicio, novo_caracter_fim, novo_posicao_carater_estabilizacao, novo_caracter_peso, novo_posicao_inicio_peso, novo_tamanho_peso, novo_casas_decimais_peso, novo_utiliza_estabilizacao_balanca, novo_quantidade_verificacao_peso, novo_protocolo_captura_peso, novo_forma_envio_peso, novo_posicao_inicio_seq_pesagem, novo_tamanho_seq_pesagem)
    VALUES (
        coalesce(depois.id_balanca, antes.id_balanca),
        CASE TG_OP WHEN 'INSERT' THEN 'I' WHEN 'UPDATE' THEN 'A' ELSE 'E' END,
        date_trunc('second', statement_timestamp())::timestamp(0),
        left(upper(session_user::text), 30), orvek.estacao_sessao(), alterados,
        antes.id_balanca, antes.nome_modelo_balanca, antes.rotina, antes.caracter_inicio, antes.caracter_fim, antes.posicao_carater_estabilizacao, antes.caracter_peso, antes.posicao_inicio_peso, antes.tamanho_peso, antes.casas_decimais_peso, antes.utiliza_estabilizacao_balanca, antes.quantidade_verificacao_peso, antes.protocolo_captura_peso, antes.forma_envio_peso, antes.posicao_inicio_seq_pesagem, antes.tamanho_seq_pesagem,
        depois.id_balanca, depois.nome_modelo_balanca, depois.rotina, depois.caracter_inicio, depois.caracter_fim, depois.posicao_carater_estabilizacao, depois.caracter_peso, depois.posicao_inicio_peso, depois.tamanho_peso, depois.casas_decimais_peso, depois.utiliza_estabilizacao_balanca, depois.quantidade_verificacao_peso, depois.protocolo_captura_peso, depois.forma_envio_peso, depois.posicao_inicio_seq_pesagem, depois.tamanho_seq_pesagem);
    RETURN NULL;
END $$;
REVOKE EXECUTE ON FUNCTION orvek.estacao_sessao(), orvek_pcp.balanca_historico_gatilho() FROM PUBLIC;

CREATE TRIGGER balanca_historico AFTER INSERT OR UPDATE OR DELETE ON orvek_pcp.balanca
    FOR EACH ROW EXECUTE FUNCTION orvek_pcp.balanca_historico_gatilho();

-- Read through the module's role, like the scale models themselves.
GRANT SELECT ON orvek_pcp.balanca_historico TO orvek_user;
ALTER TABLE orvek_pcp.balanca_historico ENABLE ROW LEVEL SECURITY;
CREATE POLICY orvek_user_habilitado ON orvek_pcp.balanca_historico FOR SELECT
    USING ((SELECT orvek.orvek_exige_papel()));
