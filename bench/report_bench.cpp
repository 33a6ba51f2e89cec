// The settings report of the full demo configuration: building the work file
// from the working copy and drawing every page on an offscreen image, next to
// the time it takes to open that configuration (Inicializacion of an existing
// file). Reported: wall times of each and the peak memory of the process.
//
//   build/bench/qz_report_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <filesystem>

#include "common/grupos_const.h"
#include "common/ui/superficie_qt.h"
#include "configdb/inicializacion.h"
#include "demo_configuration.h"
#include "report/informe.h"
#include "report/paginas_informe.h"

namespace {

double PicoMemoriaMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_ReportOfTheFullDemo(benchmark::State& state) {
    DemoConfiguration demo("qz_report_bench");
    gFicheroInforme = demo.path() + "cnf00003.tmp";
    std::filesystem::copy_file(gFicheroTrabajo, gFichero);
    double abrir = 0, construir = 0, dibujar = 0;
    int paginas = 0;
    QImage hoja(767, 1067, QImage::Format_RGB32);
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        if (!Inicializacion(1)) {
            state.SkipWithError("the configuration did not open");
            return;
        }
        const auto abierta = std::chrono::steady_clock::now();
        Informe informe;
        if (!informe.CargaReport()) {
            state.SkipWithError("the report was abandoned");
            return;
        }
        const auto construido = std::chrono::steady_clock::now();
        PaginasInforme lector;
        lector.Abre(gFicheroInforme);
        lector.PonPaginas(informe.NumeroPaginas, ExisteGrupo("Grafico COMU"));
        for (std::int16_t p = 1; p <= lector.NumeroPaginas; ++p) {
            QPainter pintor(&hoja);
            SuperficieQt superficie(pintor, hoja.width(), hoja.height());
            lector.PaginaActual = p;
            lector.Dibuja(superficie);
        }
        const auto dibujado = std::chrono::steady_clock::now();
        abrir += std::chrono::duration<double>(abierta - inicio).count();
        construir += std::chrono::duration<double>(construido - abierta).count();
        dibujar += std::chrono::duration<double>(dibujado - construido).count();
        paginas = lector.NumeroPaginas;
        state.SetIterationTime(std::chrono::duration<double>(dibujado - abierta).count());
    }
    const auto vueltas = static_cast<double>(state.iterations());
    state.counters["open_ms"] = 1000.0 * abrir / vueltas;
    state.counters["build_ms"] = 1000.0 * construir / vueltas;
    state.counters["render_ms"] = 1000.0 * dibujar / vueltas;
    state.counters["pages"] = paginas;
    state.counters["peak_MB"] = PicoMemoriaMB();
}
BENCHMARK(BM_ReportOfTheFullDemo)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
