<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FileTransfers</name>
    <message>
        <source>中止しました</source>
        <translation>Stopped by the user</translation>
    </message>
    <message>
        <source>元のﾌｧｲﾙが見つかりません(一覧の読み込み後に移動または削除されました)</source>
        <translation>Source file not found (moved or deleted since the list was read)</translation>
    </message>
    <message>
        <source>複写先が元のﾌｧｲﾙと同じです</source>
        <translation>The destination is the source file itself</translation>
    </message>
    <message>
        <source>移動先が元のﾌｧｲﾙと同じです</source>
        <translation>The destination is the source file itself</translation>
    </message>
    <message>
        <source>置き換えないと答えました</source>
        <translation>Not replaced, as answered</translation>
    </message>
    <message>
        <source>出力先 %1: %2</source>
        <translation>Destination %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>選択された %n ﾌｧｲﾙをごみ箱に移します。</source>
        <translation>
            <numerusform>The selected file will be moved to the trash.</numerusform>
            <numerusform>The %n selected files will be moved to the trash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>選択された %n ﾌｧｲﾙを完全に削除します(元に戻せません)。</source>
        <translation>
            <numerusform>The selected file will be deleted permanently (this cannot be undone).</numerusform>
            <numerusform>The %n selected files will be deleted permanently (this cannot be undone).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ファイルを削除していいですか？</source>
        <translation>
            <numerusform>Delete this file?</numerusform>
            <numerusform>Delete these files?</numerusform>
        </translation>
    </message>
    <message>
        <source>読み取り専用のﾌｧｲﾙです</source>
        <translation>The file is read-only</translation>
    </message>
    <message>
        <source>ごみ箱に移せません: %1</source>
        <translation>Cannot move to the trash: %1</translation>
    </message>
</context>
<context>
    <name>MakeFolder</name>
    <message>
        <source>ﾌｫﾙﾀﾞ名を入力してください</source>
        <translation>Enter a folder name</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞ名に &quot;/&quot; は使えません</source>
        <translation>A folder name cannot contain &quot;/&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はﾌｫﾙﾀﾞ名に使えません</source>
        <translation>&quot;%1&quot; cannot be used as a folder name</translation>
    </message>
    <message>
        <source>同じ名前のﾌｧｲﾙまたはﾌｫﾙﾀﾞが既にあります</source>
        <translation>A file or folder with that name already exists</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞを作成できませんでした。
%1
%2</source>
        <translation>Could not create the folder.
%1
%2</translation>
    </message>
</context>
<context>
    <name>ReplaceQuestion</name>
    <message>
        <source>ファイルが既にあります。置き換えますか？</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>RunAccount</name>
    <message>
        <source>変換</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>複写</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>%1の結果</source>
        <translation>%1 Results</translation>
    </message>
    <message>
        <source>%1: %2、%3、%4</source>
        <extracomment>The account&apos;s counts: command, then succeeded, skipped and failed</extracomment>
        <translation>%1: %2, %3, %4</translation>
    </message>
    <message numerus="yes">
        <source>%n 件成功</source>
        <translation>
            <numerusform>%n succeeded</numerusform>
            <numerusform>%n succeeded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 件ｽｷｯﾌﾟ</source>
        <translation>
            <numerusform>%n skipped</numerusform>
            <numerusform>%n skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 件失敗</source>
        <translation>
            <numerusform>%n failed</numerusform>
            <numerusform>%n failed</numerusform>
        </translation>
    </message>
    <message>
        <source>%1、%2</source>
        <extracomment>The counts, then the pictures not reached</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n 件未処理</source>
        <translation>
            <numerusform>%n not reached</numerusform>
            <numerusform>%n not reached</numerusform>
        </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>ｽｷｯﾌﾟ</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>中断: %1</source>
        <translation>Ended early: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n 件変換しました</source>
        <translation>
            <numerusform>Converted %n picture</numerusform>
            <numerusform>Converted %n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 件複写しました</source>
        <translation>
            <numerusform>Copied %n file</numerusform>
            <numerusform>Copied %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 件移動しました</source>
        <translation>
            <numerusform>Moved %n file</numerusform>
            <numerusform>Moved %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 件削除しました</source>
        <translation>
            <numerusform>Deleted %n file</numerusform>
            <numerusform>Deleted %n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TAccountDlg</name>
    <message>
        <source>画像</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>理由</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ</source>
        <translation>File</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
</context>
<context>
    <name>TFolderDlg</name>
    <message>
        <source>ﾌｫﾙﾀﾞ選択</source>
        <translation>Select Folder</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞ(&amp;F)</source>
        <translation>&amp;Folder</translation>
    </message>
    <message>
        <source>新しいﾌｫﾙﾀﾞ(&amp;N)</source>
        <translation>&amp;New Folder</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞが選ばれていません。ﾂﾘｰでﾌｫﾙﾀﾞを選んでください</source>
        <translation>No folder is selected. Select a folder in the tree.</translation>
    </message>
    <message>
        <source>新しいﾌｫﾙﾀﾞ</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>%1 に作るﾌｫﾙﾀﾞの名前(&amp;N):</source>
        <translation>&amp;Name of the new folder in %1:</translation>
    </message>
    <message>
        <source>新しいﾌｫﾙﾀﾞ</source>
        <comment>name</comment>
        <extracomment>The name proposed for a new folder</extracomment>
        <translation>New folder</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ディレクトリが存在しません。作成しますか？</source>
        <translation>The folder does not exist. Create it?</translation>
    </message>
</context>
<context>
    <name>TReplaceDlg</name>
    <message>
        <source>%1 ﾊﾞｲﾄ</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A file&apos;s facts: its role, then its size and date</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>すべてはい(&amp;A)</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>すべていいえ(&amp;L)</source>
        <translation>No to A&amp;ll</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>置き換えられるﾌｧｲﾙ</source>
        <translation>Existing file</translation>
    </message>
    <message>
        <source>書き込むﾌｧｲﾙ</source>
        <translation>New file</translation>
    </message>
</context>
</TS>
