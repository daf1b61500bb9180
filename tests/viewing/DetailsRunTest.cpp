// The details run: one modal details window per selected row in list order,
// the listed thumbnail and caption with freshly read records, and every way
// the series ends.
#include "picture/LibraryStatusText.h"
#include "base/Errors.h"
#include "registry/RegIniFile.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestPictureRows.h"
#include "viewing/DetailsRun.h"
#include "viewing/InfoSrc.h"
#include "viewing/ShotDetails.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <functional>

namespace {

// Reads a picture named after the file ("x.kdc" gives "X") unless the file is
// listed as rejected, handing over a thumbnail buffer as the reader does.
struct FakeReader {
    // Every path the reader is called with, in call order, rejected ones included, so a test can
    // tell which rows were read and when the run stopped reading.
    QStringList read;
    // Paths for which the reader returns false, after it has already handed over a thumbnail
    // buffer.
    QStringList rejected;
    // The returned reader captures this, so the FakeReader must outlive the run; each test
    // declares it before calling RunDetails.
    PictureInfoReader reader()
    {
        return [this](const QString &path, DCPictInfo &pictInfo, DCShotInfo &shotInfo, BitmapFileHeader &,
                      BitmapInfoHeader &) {
            read << path;
            // Allocated before the rejection check, so a rejected read hands over a zeroed buffer
            // too.
            pictInfo.Thumbnail = new uint8_t[14400]();
            if (rejected.contains(path)) return false;
            const QByteArray name = QFileInfo(path).baseName().toUpper().toLatin1();
            // At most 9 bytes of the upper-cased base name are copied; for "/p/a.kdc" that is the
            // single byte "A".
            std::memcpy(shotInfo.PictureName, name.constData(), size_t(qMin(name.size(), qsizetype(9))));
            // Year 98 and day 5, with the other date fields left as they start, give the line
            // "撮影日時：1998/01/05 00:00:00" checked below.
            pictInfo.ShotYear = 98;
            pictInfo.ShotDay = 5;
            // Quality 7 is a value that gives no quality line, which the line count of 14 relies
            // on.
            shotInfo.Quality = 7;
            return true;
        };
    }
};

// What one window showed, taken while it was shown: caption label, memo lines, thumbnail size and
// the rows' status at that moment.
struct ShownDetails {
    QString caption;
    QStringList lines;
    QSize thumbnail;
    QString status;
};

// Drives each details window: shows it, records it, closes it with answer.
class DetailsWindows {
public:
    // Each exec of a details window runs the hook: it shows the form, records it, lets answer
    // close it, hides it and returns form.result() as the exec result, so the way answer closes
    // the window decides whether the run goes on.
    DetailsWindows(TestPictureRows &rows, std::function<void(TInfoForm &, int index)> answer)
        : hook_([this, &rows, answer](TInfoForm &form) {
            form.show();
            shown.push_back({form.Label0Name->text(), form.Memo1->toPlainText().split(QLatin1Char('\n')),
                             form.Image1->pixmap().size(), rows.status});
            // The zero-based index of this window in shown, so an answer can act differently per
            // window.
            answer(form, int(shown.size()) - 1);
            form.hide();
            return form.result();
        })
    {
    }
    std::vector<ShownDetails> shown;

private:
    // Declared after shown, so shown exists before the hook is built and outlives it.
    ScopedExecHook<TInfoForm> hook_;
};

// Four rows; B's last field is false, so a run leaves B out and reads a, c and d.
std::vector<TestPictureRow> threeRows()
{
    return {{QStringLiteral("A"), QStringLiteral("/p/a.kdc"), QStringLiteral("標準"), true},
            {QStringLiteral("B"), QStringLiteral("/p/b.kdc"), QStringLiteral("標準"), false},
            {QStringLiteral("C"), QStringLiteral("/p/c.kdc"), QStringLiteral("標準"), true},
            {QStringLiteral("D"), QStringLiteral("/p/d.kdc"), QStringLiteral("標準"), true}};
}

// Goes on at every window, whatever its index.
void clickNext(TInfoForm &form, int) { form.ButtonNext->click(); }

} // namespace

class DetailsRunTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from an empty settings store.
    void init()
    {
        // Removes what badStoredFactorEndsBeforeAnyWindow stores, so a bad factor never reaches
        // later tests.
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/Orvane/registry.reg"));
    }

    void nextShowsEverySelectedRowInListOrder_data()
    {
        // Each way of closing that lets the series go on.
        QTest::addColumn<std::function<void(TInfoForm &, int)>>("next");
        QTest::newRow("NEXT") << std::function<void(TInfoForm &, int)>(clickNext);
        QTest::newRow("Enter") << std::function<void(TInfoForm &, int)>(
                                      [](TInfoForm &f, int) { QTest::keyClick(&f, Qt::Key_Return); });
        QTest::newRow("close box") << std::function<void(TInfoForm &, int)>([](TInfoForm &f, int) { f.close(); });
    }

    void nextShowsEverySelectedRowInListOrder()
    {
        QFETCH(std::function<void(TInfoForm &, int)>, next);
        TestPictureRows rows(threeRows());
        FakeReader fake;
        DetailsWindows windows(rows, next);
        RunDetails(rows, fake.reader());

        QCOMPARE(fake.read, (QStringList{QStringLiteral("/p/a.kdc"), QStringLiteral("/p/c.kdc"),
                                         QStringLiteral("/p/d.kdc")}));
        // One window per selected row, none for B.
        QCOMPARE(windows.shown.size(), size_t(3));
        const char *captions[] = {"A", "C", "D"};
        const char *files[] = {"a.kdc", "c.kdc", "d.kdc"};
        for (size_t i = 0; i < 3; ++i) {
            const ShownDetails &shown = windows.shown[i];
            QCOMPARE(shown.caption, QString::fromLatin1(captions[i])); // the row's caption
            QCOMPARE(shown.lines.first(), QStringLiteral("画像名：") + QString::fromLatin1(captions[i]));
            QCOMPARE(shown.lines[1], QStringLiteral("ﾌｧｲﾙ名：") + QString::fromLatin1(files[i]));
            QCOMPARE(shown.lines[2], QStringLiteral("撮影日時：1998/01/05 00:00:00"));
            // With a file path set there is a file-name line, so 14 lines against 13 in
            // InfoFormTest.
            QCOMPARE(shown.lines.size(), 14); // a file line; quality 7 has no line
            QCOMPARE(shown.thumbnail, QSize(80, 60));
            // Status seen while each window is shown is already "Ready", so the reading status is
            // cleared before the window opens.
            QCOMPARE(shown.status, QStringLiteral("Ready"));
        }
        // The reading status is set once per picture read.
        QCOMPARE(rows.statusHistory.count(QStringLiteral("詳細取得中")), 3);
        QCOMPARE(rows.status, QStringLiteral("Ready"));
    }

    void stopEndsTheSeries_data()
    {
        QTest::addColumn<std::function<void(TInfoForm &, int)>>("stop");
        // Each way of closing that ends the series.
        QTest::newRow("中止") << std::function<void(TInfoForm &, int)>(
                                   [](TInfoForm &f, int) { f.ButtonCan->click(); });
        QTest::newRow("Esc") << std::function<void(TInfoForm &, int)>(
                                    [](TInfoForm &f, int) { QTest::keyClick(&f, Qt::Key_Escape); });
    }

    void stopEndsTheSeries()
    {
        QFETCH(std::function<void(TInfoForm &, int)>, stop);
        TestPictureRows rows(threeRows());
        FakeReader fake;
        DetailsWindows windows(rows, stop);
        RunDetails(rows, fake.reader());
        // Stopping at the first window leaves c and d unread, so each row is read just before its
        // own window, not all up front.
        QCOMPARE(windows.shown.size(), size_t(1));
        QCOMPARE(fake.read.size(), 1);
        QCOMPARE(rows.status, QStringLiteral("Ready"));
    }

    // A file the reader no longer accepts (changed since listing) gets one
    // box naming it, in words; the series goes on with the next picture.
    void rejectedFileGetsOneBoxAndTheSeriesGoesOn()
    {
        TestPictureRows rows(threeRows());
        FakeReader fake;
        fake.rejected << QStringLiteral("/p/c.kdc");
        DetailsWindows windows(rows, clickNext);
        // Records the message boxes raised during the run, in order.
        testsupport::MessageAnswers answers;
        RunDetails(rows, fake.reader());
        // Exactly one box, its text the path, a newline and the library's status text for a file
        // that is not a picture.
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("/p/c.kdc\n") + LibraryStatusText(DC_ERR_NOT_A_PICTURE)});
        QCOMPARE(answers.asked().at(0).caption, QStringLiteral("ｴﾗｰ"));
        // Three reads but two windows: c is read, rejected and skipped.
        QCOMPARE(windows.shown.size(), size_t(2));
        QCOMPARE(fake.read.size(), 3);
        QCOMPARE(rows.status, QStringLiteral("Ready"));
    }

    void badStoredFactorEndsBeforeAnyWindow()
    {
        {
            // The inner block ends reg's life before the run reads the settings.
            TRegIniFile reg(QStringLiteral("Software\\Orvane\\Pictarn"));
            reg.WriteString(QStringLiteral("SetCnv0"), QStringLiteral("WBManualR"), QStringLiteral("x"));
        }
        TestPictureRows rows(threeRows());
        FakeReader fake;
        DetailsWindows windows(rows, clickNext);
        // The stored factor is checked before anything is read or shown.
        QVERIFY_THROWS_EXCEPTION(ConvertError, RunDetails(rows, fake.reader()));
        QVERIFY(fake.read.isEmpty());
        QVERIFY(windows.shown.empty());
    }

    void unreadableFileEndsWithItsErrorAfterCleanUp()
    {
        TestPictureRows rows(threeRows());
        DetailsWindows windows(rows, clickNext);
        const PictureInfoReader failing = [](const QString &path, DCPictInfo &, DCShotInfo &, BitmapFileHeader &,
                                             BitmapInfoHeader &) -> bool {
            // Every read fails by throwing, so the first selected row ends the run.
            throw InOutError(QStringLiteral("Permission denied"), path);
        };
        QVERIFY_THROWS_EXCEPTION(InOutError, RunDetails(rows, failing));
        QVERIFY(windows.shown.empty());
        // The status is back to "Ready" even though the error leaves RunDetails.
        QCOMPARE(rows.status, QStringLiteral("Ready"));
    }
};

QTEST_MAIN(DetailsRunTest)
#include "DetailsRunTest.moc"
