// The picture list in the main window: a header click sorts and a second one
// reverses, the commands act in the order shown, the order is remembered,
// double-click and Enter preview, Shift+F10 opens the pop-up menu, and a
// window closed while minimised starts normal.
#include "AppTestSupport.h"
#include "viewing/InfoSrc.h"
#include "viewing/PreSrc.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Qt Test fixture for the main window's picture list. Before each test function, init clears the
// settings and makes a fresh temporary folder of four synthesized pictures. After it, cleanup
// deletes the folder and clears the settings again, so a sort order or window placement stored by
// one test never reaches the next.
class ListSortTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerClickSortsAndAgainReverses();
    void commandsActInTheOrderShown();
    void noSortWhileACommandRuns();
    void orderIsRememberedAndAnOldFileGivesNameOrder_data();
    void orderIsRememberedAndAnOldFileGivesNameOrder();
    void doubleClickOrEnterPreviews_data();
    void doubleClickOrEnterPreviews();
    void shiftF10OpensThePopupMenu_data();
    void shiftF10OpensThePopupMenu();
    void windowClosedMinimisedStartsNormal_data();
    void windowClosedMinimisedStartsNormal();

private:
    // Owns the temporary folder that init makes; resetting it in cleanup deletes the folder and
    // its pictures.
    std::unique_ptr<QTemporaryDir> dir_;
};

