// The progress window of a transfer: one bar for the whole transfer, one for
// the current settings group, each with its percentage written on it.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;

// One bar (Picture1, Picture2): filled from the left up to the percentage.
class BarraPorcentaje : public QWidget {
    Q_OBJECT
public:
    explicit BarraPorcentaje(const QString& nombre, QWidget* parent = nullptr);
    // Draws the bar at the percentage (0 to 100; the caller checks).
    void Dibuja(std::int16_t porcentaje);
    std::int16_t porcentaje() const { return porcentaje_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int16_t porcentaje_ = 0;
};

class BarraProgreso : public QDialog {
    Q_OBJECT
public:
    explicit BarraProgreso(QWidget* parent = nullptr);

    // Bar labels from the dictionary; both bars drawn at 0, which shows the window.
    void Form_Load();
    // The whole transfer; shows the window. Outside 0 to 100: a beep, nothing drawn.
    void PerCntTot(std::int16_t porcentaje);
    // The current group; does not show the window. Outside 0 to 100: a beep.
    void PerCntCur(std::int16_t porcentaje);

protected:
    // The window only shows progress: it stays enabled (its texts drawn as
    // such) while the main window that owns it is disabled for the work.
    void changeEvent(QEvent* event) override;

private:
    QLabel* Label1_;
    QLabel* Label2_;
    BarraPorcentaje* Picture1_;
    BarraPorcentaje* Picture2_;
};
