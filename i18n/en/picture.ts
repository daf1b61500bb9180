<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>DCSubSrc</name>
    <message>
        <source>ﾌｧｲﾙが空です(0 ﾊﾞｲﾄ)</source>
        <translation>The file is empty (0 bytes)</translation>
    </message>
    <message>
        <source>DC50で撮影された画像です(DC120の画像ではありません)</source>
        <translation>A picture taken with a DC50 (not a DC120 picture)</translation>
    </message>
    <message>
        <source>DC120の画像にしては大きすぎるﾌｧｲﾙです</source>
        <translation>The file is too large to be a DC120 picture</translation>
    </message>
</context>
<context>
    <name>LibraryStatusText</name>
    <message>
        <source>DC120の画像として読めません(壊れているか、途中で切れています)</source>
        <translation>Cannot be read as a DC120 picture (damaged or cut short)</translation>
    </message>
    <message>
        <source>ﾒﾓﾘが不足しています</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>中止されました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>DNGを書き出す部品が見つかりません</source>
        <translation>The DNG writer module was not found</translation>
    </message>
    <message>
        <source>JPEGﾗｲﾌﾞﾗﾘが見つかりません</source>
        <translation>The JPEG library was not found</translation>
    </message>
    <message>
        <source>画像ﾗｲﾌﾞﾗﾘを使える状態にできません</source>
        <translation>The picture library could not be made ready</translation>
    </message>
    <message>
        <source>画像ﾗｲﾌﾞﾗﾘの内部でｴﾗｰが発生しました</source>
        <translation>An error occurred inside the picture library</translation>
    </message>
</context>
</TS>
