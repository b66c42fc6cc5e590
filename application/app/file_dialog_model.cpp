/*
 * Keeps the state of a file dialog: the folder shown, its entries, the selection, the typed name,
 * an error text and an open overwrite question. start() resets it, navigation goes through
 * openFolder() and _reload(), and accept() either ends in chosen(), opens a folder, or leaves an
 * error or a question behind. One changed() signal serves the whole state, so each method finishes
 * its edits before it emits.
 */
#include "file_dialog_model.h"

#include <QDir>
#include <QFileInfo>

namespace kavrix {

namespace {

// Compared with a lower-cased suffix, so new entries must be lower case and without the dot.
const QStringList kImageSuffixes = {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                    QStringLiteral("webp"), QStringLiteral("tif"),  QStringLiteral("tiff"),
                                    QStringLiteral("bmp")};

QString expandHome(const QString& path) {
    if (path == QStringLiteral("~")) return QDir::homePath();
    // mid(1) keeps the slash: "~/scans" becomes the home path plus "/scans". A form such as
    // "~name/x" is returned unchanged.
    if (path.startsWith(QStringLiteral("~/"))) return QDir::homePath() + path.mid(1);
    return path;
}

}  // namespace

FileDialogModel::FileDialogModel(QObject* parent) : QObject(parent) {}

void FileDialogModel::start(const QString& kind, const QString& suggestedPath) {
    _kind = kind;
    _fileName.clear();
    _extension.clear();
    _errorText.clear();
    _pendingOverwrite.clear();
    QString folder = QDir::homePath();
    if (!suggestedPath.isEmpty()) {
        const QFileInfo suggested(suggestedPath);
        // For a save the suggestion is a file name even if a folder of that name exists, so only
        // its parent is opened. A bare "list.csv" has the directory ".", which exists, so it opens
        // the working directory and not the home folder.
        if (_kind != QStringLiteral("save") && suggested.isDir())
            folder = suggested.absoluteFilePath();
        else if (suggested.dir().exists())
            folder = suggested.absolutePath();
        if (_kind == QStringLiteral("save")) {
            _fileName = suggested.fileName();
            // Remembered for _acceptSave(), which adds it to a typed name without a suffix. Only
            // the last part counts: "a.tar.gz" gives "gz".
            _extension = suggested.suffix();
        }
    }
    _folder = QDir::cleanPath(folder);
    _reload();
}

void FileDialogModel::openFolder(const QString& path) {
    const QFileInfo info(expandHome(path));
    if (!info.isDir()) {
        // The folder and its entries stay as they were; only the error text changes.
        _errorText = QStringLiteral("Klasör bulunamadı: %1").arg(path);
        emit changed();
        return;
    }
    _folder = QDir::cleanPath(info.absoluteFilePath());
    _errorText.clear();
    // A save keeps its proposed name while the operator walks through folders; for the other kinds
    // the old name belonged to the folder just left.
    if (_kind != QStringLiteral("save")) _fileName.clear();
    _reload();
}

void FileDialogModel::goUp() {
    QDir dir(_folder);
    // At the root cdUp() fails and the folder stays.
    if (dir.cdUp()) openFolder(dir.absolutePath());
}

void FileDialogModel::select(int index) {
    if (index < 0 || index >= _entries.size()) return;
    _selectedIndex = index;
    _errorText.clear();
    const FileDialogEntry& entry = _entries[index];
    // Picking a file puts its name in the name field; picking a folder keeps the typed name.
    if (!entry.isDir) _fileName = entry.name;
    emit changed();
}

void FileDialogModel::activate(int index) {
    if (index < 0 || index >= _entries.size()) return;
    // A copy, not a reference: openFolder() clears _entries in _reload() while the path is still
    // in use.
    const FileDialogEntry entry = _entries[index];
    if (entry.isDir) {
        openFolder(entry.path);
        return;
    }
    // select() puts the name in the field, and accept() then resolves it like a typed one, so in a
    // save dialog a double click on a file still leads to the overwrite question.
    select(index);
    accept();
}

void FileDialogModel::setFileName(const QString& name) {
    // An unchanged name emits nothing, which also stops a two-way binding from looping.
    if (name == _fileName) return;
    _fileName = name;
    _errorText.clear();
    // A typed name stands for itself, not for the entry picked before.
    if (_selectedIndex >= 0 && !_selectedIsDir()) _selectedIndex = -1;
    emit changed();
}

QString FileDialogModel::title() const {
    if (_kind == QStringLiteral("folder")) return QStringLiteral("Klasör Seç");
    if (_kind == QStringLiteral("save")) return QStringLiteral("Kaydet");
    return QStringLiteral("Görüntü Seç");
}

QString FileDialogModel::acceptLabel() const {
    if (_kind == QStringLiteral("folder")) return QStringLiteral("Seç");
    if (_kind == QStringLiteral("save")) return QStringLiteral("Kaydet");
    return QStringLiteral("Aç");
}

QString FileDialogModel::emptyText() const {
    if (_kind == QStringLiteral("folder") && _folderHoldsFiles) return QStringLiteral("Bu klasörde alt klasör yok");
    return QStringLiteral("Bu klasör boş");
}

QString FileDialogModel::nameFieldLabel() const {
    if (_kind == QStringLiteral("folder")) return QStringLiteral("Klasör yolu");
    if (_kind == QStringLiteral("save")) return QStringLiteral("Dosya adı");
    return QStringLiteral("Dosya adı veya yolu");
}

bool FileDialogModel::canAccept() const {
    // The question about replacing a file is answered first, by its own buttons.
    if (!_pendingOverwrite.isEmpty()) return false;
    // A folder dialog can always fall back on the folder it shows.
    if (_kind == QStringLiteral("folder")) return true;
    if (!_fileName.trimmed().isEmpty()) return true;
    return _selectedIndex >= 0;
}

QString FileDialogModel::overwriteQuestion() const {
    return _pendingOverwrite.isEmpty() ? QString() : overwriteQuestionFor(QFileInfo(_pendingOverwrite).fileName());
}

QString FileDialogModel::overwriteQuestionFor(const QString& fileName) {
    return QStringLiteral("\"%1\" zaten var. Üzerine yazılsın mı?").arg(fileName);
}

void FileDialogModel::accept() {
    if (!canAccept()) return;
    if (_kind == QStringLiteral("save")) {
        _acceptSave();
    } else {
        _acceptOpen();
    }
}

void FileDialogModel::confirmOverwrite() {
    if (_pendingOverwrite.isEmpty()) return;
    const QString path = _pendingOverwrite;
    // Cleared before chosen() goes out, so a slot that reads or restarts the model finds no open
    // question. The path was copied for the same reason.
    _pendingOverwrite.clear();
    emit changed();
    emit chosen(path);
}

void FileDialogModel::cancelOverwrite() {
    if (_pendingOverwrite.isEmpty()) return;
    _pendingOverwrite.clear();
    emit changed();
}

QString FileDialogModel::_typedPath() const {
    const QString typed = expandHome(_fileName.trimmed());
    if (typed.isEmpty()) return {};
    // A relative name is joined to the folder shown and then cleaned: in "/data/scans", "../a.png"
    // becomes "/data/a.png".
    return QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : _folder + QLatin1Char('/') + typed);
}

