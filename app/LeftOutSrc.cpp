/*
 * Formats the files a listing could not show and presents them in a fixed-size dialog. The dialog
 * has a heading that names the folder and the count, a read-only, unwrapped text area of
 * "name<TAB>reason" lines, a button that copies everything and an OK button. showEvent centres the
 * dialog and focuses OK when the program shows it.
 */
#include "app/LeftOutSrc.h"

#include "widgets/DialogLook.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

QString LeftOutCountText(size_t count)
{
    // The count drives %n, so the translation can choose a plural form; size_t is narrowed to int.
    return QCoreApplication::translate("LeftOutSrc", "%n ﾌｧｲﾙを表示できません", nullptr, int(count));
}

QString LeftOutListText(const std::vector<LeftOutFile> &files)
{
    QStringList lines;
    for (const LeftOutFile &file : files)
        lines << FileNameShown(QFileInfo(file.path).fileName()) + QLatin1Char('\t') + file.reason;
    return lines.join(QLatin1Char('\n'));
}

TLeftOutDlg::TLeftOutDlg(const QString &folder, const std::vector<LeftOutFile> &files, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("LeftOutDlg"));
    setWindowTitle(tr("表示できないﾌｧｲﾙ"));
    // No minimize or maximize hints, so the title bar offers only the system menu and close.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ApplyPictarnFont(this);
    SetFixedClientSize(this, 600, 270);

    LabelHead = new QLabel(this);
    LabelHead->setObjectName(QStringLiteral("LabelHead"));
    LabelHead->setTextFormat(Qt::PlainText); // a folder name is never markup
    LabelHead->setWordWrap(true);
    LabelHead->setGeometry(8, 6, 584, 30);
    // The count first: a folder name may hold "%2".
    LabelHead->setText(tr("%1 の次の %n ﾌｧｲﾙは DC120 の画像として表示できません。", nullptr, int(files.size()))
                           .arg(FileNameShown(folder)));

    MemoFiles = new QPlainTextEdit(this);
    MemoFiles->setObjectName(QStringLiteral("MemoFiles"));
    MemoFiles->setGeometry(8, 40, 584, 186);
    MemoFiles->setReadOnly(true);
    // Without wrapping, each file stays on one line and its tab-separated reason stays beside it.
    MemoFiles->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoFiles->setPlainText(LeftOutListText(files));

    ButtonCopy = new QPushButton(tr("ｺﾋﾟｰ(&C)"), this);
    ButtonCopy->setObjectName(QStringLiteral("ButtonCopy"));
    ButtonCopy->setGeometry(432, 236, 75, 25);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(517, 236, 75, 25);
    OKBtn->setDefault(true);

    connect(ButtonCopy, &QPushButton::clicked, this, &TLeftOutDlg::ButtonCopyClick);
    // Closes with mrOk rather than accept(), the result code ModalExec callers compare against.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TLeftOutDlg::ButtonCopyClick()
{
    // The trailing newline makes the pasted text end with a complete line.
    QGuiApplication::clipboard()->setText(LabelHead->text() + QLatin1Char('\n') + MemoFiles->toPlainText() +
                                          QLatin1Char('\n'));
}

void TLeftOutDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restore; returning early keeps
    // a dialog the user moved where it is.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    OKBtn->setFocus();
}
