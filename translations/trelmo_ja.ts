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
        <source>Points copied</source>
        <translation>点をコピーしました</translation>
    </message>
    <message>
        <source>No points to copy</source>
        <translation>コピーする点がありません</translation>
    </message>
    <message>
        <source>Picture copied</source>
        <translation>図をコピーしました</translation>
    </message>
    <message>
        <source>The picture could not be copied: the browser refused it</source>
        <translation>図をコピーできませんでした。ブラウザーが受け付けませんでした</translation>
    </message>
    <message>
        <source>Arrow keys move the cursor, Shift+arrows by ten; Space adds a point, Delete deletes one; %1 undoes, %2 redoes; %3 copies the points, %4 the picture; %5 pastes points; P plays the set as sound, Escape stops it.</source>
        <translation>矢印キーでカーソルを動かします (Shift+矢印で 10 ずつ)。Space で点を追加し、Delete で削除します。%1 で元に戻し、%2 でやり直します。%3 で点を、%4 で図をコピーし、%5 で点を貼り付けます。P で点の集まりを音で再生し、Escape で止めます。</translation>
    </message>
    <message>
        <source>Playing 1 point and the line</source>
        <translation>1 個の点と直線を再生しています</translation>
    </message>
    <message>
        <source>Playing %1 points and the line</source>
        <translation>%1 個の点と直線を再生しています</translation>
    </message>
    <message>
        <source>Playing 1 point</source>
        <translation>1 個の点を再生しています</translation>
    </message>
    <message>
        <source>Playing %1 points</source>
        <translation>%1 個の点を再生しています</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>No points to play</source>
        <translation>再生する点がありません</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止しました</translation>
    </message>
    <message>
        <source>No sound device</source>
        <translation>サウンドデバイスがありません</translation>
    </message>
    <message>
        <source>Scatter plot</source>
        <translation>散布図</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>%1 を読み込んでいます</translation>
    </message>
    <message>
        <source>Enter a point by its numbers</source>
        <translation>点を数値で入力</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>horizontal axis, a whole number from 0 to 100</source>
        <translation>横軸の値、0 から 100 までの整数</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>vertical axis, a whole number from 0 to 100</source>
        <translation>縦軸の値、0 から 100 までの整数</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>点を追加</translation>
    </message>
    <message>
        <source>Delete point</source>
        <translation>点を削除</translation>
    </message>
    <message>
        <source>Or enter a point by its numbers in the fields after the plot, and read the points in the table after them.</source>
        <translation>点は、図の後の欄に数値で入力することもできます。点の一覧はその後の表にあります。</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>点の一覧</translation>
    </message>
    <message>
        <source>Enter a whole number from 0 to 100</source>
        <translation>0 から 100 までの整数を入力してください</translation>
    </message>
</context>
<context>
    <name>TrelmoCommandLine</name>
    <message>
        <source>Trelmo: click points into a square plot whose axes run from 0 to 100, and see the
least-squares line of y on x with the correlation coefficient r and r squared.
Point sets are stored to and read from plain text files.</source>
        <translation>Trelmo: 縦横とも 0 から 100 までの正方形の図に点をクリックして置き、x に対する
y の最小二乗法の回帰直線と、相関係数 r と決定係数 r² を見ます。
点の集まりはテキストファイルに保存し、そこから読み込みます。</translation>
    </message>
    <message>
        <source>
Qt&apos;s own options (such as -style, -platform, -display) are passed on to Qt.

Exit status: 0 when the window was closed or a text was shown, 2 for a usage error.
</source>
        <translation>
Qt 自身のオプション (-style、-platform、-display など) は Qt に渡されます。

終了ステータス: ウィンドウが閉じられたとき、または説明を表示したときは 0、
使い方の誤りは 2。
</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>この説明を表示して終了する。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>バージョンを表示して終了する。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>A point file to read at start, as Read does.</source>
        <translation>起動時に Read と同じように読み込む点ファイル。</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[ファイル]</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>詳しくは &apos;%1 --help&apos; を実行してください。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>余分な引数 &apos;%1&apos; があります</translation>
    </message>
</context>
<context>
    <name>TrelmoStats</name>
    <message>
        <source>Usage: trelmo-stats [--json] [--png OUT.png] [--size WxH] [--wav OUT.wav] POINTFILE...
       trelmo-stats --help | --version
Reads each point file as Trelmo&apos;s Read does and writes its least-squares line and
correlation, one block per file.

  --json         one JSON object per file and line instead of the text block
  --png OUT.png  with one point file: write the picture Calc draws to OUT.png
                 (the name must end in .png)
  --size WxH     the window&apos;s client area for the picture (default 800x561)
  --wav OUT.wav  with one point file: write the sound of the set, its points from
                 left to right and its line, to OUT.wav (the name must end in .wav)
  --help         show this text
  --version      show the version

Exit status: 0 when every file was read and computed, 1 when any failed,
2 for a usage error.
</source>
        <translation>使い方: trelmo-stats [--json] [--png OUT.png] [--size WxH] [--wav OUT.wav] POINTFILE...
        trelmo-stats --help | --version
点ファイルをそれぞれ Trelmo の Read と同じ規則で読み、最小二乗法の回帰直線と
相関をファイルごとに書きます。

  --json         テキストの代わりに、ファイルごとに 1 行の JSON オブジェクトを書く
  --png OUT.png  点ファイルが 1 つのとき、Calc の描く図を OUT.png に書く
                 (名前は .png で終わること)
  --size WxH     図を描くウィンドウのクライアント領域の大きさ (既定は 800x561)
  --wav OUT.wav  点ファイルが 1 つのとき、点を左から右へ、回帰直線とともに
                 鳴らす音を OUT.wav に書く (名前は .wav で終わること)
  --help         この説明を表示する
  --version      バージョンを表示する

終了ステータス: すべてのファイルを読んで計算できたら 0、失敗があれば 1、
使い方の誤りは 2。
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>%1 というオプションはありません</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 が 2 回指定されています</translation>
    </message>
    <message>
        <source>no point file given</source>
        <translation>点ファイルが指定されていません</translation>
    </message>
    <message>
        <source>--size needs --png</source>
        <translation>--size には --png が必要です</translation>
    </message>
    <message>
        <source>--size takes WxH, each from 1 to 8192, not %1</source>
        <translation>--size には WxH (それぞれ 1 から 8192) を指定してください。%1 は使えません</translation>
    </message>
    <message>
        <source>the picture&apos;s name must end in .png, not %1</source>
        <translation>図の名前は .png で終わる必要があります。%1 は使えません</translation>
    </message>
    <message>
        <source>--png takes exactly one point file</source>
        <translation>--png を使うときは点ファイルを 1 つだけ指定してください</translation>
    </message>
    <message>
        <source>the sound&apos;s name must end in .wav, not %1</source>
        <translation>音の名前は .wav で終わる必要があります。%1 は使えません</translation>
    </message>
    <message>
        <source>--wav takes exactly one point file</source>
        <translation>--wav を使うときは点ファイルを 1 つだけ指定してください</translation>
    </message>
</context>
</TS>
