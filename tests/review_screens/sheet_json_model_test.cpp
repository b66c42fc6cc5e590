/*
 * Checks the JSON page of a sheet: its text, the copy to the clipboard and the save to a file. The
 * model takes the sheet and the active template from the store, and asks a dialog object for the
 * path. A save has four outcomes here: written, cancelled, no dialog, and no writable file; a
 * cancel is the one that gives no message. The clipboard test needs a QGuiApplication to exist.
 */
#include "sheet_json_model.h"

#include "sheet_builder.h"

#include "entities/mark_json.h"
#include "platform/native_dialog_error.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::sheetWith;

// A save dialog that answers with a fixed path (or a cancel, or a failure) and notes the name.
class FakeSaveDialogs : public INativeDialogs {
public:
    QCoro::Task<std::optional<QString>> chooseImageFile() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    // The name is noted before the failure is thrown, so it can be checked in either case. The
    // exception surfaces where the returned task is awaited, which is inside the model's save.
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override {
        suggested = suggestedFileName;
        if (fails) throw NativeDialogError("no dialog program");
        co_return answer;
    }

    // Empty stands for a cancelled dialog, which is also the state a test starts with.
    std::optional<QString> answer;
    bool fails = false;
    QString suggested;
};

class SheetJsonModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        OmrSheetResult result = sheetWith("r");
        // Both kinds of quote are in the name: the JSON must escape the double ones, and the
        // suggested file name must contain neither.
        result.studentName = "Ali \"Can\" O'Neil";
        _store.addResult(result);
        _model.setStore(&_store);
        _model.setResultId("r");
        _model.setDialogs(&_dialogs);
        QObject::connect(&_model, &SheetJsonModel::messageRequested,
                         [this](const QString& text) { _messages.append(text); });
    }

    QTemporaryDir _dir;
    KavrixStore _store;
    SheetJsonModel _model;
    FakeSaveDialogs _dialogs;
    QStringList _messages;
};

TEST_F(SheetJsonModelTest, TheTextIsTheMarkJsonWithTheActiveTemplate) {
    const ExamTemplate active = _store.activeTemplate();
    // The expected text is built with the same conversion the model is meant to use, so a change
    // of format does not break this comparison. The literal template id below is the one fixed
    // point.
    const std::string expected =
        toJsonText(_store.resultById("r")->toMarkJson(active.templateId, active.templateTitle));
    EXPECT_EQ(_model.text().toStdString(), expected);
    EXPECT_TRUE(_model.text().contains("\"templateId\": \"fizik-ktt04\""));
}

TEST_F(SheetJsonModelTest, CopyPutsTheWholeTextOnTheClipboard) {
    _model.copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), _model.text());
    EXPECT_EQ(_messages, QStringList{"JSON kopyalandı ✓"});
}

TEST_F(SheetJsonModelTest, SaveWritesTheTextAndConfirmsWithThePath) {
    const QString path = _dir.filePath("omr.json");
    _dialogs.answer = path;
    QCoro::waitFor(_model.save());
    // Read back from disk as UTF-8 and compared with the shown text, so a wrong encoding of
    // Turkish letters would show as well.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), _model.text());
    EXPECT_EQ(_messages, QStringList{"Kaydedildi: " + path});
    EXPECT_FALSE(_dialogs.suggested.contains('"'));
    EXPECT_FALSE(_dialogs.suggested.contains('\''));
    EXPECT_TRUE(_dialogs.suggested.startsWith("omr_"));
}

TEST_F(SheetJsonModelTest, ACancelledDialogShowsNothing) {
    QCoro::waitFor(_model.save());
    EXPECT_TRUE(_messages.isEmpty());
}

// "JSON Kaydet" that saved nothing says why, as the export sheet does, instead of staying silent.
TEST_F(SheetJsonModelTest, ADialogThatCannotOpenOrAFileThatCannotBeWrittenIsReported) {
    // Here the exception's own text is the message for the operator.
    _dialogs.fails = true;
    QCoro::waitFor(_model.save());
    _dialogs.fails = false;
    // The parent folder does not exist, and opening a file for writing does not create it, so the
    // write fails without any need for special permissions.
    const QString unwritable = _dir.filePath("no-such-folder/omr.json");
    _dialogs.answer = unwritable;
    QCoro::waitFor(_model.save());
    EXPECT_EQ(_messages, (QStringList{"no dialog program", "Dosya kaydedilemedi: " + unwritable}));
    EXPECT_FALSE(QFile::exists(unwritable));
}

}  // namespace
}  // namespace kavrix
