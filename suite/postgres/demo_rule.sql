-- The online accounting of the demo: a scale model whose name begins with a
-- prefix of this table is refused with "CTB_ONLINE" after three
-- inconsistencies were recorded, so that the whole road to the
-- inconsistency window can be tried from a screen. Part of the demo data,
-- not of the suite's schema.
CREATE TABLE orvek_fis.regra_ctb_online_demo (
    prefixo varchar(20) NOT NULL
);
INSERT INTO orvek_fis.regra_ctb_online_demo (prefixo) VALUES ('CONTABIL');

CREATE FUNCTION orvek_fis.regra_ctb_online_demo_gatilho() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM orvek_fis.regra_ctb_online_demo r
                WHERE left(NEW.nome_modelo_balanca, length(r.prefixo)) = r.prefixo) THEN
        PERFORM orvek_fis.pkg_inconsistencia_contabil__regra_demo(NEW.id_balanca);
    END IF;
    RETURN NEW;
END $$;
REVOKE EXECUTE ON FUNCTION orvek_fis.regra_ctb_online_demo_gatilho() FROM PUBLIC;

CREATE TRIGGER regra_ctb_online_demo BEFORE INSERT OR UPDATE OF nome_modelo_balanca ON orvek_pcp.balanca
    FOR EACH ROW EXECUTE FUNCTION orvek_fis.regra_ctb_online_demo_gatilho();
