// The about box: the program's name, version and build date, a description,
// and a button for the system information tool.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Acerca_De : public QDialog {
    Q_OBJECT
public:
    explicit Acerca_De(QWidget* parent = nullptr);
    // Version and date labels, centred on the desktop, texts from the dictionary.
    void Form_Load();

private:
    QLabel* Picture1_;
    QLabel* lblTitulo_;
    QLabel* Label1_;
    QLabel* lblVersion_;
    QLabel* lblCompDate_;
    QPlainTextEdit* txtDescription_;
    QPushButton* cmdOK_;
    QPushButton* cmdSysInfo_;
};
