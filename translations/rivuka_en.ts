<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>お知らせ</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source>タブ名の設定</source>
        <translation>Set the page title</translation>
    </message>
    <message>
        <source>書き込みモード</source>
        <translation>Write mode</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Ctrl+PageUp と Ctrl+PageDown でも切り替えられます</source>
        <translation>Ctrl+PageUp and Ctrl+PageDown switch them too</translation>
    </message>
    <message>
        <source>メモの選択</source>
        <translation>Memo choice</translation>
    </message>
    <message>
        <source>上下の矢印キーで移動し、Enter でメモを表示します。Alt+上下の矢印キーはどこからでも使えます</source>
        <translation>The Up and Down arrow keys move, Enter shows the memo. Alt+Up and Alt+Down work from anywhere</translation>
    </message>
    <message>
        <source>URLドラッグエリア</source>
        <translation>URL drop area</translation>
    </message>
    <message>
        <source>ステータスバー</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>メニューバー</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source>メモのメニュー</source>
        <translation>Memo menu</translation>
    </message>
    <message>
        <source>メモ内の検索</source>
        <translation>Find in the memo</translation>
    </message>
    <message>
        <source>メモ内を検索</source>
        <translation>Find in the memo</translation>
    </message>
    <message>
        <source>Enter で次、Shift+Enter で前を検索、Esc で閉じます</source>
        <translation>Enter finds the next, Shift+Enter the previous, Esc closes</translation>
    </message>
    <message>
        <source>前を検索</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>検索欄を閉じる</source>
        <translation>Close the find bar</translation>
    </message>
    <message>
        <source>検索結果の数</source>
        <translation>Number of hits</translation>
    </message>
    <message>
        <source>全メモから検索</source>
        <translation>Find in all memos</translation>
    </message>
    <message>
        <source>入力すると検索します。上下の矢印キーで結果を選び、Enter でそのメモを表示します。Esc で閉じます</source>
        <translation>Finds as you type. The Up and Down arrow keys choose a hit, Enter shows its memo, Esc closes</translation>
    </message>
    <message>
        <source>検索結果</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>各行: ページ、メモ、行、その行の文章</source>
        <translation>Each row: page, memo, line, the text of the line</translation>
    </message>
    <message>
        <source>回覧用のメモ</source>
        <translation>Viewing memo</translation>
    </message>
    <message>
        <source>編集しても保存されません。Tab はタブ文字を入力します。Ctrl+Tab で次の項目へ移ります</source>
        <translation>Changes are not saved. Tab types a tab character; Ctrl+Tab moves to the next control</translation>
    </message>
    <message>
        <source>回覧用のメモを消去</source>
        <translation>Clear the viewing memo</translation>
    </message>
    <message>
        <source>Rivuka のアイコン</source>
        <translation>Rivuka icon</translation>
    </message>
    <message>
        <source>サポートサイト</source>
        <translation>Support site</translation>
    </message>
    <message>
        <source>Enter でサポートサイトを開きます</source>
        <translation>Enter opens the support site</translation>
    </message>
    <message>
        <source>使用ライブラリ</source>
        <translation>Libraries used</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>メモを下へ移動</source>
        <translation>Move the memo down</translation>
    </message>
    <message>
        <source>↓切取: メモを一時メモリへ移す</source>
        <translation>↓Cut: move the memo to the temporary memory</translation>
    </message>
    <message>
        <source>メモを上へ移動</source>
        <translation>Move the memo up</translation>
    </message>
    <message>
        <source>↑貼付: 一時メモリのメモを貼り付ける</source>
        <translation>↑Put: put the memo of the temporary memory here</translation>
    </message>
    <message>
        <source>上下移動モード</source>
        <translation>Reorder mode</translation>
    </message>
    <message>
        <source>タブ %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>タブ %1: %2</source>
        <translation>Page %1: %2</translation>
    </message>
    <message>
        <source>秘密のメモ</source>
        <translation>Secret memo</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>タブ %1 のメモ %2: %3</source>
        <translation>Page %1, memo %2: %3</translation>
    </message>
    <message>
        <source>メモ本文（書き込みモード）</source>
        <translation>Memo text (write mode)</translation>
    </message>
    <message>
        <source>メモ本文（回覧モード）</source>
        <translation>Memo text (view mode)</translation>
    </message>
    <message>
        <source>タブ %1 のメモ %2。</source>
        <translation>Page %1, memo %2. </translation>
    </message>
    <message>
        <source>Tab はタブ文字を入力します。Ctrl+Tab で次の項目へ、Ctrl+W で回覧モードに戻ります</source>
        <translation>Tab types a tab character; Ctrl+Tab moves to the next control, Ctrl+W back to view mode</translation>
    </message>
    <message>
        <source>読み取り専用です。Ctrl+W で書き込みモードになります</source>
        <translation>Read-only. Ctrl+W enters write mode</translation>
    </message>
    <message>
        <source>一時メモリ: なし</source>
        <translation>Temporary memory: empty</translation>
    </message>
    <message>
        <source>一時メモリ: </source>
        <translation>Temporary memory: </translation>
    </message>
    <message>
        <source>カーソル位置: </source>
        <translation>Cursor: </translation>
    </message>
    <message>
        <source>サイズ: </source>
        <translation>Size: </translation>
    </message>
    <message>
        <source>ページ </source>
        <translation>Page </translation>
    </message>
    <message>
        <source>メモ なし</source>
        <translation>Memo none</translation>
    </message>
    <message>
        <source>メモ </source>
        <translation>Memo </translation>
    </message>
    <message>
        <source> 行目</source>
        <translation> (line)</translation>
    </message>
    <message>
        <source>（秘密のメモ）</source>
        <translation> (secret memo)</translation>
    </message>
    <message>
        <source>秘密のメモ（隠されています）</source>
        <translation>Secret memo (hidden)</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>ログイン時の起動を %1 に設定できません</source>
        <translation>The start at login cannot be set in %1</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>ログイン時の起動の設定 %1 を削除できません</source>
        <translation>The start at login %1 cannot be removed</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>保存できません</source>
        <translation>Cannot save</translation>
    </message>
    <message>
        <source>再試行</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>退避して終了</source>
        <translation>Rescue and quit</translation>
    </message>
    <message>
        <source>終了しない</source>
        <translation>Do not quit</translation>
    </message>
    <message>
        <source>退避できません</source>
        <translation>Cannot rescue</translation>
    </message>
    <message>
        <source>以前の版から復元</source>
        <translation>Restore an earlier version</translation>
    </message>
    <message>
        <source>このページの以前の版です。選んだ版に戻すと、今の内容も以前の版として残ります。</source>
        <translation>Earlier versions of this page. Going back to one keeps the present content as an earlier version too.</translation>
    </message>
    <message>
        <source>復元</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>DownloadRunner</name>
    <message>
        <source>タイトルを取得できませんでした: </source>
        <translation>Could not get the title: </translation>
    </message>
    <message>
        <source>ページにタイトルがありません</source>
        <translation>the page has no title</translation>
    </message>
    <message>
        <source>ページが大きすぎます</source>
        <translation>the page is too large</translation>
    </message>
    <message>
        <source>時間切れです</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>http または https のアドレスではありません</source>
        <translation>not an http or https address</translation>
    </message>
    <message>
        <source>転送が多すぎます</source>
        <translation>too many redirects</translation>
    </message>
    <message>
        <source>接続を拒否されました</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>通信に失敗しました</source>
        <translation>the transfer failed</translation>
    </message>
    <message>
        <source>通信に失敗しました (%1)</source>
        <translation>the transfer failed (%1)</translation>
    </message>
