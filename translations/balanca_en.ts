<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt">
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>Expor&amp;t</translation>
    </message>
    <message>
        <source>Exporta a lista para uma planilha</source>
        <translation>Exports the list to a spreadsheet</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <translation>Export to spreadsheet</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Texto CSV (*.csv)</source>
        <translation>CSV text (*.csv)</translation>
    </message>
    <message>
        <source>Exportando: %1 linhas gravadas</source>
        <translation>Exporting: %1 rows written</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <source>O registro foi alterado por outro usuário depois que você o abriu e não foi gravado, para não desfazer a alteração dele. Suas alterações continuam na tela. Deseja recarregar o registro para ver a versão do outro usuário? Suas alterações serão substituídas por ela.</source>
        <translation>Another user changed the record after you opened it, so it was not saved, to keep their change. Your changes are still on the screen. Do you want to reload the record to see the other user's version? It will replace your changes.</translation>
    </message>
    <message>
        <source>O registro foi excluído por outro usuário depois que você o abriu e não pode mais ser gravado. Suas alterações continuam na tela até que você a feche.</source>
        <translation>Another user deleted the record after you opened it; it can no longer be saved. Your changes stay on the screen until you close it.</translation>
    </message>
    <message>
        <source>O registro foi alterado por outro usuário depois que você o abriu e não foi excluído. Deseja recarregar o registro para ver a versão do outro usuário?</source>
        <translation>Another user changed the record after you opened it, so it was not deleted. Do you want to reload the record to see the other user's version?</translation>
    </message>
    <message>
        <source>O registro já foi excluído por outro usuário.</source>
        <translation>Another user has already deleted the record.</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalhe</name>
    <message>
        <source>&amp;Testar</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>Testar o registro com uma mensagem da balança</source>
        <translation>Test the record against a message from the scale</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Ver quem alterou o registro, quando e o que mudou</source>
        <translation>See who changed the record, when and what changed</translation>
    </message>
