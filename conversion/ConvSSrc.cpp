/*
 * Builds the per-file conversion settings dialog at a fixed size, with a thumbnail, the picture
 * name, the shared profile groups and their name field, and All, OK, Cancel and Help buttons. Each
 * show done by code centres the dialog and loads Profile into the controls. OK and All check the
 * factors through OKBtnClick, which takes the controls back into Profile. Cancel, Escape and
 * closing all end with mrCancel.
 */
#include "conversion/ConvSSrc.h"

#include "conversion/ProfileGroups.h"
#include "conversion/SetCnvSrc.h"
#include "widgets/HelpService.h"
#include "widgets/DialogLook.h"
#include "base/MessageBox.h"
#include "settings/HelpTopics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

// Null until the dialog is created; the conversion run dereferences it without a check.
TSetCnvSDlg *SetCnvSDlg = nullptr;

TSetCnvSDlg::TSetCnvSDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetCnvSDlg"));
    setWindowTitle(tr("変換設定(個別)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    ApplyPictarnFont(this);
    SetFixedClientSize(this, 474, 256);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(11, 16, 80, 60);
    Label0Name = new QLabel(QStringLiteral("P0000000"), this);
    Label0Name->setObjectName(QStringLiteral("Label0Name"));
    Label0Name->setTextFormat(Qt::PlainText); // a picture name from a file is never markup
    Label0Name->setGeometry(24, 88, 72, 14);

    BuildProfileGroups(this, 0, 104);
    // The first radio button of group 0 starts checked. The findChild result is used unchecked, so
    // BuildProfileGroups must have created that button.
    findChild<QWidget *>(QStringLiteral("RadioButton0S0"))->setProperty("checked", true);
    Edit0Fname = findChild<QLineEdit *>(QStringLiteral("Edit0Fname"));

    auto button = [this](const char *name, const QString &caption, QRect geometry) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        // With auto-default off on every button, only OK, made default below, answers Enter.
        b->setAutoDefault(false);
        return b;
    };
    ButtonAll = button("ButtonAll", tr("以降全て(&A)"), QRect(144, 226, 75, 24));
    OKBtn = button("OKBtn", QStringLiteral("OK"), QRect(230, 226, 74, 24));
    OKBtn->setDefault(true);
    CancelBtn = button("CancelBtn", tr("中止"), QRect(309, 226, 73, 24));
    ButtonHelp = button("ButtonHelp", tr("ﾍﾙﾌﾟ"), QRect(392, 224, 75, 25));

    connect(ButtonAll, &QPushButton::clicked, this, [this] { confirm(kResultAll); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { confirm(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The conversion settings topic covers the per-file settings as well.
    connect(ButtonHelp, &QPushButton::clicked, this, [] { HelpContext(kHelpConversionSettings); });
}

void TSetCnvSDlg::confirm(int result)
{
    RunConfirmButton(this, result, [this] { OKBtnClick(); });
}

void TSetCnvSDlg::FormShow()
{
    ShowProfile(this, 0, Profile, true, false);
}

void TSetCnvSDlg::OKBtnClick()
{
    if (const std::optional<FactorFault> fault = FindFactorFault(this, 0)) {
        // When a factor is wrong, mrNone is set as the result and Profile is left untouched.
        setResult(mrNone);
        ShowFactorFault(*fault);
        return;
    }
    TakeProfile(this, 0, Profile, false);
}

void TSetCnvSDlg::showEvent(QShowEvent *event)
{
    // Only shows started by code re-centre the dialog and reload Profile, so a show from the
    // window system, such as a restore, keeps the user's edits.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
        FormShow();
    }
    QDialog::showEvent(event);
    // Shown during a run, it must come above the progress dialog, which also
    // stays on top.
    raise();
    activateWindow();
}

void TSetCnvSDlg::reject()
{
    // Escape and the close button give mrCancel, the same as Cancel, which the run treats as a
    // stop.
    done(mrCancel);
}
