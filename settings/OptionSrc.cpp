/*
 * Builds the fixed-size options dialog by hand: five check boxes inside a sunken frame, and OK,
 * Cancel and Help buttons, with set geometry, tab order and OK as default. Each show centres it on
 * the primary screen and reloads the boxes from the shared Options record. OK copies the boxes
 * back to Options as 0 or 1, while Cancel and Esc end with mrCancel and leave Options untouched.
 * Help opens the options topic.
 */
#include "settings/OptionSrc.h"

#include "widgets/DialogLook.h"
#include "widgets/HelpService.h"
#include "widgets/HintStyle.h"
#include "base/MessageBox.h"
#include "settings/HelpTopics.h"
#include "settings/RegUnit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TOptionDlg *OptionDlg = nullptr;

namespace {

// The parent owns each widget made here and deletes it with the dialog.
QCheckBox *makeCheckBox(QWidget *parent, const char *name, const QString &caption, QRect bounds)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(bounds);
    return box;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, QRect bounds)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    return button;
}
} // namespace

TOptionDlg::TOptionDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionDlg"));
    setWindowTitle(tr("動作環境"));
    // CustomizeWindowHint with only the title hint leaves the title bar without system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(423, 176);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 8, 321, 158);

    // Somewhat wider than the designed widths: the fallback fonts run wider.
    CheckBoxThumb = makeCheckBox(this, "CheckBoxThumb", tr("詳細一覧にｻﾑﾈｲﾙ表示を行う"), {16, 16, 305, 17});
    CheckBoxDate =
        makeCheckBox(this, "CheckBoxDate", tr("変換先ﾌｧｲﾙと変換元ﾌｧｲﾙの日付を同じにする"), {16, 40, 305, 17});
    CheckBoxExist =
        makeCheckBox(this, "CheckBoxExist", tr("出力先に同一ﾌｧｲﾙがあったらﾀﾞｲｱﾛｸﾞ表示する"), {16, 64, 305, 17});
    CheckBoxConvSingle =
        makeCheckBox(this, "CheckBoxConvSingle", tr("変換時にﾌｧｲﾙ毎に設定ﾀﾞｲｱﾛｸﾞを表示する"), {16, 88, 305, 17});
    CheckBoxTrash = makeCheckBox(this, "CheckBoxTrash", tr("削除するﾌｧｲﾙをごみ箱に移す"), {16, 112, 305, 17});
    // Only the thumbnail switch carries a hint.
    SetHint(CheckBoxThumb, tr("この設定は次の起動時に有効となる"));

    OKBtn = makeButton(this, "OKBtn", QStringLiteral("OK"), {343, 8, 75, 25});
    CancelBtn = makeButton(this, "CancelBtn", tr("ｷｬﾝｾﾙ"), {343, 38, 75, 24});
    ButtonHelp = makeButton(this, "ButtonHelp", tr("ﾍﾙﾌﾟ"), {344, 72, 75, 25});
    // Only OK is auto-default, so Enter presses OK even while Cancel or Help has focus.
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn->setAutoDefault(false);
    ButtonHelp->setAutoDefault(false);

    // Tab walks the boxes top to bottom, then OK, Cancel, Help.
    setTabOrder(CheckBoxThumb, CheckBoxDate);
    setTabOrder(CheckBoxDate, CheckBoxExist);
    setTabOrder(CheckBoxExist, CheckBoxConvSingle);
    setTabOrder(CheckBoxConvSingle, CheckBoxTrash);
    setTabOrder(CheckBoxTrash, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, ButtonHelp);

    connect(OKBtn, &QPushButton::clicked, this, &TOptionDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); }); // Esc too (reject)
    connect(ButtonHelp, &QPushButton::clicked, this, &TOptionDlg::ButtonHelpClick);
}

int TOptionDlg::ShowModal()
{
    // Returns the code given to done: mrOk from OK, mrCancel from Cancel or Esc.
    return exec();
}

void TOptionDlg::showEvent(QShowEvent *event)
{
    // Centres the whole frame, title bar included, on the primary screen's available area; with no
    // primary screen the position is left alone.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Boxes are reloaded on every show, so reopening after Cancel shows the stored options, not
    // the abandoned clicks.
    FormShow();
    QDialog::showEvent(event);
}

void TOptionDlg::FormShow()
{
    // Any nonzero option checks its box.
    CheckBoxThumb->setChecked(Options.Thumb != 0);
    CheckBoxDate->setChecked(Options.ConvDate != 0);
    CheckBoxExist->setChecked(Options.Exist != 0);
    CheckBoxConvSingle->setChecked(Options.ConvSingle != 0);
    CheckBoxTrash->setChecked(Options.Trash != 0);
}

void TOptionDlg::OKBtnClick()
{
    // The result is OK before the controls are copied, so the dialog closes
    // with OK even when copying fails.
    RunConfirmButton(this, mrOk, [this] {
        Options.Thumb = CheckBoxThumb->isChecked() ? 1 : 0;
        Options.ConvDate = CheckBoxDate->isChecked() ? 1 : 0;
        Options.Exist = CheckBoxExist->isChecked() ? 1 : 0;
        Options.ConvSingle = CheckBoxConvSingle->isChecked() ? 1 : 0;
        Options.Trash = CheckBoxTrash->isChecked() ? 1 : 0;
    });
}

void TOptionDlg::reject()
{
    // Esc comes here and ends like Cancel, leaving Options untouched.
    done(mrCancel);
}

void TOptionDlg::ButtonHelpClick()
{
    // Opens the options topic of the help file.
    HelpContext(kHelpOptions);
}
