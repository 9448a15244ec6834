-- The module's role, ORVEK_USER, and what it may do.
--
-- Users log in as PostgreSQL roles of their own that are members of
-- orvek_user, and reach the suite's tables only through it. Membership
-- alone would let any user SET ROLE orvek_user from psql without the role's
-- password, so the tables also carry row-level policies that let a
-- connection in only once orvek.orvek_set_role has checked that password
-- for it: a user's own privileges are never enough. The role password is
-- kept on every workstation, so it cannot be what decides who may change
-- what: the policies for inserting, updating and deleting also ask the
-- logged-in user's own rights in orvek.usuario. The suite's owner (who
-- created these objects) is the only one who can read the password's hash,
-- write the enabled connections or change a policy.

-- The role belongs to the whole server: another database being created at
-- the same moment may make it between the look and the CREATE.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'orvek_user') THEN
        BEGIN
            CREATE ROLE orvek_user NOLOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
        END;
    END IF;
END $$;

REVOKE ALL ON SCHEMA orvek, orvek_pcp, orvek_fis FROM PUBLIC;
GRANT USAGE ON SCHEMA orvek, orvek_pcp, orvek_fis TO orvek_user;

-- Only the routines below are for users; the rest serve them.
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA orvek, orvek_pcp, orvek_fis FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
    orvek.inicio_sessao(),
    orvek.orvek_papel_habilitado(text),
    orvek.orvek_exige_papel(),
    orvek.orvek_habilita_papel(text, text, integer, timestamptz),
    orvek.orvek_set_role(text, text),
    orvek.orvek_exige_direito(text),
    orvek.orvek_nextval(text),
    orvek.orvek_sorteia_chave(text, timestamptz),
    orvek.set_nls_parameters(),
    orvek.pkg_orvek__set_empresa(numeric),
    orvek.pkg_orvek__get_empresa(),
    orvek.direito_usuario(text),
    orvek.pkg_orvek__get_no_insert(),
    orvek.pkg_orvek__get_no_update(),
    orvek.pkg_orvek__get_no_delete(),
    orvek.nome_apos(text, integer),
    orvek.pkg_erro__mensagem_erro(text),
    orvek_fis.registra_inconsistencia(integer, bigint),
    orvek_fis.inconsistencias_registradas(),
    orvek_fis.pkg_inconsistencia_contabil__grava_inconsistencia(),
    orvek_fis.pkg_inconsistencia_contabil__zera_inconsistencia(),
    orvek_fis.pkg_inconsistencia_contabil__simula_ctb_online(numeric),
    orvek_fis.pkg_inconsistencia_contabil__regra_demo(numeric)
TO orvek_user;

-- The module's own tables, behind the role's password.
GRANT SELECT, INSERT, UPDATE, DELETE ON orvek_pcp.balanca TO orvek_user;
GRANT SELECT ON orvek_fis.empresa TO orvek_user;
-- Keys are drawn through orvek.orvek_nextval, which asks the insert right;
-- SELECT lets a session read back the last key it drew (CURRVAL).
GRANT SELECT ON SEQUENCE orvek_pcp.sq_balanca TO orvek_user;

ALTER TABLE orvek_pcp.balanca ENABLE ROW LEVEL SECURITY;
ALTER TABLE orvek_fis.empresa ENABLE ROW LEVEL SECURITY;
-- The condition is a sub-select, so it is asked once per statement, not per row.
CREATE POLICY orvek_user_habilitado ON orvek_pcp.balanca FOR SELECT
    USING ((SELECT orvek.orvek_exige_papel()));
CREATE POLICY orvek_user_insere ON orvek_pcp.balanca FOR INSERT
    WITH CHECK ((SELECT orvek.orvek_exige_direito('NO_INSERT')));
CREATE POLICY orvek_user_altera ON orvek_pcp.balanca FOR UPDATE
    USING ((SELECT orvek.orvek_exige_direito('NO_UPDATE'))) WITH CHECK ((SELECT orvek.orvek_exige_direito('NO_UPDATE')));
CREATE POLICY orvek_user_exclui ON orvek_pcp.balanca FOR DELETE
    USING ((SELECT orvek.orvek_exige_direito('NO_DELETE')));
CREATE POLICY orvek_user_habilitado ON orvek_fis.empresa
    USING ((SELECT orvek.orvek_exige_papel()));

-- A connection's own rows: the host writes its parameter rows before the
-- module enables the role, and no connection sees another's.
GRANT SELECT, INSERT, UPDATE, DELETE ON orvek.orvek_session TO orvek_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON orvek_fis.inconsistencia_contabilizacao TO orvek_user;
-- Read by the policies' condition as the caller; holds no secret.
GRANT SELECT ON orvek.orvek_papel_sessao TO orvek_user;
