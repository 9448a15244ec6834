<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Teste</name>
    <message>
        <source>Cadastro de teste</source>
        <translation>Registro de prueba</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Fechar</source>
        <comment>B_Fechar.Hint</comment>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Listagem </source>
        <comment>IDS_0</comment>
        <translation>Listado</translation>
    </message>
</context>
<context>
    <name>TF_TesteBase</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
</TS>
