#include "demo_results.h"

#include <string>

namespace kavrix {

namespace {

constexpr int kChoiceCount = 5;
constexpr int kQuestionsPerSection = 15;
constexpr double kWrongDivisor = 4.0;

// Choice i of a sheet: the answer key's (2i + 1) mod 5, with a wrong or blank answer every few
// questions depending on the student, so the sheets differ.
ChoiceList answersFor(int student, int questionCount, const ChoiceList& key) {
  ChoiceList choices;
  for (int i = 0; i < questionCount; ++i) {
    if ((i + student) % 9 == 0) {
      choices.push_back(std::nullopt);
    } else if ((i * 3 + student) % 7 == 0) {
      choices.push_back((*key[i] + 1) % kChoiceCount);
    } else {
      choices.push_back(key[i]);
    }
  }
  return choices;
}

ChoiceList keyFor(int questionCount) {
  ChoiceList key;
  for (int i = 0; i < questionCount; ++i) key.push_back((2 * i + 1) % kChoiceCount);
  return key;
}

void score(OmrSheetResult& result, const ChoiceList& choices) {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (!choices[i]) {
      ++result.blankCount;
    } else if (choices[i] == result.answerKey[i]) {
      ++result.correctCount;
    } else {
      ++result.wrongCount;
    }
  }
  result.netScore = result.correctCount - result.wrongCount / kWrongDivisor;
}

struct DemoSheet {
  const char* name;
  const char* number;
  const char* booklet;
  bool withSections;
  bool synced;
  bool doubleMark;
  int processingMs;
};

OmrSheetResult build(int student, const DemoSheet& sheet) {
  const int questionCount = 2 * kQuestionsPerSection;
  OmrSheetResult result;
  result.id = "demo-" + std::to_string(student);
  result.studentName = sheet.name;
  result.studentNumber = sheet.number;
  result.booklet = sheet.booklet;
  result.processingMs = sheet.processingMs;
  result.synced = sheet.synced;
  result.imagePath = "/tmp/kavrix_demo/sheet_" + std::to_string(student) + ".jpg";
  result.answerKey = keyFor(questionCount);
  result.choiceCount = kChoiceCount;
  result.engineNote = "OpenCV Multi-Grid Homography + Bubble CV";
  result.cornersSource = "auto";
  result.paperCorners = std::vector<double>{0.05, 0.04, 0.95, 0.05, 0.96, 0.95, 0.04, 0.96};
  const ChoiceList choices = answersFor(student, questionCount, result.answerKey);
  if (sheet.withSections) {
    const auto half = choices.begin() + kQuestionsPerSection;
    result.sections = {
        {.sectionIndex = 0, .name = "Türkçe", .questionCount = kQuestionsPerSection,
         .choiceCount = kChoiceCount, .detectedChoices = ChoiceList(choices.begin(), half)},
        {.sectionIndex = 1, .name = "Matematik", .questionCount = kQuestionsPerSection,
         .choiceCount = kChoiceCount, .detectedChoices = ChoiceList(half, choices.end())},
    };
  } else {
    result.detectedChoices = choices;
  }
  if (sheet.doubleMark) {
    result.suspectStrips = {{.questionIndex = 3, .kind = SuspectKind::doubleMark, .choices = {1, 3},
                             .levels = {0.12, 0.81, 0.09, 0.77, 0.1}}};
  }
  score(result, choices);
  return result;
}

}  // namespace

std::vector<OmrSheetResult> demoResults() {
  const DemoSheet sheets[] = {
      {"Elif Yılmaz", "20231045", "A", true, false, false, 412},
      {"Mehmet Kaya", "20231046", "-", true, false, false, 388},
      {"Zeynep Demir", "20231047", "B", true, false, true, 455},
      {"Ahmet Çelik", "20231048", "A", false, true, false, 371},
      {"Ayşe Arslan", "?", "B", false, false, false, 402},
      {"Can Öztürk", "20231050", "A", true, true, false, 395},
      {"Selin Aydın", "20231051", "B", false, true, true, 430},
      {"Burak Şahin", "20231052", "A", false, false, false, 366},
  };
  std::vector<OmrSheetResult> results;
  int student = 1;
  for (const DemoSheet& sheet : sheets) results.push_back(build(student++, sheet));
  return results;
}

}  // namespace kavrix
