-- The wording of the server's own messages, in the same words as the
-- embedded engine's and Oracle's (loaded after those rows, in the same
-- table; ordem places each beside its kin). Constraint names and columns
-- come in lower case and double quotes; the wording finds the name either way.
INSERT INTO orvek.mensagem_erro (ordem, padrao, mensagem) VALUES
(125, 'value too long for type character varying',
 'Não foi possível gravar: um dos textos informados é maior do que o campo permite. Abrevie o texto e tente novamente.'),

(215, 'numeric field overflow',
 'Não foi possível gravar: um dos números informados é maior do que o campo permite. Corrija o valor e tente novamente.'),

(305, 'invalid input syntax for type numeric',
 'O valor informado não é um número válido. Corrija o valor e tente novamente.'),
(306, 'invalid input syntax for type double precision',
 'O valor informado não é um número válido. Corrija o valor e tente novamente.'),
(307, 'invalid input syntax for type integer',
 'O valor informado não é um número inteiro válido. Corrija o valor e tente novamente.'),

(405, 'invalid input syntax for type timestamp',
 'A data informada não é válida. Informe a data no formato DD/MM/AAAA.'),
(406, 'date/time field value out of range',
 'A data informada não é válida. Informe a data no formato DD/MM/AAAA.'),

(505, 'violates check constraint "ck_not_null__',
 'Não foi possível gravar: o campo {1} é de preenchimento obrigatório. Informe um valor e tente novamente.'),
(515, 'null value in column',
 'Não foi possível gravar: o campo {1} é de preenchimento obrigatório. Informe um valor e tente novamente.'),
(535, 'violates not-null constraint',
 'Não foi possível gravar: um campo de preenchimento obrigatório não foi informado. Informe um valor e tente novamente.'),

(605, 'violates unique constraint',
 'Não foi possível gravar: já existe um registro com este código. Verifique os dados informados e tente novamente.'),

(702, 'insert or update on table',
 'Não foi possível gravar: o registro relacionado que foi informado não existe. Verifique os dados informados e tente novamente.'),
(712, 'update or delete on table',
 'Não foi possível excluir: este registro está sendo usado em outros cadastros.'),
(722, 'violates foreign key constraint',
 'Não foi possível concluir a operação: o registro está ligado a outro cadastro. Verifique se o registro relacionado existe, ou se este registro não está sendo usado em outros cadastros.'),

-- Another workstation holds the record, or the two waited for each other.
(835, 'canceling statement due to lock timeout',
 'Não foi possível gravar: o registro está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(836, 'could not obtain lock on row',
 'Não foi possível gravar: o registro está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(840, 'deadlock detected',
 'Não foi possível concluir a operação: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(845, 'could not serialize access',
 'Não foi possível concluir a operação: o banco de dados está em uso por outro usuário. Aguarde alguns instantes e tente novamente.'),
(850, 'canceling statement due to statement timeout',
 'Não foi possível concluir a operação: o banco de dados demorou demais para responder. Tente novamente em alguns instantes; se o problema continuar, comunique o suporte técnico.'),

(1005, 'relation "',
 'Não foi possível executar a operação: uma tabela do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(1025, 'column "',
 'Não foi possível executar a operação: uma coluna do banco de dados não foi encontrada. Comunique o suporte técnico.'),
(1045, ') does not exist',
 'Não foi possível executar a operação: uma rotina do banco de dados não foi encontrada. Comunique o suporte técnico.'),

-- Access to the server, and a server that went away.
(1121, 'password authentication failed',
 'Usuário ou senha inválidos. Verifique os dados e tente novamente.'),
(1170, 'ORA-01031',
 'Não foi possível executar a operação: o acesso do módulo ao banco de dados não foi liberado. Comunique o suporte técnico.'),
(1175, 'permission denied for',
 'Você não tem permissão para executar esta operação no banco de dados. Comunique o suporte técnico.'),
(1180, 'server closed the connection unexpectedly',
 'A conexão com o servidor do banco de dados foi perdida. Verifique a rede e tente novamente; o que não foi gravado precisa ser informado de novo.'),
(1181, 'terminating connection due to administrator command',
 'A conexão com o servidor do banco de dados foi perdida. Verifique a rede e tente novamente; o que não foi gravado precisa ser informado de novo.'),
(1182, 'no connection to the server',
 'A conexão com o servidor do banco de dados foi perdida. Verifique a rede e tente novamente; o que não foi gravado precisa ser informado de novo.'),
(1183, 'connection to server',
 'Não foi possível conectar ao servidor do banco de dados. Verifique se o servidor está no ar e se a rede está funcionando, e tente novamente.'),
(1184, 'could not connect to server',
 'Não foi possível conectar ao servidor do banco de dados. Verifique se o servidor está no ar e se a rede está funcionando, e tente novamente.');
