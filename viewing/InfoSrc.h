// The shot details window: one picture's thumbnail, name and shooting data.
// "NEXT" (Enter, also the close box) goes on with the next picture, "中止"
// (Esc) ends the series with result 3.
#pragma once

#include "picture/DCLibSrc.h"
#include "widgets/ModalExec.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TInfoForm : public QDialog, public ModalExec<TInfoForm> {
    Q_OBJECT

public:
    // Created for one picture, owned by the main window.
    explicit TInfoForm(QWidget *owner = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label0Name = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *ButtonNext = nullptr;
    QPushButton *ButtonCan = nullptr;
    QPushButton *ButtonHelp = nullptr;

    // Copied in by the command before showing; the lines come from these only.
    DCPictInfo PictInfo{};
    DCShotInfo ShotInfo{};
    // The picture's file: its name is the line after the picture name (two
    // files may hold the same name), the full path the name label's tip.
    QString FilePath;

    // The topic F1 opens; set by FormShow.
    int HelpContextNumber = 0;

public slots:
    // Sets the help context and appends the shooting-data lines to Memo1.
    void FormShow();
    // Opens help topic 10000; the window stays open.
    void ButtonHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Esc: "中止".
    void reject() override;
    // The close box acts as "NEXT".
    void closeEvent(QCloseEvent *event) override;
};
