/*
 * Checks the cards that ExamsViewModel builds from the templates of a KavrixStore: their filter,
 * their texts and which one is active. The fixture connects the two, so a test can change one side
 * and read the other. Expected titles and ids belong to templates that a new store already holds.
 */
#include <gtest/gtest.h>

#include "bootstrap/kavrix_store.h"
#include "exams_view_model.h"
#include "pill_tone.h"

namespace kavrix {
namespace {

// Keeps the order of the cards, so comparing the lists checks order as well as selection.
QStringList titlesOf(const ExamsViewModel& exams) {
    QStringList titles;
    for (const TemplateCardItem& card : exams.cards()) titles.append(card.title);
    return titles;
}

class ExamsViewModelTest : public ::testing::Test {
protected:
    ExamsViewModelTest() { _exams.setStore(&_store); }

    // Declared before the view model, so it is destroyed after it and the pointer given to
    // setStore stays valid.
    KavrixStore _store;
    ExamsViewModel _exams;
};

TEST_F(ExamsViewModelTest, FiltersByFamilyGroup) {
    const struct {
        ExamsViewModel::Filter filter;
        QStringList titles;
    } cases[] = {
        {ExamsViewModel::All, {"TYT / AYT Genel (SR-1800)", "11. Sınıf Fizik KTT-04", "LGS Sayısal (OMR-97)"}},
        {ExamsViewModel::Sekonic, {"TYT / AYT Genel (SR-1800)"}},
        {ExamsViewModel::Ktt, {"11. Sınıf Fizik KTT-04", "LGS Sayısal (OMR-97)"}},
    };
    for (const auto& c : cases) {
        _exams.setFilter(c.filter);
        EXPECT_EQ(titlesOf(_exams), c.titles) << c.filter;
    }
}

TEST_F(ExamsViewModelTest, ANewKttTimingTemplateShowsFirstUnderTheKttFilter) {
    // The filter is set before the template is added, so the list has to follow the store without
    // a second setFilter.
    _exams.setFilter(ExamsViewModel::Ktt);
    _store.addTemplate({.templateId = "tpl-1",
                        .templateTitle = "Deneme",
                        .formFamily = FormFamily::kttTiming,
                        .questionCount = 5,
                        .choiceCount = 5,
                        .paperLabel = "A5 Fotokopi",
                        .answerKey = {0, 1, 2, 3, 4}});
    // value(0) gives an empty string for an empty list, so the check fails instead of reading out
    // of range.
    EXPECT_EQ(titlesOf(_exams).value(0), QStringLiteral("Deneme"));
    EXPECT_FALSE(titlesOf(_exams).contains(QStringLiteral("TYT / AYT Genel (SR-1800)")));
}

TEST_F(ExamsViewModelTest, TheActiveCardIsMarkedAndATapMakesAnotherActive) {
    // Searches the cards anew at each call, so the checks after select() see the new state.
    const auto cardFor = [&](const QString& id) {
        for (const TemplateCardItem& card : _exams.cards()) {
            if (card.templateId == id) return card;
        }
        return TemplateCardItem();
    };
    EXPECT_TRUE(cardFor("fizik-ktt04").active);
    EXPECT_EQ(cardFor("fizik-ktt04").pillTone, PillTone::Ok);
    EXPECT_EQ(cardFor("fizik-ktt04").familyLabel, QStringLiteral("4-Köşe Fiducial"));
    EXPECT_EQ(cardFor("tyt-sr1800").pillTone, PillTone::Info);
    EXPECT_EQ(cardFor("tyt-sr1800").countText, QStringLiteral("40 Soru · 5 Şık"));

    // Connected only now, so the count covers select() alone: two cards change, yet one signal is
    // expected.
    int notifications = 0;
    QObject::connect(&_exams, &ExamsViewModel::cardsChanged, [&] { ++notifications; });
    _exams.select(QStringLiteral("lgs-omr97"));
    EXPECT_EQ(_store.activeTemplateId(), QStringLiteral("lgs-omr97"));
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(cardFor("lgs-omr97").active);
    EXPECT_FALSE(cardFor("fizik-ktt04").active);
}

}  // namespace
}  // namespace kavrix