namespace {

// Four pictures: two share a picture name, two an aperture.
struct Picture {
    const char *file;
    const char *name;
    // Aperture times ten, so 56 stands for f5.6 and 110 for f11.0. c.kdc and d.kdc are both 28,
    // which gives a tie when the list is sorted by aperture.
    uint32_t fNumberTenths;
};
// File names run a to d while captions run P0000003, P0000001, P0000002, P0000001. Caption order,
// file order and aperture order therefore all differ, and each sort visibly moves rows.
const Picture kPictures[] = {
    {"a.kdc", "P0000003", 56},
    {"b.kdc", "P0000001", 110},
    {"c.kdc", "P0000002", 28},
    {"d.kdc", "P0000001", 28},
};

// The rows as "name/file" in list order.
QStringList Shown(const TFormMain &form)
{
    // Sub-item 0 holds the full path, so only its file name is kept. Pairing it with the caption
    // tells apart the two P0000001 rows.
    QStringList shown;
    for (int row = 0; row < form.RowCount(); ++row)
        shown << form.RowCaption(row) + QLatin1Char('/') + QFileInfo(form.RowSubItem(row, 0)).fileName();
    return shown;
}

// Clicks as a user would, on the header's viewport, at the middle of the section in viewport
// coordinates. A section that starts at 200 and is 80 wide is hit at x 240, halfway down the
// header.
void ClickHeader(TFormMain &form, int column)
{
    QHeaderView *header = form.ListViewAll->ReportView()->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Encodes the header's indicator as the section number plus "+" for ascending or "-" for
// descending, so two clicks on column 5 read "5-".
QString Indicator(const TFormMain &form)
{
    const QHeaderView *header = form.ListViewAll->ReportView()->header();
    return QStringLiteral("%1%2").arg(header->sortIndicatorSection()).arg(
        header->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("+") : QStringLiteral("-"));
}

// With no stored order the list sorts by caption, and in the tie between b.kdc and d.kdc, b comes
// first.
const QStringList kNameOrder = {"P0000001/b.kdc", "P0000001/d.kdc", "P0000002/c.kdc", "P0000003/a.kdc"};
// Ascending aperture gives 28 (d, c), 56 (a), 110 (b). d stays before c because tied rows keep the
// order they already had, here the caption order.
const QStringList kApertureOrder = {"P0000001/d.kdc", "P0000002/c.kdc", "P0000003/a.kdc", "P0000001/b.kdc"};
// This is not the exact reverse of kApertureOrder: the tied d and c again keep their earlier
// order, giving b, a, d, c.
const QStringList kApertureReversed = {"P0000001/b.kdc", "P0000003/a.kdc", "P0000001/d.kdc", "P0000002/c.kdc"};

} // namespace

// Settings are cleared before any window starts, so no stored sort column or placement changes the
// starting order. A QVERIFY inside the loop leaves init at the first picture that cannot be
// written.
void ListSortTest::init()
{
    testsupport::ClearSettings();
    dir_ = std::make_unique<QTemporaryDir>();
    for (const Picture &p : kPictures) {
        kdcsynth::SynthOptions options;
        options.storage = kdcsynth::Storage::JpegPacked;
        options.name = p.name;
        options.fNumberTenths = p.fNumberTenths;
        QVERIFY(apptest::WritePicture(dir_->path(), QLatin1String(p.file), options));
    }
}

void ListSortTest::cleanup()
{
    // The folder is deleted first, then the settings, so nothing the last window saved survives.
    dir_.reset();
    testsupport::ClearSettings();
}

void ListSortTest::headerClickSortsAndAgainReverses()
{
    // The starting state is caption order with column 0 ascending.
    auto form = apptest::StartMainWindow(dir_->path());
    QCOMPARE(Shown(*form), kNameOrder);
    QCOMPARE(Indicator(*form), QStringLiteral("0+"));
    // The file name shows in a column of its own; the full path is the row's tip.
    QTreeView *report = form->ListViewAll->ReportView();
    QVERIFY(!report->isColumnHidden(1) && report->columnWidth(1) > 0);
    // Row 0 in caption order is b.kdc, so column 1 of that row must show just its file name.
    const QModelIndex file = form->ListViewAll->Model()->index(0, 1);
    QCOMPARE(file.data().toString(), QStringLiteral("b.kdc"));
    QCOMPARE(file.data(Qt::ToolTipRole).toString(), dir_->filePath(QStringLiteral("b.kdc")));

    // Column 5 sorts by aperture; the first click on a column sorts it ascending.
    ClickHeader(*form, 5);
    QCOMPARE(Shown(*form), kApertureOrder);
    QCOMPARE(Indicator(*form), QStringLiteral("5+"));
    ClickHeader(*form, 5);
    QCOMPARE(Shown(*form), kApertureReversed);
    QCOMPARE(Indicator(*form), QStringLiteral("5-"));
    // Another column starts ascending.
    ClickHeader(*form, 1);
    // Column 1 sorts by file name, so the rows run a to d whatever their captions.
    QCOMPARE(Shown(*form), (QStringList{"P0000003/a.kdc", "P0000001/b.kdc", "P0000002/c.kdc", "P0000001/d.kdc"}));
    QCOMPARE(Indicator(*form), QStringLiteral("1+"));
    // A new listing keeps the order.
    form->DirectoryInChange();
    QCOMPARE(Shown(*form), (QStringList{"P0000003/a.kdc", "P0000001/b.kdc", "P0000002/c.kdc", "P0000001/d.kdc"}));
}

// After a sort the details come in the order shown, top to bottom, and the
// selection went with its rows.
void ListSortTest::commandsActInTheOrderShown()
{
    auto form = apptest::StartMainWindow(dir_->path());
    form->ListViewAll->SelectRow(0); // P0000001/b.kdc
    form->ListViewAll->SelectRow(3); // P0000003/a.kdc
    // Two clicks reverse the aperture order. The selected b.kdc and a.kdc then sit on rows 0 and
    // 1, and the selection must have moved with them.
    ClickHeader(*form, 5);
    ClickHeader(*form, 5);
    QCOMPARE(Shown(*form), kApertureReversed);
    QTreeView *report = form->ListViewAll->ReportView();
    // Each row's rectangle must lie below the one before it, so the model's row order is the order
    // seen on screen.
    for (int row = 1; row < form->RowCount(); ++row)
        QVERIFY(report->visualRect(form->ListViewAll->Model()->index(row, 0)).top() >
                report->visualRect(form->ListViewAll->Model()->index(row - 1, 0)).top());
    QVERIFY(form->RowSelected(0) && form->RowSelected(1) && !form->RowSelected(2) && !form->RowSelected(3));
    form->ListViewAll->SelectRow(3); // P0000002/c.kdc

    QStringList files;
    // Each details window the command opens is shown, the second line of its text is collected,
    // and returning mrOk lets the command go on to the next row.
    ScopedExecHook<TInfoForm> hook([&](TInfoForm &details) {
        details.show();
        files << details.Memo1->toPlainText().split(QLatin1Char('\n')).value(1);
        return int(mrOk);
    });
    form->MenuDetailClick();
    // Rows 0, 1 and 3 of the reversed order are b, a and c, so the details must come in that
    // order.
    QCOMPARE(files, (QStringList{"ﾌｧｲﾙ名：b.kdc", "ﾌｧｲﾙ名：a.kdc", "ﾌｧｲﾙ名：c.kdc"}));
}

// A command reads the rows by position while it runs: a header click then
// leaves both the rows and the mark as they are.
void ListSortTest::noSortWhileACommandRuns()
{
    auto form = apptest::StartMainWindow(dir_->path());
    {
        // While the guard lives the form counts as busy. A header click must then be ignored
        // entirely, moving neither the rows nor the indicator.
        TFormMain::BusyGuard busy(*form);
        ClickHeader(*form, 5);
        QCOMPARE(Shown(*form), kNameOrder);
        QCOMPARE(Indicator(*form), QStringLiteral("0+"));
    }
    // Once the guard is gone, the same click sorts as usual.
    ClickHeader(*form, 5);
    QCOMPARE(Shown(*form), kApertureOrder);
}

void ListSortTest::orderIsRememberedAndAnOldFileGivesNameOrder_data()
{
    // A null column or order means that setting is not written at all. Any value the form cannot
    // use falls back to caption order "0+", even when the other value is valid, as with column 5
    // and direction 2.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("indicator");
    QTest::newRow("older file without them") << QString() << QString() << kNameOrder << "0+";
    // A stored SortOrder of "1" is descending and "0" is ascending.
    QTest::newRow("aperture, reversed") << "5" << "1" << kApertureReversed << "5-";
    QTest::newRow("aperture") << "5" << "0" << kApertureOrder << "5+";
    QTest::newRow("no such column") << "9" << "0" << kNameOrder << "0+";
    QTest::newRow("no such direction") << "5" << "2" << kNameOrder << "0+";
    QTest::newRow("not numbers") << "x" << "y" << kNameOrder << "0+";
}

void ListSortTest::orderIsRememberedAndAnOldFileGivesNameOrder()
{
    QFETCH(QString, column);
    QFETCH(QString, order);
    QFETCH(QStringList, shown);
    QFETCH(QString, indicator);
    const QString key = apptest::PlacementKey();
    const QString section = QStringLiteral("TFormMain");
    // What a placement of an older version holds.
    apptest::WriteSetting(key, section, QStringLiteral("PlaceShowCmd"), QStringLiteral("1"));
    // A null string from the data leaves the key out, as the row without stored values needs.
    if (!column.isNull()) apptest::WriteSetting(key, section, QStringLiteral("SortColumn"), column);
    if (!order.isNull()) apptest::WriteSetting(key, section, QStringLiteral("SortOrder"), order);
    {
        auto form = apptest::StartMainWindow(dir_->path());
        QCOMPARE(Shown(*form), shown);
        QCOMPARE(Indicator(*form), indicator);
        // Two clicks on column 3 leave it descending. FormDestroy stores this as column "3" and
        // order "1", whatever was read at start.
        ClickHeader(*form, 3);
        ClickHeader(*form, 3);
        form->FormDestroy();
    }
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("SortColumn")), QStringLiteral("3"));
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("SortOrder")), QStringLiteral("1"));
    // A second window must read back the order that was just saved.
    auto again = apptest::StartMainWindow(dir_->path());
    QCOMPARE(Indicator(*again), QStringLiteral("3-"));
}

