-- What an Oracle session keeps for itself, on a server where many
-- workstations share the tables: the parameter rows the host leaves for the
-- module, the role the session enabled, the current company and the online
-- accounting's inconsistencies.
--
-- A connection is known by its backend's process id together with the
-- moment the backend started, so a later backend that happens to get the
-- same process id inherits nothing. Both come from the server itself and
-- cannot be set by a client, unlike a setting.

-- This connection's start; computed as the caller (a backend's own start is
-- always visible to it).
CREATE FUNCTION orvek.inicio_sessao() RETURNS timestamptz
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT a.backend_start FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
$$;

-- Parameter rows that the host leaves for the module; each connection sees,
-- writes and deletes only its own, through the view orvek.orvek_session.
CREATE TABLE orvek.orvek_session_linha (
    backend_pid    integer NOT NULL DEFAULT pg_backend_pid(),
    backend_inicio timestamptz NOT NULL DEFAULT orvek.inicio_sessao(),
    name           varchar(100),
    c_value        varchar(4000),
    n_value        numeric
);
CREATE INDEX orvek_session_linha_backend ON orvek.orvek_session_linha (backend_pid, backend_inicio);

-- A security barrier: a user's own function in a query's condition must not
-- run on other connections' rows (which may hold a host's parameters) before
-- the view has set them aside.
CREATE VIEW orvek.orvek_session WITH (security_barrier) AS
    SELECT name, c_value, n_value
      FROM orvek.orvek_session_linha
     WHERE backend_pid = pg_backend_pid() AND backend_inicio = orvek.inicio_sessao();

-- The online accounting's inconsistencies, written by
-- PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA for the module to list,
-- and emptied by the module once the user has seen them; per connection.
CREATE TABLE orvek_fis.inconsistencia_contabilizacao_linha (
    backend_pid    integer NOT NULL DEFAULT pg_backend_pid(),
    backend_inicio timestamptz NOT NULL DEFAULT orvek.inicio_sessao(),
    codigo_empresa numeric(6),
    data           timestamp(0),
    chave          numeric(15),
    especie        varchar(60),
    documento      varchar(60),
    descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_linha_backend
    ON orvek_fis.inconsistencia_contabilizacao_linha (backend_pid, backend_inicio);

CREATE VIEW orvek_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM orvek_fis.inconsistencia_contabilizacao_linha
     WHERE backend_pid = pg_backend_pid() AND backend_inicio = orvek.inicio_sessao();

-- The connections that enabled a role with its password. Written only by
-- orvek.orvek_habilita_papel; the suite's tables let a connection in only
-- when its row is here.
CREATE TABLE orvek.orvek_papel_sessao (
    backend_pid    integer NOT NULL,
    backend_inicio timestamptz NOT NULL,
    papel          varchar NOT NULL,
    CONSTRAINT pk_papel_sessao PRIMARY KEY (backend_pid, papel)
);

CREATE FUNCTION orvek.orvek_papel_habilitado(papel text) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM orvek.orvek_papel_sessao p
                    WHERE p.backend_pid = pg_catalog.pg_backend_pid()
                      AND p.backend_inicio = orvek.inicio_sessao()
                      AND p.papel = orvek_papel_habilitado.papel)
$$;

-- The row-level policies' condition: a connection without the role gets
-- Oracle's refusal instead of an empty table.
CREATE FUNCTION orvek.orvek_exige_papel() RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NOT orvek.orvek_papel_habilitado('ORVEK_USER') THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'ORA-01031: insufficient privileges';
    END IF;
    RETURN true;
END $$;

