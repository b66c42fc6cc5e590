/*
 * Scripts the answers of a fake engine and reads back how it was run, with plain files beside the
 * input as the channel. The names carry the link: a reply is stored under the input's path plus a
 * suffix, and the recorded runs are read from the same path plus `.calls.jsonl`. A test therefore
 * writes the reply first, lets the code under test run, and reads the calls last.
 */
#include "fake_engine_replies.h"

#include <omr_imaging/image_encoder.h>

#include <QFile>

#include <opencv2/core.hpp>

namespace kavrix::testing {
namespace {

constexpr int kSheetWidth = 400;
constexpr int kSheetHeight = 560;
constexpr int kPaperMargin = 20;

QByteArray readAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

FakeReply answerReply(const nlohmann::ordered_json& answer) {
    // The JSON is the last line that is not empty: an empty string follows it, so taking the final
    // list entry would miss it.
    return {.stdoutLines = {QStringLiteral("[omr] kağıt aranıyor"), QStringLiteral("[omr] okunuyor"),
                            QString::fromStdString(answer.dump()), QString()},
            .standardError = {},
            .exitCode = 0,
            .hangMs = 0};
}

void writeFakeReplyFile(const QString& replyPath, const FakeReply& reply) {
    nlohmann::json lines = nlohmann::json::array();
    for (const QString& line : reply.stdoutLines) {
        lines.push_back(line.toStdString());
    }
    const nlohmann::json document = {{"stdoutLines", lines},
                                     {"stderr", reply.standardError.toStdString()},
                                     {"exitCode", reply.exitCode},
                                     {"hangMs", reply.hangMs},
                                     {"crash", reply.crash}};
    writeBytes(replyPath, QByteArray::fromStdString(document.dump()));
}

void writeFakeReply(const QString& imagePath, const FakeReply& reply) {
    writeFakeReplyFile(imagePath + QStringLiteral(".reply.json"), reply);
}

// The page number goes in unchanged: page 2 of `a.pdf` is answered by `a.pdf.page2.reply.json`.
void writeFakePageReply(const QString& documentPath, int page, const FakeReply& reply) {
    writeFakeReplyFile(documentPath + QStringLiteral(".page%1.reply.json").arg(page), reply);
}

void writeFakeCountReply(const QString& documentPath, const FakeReply& reply) {
    writeFakeReplyFile(documentPath + QStringLiteral(".count.reply.json"), reply);
}

std::vector<nlohmann::json> fakeEngineCalls(const QString& imagePath) {
    std::vector<nlohmann::json> calls;
    const QList<QByteArray> lines = readAll(imagePath + QStringLiteral(".calls.jsonl")).split('\n');
    for (const QByteArray& line : lines) {
        // A closing line break leaves an empty last piece, and a file that does not exist reads as
        // one empty piece; parsing either would throw. An input without recorded runs thus gives
        // an empty vector.
        if (!line.isEmpty()) {
            calls.push_back(nlohmann::json::parse(line.toStdString()));
        }
    }
    return calls;
}

QStringList lastCallArguments(const QString& imagePath) {
    const auto calls = fakeEngineCalls(imagePath);
    QStringList arguments;
    if (!calls.empty()) {
        for (const auto& argument : calls.back()["arguments"]) {
            arguments << QString::fromStdString(argument.get<std::string>());
        }
    }
    return arguments;
}

void writeSheetImage(const QString& path) {
    cv::Mat sheet(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar(30, 30, 30));
    // cv::Rect takes width before height, unlike cv::Mat: the light paper is 360 by 520 pixels
    // inside a dark border of 20.
    sheet(cv::Rect(kPaperMargin, kPaperMargin, kSheetWidth - 2 * kPaperMargin, kSheetHeight - 2 * kPaperMargin))
        .setTo(cv::Scalar(250, 250, 250));
    const std::vector<uint8_t> png = imaging::encodePng(sheet);
    writeBytes(path, QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

}  // namespace kavrix::testing
