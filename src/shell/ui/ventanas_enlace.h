// The real windows behind the link's and the transfers' interfaces: the
// connection wait box, the communication error box, the progress window and
// the communication monitor. The main window makes one set and installs it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "common/comm_windows.h"
#include "link/link_windows.h"
#include "shell/ui/barra_progreso.h"
#include "shell/ui/conexion.h"
#include "shell/ui/debug_com.h"

// The progress window, loaded on first use.
class VentanaProgreso : public common::ProgressWindow {
public:
    explicit VentanaProgreso(QWidget* propietario) : propietario_(propietario) {}
    void load() override;
    void setCaption(const std::string& caption) override;
    void show() override;
    void refresh() override;
    void PerCntTot(std::int16_t percent) override;
    void PerCntCur(std::int16_t percent) override;
    void unload() override;
    BarraProgreso* ventana() const { return ventana_; }

private:
    BarraProgreso* Cargada();
    QWidget* propietario_;
    QPointer<BarraProgreso> ventana_;
};

// The communication monitor, loaded on first use.
class MonitorComunicacion : public common::CommMonitor {
public:
    explicit MonitorComunicacion(QWidget* propietario) : propietario_(propietario) {}
    void show() override;
    std::string Text1() const override;
    void Text1(const std::string& text) override;
    std::string Text2() const override;
    void Text2(const std::string& text) override;
    void refresh() override;
    void unload() override;
    DebugCom* ventana() const { return ventana_; }

private:
    DebugCom* Cargada();
    QWidget* propietario_;
    QPointer<DebugCom> ventana_;
};

class VentanasEnlace : public LinkWindows {
public:
    // propietario: the window the boxes belong to (the main window). The
    // windows are installed program-wide until the object goes.
    explicit VentanasEnlace(QWidget* propietario);
    ~VentanasEnlace() override;
    VentanasEnlace(const VentanasEnlace&) = delete;
    VentanasEnlace& operator=(const VentanasEnlace&) = delete;

    // Unloads every window still open (the program is ending).
    void descargaTodas();

    void showConnectionWait() override;
    void closeConnectionWait() override;
    void showCommError(const std::string& text) override;
    void refreshProgress() override;

    VentanaProgreso& progreso() { return progreso_; }
    MonitorComunicacion& monitor() { return monitor_; }
    Conexion* conexion() const { return conexion_; }

private:
    QWidget* propietario_;
    VentanaProgreso progreso_;
    MonitorComunicacion monitor_;
    QPointer<Conexion> conexion_;
};
