/*
 * Checks how the new template dialog's draft turns its texts into an exam template. Fields are set
 * as Qt properties, build reads them and makes the template without a store, and save needs
 * setStore first because it puts the template there and makes it active.
 */
#include <gtest/gtest.h>

#include "bootstrap/kavrix_store.h"
#include "template_draft.h"

namespace kavrix {
namespace {

TEST(TemplateDraftKey, KeepsOnlyTheLettersAToEWithinTheChoiceCount) {
    const struct {
        // Lower case counts and other characters are skipped. With 3 choices the letters D and E
        // still hold their place but become 0, so "ABCDE" gives 0, 1, 2, 0, 0. A text without
        // usable letters gives twenty zeros.
        const char* text;
        int choiceCount;
        ChoiceList key;
    } cases[] = {
        {" a b-c 7d e ", 5, {0, 1, 2, 3, 4}},  {"ABCDE", 3, {0, 1, 2, 0, 0}}, {"abcd", 4, {0, 1, 2, 3}},
        {"xyz 123 çğş", 5, ChoiceList(20, 0)}, {"", 5, ChoiceList(20, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TemplateDraft::parseKey(QString::fromUtf8(c.text), c.choiceCount), c.key) << c.text;
    }
}

TEST(TemplateDraftBuild, StartsFromTheDialogsInitialValues) {
    TemplateDraft draft;
    // The number passed in becomes the end of the template's id, so the caller controls its
    // uniqueness.
    const ExamTemplate made = draft.build(1700000000123);
    EXPECT_EQ(made.templateId, "tpl-1700000000123");
    EXPECT_EQ(made.templateTitle, "Yeni KTT Sınavı");
    EXPECT_EQ(made.formFamily, FormFamily::kttFiducial);
    EXPECT_EQ(made.choiceCount, 5);
    EXPECT_EQ(made.questionCount, 20);
    EXPECT_EQ(made.answerKey.size(), 20u);
    EXPECT_EQ(made.wrongDivisor, 4);
}

TEST(TemplateDraftBuild, ABlankTitleBecomesOzelSinav) {
    TemplateDraft draft;
    for (const char* title : {"", "    "}) {
        // Blank covers both an empty title and one of spaces alone; other titles are trimmed.
        draft.setProperty("title", QString::fromLatin1(title));
        EXPECT_EQ(draft.build(1).templateTitle, "Özel Sınav") << '"' << title << '"';
    }
    draft.setProperty("title", QStringLiteral("  Fizik 2  "));
    EXPECT_EQ(draft.build(1).templateTitle, "Fizik 2");
}

TEST(TemplateDraftBuild, PaperLabelFollowsTheFamily) {
    const struct {
        FormFamily family;
        const char* paper;
    } cases[] = {
        {FormFamily::sekonicTiming, "A4 Pembe"},
        {FormFamily::kttFiducial, "A5 Fotokopi"},
        {FormFamily::kttTiming, "A5 Fotokopi"},
    };
    // One draft serves all the cases, as build leaves it ready to be changed and built again.
    TemplateDraft draft;
    for (const auto& c : cases) {
        draft.setProperty("family", static_cast<int>(c.family));
        EXPECT_EQ(draft.build(1).paperLabel, c.paper);
    }
}

TEST(TemplateDraftSave, AddsTheTemplateAtTheTopAndMakesItActive) {
    KavrixStore store;
    TemplateDraft draft;
    draft.setStore(&store);
    draft.setProperty("keyText", QStringLiteral("ABC"));
    draft.save();
    const auto templates = store.templates();
    // A new store already holds three templates, so the saved one is the fourth and stands in
    // front. Its three questions come from the three letters of "ABC".
    ASSERT_EQ(templates.size(), 4u);
    EXPECT_EQ(templates.front().questionCount, 3);
    EXPECT_EQ(store.activeTemplateId(), QString::fromStdString(templates.front().templateId));
}

TEST(TemplateDraftReset, RestoresTheInitialTexts) {
    TemplateDraft draft;
    draft.setProperty("title", QStringLiteral("x"));
    draft.setProperty("choiceCount", 3);
    draft.reset();
    EXPECT_EQ(draft.property("title").toString(), QStringLiteral("Yeni KTT Sınavı"));
    EXPECT_EQ(draft.property("keyText").toString(), QStringLiteral("ABCDEABCDEABCDEABCDE"));
    EXPECT_EQ(draft.property("choiceCount").toInt(), 5);
}

}  // namespace
}  // namespace kavrix
