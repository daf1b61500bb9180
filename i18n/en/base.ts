<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>MessageBox</name>
    <message>
        <source>ｴﾗｰ</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>ﾒﾓﾘが不足しています</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>予期しないｴﾗｰが発生しました</source>
        <translation>An unexpected error occurred</translation>
    </message>
</context>
</TS>
