<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt">
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>EntryGrid5</source>
        <translation>EntryGrid5</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>Exporta a lista para uma planilha</source>
        <translation>Exporta la lista a una hoja de cálculo</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <translation>Exportar a hoja de cálculo</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Texto CSV (*.csv)</source>
        <translation>Texto CSV (*.csv)</translation>
    </message>
    <message>
        <source>Exportando: %1 linhas gravadas</source>
        <translation>Exportando: %1 filas grabadas</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <source>O registro foi alterado por outro usuário depois que você o abriu e não foi gravado, para não desfazer a alteração dele. Suas alterações continuam na tela. Deseja recarregar o registro para ver a versão do outro usuário? Suas alterações serão substituídas por ela.</source>
        <translation>Otro usuario modificó el registro después de que usted lo abrió y no se grabó, para no deshacer su modificación. Sus cambios siguen en la pantalla. ¿Desea recargar el registro para ver la versión del otro usuario? Sus cambios serán reemplazados por ella.</translation>
    </message>
    <message>
        <source>O registro foi excluído por outro usuário depois que você o abriu e não pode mais ser gravado. Suas alterações continuam na tela até que você a feche.</source>
        <translation>Otro usuario borró el registro después de que usted lo abrió y ya no se puede grabar. Sus cambios siguen en la pantalla hasta que la cierre.</translation>
    </message>
    <message>
        <source>O registro foi alterado por outro usuário depois que você o abriu e não foi excluído. Deseja recarregar o registro para ver a versão do outro usuário?</source>
        <translation>Otro usuario modificó el registro después de que usted lo abrió y no se borró. ¿Desea recargar el registro para ver la versión del otro usuario?</translation>
    </message>
    <message>
        <source>O registro já foi excluído por outro usuário.</source>
        <translation>Otro usuario ya borró el registro.</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalhe</name>
    <message>
        <source>&amp;Testar</source>
        <translation>&amp;Probar</translation>
    </message>
    <message>
        <source>Testar o registro com uma mensagem da balança</source>
        <translation>Probar el registro con un mensaje de la balanza</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Ver quem alterou o registro, quando e o que mudou</source>
        <translation>Ver quién modificó el registro, cuándo y qué cambió</translation>
    </message>
