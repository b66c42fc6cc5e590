/*
 * Compares a form layout file with an exam's shape before sheets are read against it. Opening and
 * parsing come first, then the choice count, then the reach of the answer blocks, and the first
 * mismatch ends the check with a problem. A layout that holds more questions than the exam passes
 * with a note, and an exact fit gives a LayoutFit with both fields absent.
 */
#include "layout_fit.h"

#include "form_layout_draft.h"
#include "terminal_text.h"

#include <QFile>

#include <algorithm>

namespace kavrix {

namespace {

// The questions the layout's answer blocks hold, numbered as the engine numbers them.
int answerRows(const FormLayoutDraft& layout) {
    int rows = 0;
    // Takes the furthest end of an answers block, not a sum: blocks starting at 0 and 20 with 20
    // rows each give max(20, 40) = 40 in either order. A layout without answers blocks gives 0.
    for (int i = 0; i < layout.gridCount(); ++i) {
        const FormGridView grid = layout.grid(i);
        if (grid.kind == FormGridKind::answers) rows = std::max(rows, grid.firstQuestion + grid.rows);
    }
    return rows;
}

}  // namespace

LayoutFit layoutFit(const QString& layoutPath, const ExamTemplate& exam) {
    const QString shownPath = terminalSafe(layoutPath);
    QFile file(layoutPath);
    if (!file.open(QIODevice::ReadOnly))
        return {.problem = QStringLiteral("Form tanımı dosyası okunamadı: %1").arg(shownPath), .note = {}};
    try {
        const FormLayoutDraft layout = FormLayoutDraft::parse(file.readAll().toStdString());
        const QString title = QString::fromStdString(exam.templateTitle);
        if (layout.choiceCount() != exam.choiceCount) {
            return {.problem = QStringLiteral("Form tanımı %1 şıklı, şablon (%2) %3 şıklı.")
                                   .arg(layout.choiceCount())
                                   .arg(title)
                                   .arg(exam.choiceCount),
                    .note = {}};
        }
        // A layout whose blocks end at 40 is refused for an exam of 50 questions; equal numbers
        // pass.
        if (answerRows(layout) < exam.questionCount) {
            return {.problem = QStringLiteral("Form tanımında %1 soru var, şablon (%2) %3 soru okuyor.")
                                   .arg(answerRows(layout))
                                   .arg(title)
                                   .arg(exam.questionCount),
                    .note = {}};
        }
        // Reached only when the blocks cover the exam, so the surplus is no obstacle: problem
        // stays absent and the caller can go on.
        if (layout.questionCount() > exam.questionCount) {
            return {.problem = {},
                    .note = QStringLiteral("Not: form tanımında %1 soru var, şablon (%2) ilk %3 soruyu okuyor; "
                                           "tümü için --key ile %1 harflik anahtar verin.")
                                .arg(layout.questionCount())
                                .arg(title)
                                .arg(exam.questionCount)};
        }
        return {};
    } catch (const FormLayoutError& error) {
        // Content that does not parse as a layout arrives here as an exception and becomes a
        // problem like the others, prefixed with the path.
        return {.problem = QStringLiteral("%1: %2").arg(shownPath, QString::fromStdString(error.what())), .note = {}};
    }
}

}  // namespace kavrix
