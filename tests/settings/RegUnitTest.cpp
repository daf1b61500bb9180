/*
 * Tests how the options and the four quality-class profiles load from and save to the private
 * store that the base fixture provides. Covered are defaults on a first run, string values written
 * in field order, integer and factor texts parsed by the integer and locale rules, and loads that
 * throw part way through. Each test calls the load and save functions, which work on the globals
 * Options and ConvProfiles, and checks the results against the store's bytes. The factor helpers
 * and the quality-class lookup are tested on their own, without a store.
 */
#include "base/Errors.h"
#include "registry/RegIniFile.h"
#include "settings/RegUnit.h"
#include "settings/RegUnitFactors.h"
#include "tests/registry/RegistryTestSupport.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// The decimal separator of the user running the tests.
std::string Local(const char *text)
{
    // Factors are written with the system locale's decimal separator, so the expected texts are
    // written with a point and converted here; under a German locale "1.00" becomes "1,00".
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint()).toStdString();
}

} // namespace

class RegUnitTest : public PrivateStoreTest {
protected:
    void SetUp() override
    {
        PrivateStoreTest::SetUp();
        // The load functions fill these globals and the save functions read them, so resetting
        // both keeps one test's values from reaching the next.
        Options = UOption{};
        ConvProfiles = UDef{};
    }
    std::string store() const { return storeBytes().toStdString(); }
};

TEST_F(RegUnitTest, FirstRunLoadsDefaultsAndCreatesTheEmptyKey)
{
    // These stale values show that a load with no stored section overwrites each field with its
    // default instead of keeping what it held.
    Options.ConvDir = QStringLiteral("/stale");
    Options.Thumb = 1;
    LoadOptions();
    EXPECT_EQ(Options.ConvDir, QString());
    EXPECT_EQ(Options.Thumb, 0);
    // The first load creates the application's key but writes no Option section under it.
    EXPECT_THAT(store(), HasSubstr("[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn]\n"));
    EXPECT_THAT(store(), ::testing::Not(HasSubstr("Option")));

    LoadConvProfiles();
    // With no sections stored, only the output width differs between the classes, indexed 0 to 3.
    const int32_t widths[4] = {1280, 960, 640, 320};
    for (int q = 0; q < 4; ++q) {
        const UDefSub &p = ConvProfiles[q];
        EXPECT_EQ(p.OutPutWidth, widths[q]);
        EXPECT_EQ(p.RotateAngle, 0);
        EXPECT_EQ(p.WhiteBalance, 0);
        EXPECT_EQ(p.WBManualR, 1.0);
        EXPECT_EQ(p.WBManualG, 1.0);
        EXPECT_EQ(p.WBManualB, 1.0);
        EXPECT_EQ(p.OutPutMode, 0);
        EXPECT_EQ(p.Fname, QStringLiteral("$p"));
    }
}

TEST_F(RegUnitTest, OptionsRoundTripAsStringValuesInFieldOrder)
{
    // Each path and switch is written as a string value in field order; the expected text stops at
    // Trash, so ThumbSize is checked only through the reload.
    Options = UOption{QStringLiteral("/home/u/変換/"), QStringLiteral("/mnt/move"), QStringLiteral("/mnt/copy"), 1, 0, 1, 1, 0, 256};
    SaveOptions();
    EXPECT_THAT(store(), HasSubstr("[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\Option]\n"
                                   "\"ConvDir\"=\"/home/u/変換/\"\n\"MoveDir\"=\"/mnt/move\"\n\"CopyDir\"=\"/mnt/copy\"\n"
                                   "\"Thumb\"=\"1\"\n\"ConvDate\"=\"0\"\n\"Exist\"=\"1\"\n\"ConvSingle\"=\"1\"\n\"Trash\"=\"0\"\n"));
    const UOption saved = Options;
    // Clearing the globals before the reload makes every checked field come from the store.
    Options = UOption{};
    LoadOptions();
    EXPECT_EQ(Options.ConvDir, saved.ConvDir);
    EXPECT_EQ(Options.MoveDir, saved.MoveDir);
    EXPECT_EQ(Options.CopyDir, saved.CopyDir);
    EXPECT_EQ(Options.Thumb, 1);
    EXPECT_EQ(Options.ConvDate, 0);
    EXPECT_EQ(Options.Exist, 1);
    EXPECT_EQ(Options.ConvSingle, 1);
    EXPECT_EQ(Options.Trash, 0);
    EXPECT_EQ(Options.ThumbSize, 256);
}

