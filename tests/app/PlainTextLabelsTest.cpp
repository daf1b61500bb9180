// Texts that come from a file (a picture's name) are shown as they are, never
// read as markup: a name "<b>X</b>" shows those eight characters.
#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "viewing/InfoSrc.h"

#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

class PlainTextLabelsTest : public QObject {
    Q_OBJECT

private slots:
    void pictureNameShowsAsWritten_data();
    void pictureNameShowsAsWritten();
};

using ShowName = std::function<QLabel *(const QString &name, std::unique_ptr<QWidget> &window)>;
Q_DECLARE_METATYPE(ShowName)

void PlainTextLabelsTest::pictureNameShowsAsWritten_data()
{
    QTest::addColumn<ShowName>("showName");
    QTest::newRow("progress dialog") << ShowName([](const QString &name, std::unique_ptr<QWidget> &window) {
        auto *dialog = new TExecDlg(nullptr);
        window.reset(dialog);
        dialog->ShowPicture(QImage(80, 60, QImage::Format_RGB32), name);
        return dialog->Label1;
    });
    QTest::newRow("per-file settings dialog") << ShowName([](const QString &name, std::unique_ptr<QWidget> &window) {
        auto *dialog = new TSetCnvSDlg;
        window.reset(dialog);
        dialog->Label0Name->setText(name);
        return dialog->Label0Name;
    });
    QTest::newRow("shot details") << ShowName([](const QString &name, std::unique_ptr<QWidget> &window) {
        auto *form = new TInfoForm;
        window.reset(form);
        form->Label0Name->setText(name);
        return form->Label0Name;
    });
}

void PlainTextLabelsTest::pictureNameShowsAsWritten()
{
    QFETCH(ShowName, showName);
    const QString name = QStringLiteral("<b>X</b>");
    std::unique_ptr<QWidget> window;
    QLabel *label = showName(name, window);
    QCOMPARE(label->text(), name);
    // As markup it would show one bold X, far narrower than the eight characters.
    QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(name));
}

QTEST_MAIN(PlainTextLabelsTest)
#include "PlainTextLabelsTest.moc"