</context>
<context>
    <name>EditorCommands</name>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>コピー （Excelに貼り付け） CSV→Tab変換</source>
        <translation>Copy for a spreadsheet (CSV to tabs)</translation>
    </message>
    <message>
        <source>コピー （Excelに貼り付け） CSV and Space→Tab変換</source>
        <translation>Copy for a spreadsheet (CSV and spaces to tabs)</translation>
    </message>
    <message>
        <source>貼り付け （Excelの表をコピー） Tab→CSV変換</source>
        <translation>Paste from a spreadsheet (tabs to CSV)</translation>
    </message>
    <message>
        <source>全て選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>SPACEインデント</source>
        <translation>Indent with a space</translation>
    </message>
    <message>
        <source>逆SPACEインデント</source>
        <translation>Unindent a space</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>リンクをブラウザで開く</source>
        <translation>Open the link in the browser</translation>
    </message>
    <message>
        <source>Google検索</source>
        <translation>Search Google</translation>
    </message>
    <message>
        <source>URL にタイトルを挿入</source>
        <translation>Insert the title of the URL</translation>
    </message>
    <message>
        <source>行末の空白を除去</source>
        <translation>Trim line ends</translation>
    </message>
    <message>
        <source>先頭と末尾の空白を除去</source>
        <translation>Trim both line ends</translation>
    </message>
    <message>
        <source>行頭と行末の空白を除去</source>
        <translation>Trim line starts and ends</translation>
    </message>
    <message>
        <source>全角スペースを半角２個に変換</source>
        <translation>Wide space to two spaces</translation>
    </message>
    <message>
        <source>行頭に文字を追加</source>
        <translation>Add text at line starts</translation>
    </message>
    <message>
        <source>行頭に追加する文字を入力して下さい。</source>
        <translation>Type the text to add at the start of each line.</translation>
    </message>
    <message>
        <source>行末に文字を追加</source>
        <translation>Add text at line ends</translation>
    </message>
    <message>
        <source>行末に追加する文字を入力して下さい。</source>
        <translation>Type the text to add at the end of each line.</translation>
    </message>
    <message>
        <source>空行を削除</source>
        <translation>Delete empty lines</translation>
    </message>
    <message>
        <source>修正、変換</source>
        <translation>Fix and convert</translation>
    </message>
    <message>
        <source>整形</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>インデント、挿入</source>
        <translation>Indent and insert</translation>
    </message>
