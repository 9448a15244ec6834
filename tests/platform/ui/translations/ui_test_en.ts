<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Teste</name>
    <message>
        <source>Cadastro de teste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fechar</source>
        <comment>B_Fechar.Hint</comment>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Listagem </source>
        <comment>IDS_0</comment>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>TF_TesteBase</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
</TS>
