// The texts of a picture row from the picture's information and shooting data.
#include "app/PictureRowText.h"

#include <gtest/gtest.h>
#include <cstring>

// Trace: ShotYear 98 + 1900 = 1998 and ShotMonth 2 + 1 = 3; then 8099 + 1900 = 9999 and 11 + 1 =
// 12, keeping four year digits; with all zero, the day stays 00 and is not corrected.
TEST(PictureRowText, DateAndTimeCountYearsFrom1900AndMonthsFrom0)
{
    DCPictInfo info{};
    info.ShotYear = 98;
    info.ShotMonth = 2;
    info.ShotDay = 5;
    info.ShotHour = 9;
    info.ShotMinute = 7;
    info.ShotSecond = 2;
    EXPECT_EQ(ShotDateTimeText(info), QStringLiteral("1998/03/05 09:07:02"));
    info.ShotYear = 8099;
    info.ShotMonth = 11;
    EXPECT_EQ(ShotDateTimeText(info), QStringLiteral("9999/12/05 09:07:02"));
    // All zero (the library could not read the data): still the full format.
    EXPECT_EQ(ShotDateTimeText(DCPictInfo{}), QStringLiteral("1900/01/00 00:00:00"));
}

// One input with its expected text, shared by the three parameterised suites; Aperture narrows the
// value to int16_t.
struct ShotTextCase {
    int32_t value;
    const char *expected;
};

class ShutterSpeed : public testing::TestWithParam<ShotTextCase> {};
TEST_P(ShutterSpeed, IsOneOverMillionDividedByExposure)
{
    EXPECT_EQ(ShutterSpeedText(GetParam().value), QString::fromUtf8(GetParam().expected));
}
// Trace: 1000000 / 8000 = 125, 1000000 / 3000 = 333, 1000000 / 4490 = 222 with the fraction
// dropped; 2000000 gives 0, and 0 gives "-" instead of a division.
INSTANTIATE_TEST_SUITE_P(Values, ShutterSpeed,
                         testing::Values(ShotTextCase{8000, "1/125"}, ShotTextCase{3000, "1/333"},
                                         ShotTextCase{4490, "1/222"}, ShotTextCase{1000000, "1/1"},
                                         ShotTextCase{2000000, "1/0"}, ShotTextCase{0, "-"}));

class Aperture : public testing::TestWithParam<ShotTextCase> {};
TEST_P(Aperture, IsTenthsWithOneDecimal)
{
    EXPECT_EQ(ApertureText(int16_t(GetParam().value)), QString::fromUtf8(GetParam().expected));
}
// The value is in tenths: 28 gives f2.8, and 110 gives f11.0, always with one decimal, so zero
// shows as f0.0.
INSTANTIATE_TEST_SUITE_P(Values, Aperture,
                         testing::Values(ShotTextCase{28, "f2.8"}, ShotTextCase{110, "f11.0"},
                                         ShotTextCase{97, "f9.7"}, ShotTextCase{0, "f0.0"}));

class Quality : public testing::TestWithParam<ShotTextCase> {};
TEST_P(Quality, NamesTheClass)
{
    EXPECT_EQ(QualityText(GetParam().value), QString::fromUtf8(GetParam().expected));
}
// Only 0 to 3 have names; any other value, negative ones included, has its number inside the
// bracketed text.
INSTANTIATE_TEST_SUITE_P(Values, Quality,
                         testing::Values(ShotTextCase{0, "最高画質"}, ShotTextCase{1, "高画質"},
                                         ShotTextCase{2, "標準"}, ShotTextCase{3, "ｽﾅｯﾌﾟ画質"},
                                         ShotTextCase{4, "不明(4)"}, ShotTextCase{-1, "不明(-1)"}));

TEST(PictureRowText, FlashIsOnForAnyNonZero)
{
    EXPECT_EQ(FlashText(0), QStringLiteral("OFF"));
    EXPECT_EQ(FlashText(1), QStringLiteral("ON"));
    EXPECT_EQ(FlashText(-7), QStringLiteral("ON"));
}

TEST(PictureRowText, CaptionEndsAtNulOrTakesAllNineCharacters)
{
    DCShotInfo shot{};
    std::memcpy(shot.PictureName, "P002011\0X", 9);
    EXPECT_EQ(PictureCaption(shot), QStringLiteral("P002011"));
    std::memcpy(shot.PictureName, "ABCDEFGHI", 9);
    // A nonzero byte directly after the nine-byte field: a name with no NUL must stop at nine
    // characters and not run into Reserved161.
    shot.Reserved161[0] = 'Z'; // the byte after the field is not part of the name
    EXPECT_EQ(PictureCaption(shot), QStringLiteral("ABCDEFGHI"));
}
