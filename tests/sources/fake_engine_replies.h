#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <vector>

namespace kavrix::testing {

// What the fake engine does for one image (see fake_engine/fake_omr_engine.cpp).
struct FakeReply {
    QStringList stdoutLines;
    QString standardError;
    int exitCode = 0;
    int hangMs = 0;
};

// Progress log lines, then the answer as the last line: the shape the real engine prints.
FakeReply answerReply(const nlohmann::ordered_json& answer);

void writeFakeReply(const QString& imagePath, const FakeReply& reply);

// One entry per engine run on that image: {"arguments": [...], "pythonIoEncoding": "..."}.
std::vector<nlohmann::json> fakeEngineCalls(const QString& imagePath);
QStringList lastCallArguments(const QString& imagePath);

// A decodable PNG of a white sheet with a few dark bubbles, for the in-process reader.
void writeSheetImage(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace kavrix::testing