</context>
<context>
    <name>EditorPane</name>
    <message>
        <source> %1 文字を ? に置換</source>
        <translation> %1 characters replaced by ?</translation>
    </message>
</context>
<context>
    <name>ExternalTools</name>
    <message>
        <source> %1が見つかりません (%2)</source>
        <translation> No %1 found (%2)</translation>
    </message>
    <message>
        <source> %1を起動できません (%2)</source>
        <translation> Cannot start the %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FindCommand</name>
    <message>
        <source>フォルダ %1 がありません</source>
        <translation>The folder %1 does not exist</translation>
    </message>
    <message>
        <source>フォルダ %1 を読めません</source>
        <translation>The folder %1 cannot be read</translation>
    </message>
    <message>
        <source>rivuka: 鍵のかかったメモ %1 件は探していません</source>
        <translation>rivuka: %1 sealed memos were not searched</translation>
    </message>
</context>
<context>
    <name>PageRepairs</name>
    <message>
        <source>ファイル %1 にあった NUL 文字 %2 個を空白に置き換えて読み込みました</source>
        <translation>%2 NUL characters in the file %1 were read as spaces</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>フォルダ %1 は別の Rivuka が使用中ですが、その Rivuka は処理中で応答しません。しばらくしてからもう一度起動して下さい</source>
        <translation>Another Rivuka uses the folder %1 but is busy and does not answer. Please start again in a moment</translation>
    </message>
    <message>
        <source>フォルダ %1 を使用できません</source>
        <translation>The folder %1 cannot be used</translation>
    </message>
</context>
<context>
    <name>SaveFailure</name>
    <message>
        <source>

入力したメモはまだ保存されていません。</source>
        <translation>

The memos you typed are not saved yet.</translation>
    </message>
    <message>
        <source>

保存していないメモを次の一時フォルダに退避しました:
</source>
        <translation>

The unsaved memos were rescued to this temporary folder:
</translation>
    </message>
    <message>
        <source>
このフォルダはログアウトや再起動で消えます。早めに別の場所へ移して下さい。</source>
        <translation>
This folder goes at logout or restart. Please move them somewhere else soon.</translation>
    </message>
    <message>
        <source>

保存していないメモを次のフォルダに退避しました:
</source>
        <translation>

The unsaved memos were rescued to this folder:
</translation>
    </message>
    <message>
        <source>

保存していないメモを退避できませんでした:
</source>
        <translation>

The unsaved memos could not be rescued:
</translation>
    </message>
</context>
<context>
    <name>SealPrompts</name>
    <message>
        <source>秘密のメモの合言葉</source>
        <translation>Passphrase of the secret memos</translation>
    </message>
    <message>
        <source>合言葉が空です。</source>
        <translation>The passphrase is empty.</translation>
    </message>
    <message>
        <source>確かめのため、同じ合言葉をもう一度入力してください。</source>
        <translation>To make sure, please type the same passphrase again.</translation>
    </message>
    <message>
        <source>二つの合言葉が違います。もう一度入力してください。</source>
        <translation>The two passphrases differ. Please type it again.</translation>
    </message>
    <message>
        <source>秘密のメモを開く合言葉を入力してください。</source>
        <translation>Please type the passphrase that opens the secret memos.</translation>
    </message>
    <message>
        <source>合言葉が違います。もう一度入力してください。</source>
        <translation>Wrong passphrase. Please type it again.</translation>
    </message>
    <message>
        <source>秘密のメモに鍵をかける合言葉を決めて入力してください。
