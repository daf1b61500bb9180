// Every reason a failure can show (a file error's, the camera library's, a
// box's caption) has English of its own once English is installed: no
// Japanese left in it, and not the empty text of a missing case.
#include "base/MessageBox.h"
#include "disk/FailureText.h"
#include "picture/LibraryStatusText.h"
#include "support/Languages.h"

#include <QRegularExpression>
#include <QtTest>
#include <cerrno>

using testsupport::LanguageScope;

class ReasonTextsTest : public QObject {
    Q_OBJECT

private slots:
    void everyReasonHasItsEnglish_data();
    void everyReasonHasItsEnglish();
};

namespace {

enum class Kind { FileError, LibraryStatus, Caption };

QString textOf(Kind kind, int code)
{
    switch (kind) {
    case Kind::FileError: return SystemErrorText(code);
    case Kind::LibraryStatus: return LibraryStatusText(DCStatus(code));
    case Kind::Caption: return MessageCaption(MsgType(code));
    }
    return {};
}

bool hasJapanese(const QString &text)
{
    static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

void ReasonTextsTest::everyReasonHasItsEnglish_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("code");
    const std::pair<const char *, int> errors[] = {
        {"ENOENT", ENOENT}, {"EACCES", EACCES}, {"EPERM", EPERM}, {"ENOSPC", ENOSPC},
        {"EDQUOT", EDQUOT}, {"EROFS", EROFS}, {"ENAMETOOLONG", ENAMETOOLONG}, {"EIO", EIO},
        {"EISDIR", EISDIR}, {"ENOTDIR", ENOTDIR}, {"EEXIST", EEXIST}, {"EBUSY", EBUSY},
        {"ETXTBSY", ETXTBSY}, {"EMFILE", EMFILE}, {"ENFILE", ENFILE}, {"ENOMEM", ENOMEM},
        {"EXDEV", EXDEV}, {"EFBIG", EFBIG}, {"ELOOP", ELOOP}, {"EINVAL", EINVAL},
        {"no text of its own (ECONNRESET)", ECONNRESET}, {"no number", 0},
    };
    for (const auto &[name, code] : errors)
        QTest::newRow(qPrintable(QStringLiteral("file error %1").arg(QLatin1String(name)))) << Kind::FileError << code;
    const std::pair<const char *, int> statuses[] = {
        {"BAD_ARGUMENT", DC_ERR_BAD_ARGUMENT}, {"NOT_A_PICTURE", DC_ERR_NOT_A_PICTURE},
        {"BUFFER_SMALL", DC_ERR_BUFFER_SMALL}, {"STOPPED", DC_ERR_STOPPED},
        {"OUT_OF_MEMORY", DC_ERR_OUT_OF_MEMORY}, {"BAD_VERSION", DC_ERR_BAD_VERSION},
        {"NOT_OPEN", DC_ERR_NOT_OPEN}, {"NO_DNG_WRITER", DC_ERR_NO_DNG_WRITER},
        {"NO_JPEG_LIBRARY", DC_ERR_NO_JPEG_LIBRARY}, {"unknown", -1999},
    };
    for (const auto &[name, code] : statuses)
        QTest::newRow(qPrintable(QStringLiteral("library %1").arg(QLatin1String(name)))) << Kind::LibraryStatus << code;
    const std::pair<const char *, MsgType> captions[] = {
        {"error", MsgType::Error}, {"warning", MsgType::Warning},
        {"information", MsgType::Information}, {"confirmation", MsgType::Confirmation},
    };
    for (const auto &[name, type] : captions)
        QTest::newRow(qPrintable(QStringLiteral("caption %1").arg(QLatin1String(name)))) << Kind::Caption << int(type);
}

void ReasonTextsTest::everyReasonHasItsEnglish()
{
    QFETCH(Kind, kind);
    QFETCH(int, code);
    const QString japanese = textOf(kind, code);
    QVERIFY2(hasJapanese(japanese), qPrintable(japanese));
    QString english;
    {
        LanguageScope scope(UiLanguage::English);
        english = textOf(kind, code);
    }
    QVERIFY(!english.trimmed().isEmpty());
    QVERIFY2(!hasJapanese(english), qPrintable(english));
    // Back in Japanese once the scope ends.
    QCOMPARE(textOf(kind, code), japanese);
}

QTEST_GUILESS_MAIN(ReasonTextsTest)
#include "ReasonTextsTest.moc"
