// The four profiles against a settings file kept as a fixture: every field
// loads from it and saves back to the same bytes, a missing value loads as
// its default, and hand-edited or out-of-range values load and save as they
// always have.
#include "settings/ProfileFields.h"
#include "settings/RegUnit.h"
#include "tests/registry/RegistryTestSupport.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <functional>
#include <gmock/gmock.h>

namespace {

// What tests/settings/fixtures/profiles.reg holds, class by class: class 0
// as a first confirmation stores it, the others with values outside the
// dialogs' choices and names that need quoting.
const UDef kFixtureProfiles = {
    UDefSub{1280, 0, 0, 1.0, 1.0, 1.0, 0, QStringLiteral("$p")},
    UDefSub{800, 7, 5, 1.5, 1.23, -0.5, 9, QStringLiteral("sub\\$y$m$d_\"$p\"")},
    UDefSub{640, 3, -2147483647 - 1, 0.0, 12345.68, 2.0, 4, QStringLiteral("変換_$f")},
    UDefSub{320, 2147483647, 4, 0.25, 0.75, 1.99, 3, QString()},
};

// The profile a class has when its section is missing.
UDefSub Defaults(int qualityClass)
{
    const int32_t widths[4] = {1280, 960, 640, 320};
    return UDefSub{widths[qualityClass], 0, 0, 1.0, 1.0, 1.0, 0, QStringLiteral("$p")};
}

std::string Describe(const UDefSub &p)
{
    return QStringLiteral("%1 %2 %3 %4/%5/%6 %7 '%8'")
        .arg(p.OutPutWidth)
        .arg(p.RotateAngle)
        .arg(p.WhiteBalance)
        .arg(p.WBManualR, 0, 'g', QLocale::FloatingPointShortest)
        .arg(p.WBManualG, 0, 'g', QLocale::FloatingPointShortest)
        .arg(p.WBManualB, 0, 'g', QLocale::FloatingPointShortest)
        .arg(p.OutPutMode)
        .arg(p.Fname)
        .toStdString();
}

// The factors are stored with the decimal separator of the user's number
// format: the fixture's are turned into that of the user running the tests.
QByteArray WithLocalFactors(const QByteArray &bytes)
{
    static const QRegularExpression factor(QStringLiteral("(\"WBManual[RGB]\"=\"-?[0-9]+)\\.([0-9]+\")"));
    return QString::fromUtf8(bytes)
        .replace(factor, QStringLiteral("\\1") + QLocale::system().decimalPoint() + QStringLiteral("\\2"))
        .toUtf8();
}

QByteArray Fixture()
{
    QFile file(QStringLiteral(PICTARN_SOURCE_DIR "/tests/settings/fixtures/profiles.reg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "fixture missing";
    return WithLocalFactors(file.readAll());
}

} // namespace

class ProfileFieldsTest : public PrivateStoreTest {
protected:
    void SetUp() override
    {
        PrivateStoreTest::SetUp();
        ConvProfiles = UDef{};
    }
    void ExpectProfiles(const UDef &expected)
    {
        for (size_t q = 0; q < 4; ++q) EXPECT_EQ(Describe(ConvProfiles[q]), Describe(expected[q])) << "class " << q;
    }
};

TEST_F(ProfileFieldsTest, FixtureLoadsEveryFieldAndSavesBackToTheSameBytes)
{
    const QByteArray fixture = Fixture();
    writeStore(fixture);
    LoadConvProfiles();
    ExpectProfiles(kFixtureProfiles);

    SaveConvProfiles(); // over the file it was loaded from
    EXPECT_EQ(storeBytes().toStdString(), fixture.toStdString());

    QFile::remove(storePath()); // and into a new file
    SaveConvProfiles();
    EXPECT_EQ(storeBytes().toStdString(), fixture.toStdString());
}

// Each value in turn is missing from every section: that field loads as its
// default, every other one as stored, and the save writes the default.
struct MissingRow {
    const char *name;
    std::function<void(UDefSub &profile, const UDefSub &defaults)> toDefault;
};

void PrintTo(const MissingRow &row, std::ostream *os) { *os << row.name; }

class MissingValueTest : public ProfileFieldsTest, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(MissingValueTest, LoadsAsItsDefault)
{
    const QByteArray start = QByteArray("\"") + GetParam().name + "\"=";
    QList<QByteArray> lines = Fixture().split('\n');
    lines.removeIf([&](const QByteArray &line) { return line.startsWith(start); });
    ASSERT_EQ(lines.size(), Fixture().split('\n').size() - 4);
    writeStore(lines.join('\n'));

    LoadConvProfiles();
    UDef expected = kFixtureProfiles;
    for (int q = 0; q < 4; ++q) GetParam().toDefault(expected[size_t(q)], Defaults(q));
    ExpectProfiles(expected);
}

INSTANTIATE_TEST_SUITE_P(
    EachValue, MissingValueTest,
    ::testing::Values(MissingRow{"OutPutWidth", [](UDefSub &p, const UDefSub &d) { p.OutPutWidth = d.OutPutWidth; }},
                      MissingRow{"RotateAngle", [](UDefSub &p, const UDefSub &d) { p.RotateAngle = d.RotateAngle; }},
                      MissingRow{"WhiteBalance", [](UDefSub &p, const UDefSub &d) { p.WhiteBalance = d.WhiteBalance; }},
                      MissingRow{"WBManualR", [](UDefSub &p, const UDefSub &d) { p.WBManualR = d.WBManualR; }},
                      MissingRow{"WBManualG", [](UDefSub &p, const UDefSub &d) { p.WBManualG = d.WBManualG; }},
                      MissingRow{"WBManualB", [](UDefSub &p, const UDefSub &d) { p.WBManualB = d.WBManualB; }},
                      MissingRow{"OutPutMode", [](UDefSub &p, const UDefSub &d) { p.OutPutMode = d.OutPutMode; }},
                      MissingRow{"Fname", [](UDefSub &p, const UDefSub &d) { p.Fname = d.Fname; }}),
    [](const ::testing::TestParamInfo<MissingRow> &info) { return std::string(info.param.name); });

// One hand-edited value in section "SetCnv1": what it loads as, and the text
// the save then stores. No range is checked.
struct StoredRow {
    const char *name;
    const char *stored;
    const char *loads; // the profile as Describe gives it
    const char *saved;
};

void PrintTo(const StoredRow &row, std::ostream *os) { *os << row.name << "=\"" << row.stored << '"'; }

class StoredValueTest : public ProfileFieldsTest, public ::testing::WithParamInterface<StoredRow> {};

TEST_P(StoredValueTest, LoadsAndSavesAsStored)
{
    const StoredRow &row = GetParam();
    const auto line = [&](const char *text) {
        return WithLocalFactors(QByteArray("\"") + row.name + "\"=\"" + text + "\"");
    };
    writeSection("SetCnv1", line(row.stored));
    LoadConvProfiles();
    EXPECT_EQ(Describe(ConvProfiles[1]), row.loads);
    EXPECT_EQ(Describe(ConvProfiles[0]), Describe(Defaults(0)));

    SaveConvProfiles();
    const QByteArray store = storeBytes();
    const qsizetype section = store.indexOf("\\SetCnv1]\n");
    ASSERT_GE(section, 0);
    EXPECT_THAT(store.mid(section, store.indexOf("\n\n", section) - section + 1).toStdString(),
                ::testing::HasSubstr((line(row.saved) + '\n').toStdString()));
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredValueTest,
                         ::testing::Values(
                             // Out of the dialogs' ranges: kept as they stand.
                             StoredRow{"OutPutWidth", "800", "800 0 0 1/1/1 0 '$p'", "800"},
                             StoredRow{"OutPutWidth", "-640", "-640 0 0 1/1/1 0 '$p'", "-640"},
                             StoredRow{"RotateAngle", "7", "960 7 0 1/1/1 0 '$p'", "7"},
                             StoredRow{"WhiteBalance", "6", "960 0 6 1/1/1 0 '$p'", "6"},
                             StoredRow{"OutPutMode", "9", "960 0 0 1/1/1 9 '$p'", "9"},
                             // The integer rules: hexadecimal, leading spaces; what does not
                             // convert gives the default.
                             StoredRow{"RotateAngle", "0x2", "960 2 0 1/1/1 0 '$p'", "2"},
                             StoredRow{"OutPutMode", " $1F", "960 0 0 1/1/1 31 '$p'", "31"},
                             StoredRow{"WhiteBalance", " 3", "960 0 3 1/1/1 0 '$p'", "3"},
                             StoredRow{"OutPutWidth", "abc", "960 0 0 1/1/1 0 '$p'", "960"},
                             StoredRow{"OutPutWidth", "", "960 0 0 1/1/1 0 '$p'", "960"},
                             StoredRow{"OutPutWidth", "4294967296", "960 0 0 1/1/1 0 '$p'", "960"},
                             // Factors: any number, saved at two decimals.
                             StoredRow{"WBManualG", "1.5", "960 0 0 1/1.5/1 0 '$p'", "1.50"},
                             StoredRow{"WBManualR", " 2 ", "960 0 0 2/1/1 0 '$p'", "2.00"},
                             StoredRow{"WBManualB", "-1.239", "960 0 0 1/1/-1.239 0 '$p'", "-1.24"},
                             StoredRow{"WBManualR", "1e1", "960 0 0 10/1/1 0 '$p'", "10.00"},
                             // The pattern as it stands; an empty one stays empty.
                             StoredRow{"Fname", "", "960 0 0 1/1/1 0 ''", ""},
                             StoredRow{"Fname", " $p ", "960 0 0 1/1/1 0 ' $p '", " $p "}));
