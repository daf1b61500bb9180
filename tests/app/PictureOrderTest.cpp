// The orders of the picture list, column by column: what each text means,
// unknown values after the known ones, ties by picture name then file name,
// and the same order whether rows arrive sorted or are sorted afterwards.
#include "app/ImageList.h"
#include "app/PictureList.h"

#include <QtTest>

class PictureOrderTest : public QObject {
    Q_OBJECT

private slots:
    void sortsByWhatTheColumnMeans_data();
    void sortsByWhatTheColumnMeans();
    void equalRowsKeepTheirArrivalOrder();
    void selectionFollowsItsRowsThroughASort();
    void rowsHeldDuringAListingArriveInOrder();
};

namespace {

// "caption|file|text of the sorted column" (the text goes into every value
// column; only the sorted one counts).
PictureRow MakeRow(const QString &fields, int id)
{
    const QStringList parts = fields.split(QLatin1Char('|'));
    PictureRow row;
    row.caption = parts[0];
    row.subItems[0] = QStringLiteral("/pictures/") + parts[1];
    for (int sub = 1; sub < 6; ++sub) row.subItems[size_t(sub)] = parts.value(2);
    row.imageIndex = id;
    return row;
}

// The rows as "caption/file", in model order.
QStringList Shown(const TPictureListModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.Row(row).caption + QLatin1Char('/') + RowFileName(model.Row(row));
    return shown;
}

} // namespace

void PictureOrderTest::sortsByWhatTheColumnMeans_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");

    const QStringList names = {"P2|b.kdc", "P10|c.kdc", "P1|e.kdc", "P2|a.kdc", "P1|d.kdc"};
    QTest::newRow("name: ties by file name")
        << 0 << false << names << QStringList{"P1/d.kdc", "P1/e.kdc", "P10/c.kdc", "P2/a.kdc", "P2/b.kdc"};
    QTest::newRow("name reversed: ties still by file name")
        << 0 << true << names << QStringList{"P2/a.kdc", "P2/b.kdc", "P10/c.kdc", "P1/d.kdc", "P1/e.kdc"};
    QTest::newRow("file name")
        << 1 << false << names << QStringList{"P2/a.kdc", "P2/b.kdc", "P10/c.kdc", "P1/d.kdc", "P1/e.kdc"};
    QTest::newRow("file name reversed")
        << 1 << true << names << QStringList{"P1/e.kdc", "P1/d.kdc", "P10/c.kdc", "P2/b.kdc", "P2/a.kdc"};

    // A date that does not exist (what a picture whose data could not be read shows) is unknown.
    const QStringList dates = {"B|1.kdc|1998/03/05 09:07:02", "A|2.kdc|1900/01/00 00:00:00",
                               "C|3.kdc|1997/12/31 23:59:59", "A|4.kdc|1998/03/05 09:07:02",
                               "D|5.kdc|1998/03/05 09:07:01"};
    QTest::newRow("date and time")
        << 2 << false << dates << QStringList{"C/3.kdc", "D/5.kdc", "A/4.kdc", "B/1.kdc", "A/2.kdc"};
    QTest::newRow("date and time reversed: unknown still last")
        << 2 << true << dates << QStringList{"A/4.kdc", "B/1.kdc", "D/5.kdc", "C/3.kdc", "A/2.kdc"};

    // By class, not by text; a class outside the four ("不明(7)") is unknown.
    const QStringList qualities = {"A|1.kdc|ｽﾅｯﾌﾟ画質", "B|2.kdc|不明(7)", "C|3.kdc|最高画質", "D|4.kdc|標準",
                                   "E|5.kdc|高画質", "F|6.kdc|最高画質"};
    QTest::newRow("quality by class")
        << 3 << false << qualities << QStringList{"C/3.kdc", "F/6.kdc", "E/5.kdc", "D/4.kdc", "A/1.kdc", "B/2.kdc"};
    QTest::newRow("quality reversed")
        << 3 << true << qualities << QStringList{"A/1.kdc", "D/4.kdc", "E/5.kdc", "C/3.kdc", "F/6.kdc", "B/2.kdc"};

    // By exposure time: "1/0" is a second or longer, "-" is unknown.
    const QStringList shutters = {"A|1.kdc|1/125", "B|2.kdc|-", "C|3.kdc|1/1000", "D|4.kdc|1/0", "E|5.kdc|1/333"};
    QTest::newRow("shutter speed by exposure time")
        << 4 << false << shutters << QStringList{"C/3.kdc", "E/5.kdc", "A/1.kdc", "D/4.kdc", "B/2.kdc"};
    QTest::newRow("shutter speed reversed")
        << 4 << true << shutters << QStringList{"D/4.kdc", "A/1.kdc", "E/5.kdc", "C/3.kdc", "B/2.kdc"};

    const QStringList apertures = {"A|1.kdc|f11.0", "B|2.kdc|f2.8", "C|3.kdc|f5.6", "D|4.kdc|f2.8"};
    QTest::newRow("aperture by value")
        << 5 << false << apertures << QStringList{"B/2.kdc", "D/4.kdc", "C/3.kdc", "A/1.kdc"};
    QTest::newRow("aperture reversed: ties still by name")
        << 5 << true << apertures << QStringList{"A/1.kdc", "C/3.kdc", "B/2.kdc", "D/4.kdc"};

    const QStringList flashes = {"C|1.kdc|ON", "A|2.kdc|OFF", "B|3.kdc|ON", "D|4.kdc|"};
    QTest::newRow("flash") << 6 << false << flashes << QStringList{"A/2.kdc", "B/3.kdc", "C/1.kdc", "D/4.kdc"};
    QTest::newRow("flash reversed") << 6 << true << flashes << QStringList{"B/3.kdc", "C/1.kdc", "A/2.kdc", "D/4.kdc"};
}

