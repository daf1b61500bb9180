<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>QualityTexts</name>
    <message>
        <source>最高画質</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>高画質</source>
        <translation>High</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>ｽﾅｯﾌﾟ画質</source>
        <translation>Snapshot</translation>
    </message>
</context>
<context>
    <name>RegUnitFactors</name>
    <message>
        <source>&apos;%1&apos; は浮動小数点数ではありません</source>
        <translation>&apos;%1&apos; is not a number</translation>
    </message>
</context>
<context>
    <name>TOptionDlg</name>
    <message>
        <source>動作環境</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>詳細一覧にｻﾑﾈｲﾙ表示を行う</source>
        <translation>Show thumbnails in the details list</translation>
    </message>
    <message>
        <source>変換先ﾌｧｲﾙと変換元ﾌｧｲﾙの日付を同じにする</source>
        <translation>Give converted files their source file&apos;s date</translation>
    </message>
    <message>
        <source>出力先に同一ﾌｧｲﾙがあったらﾀﾞｲｱﾛｸﾞ表示する</source>
        <translation>Ask before replacing a file of the same name</translation>
    </message>
    <message>
        <source>変換時にﾌｧｲﾙ毎に設定ﾀﾞｲｱﾛｸﾞを表示する</source>
        <translation>Show settings for each file when converting</translation>
    </message>
    <message>
        <source>削除するﾌｧｲﾙをごみ箱に移す</source>
        <translation>Move deleted files to the trash</translation>
    </message>
    <message>
        <source>この設定は次の起動時に有効となる</source>
        <translation>This setting takes effect at the next start</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ</source>
        <translation>Help</translation>
    </message>
</context>
</TS>
