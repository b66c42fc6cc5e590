#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include "file_dialog_entry.h"

namespace kavrix {

// The rules of the application's own open, folder and save dialog (used where the desktop has no
// dialog program): the folder shown and its entries, what the typed name means, when the accept
// button is enabled, and the question before an existing file is replaced.
//
// A typed name is a file name in the folder shown, or a path (absolute, or starting with "~");
// a name that names a folder opens that folder instead of choosing it (save and open kinds).
class FileDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY changed)
    // What the name field takes for this kind.
    Q_PROPERTY(QString nameFieldLabel READ nameFieldLabel NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    // Folders first, then the files this kind offers.
    Q_PROPERTY(QList<FileDialogEntry> entries READ entries NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    // What the list says when it shows nothing: a folder dialog lists folders only, so a folder
    // of scans is not called empty.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY changed)
    // Something to choose, and no open question about replacing a file.
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Set while the dialog asks whether an existing file may be replaced.
    Q_PROPERTY(QString overwriteQuestion READ overwriteQuestion NOTIFY changed)

public:
    explicit FileDialogModel(QObject* parent = nullptr);

    // kind: "image", "folder" or "save"; suggestedPath: the proposed file (save), the folder to
    // open in (image, folder: the one chosen last time) or empty. A folder that is gone opens
    // its parent when that exists, else the home folder.
    Q_INVOKABLE void start(const QString& kind, const QString& suggestedPath);
    Q_INVOKABLE void openFolder(const QString& path);
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void select(int index);
    // A double click: a folder opens, a file is chosen.
    Q_INVOKABLE void activate(int index);
    Q_INVOKABLE void accept();
    Q_INVOKABLE void confirmOverwrite();
    Q_INVOKABLE void cancelOverwrite();

    QString kind() const { return _kind; }
    QString title() const;
    QString acceptLabel() const;
    QString nameFieldLabel() const;
    QString folder() const { return _folder; }
    QList<FileDialogEntry> entries() const { return _entries; }
    int selectedIndex() const { return _selectedIndex; }
    QString emptyText() const;
    QString fileName() const { return _fileName; }
    void setFileName(const QString& name);
    bool canAccept() const;
    QString errorText() const { return _errorText; }
    QString overwriteQuestion() const;

    static QString overwriteQuestionFor(const QString& fileName);

signals:
    void changed();
    // The operator's choice: an absolute local path.
    void chosen(const QString& path);

private:
    QString _typedPath() const;
    QString _selectedPath() const;
    bool _selectedIsDir() const;
    void _acceptSave();
    void _acceptOpen();
    void _reload();

    QString _kind = QStringLiteral("image");
    QString _folder;
    QList<FileDialogEntry> _entries;
    int _selectedIndex = -1;
    QString _fileName;
    QString _extension;
    QString _errorText;
    QString _pendingOverwrite;
    bool _folderHoldsFiles = false;
};

}  // namespace kavrix
