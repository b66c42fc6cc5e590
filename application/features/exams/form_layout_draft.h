#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavrix {

// What a grid of a learned form is read as. `ignored` grids are left out of the reading.
enum class FormGridKind { answers, studentNumber, studentName, booklet, tcKimlikNo, ignored };

// A layout text that is not a "kavrix-form-layout" of version 1; the message is the operator's.
class FormLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PointMm {
    double x = 0;
    double y = 0;
};

// One grid as the definition screen shows it.
struct FormGridView {
    FormGridKind kind = FormGridKind::ignored;
    std::string name;
    int rows = 0;
    int columns = 0;
    // 0-based; meaningful for answer blocks only, whose rows are questions.
    int firstQuestion = 0;
    double radiusMm = 0;
    // Row-major bubble centres on the page.
    std::vector<PointMm> centresMm{};
};

// A learned form layout as the operator corrects it: the grids' order, what each grid is read
// as, and where an answer block's numbering starts. Every key the engine wrote is kept as it was;
// only "kind", "firstQuestion" and the order of "grids" change.
class FormLayoutDraft {
public:
    // Throws FormLayoutError when the text is no layout of this format.
    static FormLayoutDraft parse(const std::string& text);

    int questionCount() const { return _questions; }
    int choiceCount() const { return _choices; }
    // The engine could not tell which block holds which questions (blocks both across and down):
    // the order is a guess for the operator to check. Saving confirms it.
    bool numberingGuessed() const;
    double pageWidthMm() const { return _pageWidthMm; }
    double pageHeightMm() const { return _pageHeightMm; }
    int gridCount() const { return static_cast<int>(_layout["grids"].size()); }
    FormGridView grid(int index) const;

    // Moves a grid to another place in the list; the answer blocks are then numbered in their
    // new order, each one after the block before it.
    void moveGrid(int from, int to);
    // A grid that becomes an answer block, or stops being one, renumbers the answer blocks.
    void setKind(int index, FormGridKind kind);
    // 0-based; for answer blocks only. The other blocks keep their numbers.
    void setFirstQuestion(int index, int firstQuestion);
    // Answer blocks numbered in list order from question 1 on.
    void renumberAnswers();

    // Why the draft cannot be saved, in Turkish; absent when every question 1..N lies in exactly
    // one answer block (printed questions past N are allowed: the exam does not ask them).
    std::optional<std::string> problem() const;

    // The layout as the engine reads it, its numbering confirmed by the operator.
    std::string toConfirmedJson() const;

private:
    nlohmann::ordered_json& _grid(int index);
    const nlohmann::ordered_json& _grid(int index) const;

    nlohmann::ordered_json _layout;
    int _questions = 0;
    int _choices = 0;
    double _pageWidthMm = 0;
    double _pageHeightMm = 0;
};

// The engine's word for a kind and back; an unknown word reads as `ignored`.
const char* formGridKindWord(FormGridKind kind);
FormGridKind formGridKindOfWord(const std::string& word);

// "1–25", "7" and "1–4, 9" for sorted 0-based question indexes, shown 1-based.
std::string questionRangesText(const std::vector<int>& sortedQuestions);

}  // namespace kavrix
