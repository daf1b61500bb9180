/*
 * Builds the details dialog at fixed pixel positions and fills its text the first time the program
 * shows it. showEvent centres it, focuses NEXT and calls FormShow, which turns PictInfo and
 * ShotInfo into lines, adds the file name as the second line, and appends them to the read-only
 * memo. Each button and close path that ends the dialog does so through done with mrOk or mrAbort,
 * which is what the caller's modal run returns.
 */
#include "viewing/InfoSrc.h"

#include "disk/FileNameBytes.h"
#include "widgets/DialogLook.h"
#include "widgets/HelpService.h"
#include "base/MessageBox.h"
#include "settings/HelpTopics.h"
#include "viewing/ShotDetails.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace {


// All buttons share the row at y 256 and the size 75 x 25; only the left edge differs between
// them.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 256, 75, 25);
    return button;
}
} // namespace

TInfoForm::TInfoForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(tr("詳細情報"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ApplyPictarnFont(this);
    SetFixedClientSize(this, 360, 285);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(11, 16, 80, 60);

    Label0Name = new QLabel(QStringLiteral("P0000000"), this);
    Label0Name->setObjectName(QStringLiteral("Label0Name"));
    Label0Name->setTextFormat(Qt::PlainText); // a picture name from a file is never markup
    Label0Name->move(24, 88);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(104, 8, 249, 217);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::ClickFocus); // skipped by Tab

    ButtonNext = makeButton(this, "ButtonNext", tr("NEXT"), 112);
    ButtonCan = makeButton(this, "ButtonCan", tr("中止"), 192);
    ButtonHelp = makeButton(this, "ButtonHelp", tr("ﾍﾙﾌﾟ"), 280);
    ButtonNext->setDefault(true);
    setTabOrder(ButtonNext, ButtonCan);
    setTabOrder(ButtonCan, ButtonHelp);

    // NEXT gives mrOk and "中止" gives mrAbort; the help button leaves the dialog open.
    connect(ButtonNext, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCan, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(ButtonHelp, &QPushButton::clicked, this, &TInfoForm::ButtonHelpClick);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 does nothing until FormShow sets HelpContextNumber, which starts at zero.
    connect(f1, &QShortcut::activated, this, [this] {
        if (HelpContextNumber) HelpContext(HelpContextNumber);
    });
}

void TInfoForm::FormShow()
{
    HelpContextNumber = kHelpContents;
    QStringList lines = ShotDetailLines(PictInfo, ShotInfo);
    // An empty path adds no file-name line and no tooltip.
    if (!FilePath.isEmpty()) {
        // Takes the text after the last '/'. Example: a path with no '/' gives lastIndexOf -1, so
        // mid(0) returns the whole path.
        const QString fileName = FilePath.mid(FilePath.lastIndexOf(QLatin1Char('/')) + 1);
        // Inserted at index 1, right after the first line ShotDetailLines returns.
        lines.insert(1, tr("ﾌｧｲﾙ名：%1").arg(FileNameShown(fileName)));
        Label0Name->setToolTip(FileNameShown(FilePath));
    }
    for (const QString &line : lines) Memo1->appendPlainText(line);
    // The appends leave the cursor at the end, so this scrolls back to the top.
    Memo1->moveCursor(QTextCursor::Start);
}

void TInfoForm::ButtonHelpClick() { HelpContext(kHelpContents); }

void TInfoForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore; filling the memo
    // then would append the lines a second time.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    ButtonNext->setFocus();
    FormShow();
}

void TInfoForm::reject() { done(mrAbort); }

void TInfoForm::closeEvent(QCloseEvent *event)
{
    // Calls done only while visible, so a close event reaching an already finished dialog does not
    // end it again.
    if (isVisible()) done(mrOk);
    event->accept();
}
