<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BatchConversion</name>
    <message>
        <source>中止しました</source>
        <translation>Stopped by the user</translation>
    </message>
    <message>
        <source>変換先のﾌｫﾙﾀﾞが見つかりません</source>
        <translation>The destination folder cannot be found</translation>
    </message>
    <message>
        <source>ファイル変換中 %1</source>
        <translation>Converting %1</translation>
    </message>
    <message>
        <source>出力先のﾌｫﾙﾀﾞがないため変換しませんでした</source>
        <translation>Not converted: its destination folder does not exist</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞを作成できません: %1</source>
        <translation>Cannot create the folder: %1</translation>
    </message>
    <message>
        <source>%1 はこの変換で書き込み済みのため、番号を付けました</source>
        <translation>%1 was already written by this conversion, so a number was added</translation>
    </message>
    <message>
        <source>同じ名前のﾌｧｲﾙがあるため置き換えませんでした</source>
        <translation>Not replaced: a file with the same name exists</translation>
    </message>
    <message>
        <source>撮影日時が正しくないため、ﾌｧｲﾙの日時は変えていません</source>
        <translation>The date taken is not valid, so the file&apos;s date was not changed</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <extracomment>Two notes on one picture, one after the other.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>ファイル変換中</source>
        <translation>Converting</translation>
    </message>
</context>
<context>
    <name>OutputFolders</name>
    <message>
        <source>ﾌｫﾙﾀﾞ %1 がありません。作成しますか？</source>
        <translation>The folder %1 does not exist. Create it?</translation>
    </message>
</context>
<context>
    <name>ProfileGroups</name>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>日光 / ﾌﾗｯｼｭ</source>
        <translation>Daylight / Flash</translation>
    </message>
    <message>
        <source>白熱灯</source>
        <translation>Incandescent</translation>
    </message>
    <message>
        <source>蛍光燈</source>
        <translation>Fluorescent</translation>
    </message>
    <message>
        <source>無調整</source>
        <translation>None</translation>
    </message>
    <message>
        <source>値指定</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>そのまま</source>
        <translation>None</translation>
    </message>
    <message>
        <source>左に90度</source>
        <translation>90° left</translation>
    </message>
    <message>
        <source>180度</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>右に90度</source>
        <translation>90° right</translation>
    </message>
    <message>
        <source>JPEG(高画質)</source>
        <translation>JPEG (High)</translation>
    </message>
    <message>
        <source>JPEG(標準)</source>
        <translation>JPEG (Mid)</translation>
    </message>
    <message>
        <source>JPEG(ｽﾅｯﾌﾟ)</source>
        <translation>JPEG (Low)</translation>
    </message>
    <message>
        <source>ﾎﾜｲﾄﾊﾞﾗﾝｽの調整(&amp;W)</source>
        <translation>&amp;White Balance</translation>
    </message>
    <message>
        <source>画像ｻｲｽﾞ(&amp;S)</source>
        <translation>Picture &amp;Size</translation>
    </message>
    <message>
        <source>回転(&amp;R)</source>
        <translation>&amp;Rotation</translation>
    </message>
    <message>
        <source>出力ﾌｧｲﾙ形式(&amp;O)</source>
        <translation>&amp;Output Format</translation>
    </message>
    <message>
        <source>変換先ﾌｧｲﾙ名(&amp;F)</source>
        <translation>Output &amp;File Name</translation>
    </message>
    <message>
        <source>ﾎﾜｲﾄﾊﾞﾗﾝｽ %1</source>
        <translation>white balance %1</translation>
    </message>
    <message>
        <source>%1のﾎﾜｲﾄﾊﾞﾗﾝｽ %2</source>
        <extracomment>%1 names the tab (a quality class), %2 the colour (R, G or B).</extracomment>
        <translation>white balance %2 on the %1 tab</translation>
    </message>
    <message>
        <source>%1 の値が入力されていません。</source>
        <translation>No value is entered for %1.</translation>
    </message>
    <message>
        <source>%1 の値 &apos;%2&apos; は数値ではありません。</source>
        <translation>The value &apos;%2&apos; of %1 is not a number.</translation>
    </message>
    <message>
        <source>
%1 のような数値を入力してください。</source>
        <translation>
Enter a number such as %1.</translation>
    </message>
</context>
<context>
    <name>RunProgress</name>
    <message>
        <source>残り約 %1 秒</source>
        <translation>about %1s left</translation>
    </message>
    <message>
        <source>残り約 %1 分 %2 秒</source>
        <translation>about %1m %2s left</translation>
    </message>
    <message>
        <source>残り約 %1 時間 %2 分</source>
        <translation>about %1h %2m left</translation>
    </message>
</context>
<context>
    <name>ShotTimeStamp</name>
    <message>
        <source>日付に変換できない値が渡されました</source>
        <translation>The date taken is not a valid date</translation>
    </message>
    <message>
        <source>時刻に変換できない値が渡されました</source>
        <translation>The time taken is not a valid time</translation>
    </message>
</context>
<context>
    <name>TExecDlg</name>
    <message>
        <source>変換中</source>
        <translation>Converting</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>終了しますか？</source>
        <translation>Stop now?</translation>
    </message>
</context>
<context>
    <name>TSetCnvDlg</name>
    <message>
        <source>変換設定</source>
        <translation>Conversion Settings</translation>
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
<context>
    <name>TSetCnvSDlg</name>
    <message>
        <source>変換設定(個別)</source>
        <translation>Conversion Settings (This Picture)</translation>
    </message>
    <message>
        <source>以降全て(&amp;A)</source>
        <translation>OK to &amp;All</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ</source>
        <translation>Help</translation>
    </message>
</context>
</TS>
