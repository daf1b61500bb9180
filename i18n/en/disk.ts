<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FailureText</name>
    <message>
        <source>ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません</source>
        <translation>File or folder not found</translation>
    </message>
    <message>
        <source>ｱｸｾｽが許可されていません</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>ﾃﾞｨｽｸの空き容量が足りません</source>
        <translation>Not enough space on the disk</translation>
    </message>
    <message>
        <source>読み取り専用のﾃﾞｨｽｸには書き込めません</source>
        <translation>Cannot write to a read-only disk</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名が長すぎます</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>ﾃﾞｨｽｸの読み書きに失敗しました</source>
        <translation>The disk could not be read or written</translation>
    </message>
    <message>
        <source>同じ名前のﾌｫﾙﾀﾞがあります</source>
        <translation>A folder of the same name exists</translation>
    </message>
    <message>
        <source>ﾊﾟｽの途中がﾌｫﾙﾀﾞではありません</source>
        <translation>Part of the path is not a folder</translation>
    </message>
    <message>
        <source>通常のﾌｧｲﾙではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙが使用中です</source>
        <translation>The file is in use</translation>
    </message>
    <message>
        <source>開いているﾌｧｲﾙが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>ﾒﾓﾘが不足しています</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>別のﾃﾞｨｽｸへは移動できません</source>
        <translation>Cannot move to another disk</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙが大きすぎます</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>ｼﾝﾎﾞﾘｯｸﾘﾝｸが循環しています</source>
        <translation>Symbolic links form a loop</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを読み書きできませんでした</source>
        <translation>The file could not be read or written</translation>
    </message>
</context>
</TS>
