#include "app/ListingNotice.h"

#include "app/LeftOutSrc.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

QString ListingNoticeText(bool stopped, const QString &folderProblem, bool partly, size_t leftOut)
{
    QStringList parts;
    if (!folderProblem.isEmpty())
        parts << (partly ? QCoreApplication::translate("ListingNotice", "ﾌｫﾙﾀﾞを最後まで読めません: ")
                         : QCoreApplication::translate("ListingNotice", "ﾌｫﾙﾀﾞを読めません: ")) +
                     folderProblem;
    if (stopped) parts << QCoreApplication::translate("ListingNotice", "読み込みを中止しました(F5 で読み直します)");
    if (leftOut > 0) parts << LeftOutCountText(leftOut);
    //: Between the parts of the notice (a full-width space in Japanese).
    return parts.join(QCoreApplication::translate("ListingNotice", "　"));
}

TListingNotice::TListingNotice(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ListingNotice"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 1, 1);
    LabelNotice = new QLabel(this);
    LabelNotice->setObjectName(QStringLiteral("LabelNotice"));
    LabelNotice->setTextFormat(Qt::PlainText); // reasons come from file systems
    // A notice saying all three things is wider than the list at the first
    // start's size: it then takes more lines.
    LabelNotice->setWordWrap(true);
    ButtonLeftOut = new QPushButton(tr("ﾌｧｲﾙと理由..."), this);
    ButtonLeftOut->setObjectName(QStringLiteral("ButtonLeftOut"));
    ButtonLeftOut->setFocusPolicy(Qt::TabFocus);
    // The label as wide as its text where there is room (Show caps it), the
    // button right after it.
    layout->addWidget(LabelNotice, 1);
    layout->addWidget(ButtonLeftOut);
    layout->addStretch(1);
    connect(ButtonLeftOut, &QPushButton::clicked, this, &TListingNotice::LeftOutRequested);
    hide();
}

void TListingNotice::Show(const QString &text, bool offerList)
{
    LabelNotice->setText(text);
    LabelNotice->setMaximumWidth(int(std::ceil(QFontMetricsF(LabelNotice->font()).horizontalAdvance(text))) + 1);
    ButtonLeftOut->setVisible(offerList);
    setVisible(!text.isEmpty());
}