QString FileDialogModel::_selectedPath() const {
    if (_selectedIndex < 0 || _selectedIndex >= _entries.size()) return {};
    return _entries[_selectedIndex].path;
}

bool FileDialogModel::_selectedIsDir() const {
    if (_selectedIndex < 0 || _selectedIndex >= _entries.size()) return false;
    return _entries[_selectedIndex].isDir;
}

void FileDialogModel::_acceptSave() {
    QString target = _typedPath();
    if (target.isEmpty()) {
        // With a blank name, a selected folder is opened rather than chosen, since a save needs a
        // file name.
        if (_selectedIsDir()) openFolder(_selectedPath());
        return;
    }
    if (QFileInfo(target).isDir()) {
        _fileName.clear();
        openFolder(target);
        return;
    }
    // With the extension "csv", "list" becomes "list.csv", while "list.v2" already has a suffix
    // and stays. This must come before the existence test, so that the overwrite question is about
    // the file that is really chosen.
    if (!_extension.isEmpty() && QFileInfo(target).suffix().isEmpty()) target += QLatin1Char('.') + _extension;
    const QFileInfo info(target);
    // Folders are not created here; the parent must already exist.
    if (!info.dir().exists()) {
        _errorText = QStringLiteral("Klasör bulunamadı: %1").arg(info.absolutePath());
        emit changed();
        return;
    }
    if (info.exists()) {
        // While this is set canAccept() is false, so accept() does nothing until
        // confirmOverwrite() or cancelOverwrite() clears it.
        _pendingOverwrite = info.absoluteFilePath();
        emit changed();
        return;
    }
    emit chosen(info.absoluteFilePath());
}

void FileDialogModel::_acceptOpen() {
    const QString typed = _typedPath();
    // The typed name wins over the selection. In a folder dialog selecting an entry leaves the
    // name field alone, so a name left there still decides.
    QString path = typed.isEmpty() ? _selectedPath() : typed;
    if (_kind == QStringLiteral("folder")) {
        // Nothing typed and nothing selected means the folder shown.
        if (path.isEmpty()) path = _folder;
        if (!QFileInfo(path).isDir()) {
            _errorText = QStringLiteral("Klasör bulunamadı: %1").arg(path);
            emit changed();
            return;
        }
        emit chosen(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        return;
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        openFolder(path);
        return;
    }
    if (!info.isFile()) {
        _errorText = QStringLiteral("Dosya bulunamadı: %1").arg(_fileName.trimmed());
        emit changed();
        return;
    }
    emit chosen(info.absoluteFilePath());
}

void FileDialogModel::_reload() {
    _entries.clear();
    // The index pointed into the old list and must not survive it.
    _selectedIndex = -1;
    const QDir dir(_folder);
    // Looked up apart from the listing below, which holds no files for the folder kind;
    // emptyText() needs it to tell a folder without subfolders from an empty one.
    _folderHoldsFiles = !dir.entryList(QDir::Files).isEmpty();
    QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot;
    if (_kind != QStringLiteral("folder")) filters |= QDir::Files;
    for (const QFileInfo& info : dir.entryInfoList(filters, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase)) {
        // The suffix is lower-cased first, so "SCAN.JPG" is listed.
        if (info.isFile() && _kind == QStringLiteral("image") && !kImageSuffixes.contains(info.suffix().toLower())) {
            continue;
        }
        _entries.append({.name = info.fileName(), .path = info.absoluteFilePath(), .isDir = info.isDir()});
    }
    // Callers rely on this signal, so they set their other fields before calling _reload().
    emit changed();
}

}  // namespace kavrix
