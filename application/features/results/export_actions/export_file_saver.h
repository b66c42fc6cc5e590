#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kavrix {

// Where the export sheet saves a file: asks for the path, writes the bytes, and answers the path
// or absent when the operator cancelled. A dialog that cannot be shown or a file that cannot be
// written throws (with a message for the operator).
class IExportFileSaver {
public:
    virtual ~IExportFileSaver() = default;

    virtual QCoro::Task<std::optional<QString>> saveFile(QByteArray bytes, QString extension,
                                                         QString suggestedName) = 0;
};

// The native save dialog of the platform (NativeFileSaver).
std::shared_ptr<IExportFileSaver> nativeExportFileSaver();

}  // namespace kavrix
