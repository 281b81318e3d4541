// SPDX-License-Identifier: GPL-3.0-or-later
// Start conditions in Properties.xml: the boxes' view and the reset buttons.
#include "EditorFixture.h"

#include "data/Error.h"
#include "editor/StartConditions.h"

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Reads and writes Properties.xml directly rather than through the start-condition functions, so
// tests can plant raw text and check every element afterwards.
class StartConditionsTest : public EditorFixture
{
protected:
    // Maps each child element of the root to its text. QMap::insert replaces, so a repeated name
    // keeps its last text. Comparing two of these maps shows that a reset touched exactly one
    // element.
    QMap<QString, QString> allElements() const
    {
        QMap<QString, QString> values;
        const XmlDocument properties = files().load(WorkingFile::Properties);
        for (const pugi::xml_node& child : properties.root().children())
            values.insert(QString::fromUtf8(child.name()), xml::text(child));
        return values;
    }
    // Writes raw text, including empty, non-numeric or oversized text that storeStartConditions
    // would refuse.
    void setElement(const char* name, const QString& value) const
    {
        XmlDocument properties = files().load(WorkingFile::Properties);
        xml::setText(properties.root().child(name), value);
        saveWorkingFile(files(), WorkingFile::Properties, properties);
    }
};

// The stored text is reported unchanged while the box text lands in range. For example, 50 becomes
// 75 and 9999 becomes 5000 for KontorMaxStack. The over-long number shows the upper bound,
// 10000000, just as 20000000 does.
TEST_F(StartConditionsTest, BoxesShowStoredValuesBroughtIntoRange)
{
    struct Case
    {
        const char* stored;
        StartCondition condition;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {"50", StartCondition::KontorMaxStack, "75"},
        {"9999", StartCondition::KontorMaxStack, "5000"},
        {"1200", StartCondition::KontorMaxStack, "1200"},
        {"75000", StartCondition::StartMoneyPlenty, "75000"},
        {"20000000", StartCondition::StartMoneyMedium, "10000000"},
        {"10", StartCondition::StartMoneySpare, "25000"},
        // Hand-edited texts: an emptied element reads as an emptied box.
        {"", StartCondition::StartMoneySpare, "25000"},
        {"viel", StartCondition::StartMoneyPlenty, "75000"},
        {"123456789012345678901234", StartCondition::StartMoneyMedium, "10000000"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setElement(startConditionInfo(c.condition).newElement, QLatin1String(c.stored));
        // Only the entry of the condition under test is checked; the other entries are ignored.
        for (const StartConditionValue& value : readStartConditions(files())) {
            if (value.condition == c.condition) {
                EXPECT_EQ(value.stored, QLatin1String(c.stored));
                EXPECT_EQ(value.boxText, QLatin1String(c.shown));
            }
        }
    }
}

TEST_F(StartConditionsTest, EachResetChangesOnlyItsOwnUserValue)
{
    // clang-format off
    const struct { StartCondition condition; const char* element; const char* expected; } cases[] = {
        {StartCondition::KontorMaxStack, "NewKontorMaxStack", "75"},   // Norm 50 lies below the box
        {StartCondition::StartMoneyPlenty, "NewPlenty", "75000"},
        {StartCondition::StartMoneyMedium, "NewMedium", "50000"},
        {StartCondition::StartMoneySpare, "NewSpare", "25000"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // Every element is first set to a value far from its reset value, so any element a reset
        // changes by mistake shows up in the map comparison.
        storeStartConditions(files(),
                             {{StartCondition::KontorMaxStack, 3000},
                              {StartCondition::StartMoneyPlenty, 900000},
                              {StartCondition::StartMoneyMedium, 800000},
                              {StartCondition::StartMoneySpare, 700000}});
        // The expected map is the current one with only the reset element replaced.
        QMap<QString, QString> expected = allElements();
        expected[QLatin1String(c.element)] = QLatin1String(c.expected);

        EXPECT_EQ(resetStartCondition(files(), c.condition), QLatin1String(c.expected));
        EXPECT_EQ(allElements(), expected);
    }
    // Resetting reads the Norm element but never writes it back, even though its 50 was raised to
    // 75.
    EXPECT_EQ(allElements().value(QStringLiteral("NormKontorMaxStack")), QStringLiteral("50"));
}

TEST_F(StartConditionsTest, StoringRefusesValuesOutsideTheBoxes)
{
    const QByteArray before = bytes(WorkingFile::Properties);
    // KontorMaxStack 74 is one below the box's lower bound. The valid Plenty value in the same
    // call must not be written either, as the unchanged bytes show.
    EXPECT_THROW(storeStartConditions(
                     files(), {{StartCondition::StartMoneyPlenty, 100000}, {StartCondition::KontorMaxStack, 74}}),
                 Error);
    // 10000001 is one above the upper bound.
    EXPECT_THROW(storeStartConditions(files(), {{StartCondition::StartMoneySpare, 10000001}}), Error);
    EXPECT_EQ(bytes(WorkingFile::Properties), before);

    // Both exact bounds are accepted. NewPlenty keeps its earlier 75000 because only the
    // conditions passed are written.
    storeStartConditions(files(), {{StartCondition::StartMoneySpare, 10000000}, {StartCondition::KontorMaxStack, 75}});
    EXPECT_EQ(allElements().value(QStringLiteral("NewSpare")), QStringLiteral("10000000"));
    EXPECT_EQ(allElements().value(QStringLiteral("NewKontorMaxStack")), QStringLiteral("75"));
    EXPECT_EQ(allElements().value(QStringLiteral("NewPlenty")), QStringLiteral("75000"));
}

TEST_F(StartConditionsTest, MissingElementIsNamedAndNothingIsWritten)
{
    XmlDocument properties = files().load(WorkingFile::Properties);
    // Removing the Norm element of the medium start money leaves the reset without its source
    // value.
    properties.root().remove_child("NormMedium");
    saveWorkingFile(files(), WorkingFile::Properties, properties);
    const QByteArray before = bytes(WorkingFile::Properties);
    try {
        resetStartCondition(files(), StartCondition::StartMoneyMedium);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // The error names both the file and the missing element, and the file bytes stay as they
        // were.
        EXPECT_TRUE(error.message().contains(QLatin1String("Properties.xml")));
        EXPECT_TRUE(error.message().contains(QLatin1String("NormMedium")));
    }
    EXPECT_EQ(bytes(WorkingFile::Properties), before);
}

} // namespace