void PictureOrderTest::sortsByWhatTheColumnMeans()
{
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    const PictureOrder order{column, descending ? Qt::DescendingOrder : Qt::AscendingOrder};
    TImageList images;

    // Rows that arrive while the order holds (a listing) ...
    TPictureListModel arriving(images);
    arriving.SetOrder(order);
    for (int i = 0; i < rows.size(); ++i) arriving.AddRow(MakeRow(rows[i], i));
    QCOMPARE(Shown(arriving), expected);

    // ... and rows sorted after they came in name order (a header click).
    TPictureListModel sorted(images);
    for (int i = 0; i < rows.size(); ++i) sorted.AddRow(MakeRow(rows[i], i));
    sorted.sort(column, order.direction);
    QCOMPARE(Shown(sorted), expected);
    QCOMPARE(sorted.Order(), order);
}

// Equal in every key (the same picture in two folders' rows): as they came.
void PictureOrderTest::equalRowsKeepTheirArrivalOrder()
{
    TImageList images;
    TPictureListModel model(images);
    for (int i = 0; i < 4; ++i) model.AddRow(MakeRow(QStringLiteral("P1|same.kdc|f2.8"), i));
    for (const PictureOrder order : {PictureOrder{5, Qt::AscendingOrder}, PictureOrder{5, Qt::DescendingOrder},
                                     PictureOrder{0, Qt::DescendingOrder}}) {
        model.SetOrder(order);
        QList<int> ids;
        for (int row = 0; row < model.rowCount(); ++row) ids << model.Row(row).imageIndex;
        QCOMPARE(ids, (QList<int>{0, 1, 2, 3}));
    }
}

void PictureOrderTest::selectionFollowsItsRowsThroughASort()
{
    TImageList images;
    TPictureListModel model(images);
    QItemSelectionModel selection(&model);
    for (const char *fields : {"A|1.kdc|f2.8", "B|2.kdc|f9.7", "C|3.kdc|f5.6"}) model.AddRow(MakeRow(QLatin1String(fields), 0));
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::NoUpdate);
    model.sort(5, Qt::DescendingOrder); // B, C, A
    QCOMPARE(Shown(model), (QStringList{"B/2.kdc", "C/3.kdc", "A/1.kdc"}));
    QVERIFY(selection.isRowSelected(2));
    QVERIFY(!selection.isRowSelected(0));
    QCOMPARE(selection.currentIndex().row(), 0);
}

// Rows added while held (a listing between two paints) are not shown until
// released, then stand where adding them one by one puts them: between the
// rows shown, after equal ones, equal ones in arrival order; the selection
// and the current row stay on their rows.
void PictureOrderTest::rowsHeldDuringAListingArriveInOrder()
{
    const QStringList shownFirst = {"P2|b.kdc", "P4|a.kdc", "P6|a.kdc"};
    const QStringList held = {"P7|z.kdc", "P4|a.kdc", "P1|c.kdc", "P5|a.kdc", "P4|a.kdc", "P3|a.kdc", "P0|a.kdc"};
    TImageList images;
    TPictureListModel oneByOne(images);
    int id = 0;
    for (const QString &fields : shownFirst + held) oneByOne.AddRow(MakeRow(fields, id++));

    TPictureListModel model(images);
    QItemSelectionModel selection(&model);
    id = 0;
    for (const QString &fields : shownFirst) model.AddRow(MakeRow(fields, id++));
    selection.select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); // P4
    selection.setCurrentIndex(model.index(2, 0), QItemSelectionModel::NoUpdate);                  // P6
    model.HoldRows(true);
    for (const QString &fields : held) QCOMPARE(model.AddRow(MakeRow(fields, id++)), -1);
    QCOMPARE(model.rowCount(), int(shownFirst.size()));
    model.HoldRows(false);

    QCOMPARE(Shown(model), Shown(oneByOne));
    QList<int> ids, expectedIds;
    for (int row = 0; row < model.rowCount(); ++row) {
        ids << model.Row(row).imageIndex;
        expectedIds << oneByOne.Row(row).imageIndex;
    }
    QCOMPARE(ids, expectedIds);
    QCOMPARE(selection.selectedRows().size(), 1);
    QCOMPARE(model.Row(selection.selectedRows().first().row()).imageIndex, 1);
    QCOMPARE(model.Row(selection.currentIndex().row()).imageIndex, 2);
}

QTEST_MAIN(PictureOrderTest)
#include "PictureOrderTest.moc"
