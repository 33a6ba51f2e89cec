// The connection wait box, shown while the relay's identification is read.
#pragma once

#include <QDialog>

class QLabel;

class Conexion : public QDialog {
    Q_OBJECT
public:
    explicit Conexion(QWidget* parent = nullptr);
    // Centres the box and gives it its texts.
    void Form_Load();

private:
    QLabel* Label1_;
};
