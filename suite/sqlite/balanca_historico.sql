-- The history of the scale models: one row for every insert, update and
-- delete of ORVEK_PCP__BALANCA, written in the same transaction as the
-- change. The rows are written by triggers that the suite's extension adds
-- to each connection it is loaded into (they need the session's user, the
-- workstation and the database's clock, which only the extension knows); a
-- logged-in user may read the history but neither change nor delete it.
--
-- OPERACAO: 'I' insert, 'A' update, 'E' delete. CAMPOS_ALTERADOS names the
-- columns whose value changed, separated by commas (for an insert the
-- columns that got a value, for a delete those that had one). ANTERIOR_ and
-- NOVO_ hold every column before and after the change, so that a line can be
-- shown whole and its earlier values put back. ID_HISTORICO grows with every
-- change and orders them.
--
-- A history table is named after its table with _HISTORICO; its second
-- column is the table's key, and each NOVO_<column> names a column that is
-- followed. The extension builds the triggers from that shape.

CREATE TABLE ORVEK_PCP__BALANCA_HISTORICO (
    ID_HISTORICO     NUMBER(15) NOT NULL
                     CONSTRAINT PK_BALANCA_HISTORICO PRIMARY KEY,
    ID_BALANCA       NUMBER(10) NOT NULL,
    OPERACAO         VARCHAR2(1) NOT NULL
                     CONSTRAINT CK_OPERACAO__OPERACAO CHECK (OPERACAO IN ('I', 'A', 'E')),
    MOMENTO          DATE NOT NULL,
    USUARIO          VARCHAR2(30),
    ESTACAO          VARCHAR2(64),
    CAMPOS_ALTERADOS VARCHAR2(400),
    ANTERIOR_ID_BALANCA                    NUMBER(10),
    ANTERIOR_NOME_MODELO_BALANCA           VARCHAR2(60),
    ANTERIOR_ROTINA                        VARCHAR2(1),
    ANTERIOR_CARACTER_INICIO               VARCHAR2(10),
    ANTERIOR_CARACTER_FIM                  VARCHAR2(10),
    ANTERIOR_POSICAO_CARATER_ESTABILIZACAO NUMBER(4),
    ANTERIOR_CARACTER_PESO                 VARCHAR2(10),
    ANTERIOR_POSICAO_INICIO_PESO           NUMBER(4),
    ANTERIOR_TAMANHO_PESO                  NUMBER(4),
    ANTERIOR_CASAS_DECIMAIS_PESO           NUMBER(2),
    ANTERIOR_UTILIZA_ESTABILIZACAO_BALANCA NUMBER(1),
    ANTERIOR_QUANTIDADE_VERIFICACAO_PESO   NUMBER(5),
    ANTERIOR_PROTOCOLO_CAPTURA_PESO        NUMBER(1),
    ANTERIOR_FORMA_ENVIO_PESO              NUMBER(1),
    ANTERIOR_POSICAO_INICIO_SEQ_PESAGEM    NUMBER(4),
    ANTERIOR_TAMANHO_SEQ_PESAGEM           NUMBER(4),
    NOVO_ID_BALANCA                        NUMBER(10),
    NOVO_NOME_MODELO_BALANCA               VARCHAR2(60),
    NOVO_ROTINA                            VARCHAR2(1),
    NOVO_CARACTER_INICIO                   VARCHAR2(10),
    NOVO_CARACTER_FIM                      VARCHAR2(10),
    NOVO_POSICAO_CARATER_ESTABILIZACAO     NUMBER(4),
    NOVO_CARACTER_PESO                     VARCHAR2(10),
    NOVO_POSICAO_INICIO_PESO               NUMBER(4),
    NOVO_TAMANHO_PESO                      NUMBER(4),
    NOVO_CASAS_DECIMAIS_PESO               NUMBER(2),
    NOVO_UTILIZA_ESTABILIZACAO_BALANCA     NUMBER(1),
    NOVO_QUANTIDADE_VERIFICACAO_PESO       NUMBER(5),
    NOVO_PROTOCOLO_CAPTURA_PESO            NUMBER(1),
    NOVO_FORMA_ENVIO_PESO                  NUMBER(1),
    NOVO_POSICAO_INICIO_SEQ_PESAGEM        NUMBER(4),
    NOVO_TAMANHO_SEQ_PESAGEM               NUMBER(4)
);

-- A record's changes, newest first, without reading anyone else's.
CREATE INDEX IX_BALANCA_HISTORICO_BALANCA ON ORVEK_PCP__BALANCA_HISTORICO (ID_BALANCA, ID_HISTORICO);
