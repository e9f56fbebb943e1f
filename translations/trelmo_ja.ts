<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Trelmo</name>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1、y %2</translation>
    </message>
    <message>
        <source>x %1, y %2, point here</source>
        <translation>x %1、y %2、点があります</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1。%2</translation>
    </message>
    <message>
        <source>1 point</source>
        <translation>点は 1 個</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>点は %1 個</translation>
    </message>
    <message>
        <source>Point added at %1</source>
        <translation>%1 に点を追加しました</translation>
    </message>
    <message>
        <source>No point added, the set is full</source>
        <translation>点が 1000 個あるので追加できません</translation>
    </message>
    <message>
        <source>Point already at %1</source>
        <translation>%1 にはもう点があります</translation>
    </message>
    <message>
        <source>Point deleted at %1</source>
        <translation>%1 の点を削除しました</translation>
    </message>
    <message>
        <source>No point near %1</source>
        <translation>%1 の近くに点はありません</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>元に戻しました。%1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>やり直しました。%1</translation>
    </message>
    <message>
        <source>point added at %1</source>
        <translation>%1 への点の追加</translation>
    </message>
    <message>
        <source>point deleted at %1</source>
        <translation>%1 の点の削除</translation>
    </message>
    <message>
        <source>plot cleared</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>file read</source>
        <translation>ファイルの読み込み</translation>
    </message>
    <message>
        <source>points pasted</source>
        <translation>点の貼り付け</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>元に戻す操作はありません</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>やり直す操作はありません</translation>
    </message>
    <message>
        <source>Points pasted</source>
        <translation>点を貼り付けました</translation>
    </message>
    <message>
        <source>Copied: picture and %1</source>
        <translation>図と点をコピーしました。%1</translation>
    </message>
    <message>
        <source>Scatter plot</source>
        <translation>散布図</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>%1 を読み込んでいます</translation>
    </message>
</context>
</TS>
