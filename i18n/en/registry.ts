<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>RegIniFile</name>
    <message>
        <source>ｷｰ %1 の作成に失敗しました</source>
        <translation>Could not create the key %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; のﾃﾞｰﾀ型が不正です</source>
        <translation>&apos;%1&apos; has the wrong data type</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の設定に失敗しました</source>
        <translation>Could not set &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>RegistryFile</name>
    <message>
        <source>ﾌｫﾙﾀﾞを作成できません</source>
        <translation>Cannot create the folder</translation>
    </message>
</context>
<context>
    <name>RegistryParser</name>
    <message>
        <source>UTF-8 として不正なバイト列があります</source>
        <translation>Bytes that are not valid UTF-8</translation>
    </message>
    <message>
        <source>文字列の引用符またはｴｽｹｰﾌﾟが不正です</source>
        <translation>A string has a bad quote or escape</translation>
    </message>
    <message>
        <source>dword の値が不正です</source>
        <translation>A bad dword value</translation>
    </message>
    <message>
        <source>16進数の値が不正です</source>
        <translation>A bad hexadecimal value</translation>
    </message>
    <message>
        <source>値の削除の指定には対応していません</source>
        <translation>Deleting a value is not supported</translation>
    </message>
    <message>
        <source>値の形式が不正です</source>
        <translation>A value of unknown form</translation>
    </message>
    <message>
        <source>先頭行が &quot;%1&quot; ではありません</source>
        <translation>The first line is not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>キーの行が &quot;]&quot; で終わっていません</source>
        <translation>A key line does not end in &quot;]&quot;</translation>
    </message>
    <message>
        <source>キーの削除の指定には対応していません</source>
        <translation>Deleting a key is not supported</translation>
    </message>
    <message>
        <source>キー名が不正です</source>
        <translation>A bad key name</translation>
    </message>
    <message>
        <source>キーの階層が %1 段を超えています</source>
        <translation>Keys nested deeper than %1 levels</translation>
    </message>
    <message>
        <source>キーの行より前に値があります</source>
        <translation>A value before any key line</translation>
    </message>
    <message>
        <source>値の名前が不正です</source>
        <translation>A bad value name</translation>
    </message>
    <message>
        <source>値の名前の後に &quot;=&quot; がありません</source>
        <translation>No &quot;=&quot; after a value name</translation>
    </message>
</context>
<context>
    <name>RegistryStore</name>
    <message>
        <source>設定ファイル %1 の %2 行目を読めません: %3</source>
        <translation>Cannot read line %2 of the settings file %1: %3</translation>
    </message>
</context>
</TS>
