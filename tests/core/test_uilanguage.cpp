#include "data/Error.h"
#include "startup/UiLanguage.h"

#include <gtest/gtest.h>

using namespace larkspool;

namespace {

struct ChoiceCase
{
    const char* name;
    QString explicitCode;
    QString stored;
    QStringList system;
    UiLanguage expected;
};

class UiLanguageChoice : public testing::TestWithParam<ChoiceCase>
{};

TEST_P(UiLanguageChoice, TheFirstGivenSourceDecides)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseUiLanguage(c.explicitCode, c.stored, c.system), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, UiLanguageChoice,
    testing::Values(
        ChoiceCase{"nothing given", {}, {}, {}, UiLanguage::German},
        ChoiceCase{"C locale", {}, {}, {QStringLiteral("C")}, UiLanguage::German},
        ChoiceCase{"german system", {}, {}, {QStringLiteral("de-DE")}, UiLanguage::German},
        ChoiceCase{"english system", {}, {}, {QStringLiteral("en-US"), QStringLiteral("en")}, UiLanguage::English},
        ChoiceCase{"english only second", {}, {}, {QStringLiteral("fr-FR"), QStringLiteral("en-US")}, UiLanguage::German},
        ChoiceCase{"not an english prefix", {}, {}, {QStringLiteral("eno")}, UiLanguage::German},
        ChoiceCase{"stored beats system", {}, QStringLiteral("de"), {QStringLiteral("en-GB")}, UiLanguage::German},
        ChoiceCase{"stored english", {}, QStringLiteral("EN"), {QStringLiteral("de-DE")}, UiLanguage::English},
        ChoiceCase{"stored nonsense is ignored", {}, QStringLiteral("xx"), {QStringLiteral("en-GB")}, UiLanguage::English},
        ChoiceCase{"explicit beats stored", QStringLiteral("en"), QStringLiteral("de"), {}, UiLanguage::English},
        ChoiceCase{"explicit german beats system", QStringLiteral("de"), {}, {QStringLiteral("en-US")}, UiLanguage::German}),
    [](const testing::TestParamInfo<ChoiceCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(UiLanguageCode, AnExplicitUnknownCodeIsRefusedByName)
{
    try {
        chooseUiLanguage(QStringLiteral("fr"), {}, {});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("»fr«"))) << e.message().toStdString();
    }
    EXPECT_EQ(uiLanguageCode(parseUiLanguageCode(QStringLiteral(" En "))), QStringLiteral("en"));
}

} // namespace
