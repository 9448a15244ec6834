-- How ORVEK.PKG_ERRO.MENSAGEM_ERRO words an error for the user. The first row
-- (by ORDEM) whose PADRAO occurs in the raw message, without regard to case,
-- gives the wording; a message that no row matches is shown as it came.
-- "{1}" is replaced by the name that follows PADRAO in the raw message (the
-- column of the failed constraint); when nothing follows, the row is passed
-- over, so a row with "{1}" is always followed by a plainer one for the same
-- error. Each error comes in the embedded engine's words and in Oracle's.

-- Texts too long for their column.
INSERT INTO ORVEK__MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES
(100, 'CHECK constraint failed: CK_WIDTH__',
 'Não foi possível gravar: o texto informado no campo {1} é maior do que o campo permite. Abrevie o texto e tente novamente.'),
(110, 'ORA-12899: value too large for column',
 'Não foi possível gravar: o texto informado no campo {1} é maior do que o campo permite. Abrevie o texto e tente novamente.'),
(120, 'ORA-12899',
 'Não foi possível gravar: um dos textos informados é maior do que o campo permite. Abrevie o texto e tente novamente.'),

-- Numbers too large for their column.
(200, 'CHECK constraint failed: CK_PRECISION__',
 'Não foi possível gravar: o número informado no campo {1} é maior do que o campo permite. Corrija o valor e tente novamente.'),
(205, 'ORA-01438: value larger than specified precision allowed for this column',
 'Não foi possível gravar: o número informado no campo {1} é maior do que o campo permite. Corrija o valor e tente novamente.'),
(210, 'ORA-01438',
 'Não foi possível gravar: um dos números informados é maior do que o campo permite. Corrija o valor e tente novamente.'),

-- Something that is no number where a number belongs.
(300, 'CHECK constraint failed: CK_NUMBER__',
 'Não foi possível gravar: o campo {1} aceita somente números. Corrija o valor e tente novamente.'),
(310, 'ORA-01722',
 'O valor informado não é um número válido. Corrija o valor e tente novamente.'),
(320, 'ORA-06502',
 'O valor informado não é um número válido. Corrija o valor e tente novamente.'),

-- Dates.
(400, 'CHECK constraint failed: CK_DATE__',
 'Não foi possível gravar: a data informada no campo {1} não é válida. Corrija a data e tente novamente.'),
(410, 'ORA-01843',
 'A data informada não é válida: o mês deve estar entre 1 e 12. Informe a data no formato DD/MM/AAAA.'),
(420, 'ORA-01847',
 'A data informada não é válida: o dia deve estar entre 1 e 31. Informe a data no formato DD/MM/AAAA.'),
(425, 'ORA-01839',
 'A data informada não é válida: o dia não existe nesse mês. Informe a data no formato DD/MM/AAAA.'),
(430, 'ORA-01841',
 'A data informada não é válida: o ano deve estar entre 1 e 9999. Informe a data no formato DD/MM/AAAA.'),
(440, 'ORA-01858',
 'A data informada não é válida: há letras onde deveriam estar números. Informe a data no formato DD/MM/AAAA.'),
(450, 'ORA-01861',
 'A data informada não é válida. Informe a data no formato DD/MM/AAAA.'),
(460, 'ORA-01830',
 'A data informada não é válida: há caracteres a mais depois da data. Informe a data no formato DD/MM/AAAA.'),
(470, 'ORA-01840',
 'A data informada está incompleta. Informe a data no formato DD/MM/AAAA.'),
(480, 'ORA-0185',
 'A data ou a hora informada não é válida. Corrija o valor e tente novamente.'),

-- Mandatory fields left empty.
(500, 'CHECK constraint failed: CK_NOT_NULL__',
 'Não foi possível gravar: o campo {1} é de preenchimento obrigatório. Informe um valor e tente novamente.'),
(510, 'NOT NULL constraint failed:',
 'Não foi possível gravar: o campo {1} é de preenchimento obrigatório. Informe um valor e tente novamente.'),
(520, 'ORA-01400: cannot insert NULL into',
 'Não foi possível gravar: o campo {1} é de preenchimento obrigatório. Informe um valor e tente novamente.'),
(530, 'NOT NULL constraint failed',
 'Não foi possível gravar: um campo de preenchimento obrigatório não foi informado. Informe um valor e tente novamente.'),
(540, 'ORA-01400',
 'Não foi possível gravar: um campo de preenchimento obrigatório não foi informado. Informe um valor e tente novamente.'),

-- Duplicate keys.
(600, 'UNIQUE constraint failed',
 'Não foi possível gravar: já existe um registro com este código. Verifique os dados informados e tente novamente.'),
(610, 'ORA-00001',
 'Não foi possível gravar: já existe um registro com este código. Verifique os dados informados e tente novamente.'),

-- Records tied to other records.
(700, 'ORA-02291',
 'Não foi possível gravar: o registro relacionado que foi informado não existe. Verifique os dados informados e tente novamente.'),
(710, 'ORA-02292',
 'Não foi possível excluir: este registro está sendo usado em outros cadastros.'),
(720, 'FOREIGN KEY constraint failed',
 'Não foi possível concluir a operação: o registro está ligado a outro cadastro. Verifique se o registro relacionado existe, ou se este registro não está sendo usado em outros cadastros.'),