合言葉を忘れると、鍵をかけたメモは二度と読めません。どこにも控えは残りません。</source>
        <translation>Please choose and type the passphrase that seals secret memos.
A forgotten passphrase leaves the sealed memos unreadable for ever. No copy of it is kept anywhere.</translation>
    </message>
    <message>
        <source>鍵をかけたメモはまだありません。</source>
        <translation>No memo is sealed yet.</translation>
    </message>
    <message>
        <source>いまの合言葉を入力してください。</source>
        <translation>Please type the present passphrase.</translation>
    </message>
    <message>
        <source>合言葉が違います。いまの合言葉をもう一度入力してください。</source>
        <translation>Wrong passphrase. Please type the present passphrase again.</translation>
    </message>
    <message>
        <source>新しい合言葉を入力してください。</source>
        <translation>Please type the new passphrase.</translation>
    </message>
    <message>
        <source>合言葉を変えました。鍵をかけたメモはそのまま新しい合言葉で開きます。</source>
        <translation>The passphrase was changed. The sealed memos now open with the new one.</translation>
    </message>
    <message>
        <source>いまの合言葉で開けない鍵があります（別の合言葉で鍵をかけたメモが同期で届いています）。合言葉は変えていません。</source>
        <translation>A key does not open with the present passphrase (memos sealed with another passphrase came by sync). The passphrase was not changed.</translation>
    </message>
</context>
<context>
    <name>TEditSupport</name>
    <message>
        <source> 桁 , </source>
        <translation> col, </translation>
    </message>
    <message>
        <source> 行</source>
        <translation> line</translation>
    </message>
</context>
<context>
    <name>TErrorWords</name>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限に達しました</source>
        <translation>The disk quota is used up</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>The file system is read-only</translation>
    </message>
    <message>
        <source>書き込みが許可されていません</source>
        <translation>Writing is not permitted</translation>
    </message>
    <message>
        <source>フォルダがありません</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>パスの途中にフォルダではないものがあります</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>同じ名前のフォルダがあります</source>
        <translation>A folder of the same name is in the way</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません</source>
        <translation>The file %1 cannot be opened</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>The file %1 cannot be created</translation>
    </message>
    <message>
        <source>ストリームへの書き込みエラー</source>
        <translation>Error while writing</translation>
    </message>
    <message>
        <source>ファイル %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>フォルダ %1 を作成できません</source>
        <translation>The folder %1 cannot be created</translation>
    </message>
    <message>
        <source>ファイル %1 を正しく書き込めませんでした</source>
        <translation>The file %1 was not written correctly</translation>
    </message>
    <message>
        <source>保存していないメモを退避するフォルダがありません</source>
        <translation>No folder could take the unsaved memos</translation>
    </message>
    <message>
        <source>文字コード変換を開始できません: %1</source>
        <translation>Cannot start the character conversion: %1</translation>
    </message>
    <message>
        <source>UTF8の文字列変換に失敗しました.</source>
        <translation>The text could not be converted from UTF-8.</translation>
    </message>
