#pragma once

#include "entities/omr_sheet_result.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace kavrix {

// The images of kept results, in one folder per result under the data folder. Images that live in
// a passing folder (the system temporary folder, emptied on reboot; the image cache, swept after a
// week) are copied there; any other image is the operator's own file and is referred to where it
// is. Only files in these folders are ever deleted.
class KeptImages {
public:
    // `passingFolders`: the folders whose files do not last.
    KeptImages(QString folder, QStringList passingFolders);

    // The result as it is kept: its temporary images copied into its folder and referred to
    // there. Images no longer referred to are removed from the folder. An image that cannot be
    // copied keeps its old path (the sheet still opens with the inspector's fall-backs).
    OmrSheetResult keep(const OmrSheetResult& result) const;
    void forget(const std::string& resultId) const;
    void forgetAll() const;
    // Removes the folders of results that are no longer kept (left by a crash mid-write).
    void forgetAllBut(const std::vector<std::string>& keptIds) const;

    const QString& folder() const { return _folder; }

private:
    QString _folderOf(const std::string& resultId) const;
    std::optional<std::string> _kept(const std::optional<std::string>& path, const QString& resultFolder) const;

    bool _isPassing(const QString& canonicalPath) const;

    QString _folder;
    QStringList _passingFolders;
};

}  // namespace kavrix
