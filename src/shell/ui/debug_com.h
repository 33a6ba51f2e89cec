// The communication monitor of debug mode: the bytes sent (Text1) above the
// bytes received (Text2), each with a button that clears it.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class DebugCom : public QDialog {
    Q_OBJECT
public:
    explicit DebugCom(QWidget* parent = nullptr);
    // Centres the window and gives it its texts.
    void Form_Load();
    QPlainTextEdit* Text1() const { return Text1_; }
    QPlainTextEdit* Text2() const { return Text2_; }

private:
    QPlainTextEdit* Text1_;
    QPlainTextEdit* Text2_;
    QPushButton* Command1_;
    QPushButton* Command2_;
};
