/*
 * Builds the conversion settings dialog: four tabs, one per quality class, each filled with
 * profile groups by BuildProfileGroups. Each non-spontaneous show recentres the dialog and loads
 * ConvProfiles into the tabs. OK validates every tab before any profile is taken back, so
 * ConvProfiles changes all at once or not at all. F1 and the help button open the conversion
 * settings topic.
 */
#include "conversion/SetCnvSrc.h"

#include "conversion/ProfileGroups.h"
#include "widgets/DialogLook.h"
#include "widgets/HelpService.h"
#include "base/MessageBox.h"
#include "settings/HelpTopics.h"
#include "settings/QualityTexts.h"
#include "settings/RegUnit.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>

// The shared dialog instance; nothing in this file sets it.
TSetCnvDlg *SetCnvDlg = nullptr;

TSetCnvDlg::TSetCnvDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetCnvDlg"));
    setWindowTitle(tr("変換設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyPictarnFont(this);
    SetFixedClientSize(this, 395, 295);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(5, 5, 385, 250);
    for (int t = 0; t < 4; ++t) {
        TabSheet[t] = new QWidget;
        TabSheet[t]->setObjectName(QStringLiteral("TabSheet%1").arg(t));
        BuildProfileGroups(TabSheet[t], t, 8);
        // Design state: the size of the tab's own class.
        TabSheet[t]->findChild<QRadioButton *>(ComposedName("RadioButton", t, "S", t))->setChecked(true);
        PageControl1->addTab(TabSheet[t], QualityClassShown(t));
    }

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(148, 263, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(231, 263, 75, 25);
    CancelBtn->setAutoDefault(false);
    ButtonHelp = new QPushButton(tr("ﾍﾙﾌﾟ"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setGeometry(314, 263, 75, 25);
    ButtonHelp->setAutoDefault(false);

    // OK goes through RunConfirmButton with mrOk; OKBtnClick may then reset the result to keep the
    // dialog open.
    connect(OKBtn, &QPushButton::clicked, this, [this] { RunConfirmButton(this, mrOk, [this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ButtonHelp, &QPushButton::clicked, this, &TSetCnvDlg::ButtonHelpClick);
}

void TSetCnvDlg::FormShow()
{
    DialogHelpContext = kHelpConversionSettings;
    for (int t = 0; t < 4; ++t) ShowProfile(this, t, ConvProfiles[t], t == 0, true);
}

void TSetCnvDlg::OKBtnClick()
{
    // Every tab is checked before any profile changes: a bad factor keeps the
    // dialog open on its field, with all edits still there.
    for (int t = 0; t < 4; ++t) {
        if (const std::optional<FactorFault> fault = FindFactorFault(this, t, QualityClassShown(t))) {
            // mrNone undoes the OK result so the dialog does not close.
            setResult(mrNone);
            PageControl1->setCurrentWidget(TabSheet[t]);
            ShowFactorFault(*fault);
            return;
        }
    }
    // Taken into a copy, so ConvProfiles is replaced in one assignment after all four tabs are
    // read.
    UDef taken = ConvProfiles;
    for (int t = 0; t < 4; ++t) TakeProfile(this, t, taken[t], true);
    ConvProfiles = taken;
}

void TSetCnvDlg::ButtonHelpClick()
{
    HelpContext(kHelpConversionSettings);
}

void TSetCnvDlg::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as restoring a minimized window;
    // skipping them keeps the user's unsaved edits and position.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
        FormShow();
    }
    QDialog::showEvent(event);
}

void TSetCnvDlg::keyPressEvent(QKeyEvent *event)
{
    // DialogHelpContext stays 0 until FormShow, so before the first show F1 goes on to QDialog.
    if (event->key() == Qt::Key_F1 && DialogHelpContext != 0) {
        HelpContext(DialogHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSetCnvDlg::reject()
{
    done(mrCancel);
}
