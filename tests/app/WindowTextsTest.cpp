// The main window, the About box and the window of files the list could not
// show, in each interface language: every text fits at the designed size, and
// the English windows show no Japanese.
#include "AppTestSupport.h"

#include "app/AboutSrc.h"
#include "app/LeftOutSrc.h"
#include "app/ListingNotice.h"
#include "app/PictureRowText.h"
#include "disk/FailureText.h"
#include "support/Languages.h"
#include "support/TextFit.h"
#include "widgets/AppFont.h"
#include "widgets/FolderTreeViewEx.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cerrno>

using testsupport::LanguageScope;

class WindowTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyApplicationFont(); }
    void init() { testsupport::ClearSettings(); }
    void cleanup() { testsupport::ClearSettings(); }

    void mainWindowTextsFit_data();
    void mainWindowTextsFit();
    void fittedColumnsShowTheirWidestTexts_data();
    void fittedColumnsShowTheirWidestTexts();
    void qualityColumnShowsTheLanguageAndSortsByClass_data();
    void qualityColumnShowsTheLanguageAndSortsByClass();
    void aboutBoxTextsFit_data();
    void aboutBoxTextsFit();
    void leftOutWindowTextsFit_data();
    void leftOutWindowTextsFit();
};

namespace {

bool HasJapanese(const QString &text)
{
    static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

// The texts of a menu's items, those of its submenus too.
void AddMenuTexts(const QMenu *menu, QStringList &texts)
{
    texts << menu->title();
    for (const QAction *action : menu->actions()) {
        if (action->menu()) AddMenuTexts(action->menu(), texts);
        else if (!action->isSeparator()) texts << action->text();
    }
}

// A folder of one picture of each quality class the writer makes (0 is the
// uncompressed one), named as the camera names them unless names are given,
// and a KDC file that is no picture, so the list shows every column and the
// notice under it.
bool WriteListedFolder(const QString &folder, const QStringList &names = {})
{
    for (int quality = 0; quality < 4; ++quality) {
        kdcsynth::SynthOptions options;
        options.storage = quality == 0 ? kdcsynth::Storage::Uncompressed : kdcsynth::Storage::JpegPacked;
        options.quality = std::max(quality, 1);
        options.name = "P00000" + std::to_string(quality + 1);
        options.flash = quality % 2 ? 31 : 16;
        const QString name = names.value(quality, QStringLiteral("DC120_%1.KDC").arg(quality + 1));
        if (!apptest::WritePicture(folder, name, options)) return false;
    }
    QFile notAPicture(folder + QStringLiteral("/NOTE.KDC"));
    return notAPicture.open(QIODevice::WriteOnly) && notAPicture.write("not a picture") > 0;
}

} // namespace

// At the first start's size, the designed one, nothing is cut: menu bar,
// column headers, status line, the notice under the list and its button; in
// both report views (the option Thumb chooses one: with thumbnails, the first
// column is wider).
void WindowTextsTest::mainWindowTextsFit_data()
{
    testsupport::AddLanguageColumn();
    QTest::addColumn<QString>("thumb");
    QTest::newRow("ja, details") << UiLanguage::Japanese << "0";
    QTest::newRow("ja, thumbnails + details") << UiLanguage::Japanese << "1";
    QTest::newRow("en, details") << UiLanguage::English << "0";
    QTest::newRow("en, thumbnails + details") << UiLanguage::English << "1";
}

void WindowTextsTest::mainWindowTextsFit()
{
    QFETCH(UiLanguage, language);
    QFETCH(QString, thumb);
    const LanguageScope scope(language);
    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("Thumb"), thumb);
    QTemporaryDir folder;
    QVERIFY(WriteListedFolder(folder.path()));
    const std::unique_ptr<TFormMain> form = apptest::StartMainWindow(folder.path());
    QVERIFY(apptest::ShowActive(*form));
    QCOMPARE(form->frameGeometry().size(), QSize(760, 440));
    QCOMPARE(form->RowCount(), 4);
    QVERIFY(form->ListViewAll->ReportView()->isVisible());
    QVERIFY(form->ListingNotice->ButtonLeftOut->isVisible());

