#include <gtest/gtest.h>

#include <QVariantMap>

#include "bootstrap/kavrix_store.h"
#include "exams_view_model.h"
#include "pill_tone.h"

namespace kavrix {
namespace {

QStringList titlesOf(const ExamsViewModel& exams) {
    QStringList titles;
    for (const QVariant& card : exams.cards()) titles.append(card.toMap().value("title").toString());
    return titles;
}

class ExamsViewModelTest : public ::testing::Test {
protected:
    ExamsViewModelTest() { _exams.setStore(&_store); }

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
    _exams.setFilter(ExamsViewModel::Ktt);
    _store.addTemplate({.templateId = "tpl-1",
                        .templateTitle = "Deneme",
                        .formFamily = FormFamily::kttTiming,
                        .questionCount = 5,
                        .choiceCount = 5,
                        .paperLabel = "A5 Fotokopi",
                        .answerKey = {0, 1, 2, 3, 4}});
    EXPECT_EQ(titlesOf(_exams).value(0), QStringLiteral("Deneme"));
    EXPECT_FALSE(titlesOf(_exams).contains(QStringLiteral("TYT / AYT Genel (SR-1800)")));
}

TEST_F(ExamsViewModelTest, TheActiveCardIsMarkedAndATapMakesAnotherActive) {
    const auto cardFor = [&](const QString& id) {
        for (const QVariant& card : _exams.cards()) {
            if (card.toMap().value("templateId").toString() == id) return card.toMap();
        }
        return QVariantMap();
    };
    EXPECT_TRUE(cardFor("fizik-ktt04").value("active").toBool());
    EXPECT_EQ(cardFor("fizik-ktt04").value("pillTone").toInt(), PillTone::Ok);
    EXPECT_EQ(cardFor("fizik-ktt04").value("familyLabel").toString(), QStringLiteral("4-Köşe Fiducial"));
    EXPECT_EQ(cardFor("tyt-sr1800").value("pillTone").toInt(), PillTone::Info);
    EXPECT_EQ(cardFor("tyt-sr1800").value("countText").toString(), QStringLiteral("40 Soru · 5 Şık"));

    int notifications = 0;
    QObject::connect(&_exams, &ExamsViewModel::cardsChanged, [&] { ++notifications; });
    _exams.select(QStringLiteral("lgs-omr97"));
    EXPECT_EQ(_store.activeTemplateId(), QStringLiteral("lgs-omr97"));
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(cardFor("lgs-omr97").value("active").toBool());
    EXPECT_FALSE(cardFor("fizik-ktt04").value("active").toBool());
}

}  // namespace
}  // namespace kavrix
