#pragma once

#include "entities/exam_template.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <chrono>
#include <vector>

namespace kavrix::testing {

// The exam the fake answers are read against: four questions, key A, B, C, D.
inline const ExamTemplate kExam{.templateId = "deneme-4",
                                .templateTitle = "Deneme",
                                .formFamily = FormFamily::kttFiducial,
                                .questionCount = 4,
                                .choiceCount = 5,
                                .paperLabel = "A5 Fotokopi",
                                .answerKey = {0, 1, 2, 3},
                                .wrongDivisor = 4.0};

// Ample for the fake engine, short enough that a hung run ends its test soon.
inline constexpr std::chrono::milliseconds kShortTimeLimit{300};

// What the fake engine does for one image (see fake_engine/fake_omr_engine.cpp).
struct FakeReply {
    QStringList stdoutLines;
    QString standardError;
    int exitCode = 0;
    int hangMs = 0;
    bool crash = false;
};

// Progress log lines, then the answer as the last line: the shape the real engine prints.
FakeReply answerReply(const nlohmann::ordered_json& answer);

void writeFakeReply(const QString& imagePath, const FakeReply& reply);
// The reply for `--page page` of a document.
void writeFakePageReply(const QString& documentPath, int page, const FakeReply& reply);
// The reply for `--count-pages` of a document.
void writeFakeCountReply(const QString& documentPath, const FakeReply& reply);
// The reply file for inputs without one of their own.
void writeFakeReplyFile(const QString& replyPath, const FakeReply& reply);

// One entry per engine run on that image: {"arguments": [...], "pythonIoEncoding": "...",
// "webhookToken": text or null, "addressSpaceLimit": bytes or null}.
std::vector<nlohmann::json> fakeEngineCalls(const QString& imagePath);
QStringList lastCallArguments(const QString& imagePath);

// A decodable PNG of a white sheet with a few dark bubbles, for the in-process reader.
void writeSheetImage(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace kavrix::testing