-- The database in use by someone else. The module names the operation that
-- waited in vain in front of the engine's words.
(770, 'Save failed: database',
 'Não foi possível gravar: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(780, 'Delete failed: database',
 'Não foi possível excluir: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(790, 'New key failed: database',
 'Não foi possível gerar o código do novo registro: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(800, 'database is locked',
 'Não foi possível concluir a operação: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(810, 'database table is locked',
 'Não foi possível concluir a operação: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(820, 'SQLITE_BUSY',
 'Não foi possível concluir a operação: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(830, 'ORA-00054',
 'Não foi possível gravar: o registro está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),

-- Sequences.
(900, ' não existe!',
 'Não foi possível gerar o código do novo registro: a sequência do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(910, 'ORA-02289',
 'Não foi possível gerar o código do novo registro: a sequência do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(920, 'ORA-08002',
 'Não foi possível consultar o código atual da sequência: nenhum código foi gerado nesta sessão.'),

-- Objects missing from the database.
(1000, 'no such table',
 'Não foi possível executar a operação: uma tabela do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(1010, 'ORA-00942',
 'Não foi possível executar a operação: uma tabela do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(1020, 'no such column',
 'Não foi possível executar a operação: uma coluna do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(1030, 'ORA-00904',
 'Não foi possível executar a operação: uma coluna do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(1040, 'no such function',
 'Não foi possível executar a operação: uma rotina do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(1050, 'ORA-06550',
 'Não foi possível executar a operação: uma rotina do banco de dados não foi encontrada ou está inválida. Comunique o suporte técnico.'),
(1060, 'ORA-00900',
 'Não foi possível executar a operação: o banco de dados não entendeu o comando enviado. Comunique o suporte técnico.'),

-- Access to the database.
(1095, 'has no right to',
 'Você não tem direito de fazer esta operação (incluir, alterar ou excluir) neste cadastro. Se precisar dele, peça ao administrador do sistema.'),
(1100, 'ORA-01979',
 'Não foi possível liberar o acesso do módulo ao banco de dados: a senha do papel de acesso não confere. Comunique o suporte técnico.'),
(1110, 'ORA-01919',
 'Não foi possível liberar o acesso do módulo ao banco de dados: o papel de acesso não existe. Comunique o suporte técnico.'),
(1120, 'ORA-01017',
 'Usuário ou senha inválidos. Verifique os dados e tente novamente.'),
(1130, 'attempt to write a readonly database',
 'Não foi possível gravar: o banco de dados está aberto somente para leitura. Comunique o suporte técnico.'),
(1140, 'database or disk is full',
 'Não foi possível gravar: não há espaço livre no disco do banco de dados. Comunique o suporte técnico.'),
(1150, 'unable to open database file',
 'Não foi possível abrir o banco de dados. Verifique se o arquivo existe e se você tem acesso a ele.'),

-- The engine's own words: a typed value its field cannot take, and a record
-- that someone else changed or deleted after the screen read it.
(1200, 'is not a valid floating point value for field ''',
 'O valor informado no campo {1} não é um número válido. Corrija o valor e tente novamente.'),
(1210, 'is not a valid floating point value',
 'O valor informado não é um número válido. Corrija o valor e tente novamente.'),
(1220, 'is not a valid integer value for field ''',
 'O valor informado no campo {1} não é um número inteiro válido. Corrija o valor e tente novamente.'),
(1230, 'is not a valid integer value',
 'O valor informado não é um número inteiro válido. Corrija o valor e tente novamente.'),
(1240, 'is not a valid date value for field ''',
 'A data informada no campo {1} não é válida. Informe a data no formato DD/MM/AAAA.'),
(1250, 'is not a valid date value',
 'A data informada não é válida. Informe a data no formato DD/MM/AAAA.'),
(1260, 'another user may have changed or deleted it',
 'Não foi possível gravar: o registro foi alterado ou excluído por outro usuário depois de ser lido. Feche a tela, abra-a novamente e refaça a alteração.');

-- The captions the scale-model screens show for the columns.
INSERT INTO ORVEK__LEGENDA_COLUNA (COLUNA, LEGENDA) VALUES
('ID_BALANCA', 'Código Balança'),
('NOME_MODELO_BALANCA', 'Nome Balança'),
('CARACTER_INICIO', 'Caracter Inicio String'),
('CARACTER_FIM', 'Caracter Fim String'),
('POSICAO_CARATER_ESTABILIZACAO', 'Posição Caracter Estabilização'),
('CARACTER_PESO', 'Caracter Peso Estável'),
('POSICAO_INICIO_PESO', 'Posição Início Peso'),
('TAMANHO_PESO', 'Tamanho Peso'),
('CASAS_DECIMAIS_PESO', 'Casas Decimais Peso'),
('UTILIZA_ESTABILIZACAO_BALANCA', 'Utiliza Estabilização Balança'),
('QUANTIDADE_VERIFICACAO_PESO', 'Quantidade Variação Peso'),
('PROTOCOLO_CAPTURA_PESO', 'Protocolo Captura Peso'),
('ROTINA', 'Tipo Rotina'),
('FORMA_ENVIO_PESO', 'Envia Peso Após Estabilização'),
('POSICAO_INICIO_SEQ_PESAGEM', 'Posição Início Sequência Pesagem'),
('TAMANHO_SEQ_PESAGEM', 'Tamanho Sequência Pesagem');