    const QStringList cut = CutTexts(form.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // Every column shows, the last one too: no header text is pushed out of the list.
    const QHeaderView *header = form->ListViewAll->ReportView()->header();
    const int last = header->count() - 1;
    const int lastNeeds = header->fontMetrics().horizontalAdvance(header->model()->headerData(last, Qt::Horizontal).toString()) +
                          2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QVERIFY2(header->sectionViewportPosition(last) + lastNeeds <= header->viewport()->width(),
             qPrintable(QStringLiteral("the last column starts at %1 px of %2").arg(header->sectionViewportPosition(last))
                            .arg(header->viewport()->width())));
    // The widest status text, the listing's, fits its panel too.
    form->SetStatusText(TFormMain::tr("ファイル一覧読み込み中"));
    QVERIFY2(CutTexts(form->StatusBar1).isEmpty(), qPrintable(CutTexts(form->StatusBar1).join(QLatin1Char('\n'))));

    if (language == UiLanguage::English) {
        QStringList texts;
        for (const QAction *entry : form->menuBar()->actions()) AddMenuTexts(entry->menu(), texts);
        AddMenuTexts(form->PopupMenuSingle, texts);
        const QAbstractItemModel *model = form->ListViewAll->Model();
        for (int column = 0; column < model->columnCount(); ++column) {
            texts << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, column).data().toString();
        }
        texts << form->FolderTreeViewEx1->toolTip() << form->ListingNotice->LabelNotice->text()
              << form->ListingNotice->ButtonLeftOut->text();
        QStringList japanese;
        for (const QString &text : std::as_const(texts))
            if (HasJapanese(text)) japanese << text;
        QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(QLatin1Char('\n'))));
        QCOMPARE(form->ListingNotice->LabelNotice->text(), QStringLiteral("1 file cannot be shown"));
    }

    // The longest notice, wider than the list: a folder read in part, the
    // listing stopped, files left out. It takes more lines, the button beside it.
    form->ListingNotice->Show(ListingNoticeText(true, SystemErrorText(EACCES), true, 12), true);
    QTRY_VERIFY(form->ListingNotice->LabelNotice->height() > form->ListingNotice->ButtonLeftOut->height());
    QVERIFY2(CutTexts(form.get()).isEmpty(), qPrintable(CutTexts(form.get()).join(QLatin1Char('\n'))));
    QVERIFY(form->ListingNotice->ButtonLeftOut->geometry().right() < form->ListingNotice->contentsRect().right());
}

// The columns sized to their texts are as wide as the widest text of each
// needs: none is shown elided, in either language (the file names' widths
// fall between whole pixels).
void WindowTextsTest::fittedColumnsShowTheirWidestTexts_data()
{
    testsupport::AddLanguageRows();
}

void WindowTextsTest::fittedColumnsShowTheirWidestTexts()
{
    QFETCH(UiLanguage, language);
    const LanguageScope scope(language);
    QTemporaryDir folder;
    QVERIFY(WriteListedFolder(folder.path(), {QStringLiteral("DC120_2.KDC"), QStringLiteral("DC120-flash-low.kdc"),
                                              QStringLiteral("DC120-flash-medium.kdc"), QStringLiteral("x.kdc")}));
    const std::unique_ptr<TFormMain> form = apptest::StartMainWindow(folder.path());
    QVERIFY(apptest::ShowActive(*form));
    const QTreeView *report = form->ListViewAll->ReportView();
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < form->RowCount(); ++row) {
            const QModelIndex index = report->model()->index(row, column);
            QVERIFY2(report->header()->sectionSize(column) >= report->sizeHintForIndex(index).width(),
                     qPrintable(index.data().toString()));
        }
}

// The list shows the quality in the interface language, but the row keeps
// the camera's class name: the commands read the class back from it, and
// the list sorts by the class, best first, whatever the names shown.
void WindowTextsTest::qualityColumnShowsTheLanguageAndSortsByClass_data()
{
    testsupport::AddLanguageColumn();
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("unknownShown");
    QTest::newRow("ja") << UiLanguage::Japanese
                        << QStringList{QStringLiteral("最高画質"), QStringLiteral("高画質"), QStringLiteral("標準"),
                                       QStringLiteral("ｽﾅｯﾌﾟ画質")}
                        << QStringLiteral("不明(-7)");
    QTest::newRow("en") << UiLanguage::English
                        << QStringList{QStringLiteral("Best"), QStringLiteral("High"), QStringLiteral("Standard"),
                                       QStringLiteral("Snapshot")}
                        << QStringLiteral("Unknown (-7)");
}