</context>
<context>
    <name>TF_TesteBalanca</name>
    <message>
        <source>Teste de Balança</source>
        <translation>Scale Test</translation>
    </message>
    <message>
        <source>&amp;Inicia</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Ler a mensagem ou começar a ler da balança</source>
        <translation>Read the message or start reading from the scale</translation>
    </message>
    <message>
        <source>&amp;Para</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>Parar de ler da balança</source>
        <translation>Stop reading from the scale</translation>
    </message>
    <message>
        <source>&amp;Captura</source>
        <translation>&amp;Capture</translation>
    </message>
    <message>
        <source>&amp;Fecha</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Gravar em um arquivo o que chega da balança</source>
        <translation>Write what arrives from the scale to a file</translation>
    </message>
    <message>
        <source>&amp;Limpa</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>Limpar as mensagens recebidas</source>
        <translation>Clear the messages received</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>As posições contam bytes a partir de 1, que é o caractere de início (sem caractere de início, o primeiro byte depois do fim anterior); o caractere de fim fecha a mensagem. Caracteres de controle: pelo nome (STX, CR) ou pelo código (13, #13, 0x0D).</source>
        <translation>Positions count bytes from 1, which is the start character (without a start character, the first byte after the previous end); the end character closes the message. Control characters: by name (STX, CR) or by code (13, #13, 0x0D).</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Caracteres de controle como &lt;STX&gt;, &lt;CR&gt;, &lt;13&gt; ou &lt;0x0D&gt;; as quebras de linha não fazem parte da mensagem.</source>
        <translation>Control characters as &lt;STX&gt;, &lt;CR&gt;, &lt;13&gt; or &lt;0x0D&gt;; line breaks are not part of the message.</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Porta TCP</source>
        <translation>TCP port</translation>
    </message>
    <message>
        <source>Última mensagem</source>
        <translation>Latest message</translation>
    </message>
    <message>
        <source>Últimas mensagens</source>
        <translation>Latest messages</translation>
    </message>
    <message>
        <source>Mensagem digitada</source>
        <translation>Typed message</translation>
    </message>
    <message>
        <source>Porta serial</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Indicador em rede</source>
        <translation>Network indicator</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Lendo %1</source>
        <translation>Reading %1</translation>
    </message>
    <message>
        <source>Conectando a %1...</source>
        <translation>Connecting to %1...</translation>
    </message>
    <message>
        <source>Leitura parada</source>
        <translation>Reading stopped</translation>
    </message>
    <message>
        <source>Mensagem digitada lida</source>
        <translation>Typed message read</translation>
    </message>
    <message>
        <source>Informe a porta serial.</source>
        <translation>Enter the serial port.</translation>
    </message>
    <message>
        <source>Informe o endereço do indicador.</source>
        <translation>Enter the indicator's address.</translation>
    </message>
    <message>
        <source>Porta TCP inválida: informe um número de 1 a 65535.</source>
        <translation>Invalid TCP port: enter a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>A porta %1 não existe neste computador.</source>
        <translation>Port %1 does not exist on this computer.</translation>
    </message>
    <message>
        <source>Este usuário não tem permissão para abrir a porta %1: é preciso pertencer ao grupo da porta serial (%2) e entrar de novo no sistema.</source>
        <translation>This user may not open port %1: the user must belong to the serial port group (%2) and log in again.</translation>
    </message>
    <message>
        <source>A porta %1 está em uso por outro programa.</source>
        <translation>Port %1 is in use by another program.</translation>
    </message>
    <message>
        <source>A porta %1 deixou de responder durante a leitura (o adaptador foi desconectado?).</source>
        <translation>Port %1 stopped answering while reading (was the adapter unplugged?).</translation>
    </message>
    <message>
        <source>A porta %1 não aceitou a velocidade ou o formato escolhido: %2</source>
        <translation>Port %1 refused the speed or framing chosen: %2</translation>
    </message>
    <message>
        <source>A porta %1 não pôde ser usada: %2</source>
        <translation>Port %1 could not be used: %2</translation>
    </message>
    <message>
        <source>O endereço %1 não foi encontrado.</source>
        <translation>Address %1 was not found.</translation>
    </message>
    <message>
        <source>O indicador em %1 recusou a conexão.</source>
        <translation>The indicator at %1 refused the connection.</translation>
    </message>
    <message>
        <source>O indicador em %1 encerrou a conexão.</source>
        <translation>The indicator at %1 closed the connection.</translation>
    </message>
    <message>
        <source>O indicador em %1 não respondeu.</source>
        <translation>The indicator at %1 did not answer.</translation>
    </message>
    <message>
        <source>A conexão com %1 falhou: %2</source>
        <translation>The connection to %1 failed: %2</translation>
    </message>
    <message>
        <source>Gravar captura</source>
        <translation>Save capture</translation>
    </message>
    <message>
        <source>Capturando em %1: %2 bytes</source>
        <translation>Capturing to %1: %2 bytes</translation>
    </message>
    <message>
        <source>Captura gravada em %1: %2 bytes</source>
        <translation>Capture saved to %1: %2 bytes</translation>
    </message>
    <message>
        <source>Não foi possível gravar a captura em %1: %2</source>
        <translation>The capture could not be written to %1: %2</translation>
    </message>
    <message>
        <source>estável</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>instável</source>
        <translation>moving</translation>
    </message>
    <message>
        <source>estabilidade não lida</source>
        <translation>stability not read</translation>
    </message>
    <message>
        <source>sequência %1</source>
        <translation>sequence %1</translation>
    </message>
    <message>
        <source>Mensagens: %1   lidas: %2   com problema: %3</source>
        <translation>Messages: %1   read: %2   with a problem: %3</translation>
    </message>
    <message>
        <source>Nenhum caractere de início em %1 bytes</source>
        <translation>No start character in %1 bytes</translation>
    </message>
    <message>
        <source>Mais de %1 bytes sem o caractere de fim: mensagem descartada</source>
        <translation>More than %1 bytes without the end character: message dropped</translation>
    </message>
    <message>
        <source>Interrompida por um novo caractere de início antes do fim</source>
        <translation>Cut short by a new start character before its end</translation>
    </message>
    <message>
        <source>A mensagem acabou sem o caractere de fim</source>
        <translation>The message ended without the end character</translation>
    </message>
    <message>
        <source>Leitura começou no meio desta mensagem: descartada</source>
        <translation>Reading began in the middle of this message: dropped</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; do registro não permite ler a mensagem</source>
        <translation>The record's field &quot;%1&quot; does not allow reading the message</translation>
    </message>
    <message>
        <source>A mensagem acaba antes da posição %1, a da estabilização</source>
        <translation>The message ends before position %1, the stability mark's</translation>
    </message>
    <message>
        <source>A mensagem acaba antes da posição %1, o fim do peso</source>
        <translation>The message ends before position %1, the end of the weight</translation>
    </message>
    <message>
        <source>A mensagem acaba antes da posição %1, o fim da sequência</source>
        <translation>The message ends before position %1, the end of the sequence</translation>
    </message>
    <message>
        <source>O peso tem %1 na posição %2, que não é um dígito</source>
        <translation>The weight has %1 at position %2, which is not a digit</translation>
    </message>
    <message>
        <source>O peso está em branco</source>
        <translation>The weight is blank</translation>
    </message>
    <message>
        <source>O peso tem mais de 18 dígitos</source>
        <translation>The weight has more than 18 digits</translation>
    </message>
    <message>
        <source>A sequência tem %1 na posição %2, que não é um dígito</source>
        <translation>The sequence has %1 at position %2, which is not a digit</translation>
    </message>
    <message>
        <source>A sequência está em branco</source>
        <translation>The sequence is blank</translation>
    </message>
    <message>
        <source>A sequência tem mais de 18 dígitos</source>
        <translation>The sequence has more than 18 digits</translation>
    </message>
    <message>
        <source>A linha não traz um peso</source>
        <translation>The line holds no weight</translation>
    </message>
    <message>
        <source>Início: %1</source>
        <translation>Start: %1</translation>
    </message>
    <message>
        <source>Fim: %1</source>
        <translation>End: %1</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Estabilidade: posição %1, estável quando for %2</source>
        <translation>Stability: position %1, stable when it is %2</translation>
    </message>
    <message>
        <source>Estabilidade: não lida</source>
        <translation>Stability: not read</translation>
    </message>
    <message>
        <source>Peso: posições %1 a %2, casas decimais: %3</source>
        <translation>Weight: positions %1 to %2, decimals: %3</translation>
    </message>
    <message>
        <source>Sequência: posições %1 a %2</source>
        <translation>Sequence: positions %1 to %2</translation>
    </message>
    <message>
        <source>Sequência: não enviada</source>
        <translation>Sequence: not sent</translation>
    </message>
    <message>
        <source>Tru-Test: uma leitura por linha, o peso com o seu ponto decimal, talvez seguido da unidade; a mensagem não traz estabilidade nem sequência.</source>
        <translation>Tru-Test: one reading per line, the weight with its decimal point, perhaps followed by the unit; the message carries no stability mark and no sequence.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; não é um caractere, um nome (STX, CR...) nem um código (13, #13, 0x0D).</source>
        <translation>%1: &quot;%2&quot; is neither a character, a name (STX, CR...) nor a code (13, #13, 0x0D).</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; não é um número inteiro.</source>
        <translation>%1: &quot;%2&quot; is not a whole number.</translation>
    </message>
    <message>
        <source>%1: as posições e os tamanhos começam em 1, e está %2.</source>
        <translation>%1: positions and lengths start at 1, and it is %2.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; está fora do permitido.</source>
        <translation>%1: &quot;%2&quot; is out of range.</translation>
    </message>
    <message>
        <source>%1: não informado.</source>
        <translation>%1: not given.</translation>
    </message>
    <message>
        <source>%1: é o mesmo caractere do início, e o início e o fim de uma mensagem não se distinguiriam.</source>
        <translation>%1: it is the start character, so a message's start and end could not be told apart.</translation>
    </message>
    <message>
        <source>Sem caractere de início nem de fim, as mensagens não se separam.</source>
        <translation>Without a start or an end character, messages cannot be told apart.</translation>
    </message>
    <message>
        <source>estabilização</source>
        <translation>stability mark</translation>
    </message>
    <message>
        <source>peso</source>
        <translation>weight</translation>
    </message>
    <message>
        <source>sequência</source>
        <translation>sequence</translation>
    </message>
</context>
<context>
    <name>TF_Balanca</name>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
</context>
<context>
    <name>TF_BalancaHistorico</name>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>&amp;Filtra</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Mostrar as alterações do período e do usuário escolhidos</source>
        <translation>Show the changes of the chosen period and user</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir as alterações mostradas</source>
        <translation>Print the changes shown</translation>
    </message>
    <message>
        <source>&amp;Restaura</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Voltar os campos desta alteração aos valores anteriores</source>
        <translation>Put this change's fields back to their earlier values</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Período de</source>
        <translation>Period from</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(All)</translation>
    </message>
    <message>
        <source>Inclusão</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Exclusão</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Campos Alterados</source>
        <translation>Changed Fields</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Earlier Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
    <message>
        <source>"%1" não é uma data: informe o dia como dd/mm/aaaa.</source>
        <translation>"%1" is not a date: give the day as dd/mm/yyyy.</translation>
    </message>
    <message>
        <source>O fim do período é anterior ao início.</source>
        <translation>The end of the period is before its start.</translation>
    </message>
    <message>
        <source>Histórico </source>
        <translation>History </translation>
    </message>
</context>
<context>
    <name>TF_Listagem5</name>
    <message>
        <source>Colunas que não cabem na página e não foram impressas: </source>
        <translation>Columns that do not fit the page and were not printed: </translation>
    </message>
    <message>
        <source>Colunas: parte </source>
        <translation>Columns: part </translation>
    </message>
    <message>
        <source>, continua na página seguinte</source>
        <translation>, continued on the next page</translation>
    </message>
</context>
<context>
    <name>TQuickRep</name>
    <message>
        <source>Salvar relatório</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Não há impressora instalada neste computador; nada foi impresso. Na visualização do relatório, &quot;Salvar&quot; grava-o em PDF.</source>
        <translation>No printer is installed on this computer; nothing was printed. In the report&#x27;s preview, &quot;Save&quot; writes it as a PDF.</translation>
    </message>
    <message>
        <source>Não foi possível começar a impressão.</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>Não foi possível começar uma nova página na impressão.</source>
        <translation>A new page could not be started in the printing.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <source>Ajustar</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Página inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Ampliar</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Aumentar o zoom</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Reduzir</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Diminuir o zoom</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Primeira</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Salvar o relatório em PDF</source>
        <translation>Save the report as PDF</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ir para a página</source>
        <translation>Go to page</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Contando páginas: %1</source>
        <translation>Counting pages: %1</translation>
    </message>
    <message>
        <source>%1: página %2</source>
        <translation>%1: page %2</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Gravando</source>
        <translation>Saving</translation>
    </message>
</context>
</TS>
