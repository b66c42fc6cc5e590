/*
 * Drives FileDialogModel as a dialog would: start it with a kind and a suggested path, type a name
 * or activate an entry, accept, then read the folder, the entries and the texts. Accepting a name
 * that exists takes two steps: accept() raises the overwrite question, and confirmOverwrite()
 * emits the choice. Both fixtures work in temporary folders that are removed after each test.
 */
#include "file_dialog_model.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace kavrix {
namespace {

// A folder with one file the save dialog can be asked to replace.
class FileDialogModelTest : public ::testing::Test {
protected:
    FileDialogModelTest() {
        // Opening for writing is enough to create the empty file; the destructor closes it.
        QFile existing(path("sonuclar.csv"));
        EXPECT_TRUE(existing.open(QIODevice::WriteOnly));
        QDir(_folder.path()).mkdir(QStringLiteral("arsiv"));
    }

    // Takes Latin-1 names only; the Turkish folder names further down need the other fixture's
    // QString version.
    QString path(const char* name) const { return QDir(_folder.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir _folder;
    FileDialogModel _model;
};

TEST_F(FileDialogModelTest, WhatCanBeAccepted) {
    struct Case {
        const char* kind;
        const char* typed;
        bool canAccept;
    };
    // Blanks alone count as no name. An image name is accepted although foto.jpg is never created,
    // so canAccept() does not look for the file.
    const Case cases[] = {
        {"save", "yeni.csv", true},
        {"save", "", false},
        {"save", "   ", false},
        {"image", "", false},
        {"image", "foto.jpg", true},
        // A folder dialog chooses the folder shown when nothing is typed.
        {"folder", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.typed + "'");
        // The suggested "x" only leads to the fixture's folder; setFileName then replaces the
        // name, so an empty case is really empty.
        _model.start(QString::fromLatin1(c.kind), path("x"));
        _model.setFileName(QString::fromLatin1(c.typed));
        EXPECT_EQ(_model.canAccept(), c.canAccept);
    }
}

TEST_F(FileDialogModelTest, AnOpenOverwriteQuestionHoldsBackASecondAccept) {
    _model.start(QStringLiteral("save"), path("sonuclar.csv"));
    QSignalSpy chosen(&_model, &FileDialogModel::chosen);
    _model.accept();
    ASSERT_FALSE(_model.overwriteQuestion().isEmpty());
    EXPECT_FALSE(_model.canAccept());

    // Another name, a double click on an entry or a second press choose nothing under the question.
    _model.setFileName(QStringLiteral("baska.csv"));
    _model.accept();
    const QList<FileDialogEntry> entries = _model.entries();
    // The folder also holds a subfolder, so the file is found by its flag and not by its position.
    const auto file = std::find_if(entries.begin(), entries.end(), [](const FileDialogEntry& e) { return !e.isDir; });
    ASSERT_NE(file, entries.end());
    _model.activate(static_cast<int>(file - entries.begin()));
    EXPECT_EQ(chosen.count(), 0);

    _model.confirmOverwrite();
    ASSERT_EQ(chosen.count(), 1);
    // The answer is the file the question was about, not baska.csv, which was typed while it stood
    // open.
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), QFileInfo(path("sonuclar.csv")).absoluteFilePath());
    EXPECT_TRUE(_model.canAccept());
}

// A folder of scans with one subfolder, and a folder of scans without any.
class FileDialogFoldersTest : public ::testing::Test {
protected:
    // ASSERT macros return from the function, which a constructor does not allow, so this setup is
    // in SetUp().
    void SetUp() override {
        ASSERT_TRUE(_root.isValid());
        ASSERT_TRUE(QDir(_root.path()).mkpath(QStringLiteral("taramalar/eski")));
        ASSERT_TRUE(QDir(_root.path()).mkpath(QStringLiteral("yalnız görseller")));
        for (const QString& file : {QStringLiteral("taramalar/a.jpg"), QStringLiteral("yalnız görseller/b.jpg")}) {
            QFile image(path(file));
            ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        }
    }

    // Cleaned, so that paths can be compared as plain strings.
    QString path(const QString& relative) const { return QDir::cleanPath(_root.filePath(relative)); }

    QTemporaryDir _root;
    FileDialogModel _model;
};

// Where each dialog opens for the path it is given.
TEST_F(FileDialogFoldersTest, OpensInTheSuggestedFolderOrTheNearestOneLeft) {
    // taramalar/silindi is never created, so its parent opens. sonuç.csv does not exist either,
    // and a save dialog opens the folder it would lie in. With no suggestion the home folder is
    // used.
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

TEST_F(FileDialogFoldersTest, AFolderOfScansWithoutSubfoldersIsNotCalledEmpty) {
    _model.start(QStringLiteral("folder"), path("yalnız görseller"));
    // b.jpg lies in this folder, but a folder dialog does not list it. The text therefore speaks
    // of missing subfolders, while eski, which holds nothing at all, is called empty.
    EXPECT_TRUE(_model.entries().isEmpty());
    EXPECT_EQ(_model.emptyText(), QStringLiteral("Bu klasörde alt klasör yok"));
    _model.openFolder(path("taramalar/eski"));
    EXPECT_EQ(_model.emptyText(), QStringLiteral("Bu klasör boş"));
    _model.start(QStringLiteral("folder"), path("taramalar"));
    // a.jpg is left out here too, so eski is the only entry.
    ASSERT_EQ(_model.entries().size(), 1);
    EXPECT_EQ(_model.entries().front().name, QStringLiteral("eski"));
}

}  // namespace
}  // namespace kavrix
