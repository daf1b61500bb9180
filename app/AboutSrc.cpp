#include "app/AboutSrc.h"

#include "base/AppInfo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// Starts null; nothing in this file creates the box.
TAboutBox *AboutBox = nullptr;

static void initIconResources() { Q_INIT_RESOURCE(pictarn); }

QIcon PictarnIcon()
{
    initIconResources();
    QIcon icon;
    // Each size is its own file, e.g. 32 gives ":/pictarn/pictarn-32.png"; QIcon then picks the
    // closest one for a requested size, as pixmap(32, 32) does below.
    for (int size : {16, 32, 48, 64, 128}) icon.addFile(QStringLiteral(":/pictarn/pictarn-%1.png").arg(size));
    return icon;
}

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("ﾊﾞｰｼﾞｮﾝ情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size stays fixed because every child is placed by absolute geometry, with no layout to
    // follow a resize.
    setFixedSize(195, 177);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(8, 8, 179, 129);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(PictarnIcon().pixmap(32, 32));
    ProgramIcon->setGeometry(8, 8, 32, 32);

    // Each label is parented to Panel1, so its bounds are in panel coordinates, not dialog ones.
    auto label = [this](const char *name, const QString &text, QRect bounds) {
        auto *l = new QLabel(text, Panel1);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(bounds);
        return l;
    };
    ProductName = label("ProductName", QString::fromUtf8(kApplicationTitle), {48, 12, 120, 16});
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    Version = label("Version", QStringLiteral("Version %1").arg(QString::fromUtf8(kApplicationVersion)),
                    {48, 32, 120, 16});
    Copyright = label("Copyright", QStringLiteral("Copyright (C) 1998-2026 Orvane"), {8, 52, 165, 30});
    Copyright->setWordWrap(true);
    Comments = label("Comments", QString(), {8, 84, 165, 38});
    Comments->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(60, 144, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // primaryScreen can be null when no screen is attached; the dialog then keeps the position it
    // has.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // frameGeometry includes the window frame, so the whole window is centred in the screen's
        // available area, not just its client area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