-- Guessing the role password from a connection is slowed down: the n-th
-- refused password of a connection is answered after 0.25 s * 2^(n-1), at
-- most 8 s. The count has to outlive the rollback of the refused statement,
-- so each refusal is a shared session-level advisory lock of the connection
-- (kind 3 of the keys described with the online accounting's package below,
-- the refusal's number as second key); it goes with the connection.
CREATE FUNCTION orvek.orvek_espera_apos_recusa() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    chave_recusas constant integer := 1330774016 + 16 * 3;
    recusas integer;
BEGIN
    SELECT count(*) INTO recusas FROM pg_catalog.pg_locks l
     WHERE l.locktype = 'advisory' AND l.pid = pg_catalog.pg_backend_pid() AND l.objsubid = 2
       AND l.classid::bigint = chave_recusas;
    IF recusas < 6 THEN
        PERFORM pg_catalog.pg_try_advisory_lock_shared(chave_recusas, recusas + 1);
    END IF;
    PERFORM pg_catalog.pg_sleep(least(0.25 * 2 ^ recusas, 8));
END $$;

-- Checks a role's password and enables the role for the given backend. Runs
-- as the suite's owner, the only one who can read the hashes and write the
-- enabled connections; the caller can enable no more than the password
-- allows. Rows of backends that are gone are cleared on the way.
CREATE FUNCTION orvek.orvek_habilita_papel(nome_papel text, senha text, pid_backend integer, inicio_backend timestamptz)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    papel_pedido text := upper(btrim(coalesce(nome_papel, '')));
    hash text;
BEGIN
    SELECT r.senha_hash INTO hash FROM orvek.orvek_role r WHERE r.nome = papel_pedido;
    IF hash IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = '42704', MESSAGE = format('ORA-01919: role ''%s'' does not exist', papel_pedido);
    END IF;
    IF senha IS NULL OR orvek_cripto.crypt(senha, hash) IS DISTINCT FROM hash THEN
        PERFORM orvek.orvek_espera_apos_recusa();
        RAISE EXCEPTION USING ERRCODE = '28P01',
            MESSAGE = format('ORA-01979: missing or invalid password for role ''%s''', papel_pedido);
    END IF;
    DELETE FROM orvek.orvek_papel_sessao s
     WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid = s.backend_pid);
    DELETE FROM orvek.orvek_session_linha s
     WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid = s.backend_pid);
    DELETE FROM orvek_fis.inconsistencia_contabilizacao_linha s
     WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid = s.backend_pid);
    INSERT INTO orvek.orvek_papel_sessao (backend_pid, backend_inicio, papel) VALUES (pid_backend, inicio_backend, papel_pedido)
        ON CONFLICT ON CONSTRAINT pk_papel_sessao DO UPDATE SET backend_inicio = EXCLUDED.backend_inicio;
END $$;

