#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kavrix::testing {

// One finished run of the Kavrix executable; both streams are pipes, never a terminal.
struct KavrixRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built Kavrix with the arguments and waits for it. Run as root, the program runs as the
// unprivileged user "nobody" instead when that user can reach it, so that a file without read
// permission is unreadable to it; `workDir` must then be open to everyone (it also becomes the
// program's temporary directory).
KavrixRun runKavrix(const QStringList& arguments, const QString& workDir = {});
// The same with another copy of the program.
KavrixRun runKavrixAt(const QString& program, const QStringList& arguments, const QString& workDir = {});

// False when the program runs as root, which reads a file without read permission all the same.
bool lockedFilesStayUnreadable();

// Makes a folder usable by the program whatever user it runs as.
void openToEveryone(const QString& folder);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace kavrix::testing