TEST_F(RegUnitTest, HandEditedSwitchesFollowTheIntegerRules)
{
    // "2" loads unclamped, "0x1" reads as hexadecimal 1, and both "abc" and the empty text give 0.
    writeSection("Option", "\"Thumb\"=\"2\"\n\"ConvDate\"=\"0x1\"\n\"Exist\"=\"abc\"\n\"ConvSingle\"=\"\"");
    LoadOptions();
    EXPECT_EQ(Options.Thumb, 2);
    EXPECT_EQ(Options.ConvDate, 1);
    EXPECT_EQ(Options.Exist, 0);
    EXPECT_EQ(Options.ConvSingle, 0);
    EXPECT_EQ(Options.Trash, 1); // missing: into the trash
    EXPECT_EQ(Options.ThumbSize, 80); // missing (settings of an older version): the camera's size
}

TEST_F(RegUnitTest, SwitchOfAnotherTypeStopsTheLoadAfterTheValuesBeforeIt)
{
    writeSection("Option", "\"ConvDir\"=\"/pics\"\n\"Thumb\"=dword:00000001");
    // A dword value makes the load throw with the value's name in the message; ConvDir, read
    // before it, has already been taken.
    EXPECT_THAT([] { LoadOptions(); },
                ::testing::ThrowsMessage<RegistryError>(::testing::StrEq("'Thumb' のﾃﾞｰﾀ型が不正です")));
    EXPECT_EQ(Options.ConvDir, QStringLiteral("/pics"));
}

TEST_F(RegUnitTest, FirstSaveOfDefaultProfilesStoresTheirTexts)
{
    LoadConvProfiles();
    SaveConvProfiles();
    // SetCnv2 is class 2, whose default width is 640; each default factor is saved at two decimals
    // with the local separator.
    EXPECT_THAT(store(), HasSubstr("[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\SetCnv2]\n"
                                   "\"OutPutWidth\"=\"640\"\n\"RotateAngle\"=\"0\"\n\"WhiteBalance\"=\"0\"\n"
                                   "\"WBManualR\"=\"" + Local("1.00") + "\"\n\"WBManualG\"=\"" + Local("1.00") + "\"\n"
                                   "\"WBManualB\"=\"" + Local("1.00") + "\"\n\"OutPutMode\"=\"0\"\n\"Fname\"=\"$p\"\n"));
}

TEST_F(RegUnitTest, ProfilesRoundTripWithFactorsAtTwoDecimals)
{
    LoadConvProfiles();
    // 1.234 is saved as 1.23, so the reload below expects the rounded value, not the one set here.
    ConvProfiles[1] = UDefSub{800, 3, 5, 1.5, 1.234, -0.5, 2, QStringLiteral("$y$m$d_$p")};
    ConvProfiles[3].WBManualB = 2.0;
    SaveConvProfiles();
    EXPECT_THAT(store(), HasSubstr("\"WBManualR\"=\"" + Local("1.50") + "\"\n\"WBManualG\"=\"" + Local("1.23")
                                   + "\"\n\"WBManualB\"=\"" + Local("-0.50") + "\"\n"));

    // Clearing the table makes the checked values come only from what was saved.
    ConvProfiles = UDef{};
    LoadConvProfiles();
    const UDefSub &p = ConvProfiles[1];
    EXPECT_EQ(p.OutPutWidth, 800);
    EXPECT_EQ(p.RotateAngle, 3);
    EXPECT_EQ(p.WhiteBalance, 5);
    EXPECT_DOUBLE_EQ(p.WBManualR, 1.5);
    EXPECT_DOUBLE_EQ(p.WBManualG, 1.23);
    EXPECT_DOUBLE_EQ(p.WBManualB, -0.5);
    EXPECT_EQ(p.OutPutMode, 2);
    EXPECT_EQ(p.Fname, QStringLiteral("$y$m$d_$p"));
    EXPECT_DOUBLE_EQ(ConvProfiles[3].WBManualB, 2.0);
    EXPECT_EQ(ConvProfiles[0].OutPutWidth, 1280);
}

TEST_F(RegUnitTest, HandEditedProfileValuesLoad)
{
    // A hexadecimal angle and a factor with the local separator both load; the save then rewrites
    // 1.5 as 1.50.
    const QByteArray lines = "\"RotateAngle\"=\"0x2\"\n\"OutPutWidth\"=\"800\"\n\"WBManualG\"=\""
                             + QByteArray::fromStdString(Local("1.5")) + "\"";
    writeSection("SetCnv0", lines);
    LoadConvProfiles();
    EXPECT_EQ(ConvProfiles[0].RotateAngle, 2);
    EXPECT_EQ(ConvProfiles[0].OutPutWidth, 800);
    EXPECT_DOUBLE_EQ(ConvProfiles[0].WBManualG, 1.5);
    SaveConvProfiles();
    EXPECT_THAT(store(), HasSubstr("\"WBManualG\"=\"" + Local("1.50") + "\""));
}

