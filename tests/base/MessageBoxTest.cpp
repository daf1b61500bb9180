/*
 * Checks, through the test's recorded answers, that the general error and exception boxes add a
 * full stop unless the text already ends with one and carry the application's caption. It also
 * checks that MessageDlg returns the queued answer and takes its caption from the box type, with
 * one caption for a confirmation and another for an error.
 */
#include "base/Errors.h"
#include "base/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

TEST(GeneralErrorBox, AppendsFullStopUnlessPresent)
{
    testsupport::MessageAnswers answers;
    ShowGeneralError(QStringLiteral("ﾌｧｲﾙが見つかりません: /tmp/x"));
    ShowException(ConvertError(QStringLiteral("'a' は浮動小数点数ではありません")));
    ShowGeneralError(QStringLiteral("already ends."));
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_EQ(answers.texts()[0], QStringLiteral("ﾌｧｲﾙが見つかりません: /tmp/x."));
    EXPECT_EQ(answers.texts()[1], QStringLiteral("'a' は浮動小数点数ではありません."));
    EXPECT_EQ(answers.texts()[2], QStringLiteral("already ends."));
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Pictarn"));
}

TEST(MessageDlg, CaptionsFollowTheBoxType)
{
    testsupport::MessageAnswers answers({mrNo});
    EXPECT_EQ(MessageDlg(QStringLiteral("終了しますか？"), MsgType::Confirmation, mbYesNo), mrNo);
    MessageDlg(QStringLiteral("DCOpenDriver[-1006]"), MsgType::Error, mbOK);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("確認"));
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("ｴﾗｰ"));
}
