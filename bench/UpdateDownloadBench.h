#pragma once

#include <QString>

namespace karvelo::bench {

// Memory of the update client for large replies, each served by www_server.py on
// 127.0.0.1 without a length (the end of the connection ends the body): a version
// reply of 100 MB, a signature of 300 MB after a small installer, and a signed installer
// of `installerMb` MB, each in a process of its own (`program` run with "update-reply").
// Prints one line per reply; gives 0 when every run ended.
int benchUpdateDownload(const QString &program, int installerMb);

// One of those replies ("version", "signature" or "installer") of `megabytes` MB.
int benchUpdateReply(const QString &reply, int megabytes);

} // namespace karvelo::bench