void WindowTextsTest::qualityColumnShowsTheLanguageAndSortsByClass()
{
    QFETCH(UiLanguage, language);
    QFETCH(QStringList, shown);
    QFETCH(QString, unknownShown);
    const LanguageScope scope(language);
    // A class the camera does not name; any other text stays as it is.
    QCOMPARE(QualityShown(QualityText(-7)), unknownShown);
    QCOMPARE(QualityShown(QStringLiteral("不明(x)")), QStringLiteral("不明(x)"));
    QCOMPARE(QualityShown(QString()), QString());

    QTemporaryDir folder;
    QVERIFY(WriteListedFolder(folder.path()));
    const std::unique_ptr<TFormMain> form = apptest::StartMainWindow(folder.path());
    // Descending first: the order must come from the class, not from the list's reading order.
    for (const Qt::SortOrder direction : {Qt::DescendingOrder, Qt::AscendingOrder}) {
        form->ListViewAll->SetOrder({3, direction});
        QStringList column, kept;
        for (int row = 0; row < form->RowCount(); ++row) {
            column << form->ListViewAll->Model()->index(row, 3).data().toString();
            kept << form->RowSubItem(row, 2);
        }
        QStringList expected = shown;
        if (direction == Qt::DescendingOrder) std::reverse(expected.begin(), expected.end());
        QCOMPARE(column, expected);
        QStringList classes{QStringLiteral("最高画質"), QStringLiteral("高画質"), QStringLiteral("標準"),
                            QStringLiteral("ｽﾅｯﾌﾟ画質")};
        if (direction == Qt::DescendingOrder) std::reverse(classes.begin(), classes.end());
        QCOMPARE(kept, classes);
    }
}

void WindowTextsTest::aboutBoxTextsFit_data()
{
    testsupport::AddLanguageRows();
}

void WindowTextsTest::aboutBoxTextsFit()
{
    QFETCH(UiLanguage, language);
    const LanguageScope scope(language);
    TAboutBox about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QStringList cut = CutTexts(&about);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QCOMPARE(HasJapanese(about.windowTitle()), language == UiLanguage::Japanese);
}

// The window names the folder and counts the files; a long folder name and
// the plural form must still fit its two lines.
void WindowTextsTest::leftOutWindowTextsFit_data()
{
    testsupport::AddLanguageColumn();
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("head");
    const QString folder = QStringLiteral("/home/someone/Pictures/DC120/1998-07 Summer holidays by the sea");
    QTest::newRow("ja, one file")
        << UiLanguage::Japanese << 1 << folder + QStringLiteral(" の次の 1 ﾌｧｲﾙは DC120 の画像として表示できません。");
    QTest::newRow("ja, files")
        << UiLanguage::Japanese << 12 << folder + QStringLiteral(" の次の 12 ﾌｧｲﾙは DC120 の画像として表示できません。");
    QTest::newRow("en, one file") << UiLanguage::English << 1
                                  << QStringLiteral("This file in %1 cannot be shown as a DC120 picture.").arg(folder);
    QTest::newRow("en, files") << UiLanguage::English << 12
                               << QStringLiteral("These 12 files in %1 cannot be shown as DC120 pictures.").arg(folder);
}

void WindowTextsTest::leftOutWindowTextsFit()
{
    QFETCH(UiLanguage, language);
    QFETCH(int, count);
    QFETCH(QString, head);
    const LanguageScope scope(language);
    const QString folder = QStringLiteral("/home/someone/Pictures/DC120/1998-07 Summer holidays by the sea");
    std::vector<LeftOutFile> files;
    for (int i = 0; i < count; ++i) files.push_back({folder + QStringLiteral("/X%1.KDC").arg(i), QStringLiteral("-")});
    TLeftOutDlg dialog(folder, files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.LabelHead->text(), head);
    const QStringList cut = CutTexts(&dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    if (language == UiLanguage::English)
        for (const QString &text : {dialog.windowTitle(), dialog.ButtonCopy->text(), dialog.OKBtn->text()})
            QVERIFY2(!HasJapanese(text), qPrintable(text));
}

QTEST_MAIN(WindowTextsTest)
#include "WindowTextsTest.moc"