-- The logged-in user's right to insert, update or delete (NO_INSERT,
-- NO_UPDATE, NO_DELETE), as the row-level policies and the sequences ask it:
-- the right belongs to the login role (session_user), so neither the role
-- password nor becoming another role with SET ROLE gives a user more than
-- orvek.usuario says. The module's role must be enabled as well. A refusal
-- is Oracle's ORA-01031, naming the user and the right.
CREATE FUNCTION orvek.orvek_exige_direito(direito text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM orvek.orvek_exige_papel();
    IF coalesce(orvek.direito_usuario(direito), 0) = 1 THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = format(
            'ORA-01031: insufficient privileges: user %s has no right to %s',
            upper(session_user::text),
            CASE direito WHEN 'NO_INSERT' THEN 'insert' WHEN 'NO_UPDATE' THEN 'update' ELSE 'delete' END);
    END IF;
    RETURN true;
END $$;

-- SEQUENCE.NEXTVAL as the engine translates it for this server. A key is
-- drawn only for a user with the insert right on a connection that enabled
-- the module's role: nobody else has a use for one, and drawing them from
-- psql would use the keys up.
--
-- The check runs here, as the caller: only the caller may read its own
-- backend's start, which tells its connection apart (a suite owner that is
-- not a superuser, as a plant's should be, cannot read it). The owner's
-- routine below, the only one that may draw, then asks again for the
-- connection the caller names and the login role's right, so calling it
-- directly gives nobody more.
CREATE FUNCTION orvek.orvek_nextval(sequencia text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM orvek.orvek_exige_direito('NO_INSERT');
    RETURN orvek.orvek_sorteia_chave(sequencia, orvek.inicio_sessao());
END $$;

-- Draws the next value of one of the suite's own sequences for the
-- connection that started at `inicio_backend`, once that connection has
-- enabled the module's role and its login role has the insert right.
CREATE FUNCTION orvek.orvek_sorteia_chave(sequencia text, inicio_backend timestamptz) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    alvo regclass := pg_catalog.to_regclass(sequencia);
BEGIN
    IF alvo IS NULL OR NOT EXISTS (
           SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
            WHERE c.oid = alvo AND c.relkind = 'S' AND n.nspname IN ('orvek', 'orvek_pcp', 'orvek_fis')) THEN
        RAISE EXCEPTION USING ERRCODE = '42P01', MESSAGE = 'ORA-02289: sequence does not exist';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM orvek.orvek_papel_sessao p
                    WHERE p.backend_pid = pg_catalog.pg_backend_pid() AND p.backend_inicio = inicio_backend
                      AND p.papel = 'ORVEK_USER') THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'ORA-01031: insufficient privileges';
    END IF;
    IF coalesce(orvek.direito_usuario('NO_INSERT'), 0) = 1 THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = format(
            'ORA-01031: insufficient privileges: user %s has no right to insert', upper(session_user::text));
    END IF;
    RETURN pg_catalog.nextval(alvo);
END $$;

-- SET ROLE <role> IDENTIFIED BY <password>, as the engine translates it for
-- this server: enables the role for this connection.
CREATE FUNCTION orvek.orvek_set_role(role text, password text) RETURNS void
LANGUAGE sql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
    SELECT orvek.orvek_habilita_papel(role, password, pg_catalog.pg_backend_pid(), orvek.inicio_sessao())
$$;

-- The suite's sessions set their date and number formats here on Oracle;
-- the engine formats values itself, so there is nothing to set.
CREATE FUNCTION orvek.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$ SELECT $$;

-- ORVEK.PKG_ORVEK: the current company, a setting of this connection.
CREATE FUNCTION orvek.pkg_orvek__set_empresa(empresa numeric) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF empresa IS NOT NULL AND NOT abs(empresa) < 1e15 THEN
        RAISE EXCEPTION USING ERRCODE = '22003',
            MESSAGE = 'ORA-06502: PL/SQL: numeric or value error: number precision too large';
    END IF;
    PERFORM set_config('orvek.empresa', coalesce(round(empresa)::text, ''), false);
END $$;

CREATE FUNCTION orvek.pkg_orvek__get_empresa() RETURNS bigint
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT nullif(current_setting('orvek.empresa', true), '')::bigint
$$;

-- The logged-in user's rights: as stored for the user (NULL stays NULL), 1,
-- no right, for a user the suite does not know.
CREATE FUNCTION orvek.direito_usuario(direito text) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT CASE WHEN u.login IS NULL THEN 1
                WHEN direito = 'NO_INSERT' THEN u.no_insert::integer
                WHEN direito = 'NO_UPDATE' THEN u.no_update::integer
                ELSE u.no_delete::integer END
      FROM (SELECT 1) one
      LEFT JOIN orvek.usuario u ON u.login = upper(session_user::text)
$$;

CREATE FUNCTION orvek.pkg_orvek__get_no_insert() RETURNS integer
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$ SELECT orvek.direito_usuario('NO_INSERT') $$;
CREATE FUNCTION orvek.pkg_orvek__get_no_update() RETURNS integer
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$ SELECT orvek.direito_usuario('NO_UPDATE') $$;
CREATE FUNCTION orvek.pkg_orvek__get_no_delete() RETURNS integer
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$ SELECT orvek.direito_usuario('NO_DELETE') $$;

-- ORVEK.PKG_ERRO.MENSAGEM_ERRO: the first row of orvek.mensagem_erro (by
-- ordem) whose padrao occurs in the raw message, without regard to case,
-- gives the wording; "{1}" stands for the name that follows padrao (its
-- caption when it has one), and a row whose raw message names nothing there
-- is passed over. A message that no row matches comes back as it came.
CREATE FUNCTION orvek.nome_apos(texto text, inicio integer) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT regexp_replace(rtrim(replace(coalesce(substring(ltrim(substr(texto, inicio), ' (') FROM '^[A-Za-z0-9_$#."]+'), ''),
                                        '"', ''), '.'), '^.*\.', '')
$$;

CREATE FUNCTION orvek.pkg_erro__mensagem_erro(mensagem text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    folded text := upper(mensagem);
    regra record;
    posicao integer;
    nome text;
    legenda text;
BEGIN
    IF mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    FOR regra IN SELECT m.padrao, m.mensagem AS texto FROM orvek.mensagem_erro m ORDER BY m.ordem LOOP
        posicao := strpos(folded, upper(regra.padrao));
        CONTINUE WHEN regra.padrao = '' OR posicao = 0;
        IF strpos(regra.texto, '{1}') = 0 THEN
            RETURN regra.texto;
        END IF;
        nome := orvek.nome_apos(folded, posicao + length(regra.padrao));
        CONTINUE WHEN nome = '';
        SELECT l.legenda INTO legenda FROM orvek.legenda_coluna l WHERE upper(l.coluna) = nome;
        RETURN replace(regra.texto, '{1}', coalesce(legenda, nome));
    END LOOP;
    RETURN mensagem;
END $$;

-- ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL. Oracle keeps the inconsistencies in
-- the package's state, which outlives the rollback of the save that the
-- accounting refused; PostgreSQL undoes every table and setting written in
-- that transaction. Session-level advisory locks are what survives a
-- rollback and goes with the connection, so each recorded inconsistency set
-- is a shared advisory lock of this connection (never waited for, never in
-- anyone's way) whose two keys say what to write:
--   first key  1330774016 + 16 * kind + (model >> 31), second key model & 0x7FFFFFFF
--   kind 1: the demo rule refused the scale model `model` (three inconsistencies)
--   kind 2: the simulation recorded `model` inconsistencies in all so far
--   (kind 3 counts refused role passwords: see orvek.orvek_espera_apos_recusa)
CREATE FUNCTION orvek_fis.registra_inconsistencia(tipo integer, chave bigint) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    primeira integer := 1330774016 + 16 * tipo + (chave >> 31)::integer;
    segunda integer := (chave & 2147483647)::integer;
BEGIN
    IF chave < 0 OR chave >= 17179869184 THEN
        RETURN;  -- beyond NUMBER(10)'s keys of the suite's records; nothing to record
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_locks l
                    WHERE l.locktype = 'advisory' AND l.pid = pg_catalog.pg_backend_pid() AND l.objsubid = 2
                      AND l.classid::bigint = primeira AND l.objid::bigint = segunda) THEN
        PERFORM pg_catalog.pg_try_advisory_lock_shared(primeira, segunda);
    END IF;
END $$;

CREATE FUNCTION orvek_fis.inconsistencias_registradas()
RETURNS TABLE (tipo integer, chave bigint, primeira integer, segunda integer)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT ((l.classid::bigint - 1330774016) / 16)::integer,
           (((l.classid::bigint - 1330774016) % 16) << 31) + l.objid::bigint,
           l.classid::bigint::integer, l.objid::bigint::integer
      FROM pg_catalog.pg_locks l
     WHERE l.locktype = 'advisory' AND l.pid = pg_catalog.pg_backend_pid() AND l.objsubid = 2
       AND l.granted AND l.classid::bigint BETWEEN 1330774016 + 16 AND 1330774016 + 47
$$;

CREATE FUNCTION orvek_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    empresa bigint := orvek.pkg_orvek__get_empresa();
    simuladas bigint;
BEGIN
    -- The demo rule's three inconsistencies of each refused model, dated today.
    INSERT INTO orvek_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT empresa, date_trunc('day', localtimestamp(0)), r.chave, 'BALANÇA', 'MODELO ' || r.chave, d.texto
      FROM orvek_fis.inconsistencias_registradas() r
     CROSS JOIN (VALUES
        (1, 'Conta contábil de ativo imobilizado não informada para o modelo de balança.'),
        (2, 'Centro de custo da pesagem não encontrado no plano de contas.'),
        (3, 'Regra de contabilização on-line não encontrada para o cadastro de balanças: verifique no plano de '
            'contas a conta de ativo imobilizado, a conta de depreciação acumulada e a conta de despesa de '
            'depreciação do grupo de equipamentos de pesagem, o centro de custo da linha de abate, o histórico '
            'padrão do lançamento e o período contábil, que deve estar aberto para a data de hoje; depois grave '
            'o modelo de balança novamente.')) AS d (ordem, texto)
     WHERE r.tipo = 1
     ORDER BY r.chave, d.ordem;

    -- The simulation's inconsistencies, numbered from 1.
    SELECT max(r.chave) INTO simuladas FROM orvek_fis.inconsistencias_registradas() r WHERE r.tipo = 2;
    INSERT INTO orvek_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT empresa, localtimestamp(0), n, 'NOTA FISCAL DE ENTRADA', 'NF ' || lpad(n::text, 6, '0'),
           'Conta contábil não encontrada para o lançamento ' || n || ' do documento fiscal.'
           || CASE WHEN n % 3 = 0 THEN
              ' Verifique o cadastro do plano de contas, as regras de contabilização da espécie do documento, '
              'o centro de custo informado no lançamento e o período contábil, que deve estar aberto para a '
              'data do documento; depois processe novamente a contabilização on-line deste documento.'
              ELSE '' END
      FROM generate_series(1, coalesce(simuladas, 0)) n;
END $$;

CREATE FUNCTION orvek_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM pg_catalog.pg_advisory_unlock_shared(r.primeira, r.segunda)
       FROM orvek_fis.inconsistencias_registradas() r;
END $$;

-- Simulates the online accounting refusing with `quantidade` new
-- inconsistencies, for trying the inconsistency window.
CREATE FUNCTION orvek_fis.pkg_inconsistencia_contabil__simula_ctb_online(quantidade numeric) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    total bigint;
BEGIN
    quantidade := coalesce(quantidade, 0);
    IF quantidade < 0 OR quantidade > 10000 OR quantidade <> trunc(quantidade) THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE =
            'ORA-06502: PL/SQL: numeric or value error: the number of inconsistencies must be a whole number from 0 to 10000';
    END IF;
    SELECT coalesce(max(r.chave), 0) + quantidade INTO total
      FROM orvek_fis.inconsistencias_registradas() r WHERE r.tipo = 2;
    IF quantidade > 0 THEN
        PERFORM orvek_fis.registra_inconsistencia(2, total);
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = format(
        'ORA-20001: CTB_ONLINE: a contabilização on-line encontrou %s inconsistência(s).', quantidade::bigint);
END $$;

-- The demo database's online-accounting rule (see the demo data): records
-- the refused model's three inconsistencies, then refuses.
CREATE FUNCTION orvek_fis.pkg_inconsistencia_contabil__regra_demo(modelo numeric) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    chave bigint := coalesce(trunc(modelo), 0);
BEGIN
    PERFORM orvek_fis.registra_inconsistencia(1, chave);
    RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = format(
        'ORA-20001: CTB_ONLINE: a contabilização on-line recusou a gravação do modelo de balança %s: 3 inconsistência(s).',
        chave);
END $$;
