<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>LeftOutSrc</name>
    <message numerus="yes">
        <source>%n ﾌｧｲﾙを表示できません</source>
        <translation>
            <numerusform>%n file cannot be shown</numerusform>
            <numerusform>%n files cannot be shown</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListingNotice</name>
    <message>
        <source>ﾌｫﾙﾀﾞを最後まで読めません: </source>
        <translation>Could not read the whole folder: </translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞを読めません: </source>
        <translation>Could not read the folder: </translation>
    </message>
    <message>
        <source>読み込みを中止しました(F5 で読み直します)</source>
        <translation>Listing stopped (F5 lists the folder again)</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <extracomment>Between the parts of the notice (a full-width space in Japanese).</extracomment>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>MainFiles</name>
    <message>
        <source>ﾌｧｲﾙ複写中</source>
        <translation>Copying files</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ移動中</source>
        <translation>Moving files</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ削除中</source>
        <translation>Deleting files</translation>
    </message>
</context>
<context>
    <name>OpenPaths</name>
    <message>
        <source>「%1」が見つかりません。</source>
        <translation>“%1” was not found.</translation>
    </message>
    <message>
        <source>「%1」はフォルダでも KDC ファイルでもありません。</source>
        <translation>“%1” is neither a folder nor a KDC file.</translation>
    </message>
    <message>
        <source>
現在のフォルダを表示します。</source>
        <translation>
Showing the current folder.</translation>
    </message>
    <message>
        <source>「%1」を開けません。
現在のフォルダを表示します。</source>
        <translation>Cannot open “%1”.
Showing the current folder.</translation>
    </message>
    <message>
        <source>「%1」は DC120 の画像として読めないため、一覧にありません。</source>
        <translation>“%1” is not listed: it cannot be read as a DC120 picture.</translation>
    </message>
</context>
<context>
    <name>PictureRowText</name>
    <message>
        <source>不明(%1)</source>
        <extracomment>A quality class the camera does not name; %1 is its number.</extracomment>
        <translation>Unknown (%1)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About Pictarn</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>ファイル一覧読み込み中</source>
        <translation>Listing files</translation>
    </message>
    <message>
        <source>設定ファイルを使えないため、既定の設定で続けます。設定は保存されません。
</source>
        <translation>The settings file cannot be used, so Pictarn goes on with the default settings. Settings will not be saved.
</translation>
    </message>
    <message>
        <source>ダブルクリックしてください</source>
        <extracomment>The folder tree&apos;s hint: a double-click lists the folder.</extracomment>
        <translation>Double-click a folder to list its pictures</translation>
    </message>
    <message>
        <source>分割位置を変更できます</source>
        <translation>Drag to resize the panes</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>変換(&amp;C)</source>
        <translation>&amp;Convert</translation>
    </message>
    <message>
        <source>変換設定(&amp;S)...</source>
        <translation>Conversion &amp;Settings...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>複写(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>移動(&amp;M)</source>
        <translation>&amp;Move</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ｻﾑﾈｲﾙ(&amp;T)</source>
        <translation>&amp;Thumbnails</translation>
    </message>
    <message>
        <source>詳細(&amp;D)</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>ｻﾑﾈｲﾙ+詳細(&amp;L)</source>
        <translation>Thumbnai&amp;ls + Details</translation>
    </message>
    <message>
        <source>ﾌﾟﾚﾋﾞｭｰ(&amp;P)</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>詳細情報(&amp;D)</source>
        <translation>Shooting &amp;Data</translation>
    </message>
    <message>
        <source>その他(&amp;O)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>動作環境(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟの使い方(&amp;H)</source>
        <translation>&amp;How to Use Help</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Pictarn...</translation>
    </message>
    <message>
        <source>撮影情報(&amp;D)</source>
        <translation>Shooting &amp;Data</translation>
    </message>
    <message>
        <source>変換(&amp;C)...</source>
        <translation>&amp;Convert...</translation>
    </message>
    <message>
        <source>複写(&amp;C)...</source>
        <translation>&amp;Copy...</translation>
    </message>
    <message>
        <source>移動(&amp;M)...</source>
        <translation>&amp;Move...</translation>
    </message>
    <message>
        <source>処理を中止して終了しますか？</source>
        <translation>Stop the running work and exit?</translation>
    </message>
</context>
<context>
    <name>TLeftOutDlg</name>
    <message>
        <source>表示できないﾌｧｲﾙ</source>
        <translation>Files Not Shown</translation>
    </message>
    <message numerus="yes">
        <source>%1 の次の %n ﾌｧｲﾙは DC120 の画像として表示できません。</source>
        <translation>
            <numerusform>This file in %1 cannot be shown as a DC120 picture.</numerusform>
            <numerusform>These %n files in %1 cannot be shown as DC120 pictures.</numerusform>
        </translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
</context>
<context>
    <name>TListingNotice</name>
    <message>
        <source>ﾌｧｲﾙと理由...</source>
        <translation>Files and Reasons...</translation>
    </message>
</context>
<context>
    <name>TPictureListModel</name>
    <message>
        <source>画像名</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>撮影日時</source>
        <translation>Date Taken</translation>
    </message>
    <message>
        <source>画質</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>ｼｬｯﾀｰ速度</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>絞り</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>ﾌﾗｯｼｭ</source>
        <translation>Flash</translation>
    </message>
</context>
<context>
    <name>TThumbnailSizeMenu</name>
    <message>
        <source>小 80×60(&amp;S)</source>
        <translation>&amp;Small 80×60</translation>
    </message>
    <message>
        <source>中 128×96(&amp;M)</source>
        <translation>&amp;Medium 128×96</translation>
    </message>
    <message>
        <source>大 256×192(&amp;L)</source>
        <translation>&amp;Large 256×192</translation>
    </message>
    <message>
        <source>ｻﾑﾈｲﾙの大きさ(&amp;Z)</source>
        <translation>Thumbnail Si&amp;ze</translation>
    </message>
</context>
</TS>
