#pragma once

#include <QString>
#include <string>
#include <string_view>

class QUrl;

// The point-file code takes a file name as a std::string: on Linux the name's bytes, on
// Windows its UTF-16 in WTF-8 (system/wtf8.h). Qt carries names as QStrings, which hold only
// valid text. These keep any name the system allows unchanged on its way through Qt: on
// Linux one that is not valid UTF-8 (say Latin-1, from an old Windows share) byte for
// byte (posix/file_names.cpp), on Windows any UTF-16, an unpaired surrogate included
// (windows/file_names.cpp).

// A name from the system (a command-line argument) as a QString. Valid UTF-8 is decoded as
// usual; otherwise each byte from 0x80 up becomes the lone surrogate U+DC80..U+DCFF, as
// Python's "surrogateescape" does, so that BytesOfName gives the same bytes back.
QString NameFromBytes(std::string_view bytes);
std::string BytesOfName(const QString& name);

// The exact bytes of a local file named by a name that Qt decoded itself (Qt's file dialog
// shows a byte that is not UTF-8 as U+FFFD): where the name holds U+FFFD and no file has
// its UTF-8 bytes, each such part is matched against the entries of its folder as Qt
// shows them. A name that matches nothing, or more than one entry, stays as it is.
std::string LocalFileBytes(const QString& name);

// The bytes of a local file URL's path, percent-decoded without passing through text: a
// drag from a file manager sends a Latin-1 name as "%E9".
std::string LocalFileBytes(const QUrl& url);
