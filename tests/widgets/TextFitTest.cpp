// The cut-text check the window tests rely on: it must see a cut text of
// every kind it checks, and pass texts that fit.
#include "support/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void seesCutTexts_data();
    void seesCutTexts();
};

using MakeWidget = std::function<void(QWidget *window, int width)>;
// Q_DECLARE_METATYPE lets the data rows carry the std::function as a column value.
Q_DECLARE_METATYPE(MakeWidget)

void TextFitTest::seesCutTexts_data()
{
    // Each row adds one kind of widget showing the same sentence, at the width the test gives it.
    QTest::addColumn<MakeWidget>("make");
    const QString text = QStringLiteral("Show thumbnails in the detail list");
    QTest::newRow("label") << MakeWidget([=](QWidget *w, int width) {
        (new QLabel(text, w))->setGeometry(0, 0, width, 20);
    });
    QTest::newRow("push button") << MakeWidget([=](QWidget *w, int width) {
        (new QPushButton(text, w))->setGeometry(0, 0, width, 25);
    });
    QTest::newRow("check box") << MakeWidget([=](QWidget *w, int width) {
        (new QCheckBox(text, w))->setGeometry(0, 0, width, 17);
    });
    QTest::newRow("group box") << MakeWidget([=](QWidget *w, int width) {
        (new QGroupBox(text, w))->setGeometry(0, 0, width, 60);
    });
    QTest::newRow("combo item") << MakeWidget([=](QWidget *w, int width) {
        auto *combo = new QComboBox(w);
        // The long text is the second item, so it is not the one the closed box shows.
        combo->addItems({QStringLiteral("A"), text});
        combo->setGeometry(0, 0, width, 22);
    });
    QTest::newRow("tab") << MakeWidget([=](QWidget *w, int width) {
        auto *tabs = new QTabWidget(w);
        // With scroll buttons off and right elision, a narrow tab bar shortens its tab texts
        // instead of scrolling them.
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideRight);
        tabs->addTab(new QWidget, text);
        tabs->addTab(new QWidget, QStringLiteral("Other"));
        tabs->setGeometry(0, 0, width, 100);
    });
}

void TextFitTest::seesCutTexts()
{
    QFETCH(MakeWidget, make);
    // At 60 px every widget must be reported as cut, and at 600 px none. The 700 px window leaves
    // the widget's own width as the only limit.
    for (const int width : {60, 600}) {
        QWidget window;
        window.resize(700, 200);
        make(&window, width);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = CutTexts(&window);
        // On failure, the texts that were reported cut are printed, one per line.
        if (width == 600) QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        else QVERIFY2(!cut.isEmpty(), "a 60 px wide widget held the whole text");
    }
}

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
