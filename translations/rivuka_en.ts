<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
    <name>Translation</name>
    <message>
        <source> 日本語の画面にするには rivuka --lang ja で起動して下さい</source>
        <translation> For the Japanese interface, start rivuka --lang ja</translation>
    </message>
</context>
</TS>