</context>
<context>
    <name>TF_TesteBalanca</name>
    <message>
        <source>Teste de Balança</source>
        <translation>Prueba de Balanza</translation>
    </message>
    <message>
        <source>&amp;Inicia</source>
        <translation>&amp;Inicia</translation>
    </message>
    <message>
        <source>Ler a mensagem ou começar a ler da balança</source>
        <translation>Leer el mensaje o empezar a leer de la balanza</translation>
    </message>
    <message>
        <source>&amp;Para</source>
        <translation>&amp;Detiene</translation>
    </message>
    <message>
        <source>Parar de ler da balança</source>
        <translation>Dejar de leer de la balanza</translation>
    </message>
    <message>
        <source>&amp;Captura</source>
        <translation>&amp;Captura</translation>
    </message>
    <message>
        <source>&amp;Fecha</source>
        <translation>&amp;Cierra</translation>
    </message>
    <message>
        <source>Gravar em um arquivo o que chega da balança</source>
        <translation>Grabar en un archivo lo que llega de la balanza</translation>
    </message>
    <message>
        <source>&amp;Limpa</source>
        <translation>&amp;Limpia</translation>
    </message>
    <message>
        <source>Limpar as mensagens recebidas</source>
        <translation>Limpiar los mensajes recibidos</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>As posições contam bytes a partir de 1, que é o caractere de início (sem caractere de início, o primeiro byte depois do fim anterior); o caractere de fim fecha a mensagem. Caracteres de controle: pelo nome (STX, CR) ou pelo código (13, #13, 0x0D).</source>
        <translation>Las posiciones cuentan bytes a partir de 1, que es el carácter de inicio (sin carácter de inicio, el primer byte después del fin anterior); el carácter de fin cierra el mensaje. Caracteres de control: por el nombre (STX, CR) o por el código (13, #13, 0x0D).</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Caracteres de controle como &lt;STX&gt;, &lt;CR&gt;, &lt;13&gt; ou &lt;0x0D&gt;; as quebras de linha não fazem parte da mensagem.</source>
        <translation>Caracteres de control como &lt;STX&gt;, &lt;CR&gt;, &lt;13&gt; o &lt;0x0D&gt;; los saltos de línea no forman parte del mensaje.</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Porta TCP</source>
        <translation>Puerto TCP</translation>
    </message>
    <message>
        <source>Última mensagem</source>
        <translation>Último mensaje</translation>
    </message>
    <message>
        <source>Últimas mensagens</source>
        <translation>Últimos mensajes</translation>
    </message>
    <message>
        <source>Mensagem digitada</source>
        <translation>Mensaje tecleado</translation>
    </message>
    <message>
        <source>Porta serial</source>
        <translation>Puerto serie</translation>
    </message>
    <message>
        <source>Indicador em rede</source>
        <translation>Indicador en red</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Lendo %1</source>
        <translation>Leyendo %1</translation>
    </message>
    <message>
        <source>Conectando a %1...</source>
        <translation>Conectando a %1...</translation>
    </message>
    <message>
        <source>Leitura parada</source>
        <translation>Lectura detenida</translation>
    </message>
    <message>
        <source>Mensagem digitada lida</source>
        <translation>Mensaje tecleado leído</translation>
    </message>
    <message>
        <source>Informe a porta serial.</source>
        <translation>Informe el puerto serie.</translation>
    </message>
    <message>
        <source>Informe o endereço do indicador.</source>
        <translation>Informe la dirección del indicador.</translation>
    </message>
    <message>
        <source>Porta TCP inválida: informe um número de 1 a 65535.</source>
        <translation>Puerto TCP inválido: informe un número de 1 a 65535.</translation>
    </message>
    <message>
        <source>A porta %1 não existe neste computador.</source>
        <translation>El puerto %1 no existe en este ordenador.</translation>
    </message>
    <message>
        <source>Este usuário não tem permissão para abrir a porta %1: é preciso pertencer ao grupo da porta serial (%2) e entrar de novo no sistema.</source>
        <translation>Este usuario no tiene permiso para abrir el puerto %1: debe pertenecer al grupo del puerto serie (%2) y volver a entrar en el sistema.</translation>
    </message>
    <message>
        <source>A porta %1 está em uso por outro programa.</source>
        <translation>El puerto %1 está en uso por otro programa.</translation>
    </message>
    <message>
        <source>A porta %1 deixou de responder durante a leitura (o adaptador foi desconectado?).</source>
        <translation>El puerto %1 dejó de responder durante la lectura (¿se desconectó el adaptador?).</translation>
    </message>
    <message>
        <source>A porta %1 não aceitou a velocidade ou o formato escolhido: %2</source>
        <translation>El puerto %1 no aceptó la velocidad o el formato elegido: %2</translation>
    </message>
    <message>
        <source>A porta %1 não pôde ser usada: %2</source>
        <translation>El puerto %1 no pudo usarse: %2</translation>
    </message>
    <message>
        <source>O endereço %1 não foi encontrado.</source>
        <translation>La dirección %1 no se encontró.</translation>
    </message>
    <message>
        <source>O indicador em %1 recusou a conexão.</source>
        <translation>El indicador en %1 rechazó la conexión.</translation>
    </message>
    <message>
        <source>O indicador em %1 encerrou a conexão.</source>
        <translation>El indicador en %1 cerró la conexión.</translation>
    </message>
    <message>
        <source>O indicador em %1 não respondeu.</source>
        <translation>El indicador en %1 no respondió.</translation>
    </message>
    <message>
        <source>A conexão com %1 falhou: %2</source>
        <translation>La conexión con %1 falló: %2</translation>
    </message>
    <message>
        <source>Gravar captura</source>
        <translation>Grabar captura</translation>
    </message>
    <message>
        <source>Capturando em %1: %2 bytes</source>
        <translation>Capturando en %1: %2 bytes</translation>
    </message>
    <message>
        <source>Captura gravada em %1: %2 bytes</source>
        <translation>Captura grabada en %1: %2 bytes</translation>
    </message>
    <message>
        <source>Não foi possível gravar a captura em %1: %2</source>
        <translation>No fue posible grabar la captura en %1: %2</translation>
    </message>
    <message>
        <source>estável</source>
        <translation>estable</translation>
    </message>
    <message>
        <source>instável</source>
        <translation>inestable</translation>
    </message>
    <message>
        <source>estabilidade não lida</source>
        <translation>estabilidad no leída</translation>
    </message>
    <message>
        <source>sequência %1</source>
        <translation>secuencia %1</translation>
    </message>
    <message>
        <source>Mensagens: %1   lidas: %2   com problema: %3</source>
        <translation>Mensajes: %1   leídos: %2   con problema: %3</translation>
    </message>
    <message>
        <source>Nenhum caractere de início em %1 bytes</source>
        <translation>Ningún carácter de inicio en %1 bytes</translation>
    </message>
    <message>
        <source>Mais de %1 bytes sem o caractere de fim: mensagem descartada</source>
        <translation>Más de %1 bytes sin el carácter de fin: mensaje descartado</translation>
    </message>
    <message>
        <source>Interrompida por um novo caractere de início antes do fim</source>
        <translation>Interrumpido por un nuevo carácter de inicio antes del fin</translation>
    </message>
    <message>
        <source>A mensagem acabou sem o caractere de fim</source>
        <translation>El mensaje terminó sin el carácter de fin</translation>
    </message>
    <message>
        <source>Leitura começou no meio desta mensagem: descartada</source>
        <translation>La lectura empezó en medio de este mensaje: descartado</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; do registro não permite ler a mensagem</source>
        <translation>El campo &quot;%1&quot; del registro no permite leer el mensaje</translation>
    </message>
    <message>
        <source>A mensagem acaba antes da posição %1, a da estabilização</source>
        <translation>El mensaje termina antes de la posición %1, la de la estabilización</translation>
    </message>
    <message>
        <source>A mensagem acaba antes da posição %1, o fim do peso</source>
        <translation>El mensaje termina antes de la posición %1, el fin del peso</translation>
    </message>
    <message>
        <source>A mensagem acaba antes da posição %1, o fim da sequência</source>
        <translation>El mensaje termina antes de la posición %1, el fin de la secuencia</translation>
    </message>
    <message>
        <source>O peso tem %1 na posição %2, que não é um dígito</source>
        <translation>El peso tiene %1 en la posición %2, que no es un dígito</translation>
    </message>
    <message>
        <source>O peso está em branco</source>
        <translation>El peso está en blanco</translation>
    </message>
    <message>
        <source>O peso tem mais de 18 dígitos</source>
        <translation>El peso tiene más de 18 dígitos</translation>
    </message>
    <message>
        <source>A sequência tem %1 na posição %2, que não é um dígito</source>
        <translation>La secuencia tiene %1 en la posición %2, que no es un dígito</translation>
    </message>
    <message>
        <source>A sequência está em branco</source>
        <translation>La secuencia está en blanco</translation>
    </message>
    <message>
        <source>A sequência tem mais de 18 dígitos</source>
        <translation>La secuencia tiene más de 18 dígitos</translation>
    </message>
    <message>
        <source>A linha não traz um peso</source>
        <translation>La línea no trae un peso</translation>
    </message>
    <message>
        <source>Início: %1</source>
        <translation>Inicio: %1</translation>
    </message>
    <message>
        <source>Fim: %1</source>
        <translation>Fin: %1</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Estabilidade: posição %1, estável quando for %2</source>
        <translation>Estabilidad: posición %1, estable cuando sea %2</translation>
    </message>
    <message>
        <source>Estabilidade: não lida</source>
        <translation>Estabilidad: no leída</translation>
    </message>
    <message>
        <source>Peso: posições %1 a %2, casas decimais: %3</source>
        <translation>Peso: posiciones %1 a %2, decimales: %3</translation>
    </message>
    <message>
        <source>Sequência: posições %1 a %2</source>
        <translation>Secuencia: posiciones %1 a %2</translation>
    </message>
    <message>
        <source>Sequência: não enviada</source>
        <translation>Secuencia: no enviada</translation>
    </message>
    <message>
        <source>Tru-Test: uma leitura por linha, o peso com o seu ponto decimal, talvez seguido da unidade; a mensagem não traz estabilidade nem sequência.</source>
        <translation>Tru-Test: una lectura por línea, el peso con su punto decimal, quizá seguido de la unidad; el mensaje no trae estabilidad ni secuencia.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; não é um caractere, um nome (STX, CR...) nem um código (13, #13, 0x0D).</source>
        <translation>%1: &quot;%2&quot; no es un carácter, un nombre (STX, CR...) ni un código (13, #13, 0x0D).</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; não é um número inteiro.</source>
        <translation>%1: &quot;%2&quot; no es un número entero.</translation>
    </message>
    <message>
        <source>%1: as posições e os tamanhos começam em 1, e está %2.</source>
        <translation>%1: las posiciones y los tamaños empiezan en 1, y está %2.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; está fora do permitido.</source>
        <translation>%1: &quot;%2&quot; está fuera de lo permitido.</translation>
    </message>
    <message>
        <source>%1: não informado.</source>
        <translation>%1: no informado.</translation>
    </message>
    <message>
        <source>%1: é o mesmo caractere do início, e o início e o fim de uma mensagem não se distinguiriam.</source>
        <translation>%1: es el mismo carácter del inicio, y el inicio y el fin de un mensaje no se distinguirían.</translation>
    </message>
    <message>
        <source>Sem caractere de início nem de fim, as mensagens não se separam.</source>
        <translation>Sin carácter de inicio ni de fin, los mensajes no se separan.</translation>
    </message>
    <message>
        <source>estabilização</source>
        <translation>estabilización</translation>
    </message>
    <message>
        <source>peso</source>
        <translation>peso</translation>
    </message>
    <message>
        <source>sequência</source>
        <translation>secuencia</translation>
    </message>
</context>
<context>
    <name>TF_Balanca</name>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
</context>
<context>
    <name>TF_BalancaHistorico</name>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>&amp;Filtra</source>
        <translation>&amp;Filtra</translation>
    </message>
    <message>
        <source>Mostrar as alterações do período e do usuário escolhidos</source>
        <translation>Mostrar los cambios del período y del usuario elegidos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir as alterações mostradas</source>
        <translation>Imprimir los cambios mostrados</translation>
    </message>
    <message>
        <source>&amp;Restaura</source>
        <translation>&amp;Restaura</translation>
    </message>
    <message>
        <source>Voltar os campos desta alteração aos valores anteriores</source>
        <translation>Volver los campos de este cambio a los valores anteriores</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Período de</source>
        <translation>Período de</translation>
    </message>
    <message>
        <source>até</source>
        <translation>hasta</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(Todos)</translation>
    </message>
    <message>
        <source>Inclusão</source>
        <translation>Inclusión</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Modificación</translation>
    </message>
    <message>
        <source>Exclusão</source>
        <translation>Borrado</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Fecha/Hora</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Campos Alterados</source>
        <translation>Campos Modificados</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
    <message>
        <source>"%1" não é uma data: informe o dia como dd/mm/aaaa.</source>
        <translation>"%1" no es una fecha: informe el día como dd/mm/aaaa.</translation>
    </message>
    <message>
        <source>O fim do período é anterior ao início.</source>
        <translation>El fin del período es anterior al inicio.</translation>
    </message>
    <message>
        <source>Histórico </source>
        <translation>Historial </translation>
    </message>
</context>
<context>
    <name>TF_Listagem5</name>
    <message>
        <source>Colunas que não cabem na página e não foram impressas: </source>
        <translation>Columnas que no caben en la página y no se imprimieron: </translation>
    </message>
    <message>
        <source>Colunas: parte </source>
        <translation>Columnas: parte </translation>
    </message>
    <message>
        <source>, continua na página seguinte</source>
        <translation>, continúa en la página siguiente</translation>
    </message>
</context>
<context>
    <name>TQuickRep</name>
    <message>
        <source>Salvar relatório</source>
        <translation>Guardar informe</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Não há impressora instalada neste computador; nada foi impresso. Na visualização do relatório, &quot;Salvar&quot; grava-o em PDF.</source>
        <translation>No hay ninguna impresora instalada en esta computadora; no se imprimió nada. En la vista previa del informe, &quot;Guardar&quot; lo graba en PDF.</translation>
    </message>
    <message>
        <source>Não foi possível começar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <source>Não foi possível começar uma nova página na impressão.</source>
        <translation>No fue posible iniciar una nueva página en la impresión.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Ajustar</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Página inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <source>Ampliar</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Aumentar o zoom</source>
        <translation>Aumentar el zoom</translation>
    </message>
    <message>
        <source>Reduzir</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Diminuir o zoom</source>
        <translation>Reducir el zoom</translation>
    </message>
    <message>
        <source>Primeira</source>
        <translation>Primera</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última</source>
        <translation>Última</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Salvar o relatório em PDF</source>
        <translation>Guardar el informe en PDF</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Ir para a página</source>
        <translation>Ir a la página</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Contando páginas: %1</source>
        <translation>Contando páginas: %1</translation>
    </message>
    <message>
        <source>%1: página %2</source>
        <translation>%1: página %2</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Gravando</source>
        <translation>Guardando</translation>
    </message>
</context>
</TS>
