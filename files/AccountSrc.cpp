#include "files/AccountSrc.h"

#include "files/PathLines.h"
#include "files/RunAccount.h"
#include "widgets/DialogLook.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kWidth = 760; // room for a reason whole beside a shortened path
constexpr int kNarrowWidth = 400; // without rows
constexpr int kHeight = 380;
// Room the window manager's frame takes around the window.
constexpr int kFrameRoom = 48;

enum Column { PictureColumn, OutcomeColumn, ReasonColumn, FileColumn, ColumnCount };

QTableWidgetItem *cell(const QString &text, bool tip)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (tip) item->setToolTip(WithBreakPoints(text));
    return item;
}

} // namespace

TAccountDlg::TAccountDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AccountDlg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyPictarnFont(this);

    LabelCounts = new QLabel(this);
    LabelCounts->setObjectName(QStringLiteral("LabelCounts"));
    LabelCounts->setTextFormat(Qt::PlainText);
    LabelCounts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelStop = new QLabel(this);
    LabelStop->setObjectName(QStringLiteral("LabelStop"));
    LabelStop->setTextFormat(Qt::PlainText);
    LabelStop->setWordWrap(true);
    LabelStop->setTextInteractionFlags(Qt::TextSelectableByMouse);

    TableRows = new QTableWidget(0, ColumnCount, this);
    TableRows->setObjectName(QStringLiteral("TableRows"));
    TableRows->setHorizontalHeaderLabels(
        {tr("画像"), tr("結果"), tr("理由"), tr("ﾌｧｲﾙ")});
    TableRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableRows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TableRows->setWordWrap(false);
    // A long path loses its middle in the cell (its tooltip shows it whole),
    // so the table never needs more width than the window has.
    TableRows->setTextElideMode(Qt::ElideMiddle);
    TableRows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TableRows->verticalHeader()->hide();
    TableRows->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    QHeaderView *header = TableRows->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    // Ctrl+C in the table copies the selected rows as the account's lines
    // (the view itself would copy only the current cell).
    TableRows->installEventFilter(this);

    ButtonCopy = new QPushButton(tr("ｺﾋﾟｰ(&C)"), this);
    ButtonCopy->setObjectName(QStringLiteral("ButtonCopy"));
    ButtonCopy->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    for (QPushButton *button : {ButtonCopy, OKBtn}) button->setMinimumSize(75, 25);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonCopy);
    buttons->addWidget(OKBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(LabelCounts);
    layout->addWidget(LabelStop);
    layout->addWidget(TableRows, 1);
    layout->addLayout(buttons);

    connect(ButtonCopy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(text_); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TAccountDlg::ShowAccount(const RunAccount &account)
{
    setWindowTitle(account.Title());
    // Names that are not valid UTF-8 go to the clipboard as they are shown.
    text_ = FileNameShown(account.Text());
    LabelCounts->setText(account.CountsLine());
    LabelStop->setVisible(account.WasStopped());
    LabelStop->setText(WithBreakPoints(FileNameShown(account.StopLine())));

    const auto &rows = account.Rows();
    TableRows->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const RunAccountRow &row = rows[size_t(r)];
        TableRows->setItem(r, PictureColumn, cell(FileNameShown(row.picture), false));
        TableRows->setItem(r, OutcomeColumn, cell(RunOutcomeText(row.outcome), false));
        TableRows->setItem(r, ReasonColumn, cell(FileNameShown(row.reason), true));
        TableRows->setItem(r, FileColumn, cell(FileNameShown(row.file), true));
    }
    TableRows->setVisible(!rows.empty());
    // Picture and outcome as wide as their texts, the reason as wide as the
    // longest one up to a limit: the file column takes the rest.
    QHeaderView *header = TableRows->horizontalHeader();
    const QFontMetrics metrics(TableRows->font());
    for (int c : {PictureColumn, OutcomeColumn, ReasonColumn}) {
        int wanted = header->sectionSizeHint(c);
        for (int r = 0; r < TableRows->rowCount(); ++r)
            wanted = std::max(wanted, metrics.horizontalAdvance(TableRows->item(r, c)->text()) + 12);
        header->resizeSection(c, std::min(c == ReasonColumn ? 400 : 120, wanted));
    }

    // Never wider or taller than the screen; without rows only as tall as the texts.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, kWidth, kHeight);
    const int width = std::min(rows.empty() ? kNarrowWidth : kWidth, room.width() - kFrameRoom);
    layout()->invalidate();
    const int height = rows.empty() ? layout()->heightForWidth(width) : std::min(kHeight, room.height() - kFrameRoom);
    setFixedSize(width, std::max(height, layout()->minimumSize().height()));
    CentreOnScreen(this);
}

void TAccountDlg::copySelectedRows()
{
    QStringList lines;
    for (int r = 0; r < TableRows->rowCount(); ++r) {
        if (!TableRows->item(r, PictureColumn)->isSelected()) continue;
        QStringList fields;
        for (int c = 0; c < ColumnCount; ++c) fields << TableRows->item(r, c)->text();
        lines << fields.join(QLatin1Char('\t'));
    }
    if (!lines.isEmpty()) QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

bool TAccountDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TableRows && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        copySelectedRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
