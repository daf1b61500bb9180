// Every reason a failure can show (a file error's, the camera library's, a
// settings file's fault, a box's caption) has English of its own once English is installed: no
// Japanese left in it, and not the empty text of a missing case.
#include "base/MessageBox.h"
#include "disk/FailureText.h"
#include "picture/LibraryStatusText.h"
#include "registry/RegistryParser.h"
#include "support/Languages.h"

#include <QRegularExpression>
#include <QtTest>
#include <cerrno>

using testsupport::LanguageScope;

// A data-driven Qt test: each _data slot adds named rows, and the slot of the same name runs once
// per row, reading its columns with QFETCH.
class ReasonTextsTest : public QObject {
    Q_OBJECT

private slots:
    void everyReasonHasItsEnglish_data();
    void everyReasonHasItsEnglish();
    void everySettingsFileFaultHasItsEnglish_data();
    void everySettingsFileFaultHasItsEnglish();
};

namespace {

// Which text source a row exercises; the row's single int code column is read differently for each
// kind.
enum class Kind { FileError, LibraryStatus, Caption };

// Casts the shared int column to the type each text function takes, so one column can carry errno
// values, library statuses and MsgType values. The final empty return is reached only for a Kind
// outside the three cases, and that empty text would fail the English check.
QString textOf(Kind kind, int code)
{
    switch (kind) {
    case Kind::FileError: return SystemErrorText(code);
    case Kind::LibraryStatus: return LibraryStatusText(DCStatus(code));
    case Kind::Caption: return MessageCaption(MsgType(code));
    }
    return {};
}

// Matches any character in the CJK punctuation and kana block, the CJK ideograph ranges or the
// fullwidth and halfwidth forms block, so halfwidth katakana texts count as Japanese too. The
// pattern is static so it is compiled once for all rows.
bool hasJapanese(const QString &text)
{
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

} // namespace

// Needed so QTest::addColumn<Kind> and QFETCH can keep the enum in the test data.
Q_DECLARE_METATYPE(Kind)

void ReasonTextsTest::everyReasonHasItsEnglish_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("code");
    // The last two rows check the fallbacks: an errno with no text of its own and the number 0
    // must still get a Japanese text and an English one.
    const std::pair<const char *, int> errors[] = {
        {"ENOENT", ENOENT},
        {"EACCES", EACCES},
        {"EPERM", EPERM},
        {"ENOSPC", ENOSPC},
        {"EDQUOT", EDQUOT},
        {"EROFS", EROFS},
        {"ENAMETOOLONG", ENAMETOOLONG},
        {"EIO", EIO},
        {"EISDIR", EISDIR},
        {"ENOTDIR", ENOTDIR},
        {"EEXIST", EEXIST},
        {"EBUSY", EBUSY},
        {"ETXTBSY", ETXTBSY},
        {"EMFILE", EMFILE},
        {"ENFILE", ENFILE},
        {"ENOMEM", ENOMEM},
        {"EXDEV", EXDEV},
        {"EFBIG", EFBIG},
        {"ELOOP", ELOOP},
        {"EINVAL", EINVAL},
        {"no text of its own (ECONNRESET)", ECONNRESET},
        {"no number", 0},
    };
    // Each row's name carries the errno's name, so a failing row shows which error had no English.
    for (const auto &[name, code] : errors)
        QTest::newRow(qPrintable(QStringLiteral("file error %1").arg(QLatin1String(name)))) << Kind::FileError << code;
    const std::pair<const char *, int> statuses[] = {
        {"BAD_ARGUMENT", DC_ERR_BAD_ARGUMENT},
        {"NOT_A_PICTURE", DC_ERR_NOT_A_PICTURE},
        {"BUFFER_SMALL", DC_ERR_BUFFER_SMALL},
        {"STOPPED", DC_ERR_STOPPED},
        {"OUT_OF_MEMORY", DC_ERR_OUT_OF_MEMORY},
        {"BAD_VERSION", DC_ERR_BAD_VERSION},
        {"NOT_OPEN", DC_ERR_NOT_OPEN},
        {"NO_DNG_WRITER", DC_ERR_NO_DNG_WRITER},
        {"NO_JPEG_LIBRARY", DC_ERR_NO_JPEG_LIBRARY},
        {"unknown", -1999},
    };
    // The "unknown" row passes a code outside the listed statuses, so the library text's fallback
    // case is tested as well.
    for (const auto &[name, code] : statuses)
        QTest::newRow(qPrintable(QStringLiteral("library %1").arg(QLatin1String(name)))) << Kind::LibraryStatus << code;
    const std::pair<const char *, MsgType> captions[] = {
        {"error", MsgType::Error},
        {"warning", MsgType::Warning},
        {"information", MsgType::Information},
        {"confirmation", MsgType::Confirmation},
    };
    for (const auto &[name, type] : captions)
        QTest::newRow(qPrintable(QStringLiteral("caption %1").arg(QLatin1String(name)))) << Kind::Caption << int(type);
}

