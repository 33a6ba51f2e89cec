// The communication error box, shown in debug mode after a link failure.
// Its caller writes the message into Label1.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class CommError : public QDialog {
    Q_OBJECT
public:
    explicit CommError(QWidget* parent = nullptr);
    // Centres the box and gives it its texts.
    void Form_Load();
    QLabel* Label1() const { return Label1_; }

private:
    QLabel* Label1_;
    QPushButton* cmdAccept_;
};
