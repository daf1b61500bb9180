<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>DetailsRun</name>
    <message>
        <source>詳細取得中</source>
        <translation>Reading details</translation>
    </message>
</context>
<context>
    <name>PreviewDevelop</name>
    <message>
        <source>画像を表示できる形にできませんでした</source>
        <translation>The picture could not be made ready for display</translation>
    </message>
    <message>
        <source>ﾒﾓﾘが不足しています</source>
        <translation>Not enough memory</translation>
    </message>
</context>
<context>
    <name>PreviewQueue</name>
    <message>
        <source>画像を現像できませんでした</source>
        <translation>The picture could not be developed</translation>
    </message>
</context>
<context>
    <name>PreviewRun</name>
    <message>
        <source>ファイル変換中</source>
        <translation>Converting</translation>
    </message>
</context>
<context>
    <name>ShotDetails</name>
    <message>
        <source>ｼｬｯﾀｰ速度：-</source>
        <translation>Shutter: -</translation>
    </message>
    <message>
        <source>ｼｬｯﾀｰ速度：1/%1</source>
        <translation>Shutter: 1/%1</translation>
    </message>
    <message>
        <source>絞り：f%1</source>
        <translation>Aperture: f%1</translation>
    </message>
    <message>
        <source>画像名：%1</source>
        <translation>Picture Name: %1</translation>
    </message>
    <message>
        <source>撮影日時：%1</source>
        <translation>Date Taken: %1</translation>
    </message>
    <message>
        <source>画質：%1</source>
        <translation>Quality: %1</translation>
    </message>
    <message>
        <source>露出ﾓｰﾄﾞ：ｵｰﾄ</source>
        <translation>Exposure Mode: Auto</translation>
    </message>
    <message>
        <source>露出ﾓｰﾄﾞ：ﾏﾆｭｱﾙ</source>
        <translation>Exposure Mode: Manual</translation>
    </message>
    <message>
        <source>明るさ：%1mV</source>
        <translation>Brightness: %1mV</translation>
    </message>
    <message>
        <source>ﾌﾗｯｼｭﾓｰﾄﾞ：%1</source>
        <translation>Flash Mode: %1</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>強制ON</source>
        <translation>Forced On</translation>
    </message>
    <message>
        <source>強制OFF</source>
        <translation>Forced Off</translation>
    </message>
    <message>
        <source>ﾌﾗｯｼｭ：OFF</source>
        <translation>Flash: Off</translation>
    </message>
    <message>
        <source>ﾌﾗｯｼｭ：ON</source>
        <translation>Flash: On</translation>
    </message>
    <message>
        <source>ﾌｫｰｶｽﾓｰﾄﾞ：%1</source>
        <translation>Focus Mode: %1</translation>
    </message>
    <message>
        <source>ﾏﾙﾁｵｰﾄﾌｫｰｶｽ</source>
        <translation>Multi-area AF</translation>
    </message>
    <message>
        <source>ｾﾝﾀｰｵｰﾄﾌｫｰｶｽ</source>
        <translation>Center AF</translation>
    </message>
    <message>
        <source>ﾏｸﾛﾓｰﾄﾞ</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>ﾌｫｰｶｽﾎﾟｼﾞｼｮﾝ：%1mm</source>
        <translation>Focus Position: %1mm</translation>
    </message>
    <message>
        <source>ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：%1</source>
        <translation>Zoom Position: %1</translation>
    </message>
    <message>
        <source>ﾏｸﾛ</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>ﾀｲﾏｰ：使用せず</source>
        <translation>Self-Timer: Off</translation>
    </message>
    <message>
        <source>ﾀｲﾏｰ：使用</source>
        <translation>Self-Timer: On</translation>
    </message>
    <message>
        <source>ﾊﾞｯﾃﾘｰ状態：%1</source>
        <translation>Battery: %1</translation>
    </message>
    <message>
        <source>少ない</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Empty</translation>
    </message>
</context>
<context>
    <name>TInfoForm</name>
    <message>
        <source>詳細情報</source>
        <translation>Shooting Data</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名：%1</source>
        <translation>File Name: %1</translation>
    </message>
</context>
<context>
    <name>TPreForm</name>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>ここでダブルクリックすると実サイズ/リサイズ形式の切替ができます</source>
        <translation>Double-click here to switch between actual size and fit to window</translation>
    </message>
    <message>
        <source>現像中...</source>
        <translation>Developing...</translation>
    </message>
    <message>
        <source>この画像は表示できません
%1
%2</source>
        <translation>This picture cannot be shown
%1
%2</translation>
    </message>
</context>
</TS>
