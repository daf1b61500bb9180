// Output-name expansion over the worked row and its edge cases.
#include "conversion/OutputName.h"

#include <gtest/gtest.h>

namespace {

const PictureRowTexts kRow{QStringLiteral("P0000012"), QStringLiteral("/photos/trip/pic12.kdc"),
                           QStringLiteral("1998/03/05 09:07:02")};

struct NameCase {
    const char *pattern;
    const char *expected;
    PictureRowTexts row = kRow;
};

class ExpandOutputNameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExpandOutputNameTable, ExpandsPattern)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(ExpandOutputName(QString::fromUtf8(c.pattern), c.row).toStdString(), std::string(c.expected))
        << "pattern: " << c.pattern;
}

PictureRowTexts withCaption(const char *caption)
{
    PictureRowTexts row = kRow;
    row.caption = QString::fromUtf8(caption);
    return row;
}

PictureRowTexts withDate(const char *date)
{
    PictureRowTexts row = kRow;
    row.shotDateTime = QString::fromUtf8(date);
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ExpandOutputNameTable,
    ::testing::Values(
        NameCase{"$p", "P0000012"}, NameCase{"$Y$M$D_$h$m$s", "19980305_090702"},
        NameCase{"$y-$M-$D $p", "98-03-05 P0000012"}, NameCase{"$f", "pic12.kdc"},
        NameCase{"IMG$n$q", "IMG$n$q"}, NameCase{"$$p", "$p"}, NameCase{"$d$x100%", "dx100%"},
        NameCase{"a$", "a"}, NameCase{"", ""}, NameCase{"$", ""}, NameCase{"$$", "$"},
        NameCase{"$F$P", "FP"}, NameCase{"sub/$p", "sub/P0000012"},
        // A character after "$" that is not a code is kept whole, also outside the basic plane.
        NameCase{"$画$像", "画像"}, NameCase{"$\U0001F600x", "\U0001F600x"},
        // Short date texts append only what exists.
        NameCase{"$Y|$s", "1998|", withDate("1998/03/05 09:07")}, NameCase{"$M$D", "", withDate("1998")},
        NameCase{"$Y $y", "0012 12", withDate("0012/01/01 00:00:00")},
        // The picture name comes from the picture file: never a path separator, never "." or "..".
        NameCase{"$p", "a_b", withCaption("a/b")}, NameCase{"x/$p/y", "x/__/y", withCaption("..")},
        NameCase{"$p", "_", withCaption(".")}, NameCase{"$p", "__etc_passwd", withCaption("//etc/passwd")},
        NameCase{"$p", "...", withCaption("...")},
        // Nor a control character (C0, DEL, C1 as a name's bytes decode), nor an empty name.
        NameCase{"$p", "a_b_c_d_e_f", withCaption("a\nb\x1b" "c\td\x7f" "e\u0085f")},
        NameCase{"x$p.y", "x_.y", withCaption("")}, NameCase{"$p", "_", withCaption("\r")}));

} // namespace
