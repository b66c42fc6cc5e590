#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "file_dialog_model.h"

namespace kavrix {
namespace {

// A folder of scans with one subfolder, and a folder of scans without any.
class FileDialogModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_root.isValid());
        ASSERT_TRUE(QDir(_root.path()).mkpath(QStringLiteral("taramalar/eski")));
        ASSERT_TRUE(QDir(_root.path()).mkpath(QStringLiteral("yalnız görseller")));
        for (const QString& file : {QStringLiteral("taramalar/a.jpg"), QStringLiteral("yalnız görseller/b.jpg")}) {
            QFile image(path(file));
            ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        }
    }

    QString path(const QString& relative) const { return QDir::cleanPath(_root.filePath(relative)); }

    QTemporaryDir _root;
    FileDialogModel _model;
};

// Where each dialog opens for the path it is given.
TEST_F(FileDialogModelTest, OpensInTheSuggestedFolderOrTheNearestOneLeft) {
    const struct {
        const char* name;
        QString kind;
        QString suggested;
        QString opened;
    } cases[] = {
        {"folder chosen last", "folder", path("taramalar"), path("taramalar")},
        {"image from that folder", "image", path("taramalar"), path("taramalar")},
        {"folder gone since", "folder", path("taramalar/silindi"), path("taramalar")},
        {"save beside the proposed file", "save", path("taramalar/sonuç.csv"), path("taramalar")},
        {"nothing suggested", "folder", QString(), QDir::cleanPath(QDir::homePath())},
    };
    for (const auto& c : cases) {
        _model.start(c.kind, c.suggested);
        EXPECT_EQ(_model.folder(), c.opened) << c.name;
    }
}

TEST_F(FileDialogModelTest, AFolderOfScansWithoutSubfoldersIsNotCalledEmpty) {
    _model.start(QStringLiteral("folder"), path("yalnız görseller"));
    EXPECT_TRUE(_model.entries().isEmpty());
    EXPECT_EQ(_model.emptyText(), QStringLiteral("Bu klasörde alt klasör yok"));
    _model.openFolder(path("taramalar/eski"));
    EXPECT_EQ(_model.emptyText(), QStringLiteral("Bu klasör boş"));
    _model.start(QStringLiteral("folder"), path("taramalar"));
    ASSERT_EQ(_model.entries().size(), 1);
    EXPECT_EQ(_model.entries().front().name, QStringLiteral("eski"));
}

}  // namespace
}  // namespace kavrix