</context>
<context>
    <name>TF_About</name>
    <message>
        <source>使用ライブラリ 感謝！</source>
        <translation>Libraries used, with thanks!</translation>
    </message>
    <message>
        <source>glibc iconv %1  文字コード変換  GNU C Library の開発者の皆様</source>
        <translation>glibc iconv %1  character conversion  the GNU C Library developers</translation>
    </message>
    <message>
        <source>libcurl %1  ダウンロード  Daniel Stenberg 氏と curl の開発者の皆様</source>
        <translation>libcurl %1  downloads  Daniel Stenberg and the curl developers</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_Main</name>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>↓切取</source>
        <translation>↓Cut</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↑貼付</source>
        <translation>↑Put</translation>
    </message>
    <message>
        <source>上下移動</source>
        <translation>Reorder</translation>
    </message>
    <message>
        <source>一時移動</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source> [読み取り専用]</source>
        <translation> [read-only]</translation>
    </message>
    <message>
        <source> フォルダに書き込めないため読み取り専用で開いています。変更は保存できません</source>
        <translation> The folder cannot be written: opened read-only. Changes cannot be saved</translation>
    </message>
    <message>
        <source> 一時メモリのメモです。↑貼付で戻すと表示できます</source>
        <translation> The memo is in the temporary memory. Put it back with ↑Put to show it</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>開いているタブに文字を設定</source>
        <translation>Set the title of the open page</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>メモのキャッシュデーターをファイルに保存</source>
        <translation>Save the memos to the files</translation>
    </message>
    <message>
        <source>回覧ﾓｰﾄﾞ</source>
        <translation>Viewing</translation>
    </message>
    <message>
        <source>「回覧」と「書き込み可」をトグルで切り替える</source>
        <translation>Switch between view mode and write mode</translation>
    </message>
    <message>
        <source>貼付</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>クリップボードのテキストをメモに貼り付ける</source>
        <translation>Paste the clipboard&apos;s text into the memo</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>クリップボードにコピー</source>
        <translation>Copy to the clipboard</translation>
    </message>
    <message>
        <source>全選</source>
        <translation>All</translation>
    </message>
    <message>
        <source>メモの文章を全て選択</source>
        <translation>Select the whole memo</translation>
    </message>
    <message>
        <source>メモを消去</source>
        <translation>Clear the memo</translation>
    </message>
    <message>
        <source>折返</source>
        <translation>Wrap</translation>
    </message>
    <message>
        <source>メモの文章をエリア内で折り返す</source>
        <translation>Wrap the memo&apos;s lines in the area</translation>
    </message>
    <message>
        <source>先頭行に移動</source>
        <translation>Go to the first line</translation>
    </message>
    <message>
        <source>最終行に移動</source>
        <translation>Go to the last line</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ 2</source>
        <translation>Copy2</translation>
    </message>
    <message>
        <source>２行目以降をコピー</source>
        <translation>Copy from the second line on</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>日時を挿入</source>
        <translation>Insert the date and time</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>日付を挿入</source>
        <translation>Insert the date</translation>
    </message>
    <message>
        <source>追貼</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>メモの最後に追加で貼り付け</source>
        <translation>Paste at the end of the memo</translation>
    </message>
    <message>
        <source>【タイトル選択】</source>
        <translation>[Memos]</translation>
    </message>
    <message>
        <source>メモを選択します。</source>
        <translation>Chooses the memo.</translation>
    </message>
    <message>
        <source>メモの下移動、または「一時メモリ」へメモを移動</source>
        <translation>Move the memo down, or into the temporary memory</translation>
    </message>
    <message>
        <source>メモの上移動、または「一時メモリ」からメモへ文章を移動</source>
        <translation>Move the memo up, or the temporary memory&apos;s text into the memo</translation>
    </message>
    <message>
        <source>「メモの上下に移動」と「一時メモリへの移動」をトグルで切り替える</source>
        <translation>Switch between moving memos up and down and moving them through the temporary memory</translation>
    </message>
    <message>
        <source>ここににURLをドラッグして下さい</source>
        <translation>Drag a URL here</translation>
    </message>
    <message>
        <source>開いたドラッグエリアにブラウザからのURLをドラッグすると、連続してタイトルとURLをメモに追加する</source>
        <translation>URLs dragged from a browser into the open drop area add their titles and URLs to the memo, one after another</translation>
    </message>
    <message>
        <source>URLドラッグモードに切り替える</source>
        <translation>Switch to the URL drop mode</translation>
    </message>
    <message>
        <source>コピペ</source>
        <translation>Assist</translation>
    </message>
    <message>
        <source>パスワード等の入力支援</source>
        <translation>Copy-paste assist for passwords and the like</translation>
    </message>
    <message>
        <source>上詰</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>先頭行に空行があれば削除する</source>
        <translation>Remove empty lines at the top</translation>
    </message>
    <message>
        <source>書き込み</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>タブ名の入力</source>
        <translation>Page title</translation>
    </message>
    <message>
        <source>タブに表示する文字を入力して下さい</source>
        <translation>Type the title to show on the page&apos;s tab</translation>
    </message>
    <message>
        <source>起動後に更新したメモは破棄されます。<byte value="xd"/>読み込みを実行しますか？</source>
        <translation>Memos changed since the start will be discarded.<byte value="xd"/>Reload the files?</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>復元</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>ツール</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>表示(&amp;L)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>設定(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>手動読込 </source>
        <translation>Reload from the files</translation>
    </message>
    <message>
        <source>手動保存 </source>
        <translation>Save now</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>書き込み切替</source>
        <translation>Write mode on/off</translation>
    </message>
    <message>
        <source>秘密のメモにする</source>
        <translation>Make the memo secret</translation>
    </message>
    <message>
        <source>メモ内を検索</source>
        <translation>Find in the memo</translation>
    </message>
    <message>
        <source>全メモから検索…</source>
        <translation>Find in all memos…</translation>
    </message>
    <message>
        <source>編集中のメモを元に戻す（キャッシュ）</source>
        <translation>Revert the memo (memory)</translation>
    </message>
    <message>
        <source>編集中のメモを元に戻す（ファイル）</source>
        <translation>Revert the memo (file)</translation>
    </message>
    <message>
        <source>以前の版から復元…</source>
        <translation>Restore an earlier version…</translation>
    </message>
    <message>
        <source>電卓</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>コマンドプロンプト</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>タイトルバー</source>
        <translation>Title bar</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>ブラウザ登録</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>ボタンタイトルを左に寄せる</source>
        <translation>Memo titles to the left</translation>
    </message>
    <message>
        <source>秘密のコピーを消すまでの秒数…</source>
        <translation>Seconds until a secret copy is cleared…</translation>
    </message>
    <message>
        <source>トレイとキー…</source>
        <translation>Tray and key…</translation>
    </message>
    <message>
        <source>サポートサイト (web)</source>
        <translation>Support site (web)</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>別に回覧用のメモを開く</source>
        <translation>Open a viewing copy</translation>
    </message>
    <message>
        <source>秘密のメモを解除</source>
        <translation>Make the memo not secret</translation>
    </message>
    <message>
        <source>端末</source>
        <translation>terminal</translation>
    </message>
    <message>
        <source>タイトルバー文字の入力</source>
        <translation>Title bar text</translation>
    </message>
    <message>
        <source>タイトに表示する文字を入力して下さい</source>
        <translation>Type the text to show in the title bar</translation>
    </message>
    <message>
        <source>ブラウザ指定</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>使用するブラウザをpathを含めて入力して下さい。</source>
        <translation>Type the browser to use, with its path.</translation>
    </message>
    <message>
        <source>このウィンドウのメモは回覧用で編集しても保存されません。</source>
        <translation>This window&apos;s memo is for viewing: changes are not saved.</translation>
    </message>
    <message>
        <source> 前回の起動後に作られた競合コピーがあります: </source>
        <translation> Conflict copies made since the last start: </translation>
    </message>
    <message>
        <source> 秘密のコピー</source>
        <translation> Secret copy</translation>
    </message>
    <message>
        <source> クリップボードの秘密のコピーを消去できません。Rivuka を選ぶと消去します</source>
        <translation> The secret copy cannot be cleared from the clipboard now. Choosing Rivuka clears it</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>秘密のメモを伏せ字にせずに表示する（別のメモを選ぶまで）</source>
        <translation>Show the secret memo unmasked (until another memo is chosen)</translation>
    </message>
    <message>
        <source>秘密のメモ</source>
        <translation>Secret memo</translation>
    </message>
    <message>
        <source>秘密のコピーの消去</source>
        <translation>Clearing secret copies</translation>
    </message>
    <message>
        <source>秘密のメモからのコピーをクリップボードから消すまでの秒数（0 は消さない）</source>
        <translation>Seconds until a copy from a secret memo is cleared from the clipboard (0: never)</translation>
    </message>
    <message>
        <source>0 から 3600 までの秒数を入力して下さい</source>
        <translation>Please type a number of seconds from 0 to 3600</translation>
    </message>
    <message>
        <source> … %1 秒後に消去</source>
        <translation> … cleared in %1 s</translation>
    </message>
    <message>
        <source> NUL 文字 %1 個を空白に置換</source>
        <translation> %1 NUL characters replaced by spaces</translation>
    </message>
    <message>
        <source>Rivuka&#x3000;-&#x3000;</source>
        <translation>Rivuka - </translation>
    </message>
    <message>
        <source>鍵をかける</source>
        <translation>Seal</translation>
    </message>
    <message>
        <source>鍵を外す</source>
        <translation>Unseal</translation>
    </message>
    <message>
        <source>合言葉の変更…</source>
        <translation>Change the passphrase…</translation>
    </message>
    <message>
        <source>合言葉をキーリングに覚えさせる</source>
        <translation>Keep the passphrase in the keyring</translation>
    </message>
    <message>
        <source>起動時に合言葉を聞く</source>
        <translation>Ask the passphrase at the start</translation>
    </message>
    <message>
        <source>このメモの鍵は、入力した合言葉では開きません。</source>
        <translation>This memo&apos;s key does not open with the passphrase typed.</translation>
    </message>
    <message>
        <source> 鍵をかけました（保存するとファイルには暗号で書かれます）</source>
        <translation> Sealed (the file holds it encrypted once saved)</translation>
    </message>
    <message>
        <source>キーリングが応答しないため、覚えさせた鍵を消せませんでした。</source>
        <translation>The keyring does not answer: the kept key could not be removed.</translation>
    </message>
    <message>
        <source> この秘密のメモは壊れているか改ざんされています</source>
        <translation> This secret memo is damaged or was altered</translation>
    </message>
    <message>
        <source> 鍵のかかったメモは、合言葉で開くまで書き込みモードにできません</source>
        <translation> A sealed memo cannot enter write mode until the passphrase opens it</translation>
    </message>
</context>
<context>
    <name>TF_Search</name>
    <message>
        <source>一時メモリ</source>
        <translation>Temporary memory</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>メモ</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>全メモから検索</source>
        <translation>Find in all memos</translation>
    </message>
    <message>
        <source>検索する文字（全角・半角、大文字・小文字は区別しません）</source>
        <translation>Text to find (width and case do not matter)</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>秘密のメモの行を伏せ字にせずに一覧に出します</source>
        <translation>List the lines of secret memos unmasked</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>%1 件</source>
        <translation>%1 hits</translation>
    </message>
    <message>
        <source>（鍵のかかったメモ %1 件は探していません）</source>
        <translation> (%1 sealed memos not searched)</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>検索:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>▲</source>
        <translation>▲</translation>
    </message>
    <message>
        <source>前を検索 (Shift+Enter, Shift+F4)</source>
        <translation>Find previous (Shift+Enter, Shift+F4)</translation>
    </message>
    <message>
        <source>▼</source>
        <translation>▼</translation>
    </message>
    <message>
        <source>次を検索 (Enter, F4)</source>
        <translation>Find next (Enter, F4)</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>閉じる (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>%1 件</source>
        <translation>%1 hits</translation>
    </message>
</context>
<context>
    <name>TGlobalKey</name>
    <message>
        <source>このデスクトップ（Wayland）ではキー %1 を登録できません。デスクトップの設定で rivuka --toggle をキーに割り当てて下さい</source>
        <translation>This desktop (Wayland) lets no program take the key %1. Please bind rivuka --toggle to a key in the desktop&apos;s settings</translation>
    </message>
    <message>
        <source>キー %1 はこのキーボードにないため登録できません</source>
        <translation>The key %1 cannot be taken: this keyboard has no such key</translation>
    </message>
    <message>
        <source>キー %1 は別のプログラムが使用しているため登録できません。別のキーを選んで下さい</source>
        <translation>The key %1 cannot be taken: another program uses it. Please choose another key</translation>
    </message>
</context>
<context>
    <name>TMemoPresenter</name>
    <message>
        <source> 一時メモリは使用中です。↑貼付で戻して下さい</source>
        <translation> The temporary memory is in use. Put its memo back with ↑Put first</translation>
    </message>
</context>
<context>
    <name>TMemoSafety</name>
    <message>
        <source> 他の場所で変更されたページを読み込みました</source>
        <translation> Pages changed elsewhere were read again</translation>
    </message>
    <message>
        <source> 前回保存されなかったメモを復元しました（タブ %1 のメモ %2）</source>
        <translation> A memo not saved last time was restored (page %1, memo %2)</translation>
    </message>
    <message>
        <source>%1 は他の場所でも変更されていました。こちらの内容で保存し、他方の内容を %2 として残しました。</source>
        <translation>%1 was changed elsewhere too. It was saved with this side&apos;s content; the other side&apos;s is kept as %2.</translation>
    </message>
    <message>
        <source>以前の版を残せませんでした: %1</source>
        <translation>No earlier version could be kept: %1</translation>
    </message>
    <message>
        <source>メモ %1</source>
        <translation>memo %1</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>the title</translation>
    </message>
    <message>
        <source>とタイトル</source>
        <translation> and the title</translation>
    </message>
    <message>
        <source>タブ %1 の%2は他の場所でも別の内容に変更されていました。こちらの内容を残し、他方の内容を %3 として残しました（「以前の版から復元…」で選べます）。他のメモは両方の変更を合わせました。</source>
        <translation>On page %1, %2 was changed elsewhere too. This side&apos;s content stays; the other side&apos;s is kept as %3 (Restore an earlier version… offers it). The other memos take both sides&apos; changes.</translation>
    </message>
    <message>
        <source> このページの以前の版はありません</source>
        <translation> This page has no earlier versions</translation>
    </message>
    <message>
        <source>(空)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>%1%2&#x3000;%3</source>
        <translation>%1%2  %3</translation>
    </message>
    <message>
        <source>競合コピー </source>
        <translation>Conflict copy </translation>
    </message>
    <message>
        <source>今と同じ内容</source>
        <translation>same as now</translation>
    </message>
    <message>
        <source>違うメモ: </source>
        <translation>differing memos: </translation>
    </message>
    <message>
        <source> %1 の版に戻しました</source>
        <translation> Went back to the version of %1</translation>
    </message>
    <message>
        <source>（NUL 文字 %1 個を空白に置換）</source>
        <translation> (%1 NUL characters replaced by spaces)</translation>
    </message>
</context>
<context>
    <name>TMemoSeals</name>
    <message>
        <source>（鍵のかかった秘密のメモです。開くと合言葉をたずねます）</source>
        <translation>(A sealed secret memo. Opening it asks for the passphrase.)</translation>
    </message>
    <message>
        <source>この秘密のメモは壊れているか改ざんされています</source>
        <translation>This secret memo is damaged or was altered</translation>
    </message>
</context>
<context>
    <name>TResidentDialog</name>
    <message>
        <source>トレイとキー</source>
        <translation>Tray and key</translation>
    </message>
    <message>
        <source>タスクトレイにアイコンを表示する（閉じるボタンで隠す）(&amp;T)</source>
        <translation>Show an icon in the &amp;tray (the close button hides the window)</translation>
    </message>
    <message>
        <source>表示/隠すのキー</source>
        <translation>Show/hide key</translation>
    </message>
    <message>
        <source>なし(&amp;N)</source>
        <translation>&amp;None</translation>
    </message>
    <message>
        <source>表示/隠すのキー(&amp;K):</source>
        <translation>Show/hide &amp;key:</translation>
    </message>
    <message>
        <source>どのプログラムを使っていても、このキーで Rivuka を表示し、もう一度押すと隠します。</source>
        <translation>Whatever program you are in, this key shows Rivuka; pressed again, it hides it.</translation>
    </message>
    <message>
        <source>このデスクトップ（Wayland）ではプログラムがキーを登録できません。デスクトップのキーボード設定で rivuka --toggle をキーに割り当てて下さい。</source>
        <translation>This desktop (Wayland) lets no program take a key. Please bind rivuka --toggle to a key in the desktop&apos;s keyboard settings.</translation>
    </message>
    <message>
        <source>ログイン時に起動する(&amp;L)</source>
        <translation>Start at &amp;login</translation>
    </message>
</context>
<context>
    <name>TSealKeys</name>
    <message>
        <source>暗号ライブラリを初期化できません</source>
        <translation>The cryptography library cannot be started</translation>
    </message>
    <message>
        <source>合言葉から鍵を作れません（メモリが足りません）</source>
        <translation>No key can be made from the passphrase (not enough memory)</translation>
    </message>
    <message>
        <source>デスクトップのキーリングが応答しないため、合言葉はこの実行のあいだだけ覚えておきます（次の起動でもう一度たずねます）。</source>
        <translation>The desktop&apos;s keyring does not answer: the passphrase is kept for this run only (the next start asks again).</translation>
    </message>
    <message>
        <source>秘密のメモを封じる鍵が開いていません</source>
        <translation>The key that seals secret memos is not open</translation>
    </message>
</context>
<context>
    <name>TTrayIcon</name>
    <message>
        <source>表示/隠す</source>
        <translation>Show/hide</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>%1 ページ %2</source>
        <translation>%1 Page %2</translation>
    </message>
</context>
<context>
    <name>Translation</name>
    <message>
        <source> 日本語の画面にするには rivuka --lang ja で起動して下さい</source>
        <translation> For the Japanese interface, start rivuka --lang ja</translation>
    </message>
</context>
</TS>