void ReasonTextsTest::everyReasonHasItsEnglish()
{
    QFETCH(Kind, kind);
    QFETCH(int, code);
    const QString japanese = textOf(kind, code);
    // The default text must contain Japanese first, so the test proves the English comes from a
    // translation and not from a text that was English in both languages.
    QVERIFY2(hasJapanese(japanese), qPrintable(japanese));
    QString english;
    {
        LanguageScope scope(UiLanguage::English);
        english = textOf(kind, code);
    }
    // trimmed() also catches a text that is only spaces, as well as a case that returned nothing.
    QVERIFY(!english.trimmed().isEmpty());
    QVERIFY2(!hasJapanese(english), qPrintable(english));
    // Back in Japanese once the scope ends.
    QCOMPARE(textOf(kind, code), japanese);
}

void ReasonTextsTest::everySettingsFileFaultHasItsEnglish_data()
{
    QTest::addColumn<QByteArray>("body"); // after the header line
    QTest::addColumn<int>("line");
    // The raw byte 0xff inside the value string is not valid UTF-8, and the parser must blame the
    // line holding it.
    QTest::newRow("not UTF-8") << QByteArray("[HKEY_CURRENT_USER\\A]\n\"x\"=\"\xff\"\n") << 3;
    QTest::newRow("key line unclosed") << QByteArray("[HKEY_CURRENT_USER\\A\n") << 2;
    QTest::newRow("key deleted") << QByteArray("[-HKEY_CURRENT_USER\\A]\n") << 2;
    QTest::newRow("bad key name") << QByteArray("[\\A]\n") << 2;
    QTest::newRow("keys too deep") << "[" + QByteArray("A\\").repeated(512) + "A]\n" << 2;
    QTest::newRow("value before a key") << QByteArray("\"x\"=\"1\"\n") << 2;
    QTest::newRow("bad value name") << QByteArray("[A]\nx=\"1\"\n") << 3;
    QTest::newRow("no = after the name") << QByteArray("[A]\n\"x\" \"1\"\n") << 3;
    QTest::newRow("string unclosed") << QByteArray("[A]\n\"x\"=\"abc\n") << 3;
    QTest::newRow("bad dword") << QByteArray("[A]\n\"x\"=dword:xyz\n") << 3;
    QTest::newRow("bad hex") << QByteArray("[A]\n\"x\"=hex:zz\n") << 3;
    QTest::newRow("value deleted") << QByteArray("[A]\n\"x\"=-\n") << 3;
    QTest::newRow("unknown form") << QByteArray("[A]\n\"x\"=foo\n") << 3;
    QTest::newRow("wrong header") << QByteArray() << 1;
}

void ReasonTextsTest::everySettingsFileFaultHasItsEnglish()
{
    QFETCH(QByteArray, body);
    QFETCH(int, line);
    // Every other row gets the expected header and a newline before its body.
    const QByteArray text = body.isEmpty() ? QByteArray("REGEDIT4\n") : QByteArray(reg::kExportHeader) + "\n" + body;
    // Parses into a throwaway root key each time, so the Japanese and English runs start from the
    // same state.
    const auto reasonOf = [&text] {
        reg::Key root;
        reg::ParseFailure failure;
        // On success it returns a default ParseFailure, so the line compare fails and shows the
        // row's text was accepted.
        return ParseRegistryExport(text, root, failure) ? reg::ParseFailure{} : failure;
    };
    const reg::ParseFailure japanese = reasonOf();
    QCOMPARE(japanese.line, line);
    QVERIFY2(hasJapanese(japanese.reason), qPrintable(japanese.reason));
    // This scope lasts to the end of the slot; only the second parse runs in English.
    LanguageScope scope(UiLanguage::English);
    const reg::ParseFailure english = reasonOf();
    QCOMPARE(english.line, line);
    QVERIFY(!english.reason.trimmed().isEmpty());
    QVERIFY2(!hasJapanese(english.reason), qPrintable(english.reason));
}

QTEST_GUILESS_MAIN(ReasonTextsTest)
#include "ReasonTextsTest.moc"