// A letter in place of a factor stops every load at that value: the values
// before it are in the table, the rest keep what they held.
TEST_F(RegUnitTest, LetterFactorStopsTheLoadAfterTheValuesBeforeIt)
{
    writeSection("SetCnv1", "\"OutPutWidth\"=\"320\"\n\"WBManualG\"=\"x\"\n\"WBManualB\"=\"2\"");
    // Sentinel 7s show how far the failed load got. SetCnv0 is read in full first and takes its
    // defaults. SetCnv1 takes 320, plus the defaults of the values missing before WBManualG. From
    // the bad value on, class 1's remaining fields and class 2's width keep 7.
    for (UDefSub &p : ConvProfiles)
        p = UDefSub{7, 7, 7, 7.0, 7.0, 7.0, 7, QStringLiteral("old")};
    // Loading twice gives the same error both times.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT([] { LoadConvProfiles(); },
                    ::testing::ThrowsMessage<ConvertError>(::testing::StrEq("'x' は浮動小数点数ではありません")));
    EXPECT_EQ(ConvProfiles[0].OutPutWidth, 1280);
    EXPECT_EQ(ConvProfiles[0].Fname, QStringLiteral("$p"));
    const UDefSub &p = ConvProfiles[1];
    EXPECT_EQ(p.OutPutWidth, 320);
    EXPECT_EQ(p.WhiteBalance, 0);
    EXPECT_EQ(p.WBManualR, 1.0);
    EXPECT_EQ(p.WBManualG, 7.0);
    EXPECT_EQ(p.WBManualB, 7.0);
    EXPECT_EQ(p.Fname, QStringLiteral("old"));
    EXPECT_EQ(ConvProfiles[2].OutPutWidth, 7);
}

struct FactorRow {
    QLocale::Language language;
    double factor;
    const char *text;
};

class FactorTextTest : public ::testing::TestWithParam<FactorRow> {};

TEST_P(FactorTextTest, WritesTwoDecimalsWithTheLocaleSeparatorAndReadsThemBack)
{
    const QLocale locale(GetParam().language);
    const QString text = FactorToText(GetParam().factor, locale);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
    const auto back = FactorFromText(text, locale);
    ASSERT_TRUE(back.has_value());
    // The text keeps two decimals, so the value read back can differ by up to half a hundredth:
    // 1.234 gives "1.23", 0.004 away.
    EXPECT_NEAR(*back, GetParam().factor, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Rows, FactorTextTest,
                         ::testing::Values(FactorRow{QLocale::C, 1.0, "1.00"}, FactorRow{QLocale::C, 0.5, "0.50"},
                                           FactorRow{QLocale::C, 1.5, "1.50"}, FactorRow{QLocale::C, 1.234, "1.23"},
                                           FactorRow{QLocale::C, -1.5, "-1.50"},
                                           FactorRow{QLocale::C, 12345.678, "12345.68"},
                                           FactorRow{QLocale::German, 1.234, "1,23"},
                                           FactorRow{QLocale::German, -0.5, "-0,50"},
                                           FactorRow{QLocale::German, 12345.678, "12345,68"}));

TEST(FactorText, TextsThatAreNotNumbersUnderTheLocale)
{
    const QLocale c(QLocale::C), german(QLocale::German);
    EXPECT_EQ(FactorFromText(QStringLiteral(" 1.5 "), c), 1.5);
    EXPECT_EQ(FactorFromText(QStringLiteral("2"), c), 2.0);
    EXPECT_EQ(FactorFromText(QStringLiteral("1e1"), c), 10.0);
    // Under C, surrounding spaces and an exponent are accepted, while a comma, trailing letters, a
    // doubled sign, a second point or a bare point give no value; German takes the comma and
    // rejects the point.
    for (const char *bad : {"x", "", "1.5x", "1,5", "--1", "1.2.3", "."})
        EXPECT_FALSE(FactorFromText(QString::fromLatin1(bad), c).has_value()) << bad;
    EXPECT_EQ(FactorFromText(QStringLiteral("1,5"), german), 1.5);
    EXPECT_FALSE(FactorFromText(QStringLiteral("1.5"), german).has_value());
}

TEST(QualityClassFromText, ExactTextsOnly)
{
    // Only an exact match with one of the first three texts gives 0 to 2; every other text,
    // including the empty one and those with a trailing space or newline, gives 3.
    const std::pair<const char *, int> rows[] = {{"最高画質", 0}, {"高画質", 1}, {"標準", 2}, {"ｽﾅｯﾌﾟ画質", 3},
                                                 {"", 3},        {"標準 ", 3},   {"高画質\n", 3}, {"スナップ画質", 3}};
    for (const auto &[text, quality] : rows)
        EXPECT_EQ(QualityClassFromText(QString::fromUtf8(text)), quality) << text;
}
