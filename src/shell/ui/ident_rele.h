// The relay identification dialog: the relay number and its password, asked
// before each connection. It hands its result back only through gNumeroRele
// and gClaveRele; the password stays in memory and is never shown in clear.
#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class IdentRele : public QDialog {
    Q_OBJECT
public:
    explicit IdentRele(QWidget* parent = nullptr);
    // Centred on the desktop, texts from the dictionary, the last accepted
    // number and password filled in.
    void Form_Load();

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    // Escape is the cancel button; closing the window otherwise changes nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Label1_;
    QLabel* Label2_;
    QLineEdit* numrele_;
    QLineEdit* passrele_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