void ListSortTest::doubleClickOrEnterPreviews_data()
{
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<int>("key"); // 0: a double-click
    QTest::addColumn<int>("previews");
    QTest::newRow("double-click, report") << false << 0 << 1;
    QTest::newRow("double-click, thumbnails") << true << 0 << 1;
    QTest::newRow("Enter, report") << false << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter, thumbnails") << true << int(Qt::Key_Enter) << 1;
    // A plain letter must open no preview.
    QTest::newRow("a letter does nothing") << false << int(Qt::Key_A) << 0;
}

void ListSortTest::doubleClickOrEnterPreviews()
{
    QFETCH(bool, thumbnails);
    QFETCH(int, key);
    QFETCH(int, previews);
    auto form = apptest::StartMainWindow(dir_->path());
    QVERIFY(apptest::ShowActive(*form));
    // The switch to thumbnails happens first; the input then goes to whichever view is current.
    if (thumbnails) form->MenuThumbClick();
    auto *view = static_cast<QAbstractItemView *>(form->ListViewAll->currentWidget());
    const QModelIndex row = form->ListViewAll->Model()->index(2, 0); // P0000002/c.kdc
    int shown = 0;
    // Counts each preview window and closes it at once with mrCancel.
    ScopedExecHook<TPreForm> hook([&](TPreForm &) {
        ++shown;
        return int(mrCancel);
    });
    if (key == 0) {
        const QPoint at = view->visualRect(row).center();
        // The single click makes row 2 the only selected row, so the double-click previews just
        // that picture.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
        form->ListViewAll->SelectRow(2);
        view->setFocus();
        // Key_Enter is the keypad key, so it is sent with KeypadModifier, as the keypad would send
        // it.
        QTest::keyClick(view, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    QCOMPARE(shown, previews); // the one selected row
    // The previewed row must stay selected, and the form must no longer be busy once the preview
    // has closed.
    QVERIFY(form->RowSelected(2));
    QVERIFY(!form->IsBusy());
}

void ListSortTest::shiftF10OpensThePopupMenu_data()
{
    QTest::addColumn<bool>("thumbnails");
    QTest::newRow("report") << false;
    QTest::newRow("thumbnails") << true;
}

void ListSortTest::shiftF10OpensThePopupMenu()
{
    QFETCH(bool, thumbnails);
    auto form = apptest::StartMainWindow(dir_->path());
    QVERIFY(apptest::ShowActive(*form));
    if (thumbnails) form->MenuThumbClick();
    auto *view = static_cast<QAbstractItemView *>(form->ListViewAll->currentWidget());
    // Row 1 becomes current and the only selected row, so the menu for a single picture is the one
    // expected.
    form->ListViewAll->Selection()->setCurrentIndex(form->ListViewAll->Model()->index(1, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->setFocus();
    QVERIFY(!form->PopupMenuSingle->isVisible());
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    // Polled while events are processed, since the menu may only appear after the key has been
    // handled.
    QTRY_VERIFY(form->PopupMenuSingle->isVisible());
    // Beside the current row.
    const QRect row = view->visualRect(form->ListViewAll->Model()->index(1, 0));
    // The menu's top-left corner must sit at the centre of the current row, in screen coordinates.
    QCOMPARE(form->PopupMenuSingle->pos(), view->viewport()->mapToGlobal(row.center()));
    form->PopupMenuSingle->hide();
    // F10 alone is not the menu's key.
    QTest::keyClick(view, Qt::Key_F10);
    QVERIFY(!form->PopupMenuSingle->isVisible());
}

void ListSortTest::windowClosedMinimisedStartsNormal_data()
{
    // stored is the PlaceShowCmd value saved at close: "2" minimised, "3" maximised, "1" normal.
    // Only "3" is expected to come back maximised.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("minimised") << "2" << false;
    QTest::newRow("maximised") << "3" << true;
    QTest::newRow("normal") << "1" << false;
}

void ListSortTest::windowClosedMinimisedStartsNormal()
{
    QFETCH(QString, stored);
    QFETCH(bool, maximised);
    {
        auto form = apptest::StartMainWindow(dir_->path());
        if (stored == QLatin1String("2")) form->showMinimized();
        if (stored == QLatin1String("3")) form->showMaximized();
        // Lets the state change take effect before FormDestroy records the placement.
        QCoreApplication::processEvents();
        form->FormDestroy();
    }
    // The minimised state is stored as it is, "2"; it is the next start that turns it into a
    // normal window.
    QCOMPARE(apptest::ReadSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QStringLiteral("PlaceShowCmd")),
             stored);
    auto form = apptest::StartMainWindow(dir_->path());
    QVERIFY(form->isVisible());
    QVERIFY(!form->isMinimized());
    QCOMPARE(form->isMaximized(), maximised);
}

QTEST_MAIN(ListSortTest)
#include "ListSortTest.moc"
