// The line under the picture list that says what the last listing could not
// do: files it could not show (with a button for their names and reasons),
// a folder it could not read, a listing the user stopped. Hidden when the
// listing showed everything.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

// The notice's text; empty when there is nothing to say. folderProblem is
// the reason the folder could not be read (to its end when some files were
// found: `partly`).
QString ListingNoticeText(bool stopped, const QString &folderProblem, bool partly, size_t leftOut);

class TListingNotice : public QFrame {
    Q_OBJECT

public:
    explicit TListingNotice(QWidget *parent = nullptr);

    // Shows text (hides the notice when it is empty), with the button that
    // opens the list of files when offerList.
    void Show(const QString &text, bool offerList);

    QLabel *LabelNotice = nullptr;
    QPushButton *ButtonLeftOut = nullptr;

signals:
    void LeftOutRequested();
};
