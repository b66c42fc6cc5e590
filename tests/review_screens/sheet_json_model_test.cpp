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
    QCoro::Task<std::optional<QString>> chooseFolder() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedFileName) override
    {
        suggested = suggestedFileName;
        if (fails)
            throw NativeDialogError("no dialog program");
        co_return answer;
    }

    std::optional<QString> answer;
    bool fails = false;
    QString suggested;
};

class SheetJsonModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        OmrSheetResult result = sheetWith("r");
        result.studentName = "Ali \"Can\" O'Neil";
        store.addResult(result);
        model.setStore(&store);
        model.setResultId("r");
        model.setDialogs(&dialogs);
        QObject::connect(&model, &SheetJsonModel::messageRequested, [this](const QString& text) { messages.append(text); });
    }

    QTemporaryDir dir;
    KavrixStore store;
    SheetJsonModel model;
    FakeSaveDialogs dialogs;
    QStringList messages;
};

TEST_F(SheetJsonModelTest, TheTextIsTheMarkJsonWithTheActiveTemplate)
{
    const ExamTemplate active = store.activeTemplate();
    const std::string expected = toJsonText(store.resultById("r")->toMarkJson(active.templateId, active.templateTitle));
    EXPECT_EQ(model.text().toStdString(), expected);
    EXPECT_TRUE(model.text().contains("\"templateId\": \"fizik-ktt04\""));
}

TEST_F(SheetJsonModelTest, CopyPutsTheWholeTextOnTheClipboard)
{
    model.copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), model.text());
    EXPECT_EQ(messages, QStringList{"JSON kopyalandı ✓"});
}

TEST_F(SheetJsonModelTest, SaveWritesTheTextAndConfirmsWithThePath)
{
    const QString path = dir.filePath("omr.json");
    dialogs.answer = path;
    QCoro::waitFor(model.save());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), model.text());
    EXPECT_EQ(messages, QStringList{"Kaydedildi: " + path});
    EXPECT_FALSE(dialogs.suggested.contains('"'));
    EXPECT_FALSE(dialogs.suggested.contains('\''));
    EXPECT_TRUE(dialogs.suggested.startsWith("omr_"));
}

TEST_F(SheetJsonModelTest, ACancelledOrFailingDialogShowsNothing)
{
    QCoro::waitFor(model.save());
    dialogs.fails = true;
    QCoro::waitFor(model.save());
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
} // namespace kavrix
